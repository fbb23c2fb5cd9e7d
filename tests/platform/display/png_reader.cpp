/*
 * Decodes a PNG with libpng's simplified API and packs each pixel as 0xRRGGBB, row after row from
 * the top, returning nothing if either read step fails.
 */
#include "png_reader.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace orvex::test {

std::optional<platform::ScreenImage> ReadPng(const std::filesystem::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
    // Must come before PNG_IMAGE_SIZE, which depends on the format: the loop below counts on three
    // bytes a pixel with unpadded rows.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return std::nullopt;
    platform::ScreenImage picture;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.pixels.resize(static_cast<std::size_t>(picture.width * picture.height));
    for (std::size_t i = 0; i < picture.pixels.size(); ++i)
        picture.pixels[i] =
            (static_cast<std::uint32_t>(bytes[3 * i]) << 16) | (bytes[3 * i + 1] << 8) | bytes[3 * i + 2];
    return picture;
}

}  // namespace orvex::test
