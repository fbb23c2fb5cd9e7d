// The CommonBlock: the launcher's 1529-byte record of the work in hand, handed from one operation program
// to the next. Programs share it by address, so its offsets are the interface; every field is a row of
// the table below, and the block is read and written only through it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace orvex::common {

inline constexpr std::size_t kCommonBlockSize = 1529;

// The operation a program performs, and the one to run next.
enum class Operation : std::uint8_t {
    Quit = 0,
    Design = 1,
    Compile = 2,
    Simulate = 3,
    Document = 4,
    Program = 5
};

struct ByteField {
    std::uint16_t offset;
};

// A signed little-endian 16-bit word.
struct WordField {
    std::uint16_t offset;
};

// A length byte followed by room for `capacity` characters.
struct StringField {
    std::uint16_t offset;
    std::uint8_t capacity;
};

// `count` strings of one capacity, numbered from 1.
struct StringListField {
    std::uint16_t offset;
    std::uint8_t capacity;
    std::uint8_t count;
    constexpr StringField operator[](int number) const {
        return {static_cast<std::uint16_t>(offset + (number - 1) * (capacity + 1)), capacity};
    }
};

// `count` bytes, numbered from 1.
struct ByteListField {
    std::uint16_t offset;
    std::uint8_t count;
    constexpr ByteField operator[](int number) const {
        return {static_cast<std::uint16_t>(offset + number - 1)};
    }
};

namespace field {
inline constexpr WordField kWaveLabelColumn{2};  // QVSIM
inline constexpr ByteField kVectorPinOrder{12};  // 0: pin 1 up, else the last pin down
inline constexpr ByteField kSimulateDisplay{13};
inline constexpr StringField kCreateMapFile{14, 3};  // "ON" or "OFF"
inline constexpr ByteField kPrintToFile{18};
inline constexpr ByteField kDeviceNumber{19};
inline constexpr WordField kMouseX{24};
inline constexpr WordField kMouseY{26};
inline constexpr std::uint16_t kReservedFirst = 28;  // handed on unchanged up to kReservedLast
inline constexpr std::uint16_t kReservedLast = 255;
inline constexpr ByteField kNextOperation{256};
inline constexpr ByteField kCurrentOperation{257};
inline constexpr StringField kDesignName{258, 12};
inline constexpr ByteField kDesignNameEnd{271};
inline constexpr StringListField kPinNames{272, 9, 40};
inline constexpr StringListField kCellNames{672, 9, 24};  // group g (0..3), cell j (1..6) at 6g + j
inline constexpr ByteListField kCellPins{912, 24};
inline constexpr StringField kDeviceName{936, 20};
inline constexpr StringField kTitle{958, 70};
inline constexpr StringField kDesigner{1030, 48};
inline constexpr StringField kDate{1080, 48};
inline constexpr StringField kReduction{1130, 3};  // "-a3": automatic up to 3, "-r2": level 2 only
inline constexpr WordField kColourCount{1134};     // 1: monochrome
inline constexpr StringField kFileMask{1136, 12};
inline constexpr StringField kWorkingDir{1150, 80};
inline constexpr WordField kSelectorPosition{1232};
inline constexpr StringField kSystemDir{1234, 80};
inline constexpr StringField kStartDir{1316, 80};
inline constexpr WordField kGraphicsDriver{1398};  // 3 EGA, 4 EGA64, 7 Hercules, 9 VGA, 0 detect
inline constexpr WordField kGraphicsMode{1400};
inline constexpr StringField kPrinter{1402, 16};
inline constexpr StringListField kPrinterPort{1420, 9, 5};  // port, baud rate, data size, stop bits, parity
inline constexpr ByteField kProgrammerType{1470};           // 1 HVN-1 card, 0 a COM port
inline constexpr StringField kProgrammerPort{1472, 9};
inline constexpr StringField kProgrammerBaud{1482, 9};
inline constexpr StringField kProgrammerDataSize{1492, 9};
inline constexpr StringField kProgrammerStopBits{1502, 9};
inline constexpr StringField kProgrammerParity{1512, 9};
inline constexpr ByteField kOwnMouseCursor{1522};
inline constexpr WordField kDelayCalibration{1524};  // 9: not calibrated
inline constexpr ByteField kCalibrationHigh{1526};
inline constexpr ByteField kCalibrationLow{1527};
inline constexpr ByteField kMouseButtons{1528};
}  // namespace field

class CommonBlock {
  public:
    using Bytes = std::array<std::uint8_t, kCommonBlockSize>;

    CommonBlock() { bytes_.fill(0); }
    explicit CommonBlock(const Bytes& bytes) : bytes_(bytes) {}

    const Bytes& bytes() const { return bytes_; }
    Bytes& bytes() { return bytes_; }

    std::uint8_t Get(ByteField f) const { return bytes_[f.offset]; }
    void Set(ByteField f, std::uint8_t value) { bytes_[f.offset] = value; }

    std::int16_t Get(WordField f) const;
    void Set(WordField f, int value);

    // A length byte beyond the field's room reads as the whole field.
    std::string Get(StringField f) const;
    // Text longer than the field's room is cut to it; the rest of the field is cleared.
    void Set(StringField f, std::string_view text);

    Operation NextOperation() const { return static_cast<Operation>(Get(field::kNextOperation)); }
    void SetNextOperation(Operation op) { Set(field::kNextOperation, static_cast<std::uint8_t>(op)); }
    void SetCurrentOperation(Operation op) { Set(field::kCurrentOperation, static_cast<std::uint8_t>(op)); }

    bool operator==(const CommonBlock&) const = default;

  private:
    Bytes bytes_;
};

}  // namespace orvex::common
