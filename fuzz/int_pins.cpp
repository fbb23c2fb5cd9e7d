// The simulator's reader of a design's pin-name file (.INT), through a file on disk as the program
// reads it, for the device in hand that the first byte chooses.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "fuzz_support.h"
#include "platform/files/file_system.h"
#include "pld/device.h"
#include "simulator/engine/session.h"

namespace {

// A directory of its own for one input, removed afterwards.
class Scratch {
  public:
    Scratch() {
        std::random_device random;
        do {
            path_ = std::filesystem::temp_directory_path() / ("int-pins-" + std::to_string(random()));
        } while (!std::filesystem::create_directory(path_));
        std::filesystem::create_directory(path_ / "work");
    }
    ~Scratch() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const orvex::fuzz::Choice choice = orvex::fuzz::SplitChoice(orvex::fuzz::AsText(data, size));
    Scratch scratch;
    {
        std::ofstream out(scratch.Path() / "work" / "d.int", std::ios::binary);
        out.write(choice.rest.data(), static_cast<std::streamsize>(choice.rest.size()));
    }
    auto files = orvex::platform::FileSystem::Open({scratch.Path() / "state", "", scratch.Path() / "work"});
    if (!files) orvex::fuzz::Fail("the scratch directory does not open");
    orvex::simulator::SimSession session;
    session.block.Set(orvex::common::field::kDeviceName,
                      orvex::fuzz::Pick(orvex::pld::Devices(), choice.selector).name);
    session.jedecName = "D.JED";
    orvex::simulator::ReadPinNameFile(*files, session);
    orvex::fuzz::Require(session.pinNamesRead, "an existing pin-name file reads as missing");
    return 0;
}
