// Reads a PNG back into a picture, so that tests can compare shots pixel by pixel.
#pragma once

#include <filesystem>
#include <optional>

#include "platform/display/render.h"

namespace orvex::test {

std::optional<platform::ScreenImage> ReadPng(const std::filesystem::path& path);

}  // namespace orvex::test
