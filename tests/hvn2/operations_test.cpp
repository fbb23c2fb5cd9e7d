// HVN2's device operations against a recording TAKTO stand-in: the command lines, the result bytes at
// offset 25000 and what the work area shows for each verdict, step mode, and runs that never happened.
#include "hvn2/operations.h"

#include <gtest/gtest.h>

#include <functional>

namespace orvex::hvn2 {
namespace {

// A TAKTO that records its argument lists and answers through a callback on the buffer it was given.
struct FakeTakto : TaktoRunner {
    std::vector<std::vector<std::string>> calls;
    RunStatus status{.execError = 0, .normal = true};
    // Stands for what TAKTO writes into memory. It stays uncalled when execError is not 0, since a
    // program that did not start cannot leave a result.
    std::function<void(const std::vector<std::string>&, std::vector<std::uint8_t>&)> answer;
    Hvn2Buffers* buffers = nullptr;

    RunStatus Run(const std::vector<std::string>& arguments, BufferKind buffer) override {
        calls.push_back(arguments);
        if (status.execError == 0 && answer)
            answer(arguments, buffer == BufferKind::Fuses ? buffers->fuses : buffers->vectors);
        return status;
    }
    platform::FarAddress Address(BufferKind buffer) const override {
        // The two addresses differ so that a command line tells which buffer it hands over: the
        // fuses appear as 4096:0, the vectors as 6000:16.
        return buffer == BufferKind::Fuses ? platform::FarAddress{4096, 0} : platform::FarAddress{6000, 16};
    }
};

struct Transcript : OperationView {
    std::string text;
    std::vector<std::pair<Button, bool>> buttons;
    int steps = 0;
    bool stopAtStep = false;
    std::int64_t now = 0;
    int fusesChanged = 0;

    void HighlightButton(Button button, bool on) override { buttons.emplace_back(button, on); }
    void ClearWorkArea() override { text.clear(); }
    void Print(std::string_view t) override { text += t; }
    void ShowMessage(std::string_view m) override { text = "[" + std::string(m) + "]"; }
    bool NextStep() override {
        ++steps;
        return !stopAtStep;
    }
    // Each reading moves the clock on by 1500 ms, so an operation that reads it at its start and
    // end shows 1 second, the half being cut off.
    std::int64_t Millis() override { return now += 1500; }
    void FusesChanged() override { ++fusesChanged; }
};

// First byte of the result area. Fuse commands answer with small numbers, the vector test with the
// character '1' for a pass and a 0 byte for a failure. The five digits after a fuse mismatch are
// plain values 0 to 9, those after a failed vector are characters.
constexpr std::uint8_t kDone = 1, kMismatch = 3, kContinuity = 6, kVectorsPassed = '1';

void SetResult(std::vector<std::uint8_t>& buffer, std::initializer_list<std::uint8_t> bytes) {
    std::size_t at = kResultOffset;
    for (std::uint8_t b : bytes)
        buffer[at++] = b;
}

struct Operations : ::testing::Test {
    Hvn2Setup setup;
    Hvn2Buffers buffers;
    JedecState state;
    FakeTakto takto;
    Transcript view;
    DeviceOperations operations{setup, buffers, state, takto, view};
    Operations() { takto.buffers = &buffers; }

