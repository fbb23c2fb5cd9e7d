// The HVN-2 model at its byte stream: the escape found at any alignment, the firmware it needs
// before it obeys, the serial text, the socket's levels for the continuity test, power only
// through the ground switch and Vcc channel, and the state that a later run finds again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hardware/hvn2_chip.h"
#include "hardware/hvn2_model.h"
#include "hardware/hvn2_programmer.h"
#include "support/support.h"

namespace orvex::hardware {
namespace {

const std::string kHex = ":0400000001020304F2\r\n:00000001FF\r\n";

void Send(Hvn2Programmer& p, std::initializer_list<std::uint8_t> bytes) {
    for (std::uint8_t b : bytes)
        p.Take(b);
}

void Boot(Hvn2Programmer& p, std::string_view text = kHex) {
    Send(p, {0x55, 0xAA, 0x1D});
    for (char c : text)
        p.Take(static_cast<std::uint8_t>(c));
    Send(p, {0xFF, 0x55, 0xAA, 0x13});
}

std::string Answers(Hvn2Programmer& p) {
    std::string text;
    while (p.HasAnswer())
        text.push_back(static_cast<char>(p.NextAnswer()));
    return text;
}

std::uint8_t ReadPort(Hvn2Programmer& p, std::uint8_t port) {
    Send(p, {port, 0x80});
    return p.HasAnswer() ? p.NextAnswer() : 0xEE;
}

TEST(Hvn2Model, ObeysOnlyWithFirmware) {
    Hvn2Programmer p;
    Send(p, {0xFF, 0x40, 0x01, 0x80});
    EXPECT_FALSE(p.HasAnswer()) << "no firmware, no answer";
    Boot(p, ":00000001FE\r\n");  // a bad checksum
    EXPECT_FALSE(p.FirmwareLoaded());
    Boot(p, ":00000001FF\n");  // a line end without CR
    EXPECT_FALSE(p.FirmwareLoaded());
    Boot(p);
    EXPECT_TRUE(p.FirmwareLoaded());
    Send(p, {0xFF, 0x40, 0xA5, 0x00, 0x00, 0x80});
    EXPECT_EQ(Answers(p), "\xA5");
}

TEST(Hvn2Model, TheEscapeRestartsPairingWhereverItComes) {
    Hvn2Programmer p;
    Boot(p);
    // A lone value byte, then the serial request with its padding: the 26 characters come back.
    Send(p, {0x12, 0xFF, 0xFF, 0xFF, 0x55, 0xAA, 0x1C});
    const std::string serial = Answers(p);
    EXPECT_EQ(serial, Hvn2Programmer::kSerialText);
    EXPECT_EQ(serial.size(), 26u);
    Send(p, {0x55, 0xAA, 0x13});
    // Pairs after the exchange line up again.
    Send(p, {0xFF, 0x41, 0x3C, 0x01, 0x01, 0x80});
    EXPECT_EQ(Answers(p), "\x3C");
    // A register byte 55h (no register) followed by AAh is an escape, too.
    Send(p, {0x07, 0x55, 0xAA, 0x1C});
    EXPECT_EQ(Answers(p).size(), 26u);
}

TEST(Hvn2Model, UndrivenPinsReadLowAndVoltagesOverrideLevels) {
    Hvn2Programmer p;
    Boot(p);
    EXPECT_EQ(ReadPort(p, 0), 0x00);
    Send(p, {0x01, 0x40, 0x00, 0x00});  // pin 1 an output, driven low
    Send(p, {0x00, 0x82, 0x40, 0x83});  // channel 0 (pin 1) at code 64, about 5 V
    EXPECT_EQ(ReadPort(p, 0), 0x01);
    EXPECT_EQ(p.VoltageCode(1), 0x40);
    Send(p, {0x00, 0x82, 0x00, 0x83});
    EXPECT_EQ(ReadPort(p, 0), 0x00);
    Send(p, {0x01, 0x85, 0x08, 0x86});  // the pin-12 switch
    EXPECT_TRUE(p.Grounded(12));
    EXPECT_FALSE(p.Unpowered());
    Send(p, {0x80, 0x85, 0x00, 0x86});
    EXPECT_TRUE(p.Unpowered());
}

TEST(Hvn2Model, ASeatedChipWithItsGroundHighLeadsItToItsPins) {
    // 24-pin part: device pins on sockets 1-12 and 29-40; its ground is socket pin 12.
    Hvn2Programmer p(MakeHvn2Chip("TERV26MX12L"));
    Boot(p);
    Send(p, {0x08, 0x41, 0x08, 0x01});  // socket pin 12 driven high
    EXPECT_EQ(ReadPort(p, 0), 0xFF);
    EXPECT_EQ(ReadPort(p, 2), 0x00) << "sockets 17-24 hold no pin of the part";
    EXPECT_EQ(ReadPort(p, 3) & 0xF0, 0xF0);

    Hvn2Programmer lifted(MakeHvn2Chip("TERV26MX12L"));
    lifted.Chip()->Placement().liftedPins.insert(3);
    Boot(lifted);
    Send(lifted, {0x08, 0x41, 0x08, 0x01});
    EXPECT_EQ(ReadPort(lifted, 0), 0xFB);

    Hvn2Programmer empty;
    Boot(empty);
    Send(empty, {0x08, 0x41, 0x08, 0x01});
    EXPECT_EQ(ReadPort(empty, 0), 0x00);
}

TEST(Hvn2Model, PowerOnlyThroughTheGroundSwitchAndVcc) {
    // An erased TERV26MX12L drives its outputs once powered; a ground pin driven low by a port
    // powers nothing.
    auto levels = [](bool switchOn, bool vcc, bool portLow) {
        Hvn2Programmer p(MakeHvn2Chip("TERV26MX12L"));
        Boot(p);
        if (portLow) Send(p, {0x08, 0x41, 0x00, 0x01});
        if (switchOn) Send(p, {0x01, 0x85, 0x08, 0x86});
        if (vcc) Send(p, {0x27, 0x82, 0x40, 0x83});
        return (ReadPort(p, 3) | ReadPort(p, 4) << 8) & 0x7FFF;  // not Vcc on socket pin 40
    };
    const int powered = levels(true, true, false);
    EXPECT_NE(powered, 0) << "a powered erased chip drives some output";
    EXPECT_EQ(levels(false, true, true), 0);
    EXPECT_EQ(levels(true, false, false), 0);
}

TEST(Hvn2Model, StateOutlivesTheRun) {
    orvex::test::ScratchDir scratch;
    const ChipSocket socket{"TERV26MX12L", scratch.Path() / "chip.txt"};
    {
        auto attached = AttachHvn2(socket, scratch.Path(), scratch.Path());
        ASSERT_TRUE(attached.model) << attached.error;
        platform::LineSettings settings;
        settings.baud = 9600;
        ASSERT_TRUE(attached.model->Configure(settings));
        for (std::uint8_t b : {0x55, 0xAA, 0x1D})
            (void)attached.model->Send(b);
        EXPECT_FALSE(attached.model->Programmer().FirmwareLoaded()) << "noise at 9600 baud";
        settings.baud = 57600;
        ASSERT_TRUE(attached.model->Configure(settings));
        Hvn2Programmer& p = attached.model->Programmer();
        Boot(p);
        Send(p, {0x01, 0x85, 0x08, 0x86, 0x27, 0x82, 0x40, 0x83, 0x5A, 0x00});
        p.Chip()->Cells().Clear({3, 7}, 0x0F);
    }
    auto again = AttachHvn2(socket, scratch.Path(), scratch.Path());
    ASSERT_TRUE(again.model);
    Hvn2Programmer& p = again.model->Programmer();
    EXPECT_TRUE(p.FirmwareLoaded());
    EXPECT_TRUE(p.Grounded(12));
    EXPECT_EQ(p.VoltageCode(40), 0x40);
    EXPECT_EQ(p.Chip()->Cells().Read({3, 7}), 0xF0);
    EXPECT_TRUE(std::filesystem::exists(scratch.Path() / "chip.txt.hvn2"));

    // A damaged state is a programmer just switched on; the chip keeps its cells.
    orvex::test::WriteFile(scratch.Path() / "chip.txt.hvn2", "rubbish");
    again.model.reset();
    orvex::test::WriteFile(scratch.Path() / "chip.txt.hvn2", "rubbish");
    auto fresh = AttachHvn2(socket, scratch.Path(), scratch.Path());
    ASSERT_TRUE(fresh.model);
    EXPECT_FALSE(fresh.model->Programmer().FirmwareLoaded());
    EXPECT_EQ(fresh.model->Programmer().Chip()->Cells().Read({3, 7}), 0xF0);

    EXPECT_FALSE(AttachHvn2(ChipSocket{"TERV999", {}}, scratch.Path(), scratch.Path()).model);
}

}  // namespace
}  // namespace orvex::hardware
