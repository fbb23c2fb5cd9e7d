// What the five drivers share: the one walk that plays a family's protocol over its cell map.
#include "takto/engine/driver.h"

#include <string>

namespace orvex::takto {

// The link and the protocol table are held by reference and must outlive the driver; the voltages
// are copied. The image size rounds up to whole bytes, so 10 bits take 2.
Driver::Driver(Link& link, const Voltages& voltages, DriverFamily family, const Protocol& protocol,
               std::vector<CellByte> cells)
    : link_(link),
      volts_(voltages),
      cells_(std::move(cells)),
      family_(family),
      protocol_(protocol),
      image_bytes_(static_cast<std::size_t>(Facts(family).imageBits + 7) / 8) {}

std::uint8_t Driver::DataOf(const CellByte& cell, const Image& image) {
    std::uint8_t data = 0;
    for (int k = 0; k < 8; ++k) {
        // A data bit without an image bit comes from the cell's fill. With four image bits and a
        // fill of 00h the byte is at most 0Fh.
        const int bit = cell.bits[static_cast<std::size_t>(k)];
        const bool one = bit >= 0 ? image.Get(bit) : (cell.fill >> k & 1) != 0;
        if (one) data = static_cast<std::uint8_t>(data | 1u << k);
    }
    return data;
}

void Driver::Secure() {
    // Set afresh for each command, since a ReadSecurity step may have left another byte here.
    security_ = protocol_.securityData;
    Play(protocol_.secure);
}

Image Driver::Load() {
    image_ = Image(image_bytes_);
    Play(protocol_.load);
    return image_;
}

// The image is only borrowed while the steps play. WriteWalk and the compare steps dereference
// `written_`, so they belong in steps played from Program or Verify; between commands it is null.
void Driver::Program(const Image& image) {
    written_ = &image;
    Play(protocol_.program);
    written_ = nullptr;
}

int Driver::Verify(const Image& expected) {
    written_ = &expected;
    // The compare steps set the verdict only on a difference, so it must start at 0.
    verdict_ = 0;
    Play(protocol_.verify);
    written_ = nullptr;
    return verdict_;
}

// The pulse count travels down through nested Play steps, so a row marked kAskedPulses finds it at
// any depth. Rows with a fixed repeat ignore it.
void Driver::Play(std::span<const Step> steps, int pulses) {
    for (const Step& step : steps) {
        const int times = step.repeat == kAskedPulses ? pulses : step.repeat;
        for (int i = 0; i < times; ++i)
            Take(step, pulses);
    }
}

int Driver::Millivolts(const Step& step) const {
    switch (step.supply) {
        case Supply::Fixed:
            return step.b;
        case Supply::VccHigh:
            return volts_.vccHigh;
        case Supply::Vhh1:
            return volts_.vhh1;
        case Supply::Vhh2:
            return volts_.vhh2;
    }
    return 0;
}

void Driver::Take(const Step& step, int pulses) {
    const auto value = static_cast<std::uint8_t>(step.b);
    switch (step.wire) {
        case Wire::Levels:
            return link_.Levels(step.a, value);
        case Wire::Directions:
            return link_.Directions(step.a, value);
        case Wire::Voltage:
            return link_.Voltage(step.a, Millivolts(step));
        case Wire::Ramp:
            // Stops at the last whole step that is not above the target: with 12500 mV the final
            // setting is 12000 mV. A target below 5000 mV sends nothing.
            for (int mv = 5000; mv <= volts_.vhh2; mv += 1000)
                link_.Voltage(step.a, mv);
            return;
        case Wire::Ground:
            return link_.Ground(step.a);
        case Wire::OpenGrounds:
            return link_.OpenGrounds();
        case Wire::ReleasePins:
            return link_.ReleasePins();
        case Wire::LedOn:
            return link_.LedOn();
        case Wire::LedOff:
            return link_.LedOff();
        case Wire::Flash:
            return link_.Flash();
        case Wire::Delay:
            return link_.Delay(step.a);
        case Wire::Play:
            return Play(step.steps, pulses);
        case Wire::NewAddress:
            return NewAddress();
        case Wire::Erase:
            // A step value of 0 stands for the default of 300 pulses. The count has an effect only
            // if the erase table holds a kAskedPulses row.
            return Play(protocol_.erase, step.a > 0 ? step.a : kErasePulses);
        case Wire::WriteAll:
            return Play(protocol_.writeAll);
        case Wire::StartCount:
            start_ = link_.console().Cursor();
            return;
        case Wire::ReadWalk:
            return ReadAll(image_);
        case Wire::WriteWalk:
            return WriteEvery(*written_);
        case Wire::ReadSecurity:
            security_ = static_cast<std::uint8_t>(ReadCell(protocol_.securityCell) & protocol_.securityKeep);
            return;
        case Wire::WriteSecurity:
            return WriteCell(protocol_.securityCell, security_);
        case Wire::Load:
            // Verify loads through this step and not through Load(), so that the read happens
            // inside its own Play. The image starts at zero, because the walk sets only the bits
            // that the map names.
            image_ = Image(image_bytes_);
            return Play(protocol_.load);
        case Wire::CompareFirst:
            return CompareFirst();
        case Wire::CompareEach:
            return CompareEach();
        case Wire::CompareWalk:
            return CompareWalk();
    }
}

void Driver::Progress(const CellByte& cell) {
    if (cell.progress < 0) return;
    // The count overwrites itself at the cursor the operation started at, with a short tone.
    Console& console = link_.console();
    console.MoveTo({start_.column + 4, start_.row});
    console.Sound(440);
    console.Print("Fuse=" + std::to_string(cell.progress));
    console.NoSound();
}

void Driver::ReadAll(Image& image) {
    for (const CellByte& cell : cells_) {
        Progress(cell);
        const std::uint8_t data = ReadCell(cell);
        for (int k = 0; k < 8; ++k) {
            const int bit = cell.bits[static_cast<std::size_t>(k)];
            // Data bits without an image bit are read but dropped.
            if (bit >= 0) image.Set(bit, (data >> k & 1) != 0);
        }
    }
}

void Driver::WriteEvery(const Image& image) {
    for (const CellByte& cell : cells_) {
        Progress(cell);
        const std::uint8_t data = DataOf(cell, image);
        switch (cell.rule) {
            case WriteRule::UnlessOnes:
                if (data != 0xFF) WriteCell(cell, data);
                break;
            case WriteRule::Always:
                WriteCell(cell, data);
                break;
            case WriteRule::ZeroWhenClear:
                // Only data bit 0 decides; the fill bits play no part, and the byte sent is 00h,
                // not `data`.
                if ((data & 1) == 0) WriteCell(cell, 0x00);
                break;
        }
    }
}

namespace {

// The lowest set bit of a byte that is not 0.
int LowestBit(std::uint8_t byte) {
    // A byte of 0 would find no bit to stop at; both callers skip equal bytes first.
    int bit = 0;
    while ((byte >> bit & 1) == 0)
        ++bit;
    return bit;
}

}  // namespace

void Driver::CompareFirst() {
    // Works on copies, because the ignored bit is set to 1 on both sides to make it equal, and
    // neither the caller's image nor the loaded one may change.
    Image wanted = *written_;
    Image device = image_;
    if (protocol_.ignoredBit >= 0) {
        wanted.Set(protocol_.ignoredBit, true);
        device.Set(protocol_.ignoredBit, true);
    }
    // The byte access has no range check, so the expected image must not be larger than the loaded
    // one.
    for (std::size_t k = 0; k < wanted.Bytes(); ++k) {
        const auto diff = static_cast<std::uint8_t>(wanted.Byte(k) ^ device.Byte(k));
        if (diff == 0) continue;
        link_.console().Print("\a");
        // Names the image bit: a difference of 28h in byte 3 gives 10000 + 24 + 3 = 10027.
        verdict_ = 10000 + static_cast<int>(8 * k) + LowestBit(diff);
        return;
    }
}

void Driver::CompareEach() {
    // There is no early return, so a later difference replaces the verdict of an earlier one. The
    // loaded image sets the length, and the expected one must be at least as long.
    for (std::size_t k = 0; k < image_.Bytes(); ++k) {
        const auto diff = static_cast<std::uint8_t>(image_.Byte(k) ^ written_->Byte(k));
        if (diff == 0) continue;
        link_.console().Print("\a");
        verdict_ = 10000 + static_cast<int>(8 * k) + LowestBit(diff);
    }
}

void Driver::CompareWalk() {
    for (const CellByte& cell : cells_) {
        // Reads the device directly, without `image_`, and compares whole bytes: data bits without
        // an image bit must read back as the cell's fill.
        if (ReadCell(cell) != DataOf(cell, *written_)) {
            verdict_ = 10000 + cell.report;
            return;
        }
    }
}

// Each family's source defines its own maker, as the Mx12 one does. These declarations must match
// those definitions, or the program does not link.
std::unique_ptr<Driver> MakeMx6Driver(Link& link, const Voltages& voltages);
std::unique_ptr<Driver> MakeMx12Driver(Link& link, const Voltages& voltages);
std::unique_ptr<Driver> MakeVx5312Driver(Link& link, const Voltages& voltages);
std::unique_ptr<Driver> MakeVx5416Driver(Link& link, const Voltages& voltages);
std::unique_ptr<Driver> MakeVx5420Driver(Link& link, const Voltages& voltages);

std::unique_ptr<Driver> MakeDriver(DriverFamily family, Link& link, const Voltages& voltages) {
    switch (family) {
        case DriverFamily::Mx6:
            return MakeMx6Driver(link, voltages);
        case DriverFamily::Mx12:
            return MakeMx12Driver(link, voltages);
        case DriverFamily::Vx5312:
            return MakeVx5312Driver(link, voltages);
        case DriverFamily::Vx5416:
            return MakeVx5416Driver(link, voltages);
        case DriverFamily::Vx5420:
            return MakeVx5420Driver(link, voltages);
    }
    // Reached only by a value outside the enumeration; the caller then gets null.
    return nullptr;
}

}  // namespace orvex::takto