    // Vectors 1..count of 24 characters, each "0101...".
    void StoreVectors(int count) {
        // Even positions get '0' and odd ones 'H', so a vector reads 0H0H and so on. The width of
        // 24 has to agree with the pins of the chosen device, or the vectors would be cut at the
        // wrong places.
        for (int n = 0; n < count; ++n)
            for (int k = 0; k < 24; ++k)
                buffers.vectors[static_cast<std::size_t>(n * 24 + k)] = k % 2 ? 'H' : '0';
        setup.beginVector = 1;
        setup.endVector = count;
    }
};

TEST_F(Operations, CommandLinesCarryTheSetup) {
    ASSERT_TRUE(setup.ChooseDevice("TERV26MX12B"));
    takto.answer = [](auto&, auto& buffer) { SetResult(buffer, {kDone}); };
    operations.Run(OperationCode::Verify);
    ASSERT_EQ(takto.calls.size(), 1u);
    // The fuse address and the continuity switch come before the voltages, which are in
    // millivolts: this device's 4.5 V vccH gives 4500 and its 14.75 V vhh1 gives 14750.
    EXPECT_EQ(takto.calls[0], (std::vector<std::string>{"VERIFY", "TERV26MX12B", "COM2", "4096:0", "ON",
                                                        "4500", "5000", "14750", "15000"}));
    setup.testMode = TestMode::Normal;
    setup.continuityCheck = OnOff::Off;
    StoreVectors(3);
    takto.answer = [](auto&, auto& buffer) { SetResult(buffer, {kVectorsPassed}); };
    operations.Run(OperationCode::Test);
    // A vector run puts the mode and the vector range before the address, and the address is now
    // that of the vectors.
    EXPECT_EQ(takto.calls[1], (std::vector<std::string>{"VECTOR", "TERV26MX12B", "COM2", "NORMAL", "1", "3",
                                                        "6000:16", "OFF", "4500", "5000", "14750", "15000"}));
    EXPECT_NE(view.text.find("Passed"), std::string::npos);
}

// Each fuse command by its verdict: what the work area ends with.
TEST_F(Operations, FuseVerdictsAndRunsThatNeverHappened) {
    struct Case {
        OperationCode code;
        RunStatus status;
        std::vector<std::uint8_t> result;  // empty: TAKTO writes nothing
        std::string shown;
    };
    // Three things are kept apart here: a run that did not start shows the number from execError,
    // a run that did not end normally counts as 6 whatever byte it left, and only a normal run has
    // its byte read. A result still at 0 is also shown as 6, so silence cannot pass for success.
    const std::vector<Case> cases{
        {OperationCode::Program, {0, true}, {kDone}, "Programming...\nPassed\nTime taken = 1 seconds"},
        {OperationCode::Verify, {0, true}, {kMismatch, 0, 1, 2, 3, 4}, "[Failed on 01234]"},
        {OperationCode::Verify, {0, true}, {kContinuity}, "[6]"},
        {OperationCode::Verify, {0, true}, {}, "[6]"},                         // a result left at 0
        {OperationCode::Program, {2, false}, {kDone}, "[Dos exec error #2]"},  // TAKTO missing
        {OperationCode::Program, {0, false}, {kDone}, "[6]"},                  // TAKTO killed: not trusted
        {OperationCode::EraseAll, {0, true}, {kDone}, ""},
        {OperationCode::WriteAll, {0, true}, {}, "[6]"},
        {OperationCode::Secure, {2, false}, {}, "[Dos exec error #2]"},
    };
    for (const Case& c : cases) {
        // A verdict of an earlier run is still in the buffer: it must never be taken for this one.
        SetResult(buffers.fuses, {kDone});
        takto.status = c.status;
        takto.answer = [&](auto&, auto& buffer) {
            // The filler gives the last check below its meaning: after a kDone answer the next
            // byte holds 0xEE until the operation puts the saved bytes back.
            std::fill_n(buffer.begin() + kResultOffset, kResultSize, 0xEE);  // TAKTO's own scratch
            if (c.result.empty()) {
                std::fill_n(buffer.begin() + kResultOffset, kResultSize, 0);
                return;
            }
            std::copy(c.result.begin(), c.result.end(), buffer.begin() + kResultOffset);
        };
        view.now = 0;
        operations.Run(c.code);
        EXPECT_EQ(view.text, c.shown) << static_cast<int>(c.code) << " " << c.status.execError;
        // The bytes under the result area are back as they were.
        EXPECT_EQ(buffers.fuses[kResultOffset], kDone);
        EXPECT_EQ(buffers.fuses[kResultOffset + 1], 0);
    }
}

TEST_F(Operations, AutoSecureRunsAfterAFailedProgramAndKeepsItsVerdict) {
    setup.autoSecure = OnOff::On;
    takto.answer = [](const std::vector<std::string>& args, auto& buffer) {
        if (args[0] == "WRITE") SetResult(buffer, {kMismatch, 0, 0, 0, 4, 2});
        if (args[0] == "SECURITY") SetResult(buffer, {kDone});
    };
    operations.Run(OperationCode::Program);
    ASSERT_EQ(takto.calls.size(), 2u);
    EXPECT_EQ(takto.calls[0][0], "WRITE");
    EXPECT_EQ(takto.calls[1][0], "SECURITY");
    EXPECT_EQ(view.text, "[Failed on 00042]");
    EXPECT_EQ(view.buttons.back(), (std::pair{Button::Program, false}));
}

TEST_F(Operations, VectorBytesUnderTheResultAreKept) {
    setup.pins = 20;
    // With 20 pins vector 1251 starts at (1251 - 1) * 20 = 25000, just where the result goes. The
    // pattern is carried on to 25020 so that real vector characters, not blanks, lie there to be
    // saved.
    for (std::size_t k = 0; k < 25020; ++k)
        buffers.vectors[k] = "01HLX"[k % 5];
    setup.beginVector = 1;
    setup.endVector = 1250;  // vectors 1251 and 1252 hold characters 25000 to 25039
    const std::vector<std::uint8_t> kept(buffers.vectors.begin() + kResultOffset,
                                         buffers.vectors.begin() + kResultOffset + kResultSize);
    takto.answer = [](auto&, auto& buffer) { SetResult(buffer, {0, '0', '0', '7', '1', '2'}); };
    operations.Run(OperationCode::Test);
    EXPECT_EQ(view.text, "[Failed on vector number 00712]");
    EXPECT_TRUE(std::equal(kept.begin(), kept.end(), buffers.vectors.begin() + kResultOffset));
}

TEST_F(Operations, StepModeEndsAtTheFirstFailingVector) {
    setup.testMode = TestMode::Step;
    StoreVectors(10);
    takto.answer = [](const std::vector<std::string>& args, auto& buffer) {
        // args[4] is the first vector of the range; step mode calls TAKTO once for each vector, so
        // it names the vector under test.
        const int begin = std::stoi(args[4]);
        if (begin == 0 || begin > 10) return;  // power up and down write no result
        if (begin == 7)
            SetResult(buffer, {0, '0', '0', '0', '0', '7'});
        else
            SetResult(buffer, {kVectorsPassed});
    };
    operations.Run(OperationCode::Test);
    ASSERT_EQ(takto.calls.size(), 9u);  // power up, vectors 1 to 7, power down
    EXPECT_EQ(takto.calls.front()[4], "0");
    EXPECT_EQ(takto.calls.front()[5], "0");
    EXPECT_EQ(takto.calls[7][4], "7");
    // Power down uses the number after the set range, 10 + 1 = 11, even though the test ended at
    // vector 7.
    EXPECT_EQ(takto.calls.back()[4], "11");
    EXPECT_EQ(view.steps, 7);
    EXPECT_EQ(view.text, "[Failed on vector number 00007]");
}

TEST_F(Operations, StepModeShowsEachVectorAndEndsOnEsc) {
    setup.testMode = TestMode::Step;
    StoreVectors(4);
    setup.beginVector = setup.endVector = 2;
    takto.answer = [](const std::vector<std::string>& args, auto& buffer) {
        if (args[4] == "2") SetResult(buffer, {kVectorsPassed});
    };
    operations.Run(OperationCode::Test);
    EXPECT_EQ(takto.calls.size(), 3u);
    // The 24 characters are followed by 16 blanks, which fills the line to 40 places. The power
    // down run leaves no result, and the verdict of vector 2 still stands.
    EXPECT_EQ(view.text, "Testing...\nV2 0H0H0H0H0H0H0H0H0H0H0H0H" + std::string(16, ' ') + "\nPassed");

    // Stopping after vector 1 must still lead to the power down run, or the device would stay
    // powered.
    view.stopAtStep = true;
    takto.calls.clear();
    setup.beginVector = 1;
    setup.endVector = 4;
    takto.answer = [](auto&, auto& buffer) { SetResult(buffer, {kVectorsPassed}); };
    operations.Run(OperationCode::Test);
    EXPECT_EQ(takto.calls.size(), 3u);  // power up, vector 1, power down
}

TEST_F(Operations, TestWithoutVectorsRunsNothing) {
    setup.beginVector = 1;
    setup.endVector = 0;
    operations.Run(OperationCode::Test);
    setup.endVector = 5;  // a range over an empty buffer
    operations.Run(OperationCode::Test);
    EXPECT_TRUE(takto.calls.empty());
    EXPECT_EQ(view.text, "[Test Vectors ... Not found]");
}

TEST_F(Operations, LoadRecomputesTheChecksumOnlyWhenTaktoRan) {
    setup.fuseCount = 16;
    takto.answer = [](auto&, auto& buffer) {
        // Fuse f weighs 1 << (f % 8): fuse 0 adds 1 and fuse 9 adds 2, which gives 0003.
        buffer[0] = 1;
        buffer[9] = 1;  // weights 1 and 2
        SetResult(buffer, {kDone});
    };
    operations.Run(OperationCode::Load);
    EXPECT_EQ(state.computedChecksum, "0003");
    EXPECT_EQ(view.fusesChanged, 1);
    EXPECT_EQ(view.text, "Loading...\nTime taken = 1 seconds");

    // A marker that would be overwritten if the failed run led to a new sum.
    state.computedChecksum = "ABCD";
    takto.status = {.execError = 2, .normal = false};
    operations.Run(OperationCode::Load);
    EXPECT_EQ(view.text, "[Dos exec error #2]");
    EXPECT_EQ(state.computedChecksum, "ABCD");
    EXPECT_EQ(view.fusesChanged, 1);
}

TEST_F(Operations, TheSerialTextLeavesTheVectorBuffer) {
    takto.answer = [](const std::vector<std::string>& args, auto& buffer) {
        EXPECT_EQ(args, (std::vector<std::string>{"DEVICE", "TERV26MX12L", "COM2", "6000:16", "ON"}));
        // 27 characters are written and 26 come back, so the last digit, 8, is dropped.
        const std::string serial = "HVN-2 PROGRAMMER 0012345678";
        std::copy(serial.begin(), serial.end(), buffer.begin());
    };
    EXPECT_EQ(operations.FetchSerialText(), "HVN-2 PROGRAMMER 001234567");
    // The text has to be blanked once it is taken, since test vectors are looked for in this
    // buffer and leftovers would count as some.
    EXPECT_TRUE(
        std::all_of(buffers.vectors.begin(), buffers.vectors.begin() + 30, [](auto c) { return c == ' '; }));
}

}  // namespace
}  // namespace orvex::hvn2
