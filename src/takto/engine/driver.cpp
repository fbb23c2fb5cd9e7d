// What the five drivers share: walking the cell map.
#include "takto/engine/driver.h"

#include <string>

namespace orvex::takto {

Driver::Driver(Link& link, const Voltages& voltages, DriverFamily family)
    : link_(link),
      volts_(voltages),
      family_(family),
      image_bytes_(static_cast<std::size_t>(Facts(family).imageBits + 7) / 8) {}

std::uint8_t Driver::DataOf(const CellByte& cell, const Image& image) {
    std::uint8_t data = 0;
    for (int k = 0; k < 8; ++k) {
        const int bit = cell.bits[static_cast<std::size_t>(k)];
        const bool one = bit >= 0 ? image.Get(bit) : (cell.fill >> k & 1) != 0;
        if (one) data = static_cast<std::uint8_t>(data | 1u << k);
    }
    return data;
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
                if ((data & 1) == 0) WriteCell(cell, 0x00);
                break;
        }
    }
}

Image Driver::Load() {
    start_ = link_.console().Cursor();
    Image image(image_bytes_);
    BeginRead();
    ReadAll(image);
    EndRead();
    return image;
}

int Driver::Difference(const Image& a, const Image& b, bool last) {
    int found = -1;
    for (std::size_t k = 0; k < a.Bytes(); ++k) {
        const auto diff = static_cast<std::uint8_t>(a.Byte(k) ^ b.Byte(k));
        if (diff == 0) continue;
        int bit = 0;
        while ((diff >> bit & 1) == 0)
            ++bit;
        found = static_cast<int>(8 * k) + bit;
        if (!last) break;
    }
    return found;
}

int Driver::Verify(const Image& expected) {
    const Image device = Load();
    const int diff = Difference(expected, device, false);
    if (diff < 0) return 0;
    link_.console().Print("\a");
    return 10000 + diff;
}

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
    return nullptr;
}

}  // namespace orvex::takto
