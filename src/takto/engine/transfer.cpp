// The fuse transfer and the TERV26MX12 family's conversions.
#include "takto/engine/transfer.h"

#include <array>

namespace orvex::takto {
namespace {

// 132 rows of 44 make the 5808 array bits. The macrocell bits follow at once, 10 cells of 4, which
// brings the next position to 5848.
constexpr int kRow = 44;
constexpr int kArrayBits = 5808;
constexpr int kMacroBits = 5808;
constexpr int kZeroPower = 5848;
// 92 rows of 44 plus 40 macrocell fuses. The 92 are the 132 image rows less the 40 listed in
// kNkMissingRows.
constexpr int kNkFuses = 4088;

// The array rows of the 132-row image that the TERV24NK12 has no fuses for.
constexpr std::array<std::array<int, 2>, 8> kNkMissingRows{
    {{19, 20}, {30, 33}, {43, 48}, {58, 65}, {75, 82}, {92, 97}, {107, 110}, {120, 121}}};

// Both ends of a range count as missing: 19 and 20 are, 21 is not.
bool NkMissing(int row) {
    for (const auto& range : kNkMissingRows)
        if (row >= range[0] && row <= range[1]) return true;
    return false;
}

// The nine output blocks after the first 11 rows: their term rows in the image, the JEDEC row
// their terms start at, and the fixed row that follows them in both.
struct NkBlock {
    // Image rows are inclusive at both ends. A block has eight JEDEC term rows however many rows
    // it spans in the image: the second spans 22 to 33 there and 20 to 27 in JEDEC, with fixed row
    // 34 going to 28.
    int firstImageRow, lastImageRow;
    int firstJedecRow;
    int fixedJedecRow;
    int fixedImageRow;
};

constexpr std::array<NkBlock, 9> kNkBlocks{{
    {11, 20, 11, 19, 21},
    {22, 33, 20, 28, 34},
    {35, 48, 29, 37, 49},
    {50, 65, 38, 46, 66},
    {67, 82, 47, 55, 83},
    {84, 97, 56, 64, 98},
    {99, 110, 65, 73, 111},
    {112, 121, 74, 82, 122},
    {123, 130, 83, 91, 131},
}};

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

enum class Conversion : std::uint8_t { None, Mx12, Nk12 };

Conversion ConversionOf(std::string_view name) {
    // The order of the tests matters: a name must first belong to one of the two devices, then NK
    // decides, and only then do 12B+ and 12L exempt a name from conversion.
    if (!Contains(name, "26MX12") && !Contains(name, "24NK12")) return Conversion::None;
    if (Contains(name, "NK")) return Conversion::Nk12;
    if (Contains(name, "12B+") || Contains(name, "12L")) return Conversion::None;
    return Conversion::Mx12;
}

// Reading past the end yields 0, so a short fuse list converts as if padded with zeros. Slot has
// no such guard and needs an index inside the vector.
std::uint8_t At(std::span<const std::uint8_t> values, int i) {
    return static_cast<std::size_t>(i) < values.size() ? values[static_cast<std::size_t>(i)] : 0;
}

// The value of fuse `i`, to be set.
std::uint8_t& Slot(std::vector<std::uint8_t>& values, int i) {
    return values[static_cast<std::size_t>(i)];
}

}  // namespace

std::vector<std::uint8_t> Mx12ToImage(std::span<const std::uint8_t> jedec) {
    std::vector<std::uint8_t> image(kMx12ImageBits, 0);
    for (int i = 0; i < kArrayBits; ++i)
        Slot(image, i) = At(jedec, i);
    // JEDEC packs two bits per macrocell, while the image gives each cell four and leaves the
    // upper two at 0. Cell 3, k = 1 moves from 5815 to 5821.
    for (int m = 0; m < 10; ++m)
        for (int k = 0; k < 2; ++k)
            Slot(image, kMacroBits + 4 * m + k) = At(jedec, kMacroBits + 2 * m + k);
    for (int i = kZeroPower; i < kMx12ImageBits; ++i)
        Slot(image, i) = 1;
    return image;
}

// Undoes Mx12ToImage for the array and the macrocell bits. The ones set from 5848 on are not
// carried over, and JEDEC positions from 5828 up stay 0.
std::vector<std::uint8_t> Mx12FromImage(std::span<const std::uint8_t> image) {
    std::vector<std::uint8_t> jedec(kMx12ImageBits, 0);
    for (int i = 0; i < kArrayBits; ++i)
        Slot(jedec, i) = At(image, i);
    for (int m = 0; m < 10; ++m)
        for (int k = 0; k < 2; ++k)
            Slot(jedec, kMacroBits + 2 * m + k) = At(image, kMacroBits + 4 * m + k);
    return jedec;
}

std::vector<std::uint8_t> Nk12ToImage(std::span<const std::uint8_t> jedec) {
    std::vector<std::uint8_t> image(kMx12ImageBits, 0);
    int next = 0;
    // Walks the image and takes the next JEDEC fuse for each position that exists. Rows 0 to 18
    // match; 19 and 20 are skipped, so JEDEC row 19 lands in image row 21. The row test stops at
    // the array's end, after which the 40 macrocell fuses go in unbroken.
    for (int position = 0; position < kMx12ImageBits && next < kNkFuses; ++position) {
        if (position < kArrayBits && NkMissing(position / kRow)) continue;
        Slot(image, position) = At(jedec, next++);
    }
    image[kZeroPower] = 1;
    return image;
}

std::vector<std::uint8_t> Nk12FromImage(std::span<const std::uint8_t> image) {
    std::vector<std::uint8_t> jedec(kMx12ImageBits, 0);
    auto copyRow = [&](int jedecRow, int imageRow) {
        for (int c = 0; c < kRow; ++c)
            Slot(jedec, jedecRow * kRow + c) = At(image, imageRow * kRow + c);
    };
    for (int row = 0; row <= 10; ++row)
        copyRow(row, row);
    for (const NkBlock& block : kNkBlocks) {
        // Rows without a set fuse are passed over and the rest close up. If rows 22 and 24 hold
        // fuses and 23 does not, they become JEDEC rows 20 and 21.
        int target = block.firstJedecRow;
        for (int row = block.firstImageRow; row <= block.lastImageRow; ++row) {
            bool any = false;
            for (int c = 0; c < kRow; ++c)
                any = any || At(image, row * kRow + c) != 0;
            if (any) copyRow(target++, row);
        }
        // The fixed row is copied even when empty, to its own place, so it does not depend on how
        // many terms were found.
        copyRow(block.fixedJedecRow, block.fixedImageRow);
    }
    // The macrocells follow the last fixed row.
    for (int i = 0; i < 40; ++i)
        Slot(jedec, 92 * kRow + i) = At(image, kMacroBits + i);
    return jedec;
}

// The buffer holds one byte per fuse. A buffer shorter than count is read to its end, and the
// conversion then supplies zeros for the rest.
Image ImageFromBuffer(std::span<const std::uint8_t> buffer, int count, std::size_t imageBytes,
                      std::string_view deviceName) {
    std::vector<std::uint8_t> values(
        buffer.begin(),
        buffer.begin() + std::min<std::size_t>(buffer.size(), static_cast<std::size_t>(count)));
    switch (ConversionOf(deviceName)) {
        case Conversion::Mx12:
            values = Mx12ToImage(values);
            break;
        case Conversion::Nk12:
            values = Nk12ToImage(values);
            break;
        case Conversion::None:
            break;
    }
    Image image(imageBytes);
    // Stops at the shorter of the two lengths; image bits beyond the values keep the state the
    // Image was built with. Any nonzero byte counts as 1.
    for (std::size_t i = 0; i < values.size() && i < 8 * imageBytes; ++i)
        image.Set(static_cast<int>(i), values[i] != 0);
    return image;
}

void ImageToBuffer(const Image& image, int count, std::span<std::uint8_t> buffer,
                   std::string_view deviceName) {
    std::vector<std::uint8_t> values(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        values[static_cast<std::size_t>(i)] = image.Get(i) ? 1 : 0;
    switch (ConversionOf(deviceName)) {
        case Conversion::Mx12:
            values = Mx12FromImage(values);
            break;
        case Conversion::Nk12:
            values = Nk12FromImage(values);
            break;
        case Conversion::None:
            break;
    }
    // Writes 0 or 1 per fuse; buffer bytes beyond the converted values are left as they were.
    for (std::size_t i = 0; i < values.size() && i < buffer.size(); ++i)
        buffer[i] = values[i];
}

}  // namespace orvex::takto
