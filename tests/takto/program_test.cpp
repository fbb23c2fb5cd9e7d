// The takto program as HVN2 runs it: a child on the parent's PC, with its buffers in the shared
// arena and the modelled HVN-2 behind COM2. A command line it cannot take leaves the arena alone.
#include <stdlib.h>

#include <gtest/gtest.h>

#include <random>

#include "platform/core/arena.h"
#include "platform/core/process.h"
#include "platform/core/text_screen.h"
#include "support/support.h"
#include "takto/link/command_line.h"

namespace orvex::takto::test {
namespace {

// Runs the takto program as a child process and looks at what it leaves in shared memory. SetUp
// names the chip and its file in the environment, opens a session and takes two buffers from the
// arena; Run starts the child in that session, and Read and Write move whole buffers between the
// arena and the test. The exit code is 0 even for a refused command line, so the tests judge a run
// by the buffers.
class TaktoProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        ::setenv("ORVEX_COM2", "hvn2", 1);
        ::setenv("ORVEX_SOCKET", ("TERV26MX12L:" + (scratch_.Path() / "chip.txt").string()).c_str(), 1);
        ::setenv("XDG_STATE_HOME", scratch_.Path().c_str(), 1);
        session_ = platform::Session::Create();
        arena_ = std::make_unique<platform::Arena>(*session_);
        fuses_ = *arena_->Allocate(kBufferSize);
        vectors_ = *arena_->Allocate(kBufferSize);
    }
    // The environment belongs to the whole test process, so these settings would otherwise reach
    // later tests.
    void TearDown() override {
        ::unsetenv("ORVEX_COM2");
        ::unsetenv("ORVEX_SOCKET");
        ::unsetenv("XDG_STATE_HOME");
    }

    int Run(const std::vector<std::string>& arguments) {
        return platform::RunProgram(session_.get(), orvex::test::BinDir() / "takto", arguments).exitCode;
    }
    std::vector<std::string> Fuse(std::string word, platform::FarAddress at, std::string high = "5000") {
        return {word, "TERV26MX12L", "COM2", AddressText(at), "ON", high, "5000", "15000", "15000"};
    }
    std::vector<std::uint8_t> Read(platform::FarAddress at) {
        std::vector<std::uint8_t> bytes(kBufferSize);
        // EXPECT, as an ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(arena_->Read(at, bytes));
        return bytes;
    }
    void Write(platform::FarAddress at, const std::vector<std::uint8_t>& bytes) {
        ASSERT_TRUE(arena_->Write(at, bytes));
    }

    orvex::test::ScratchDir scratch_;
    // arena_ is built from *session_, so it is declared after it and destroyed before it.
    std::unique_ptr<platform::Session> session_;
    std::unique_ptr<platform::Arena> arena_;
    platform::FarAddress fuses_, vectors_;
};

TEST_F(TaktoProgram, DeviceWriteAndLoadThroughTheArena) {
    platform::TextScreen screen(*session_);
    ASSERT_EQ(Run({"DEVICE", "TERV26MX12L", "COM2", AddressText(vectors_), "ON"}), 0);
    const std::vector<std::uint8_t> serial = Read(vectors_);
    EXPECT_EQ(std::string(serial.begin(), serial.begin() + 5), "HVN-2");
    EXPECT_NE(screen.Text().find("Please wait..."), std::string::npos);

    std::vector<std::uint8_t> map(kBufferSize, 0);
    std::mt19937 random(9);
    for (int f = 0; f < 5873; ++f)
        map[static_cast<std::size_t>(f)] = static_cast<std::uint8_t>(random() & 1);
    Write(fuses_, map);
    ASSERT_EQ(Run(Fuse("WRITE", fuses_)), 0);
    EXPECT_EQ(Read(fuses_)[kResultOffset], 1);
    EXPECT_NE(screen.Text().find("Fuse="), std::string::npos);

    // Clears the map and the verdict of the WRITE, so the 1 and the fuses checked below can only
    // come from the LOAD. The chip's state has to last from one child process to the next.
    Write(fuses_, std::vector<std::uint8_t>(kBufferSize, 0));
    ASSERT_EQ(Run(Fuse("LOAD", fuses_)), 0);
    const std::vector<std::uint8_t> loaded = Read(fuses_);
    EXPECT_EQ(loaded[kResultOffset], 1);
    // Only the 5873 fuse bytes are compared, since the verdict lies in the same buffer.
    EXPECT_TRUE(std::equal(map.begin(), map.begin() + 5873, loaded.begin()));
}

TEST_F(TaktoProgram, ACommandLineItCannotTakeDoesNothing) {
    ASSERT_EQ(Run({"DEVICE", "TERV26MX12L", "COM2", AddressText(vectors_), "ON"}), 0);
    // Fills the whole buffer with 7, so that even a lone verdict byte written at kResultOffset
    // would show.
    const std::vector<std::uint8_t> marked(kBufferSize, 7);
    Write(fuses_, marked);
    const std::vector<std::vector<std::string>> refused{
        {"LOAD", "TERV26MX12L", "COM2"},                     // too short
        Fuse("LOAD", fuses_, "20000"),                       // beyond the programmer's range
        Fuse("LOAD", platform::FarAddress{0xFFFF, 0xFFF0}),  // the buffer would leave the arena
        {"load", "TERV26MX12L", "COM2", AddressText(fuses_), "ON", "0", "0", "0", "0"},
    };
    for (const auto& arguments : refused) {
        EXPECT_EQ(Run(arguments), 0);
        EXPECT_EQ(Read(fuses_), marked) << arguments[0] << " " << arguments.size();
    }
}

}  // namespace
}  // namespace orvex::takto::test
