#include "platform/core/keyboard.h"

#include <array>
#include <cctype>
#include <string_view>

#include "platform/core/ascii.h"
#include "platform/core/input_wait.h"

namespace orvex::platform {
namespace key {

std::optional<KeyCode> Alt(char c) {
    // Scan codes of the letter keys in keyboard order, then the digits row's = and -.
    static constexpr std::string_view kRows = "QWERTYUIOPASDFGHJKLZXCVBNM";
    static constexpr std::array<std::uint8_t, 26> kScans = {
        0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1E, 0x1F, 0x20,
        0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x2C, 0x2D, 0x2E, 0x2F, 0x30, 0x31, 0x32};
    c = UpperAscii(c);
    if (c == '=') return KeyCode{0x8300};
    if (c == '-') return KeyCode{0x8200};
    auto at = kRows.find(c);
    if (at == std::string_view::npos) return std::nullopt;
    return static_cast<KeyCode>(kScans[at] << 8);
}

KeyCode ForCharacter(unsigned char c) {
    std::uint8_t scan = 0;
    if (std::isalpha(c)) {
        scan = Scan(*Alt(static_cast<char>(c)));
    } else if (c >= '1' && c <= '9') {
        scan = static_cast<std::uint8_t>(c - '1' + 2);
    } else if (c == '0') {
        scan = 0x0B;
    } else if (c == ' ') {
        scan = 0x39;
    }
    return static_cast<KeyCode>((scan << 8) | c);
}

}  // namespace key

namespace {
constexpr auto kIdlePoll = std::chrono::milliseconds(20);
constexpr auto kBlockingWait = std::chrono::milliseconds(200);
}  // namespace

std::optional<KeyCode> Keyboard::TakeKey() {
    auto access = session_.Lock();
    auto& keys = access->keys;
    if (keys.count == 0) return std::nullopt;
    KeyCode code = keys.queue[keys.head];
    keys.head = static_cast<std::uint16_t>((keys.head + 1) % detail::kKeyQueueSize);
    --keys.count;
    access.Notify();
    return code;
}

bool Keyboard::KeyPressed() {
    if (pendingScan_) return true;
    auto access = session_.Lock();
    if (access->keys.count > 0) return true;
    detail::WaitForChange(access, kIdlePoll);
    return access->keys.count > 0;
}

bool Keyboard::KeyWaitingDuringWork() {
    if (pendingScan_) return true;
    return session_.Lock()->keys.count > 0;
}

KeyCode Keyboard::ReadCode() {
    if (pendingScan_) {
        KeyCode code = static_cast<KeyCode>(*pendingScan_ << 8);
        pendingScan_.reset();
        return code;
    }
    for (;;) {
        if (auto code = TakeKey()) return *code;
        auto access = session_.Lock();
        if (access->keys.count == 0) detail::WaitForChange(access, kBlockingWait, detail::Awaited::Key);
    }
}

char Keyboard::ReadKey() {
    if (pendingScan_) {
        char scan = static_cast<char>(*pendingScan_);
        pendingScan_.reset();
        return scan;
    }
    KeyCode code = ReadCode();
    if (key::Ascii(code) == 0) {
        pendingScan_ = key::Scan(code);
        return '\0';
    }
    return static_cast<char>(key::Ascii(code));
}

bool Keyboard::Stuff(KeyCode code) {
    auto access = session_.Lock();
    auto& keys = access->keys;
    if (keys.count >= detail::kBiosKeyBuffer) return false;
    keys.queue[(keys.head + keys.count) % detail::kKeyQueueSize] = code;
    ++keys.count;
    access.Notify();
    return true;
}

void Keyboard::Flush() {
    pendingScan_.reset();
    auto access = session_.Lock();
    access->keys.count = 0;
    access.Notify();
}

std::uint8_t Keyboard::LockFlags() {
    return session_.Lock()->keys.lockFlags;
}

void Keyboard::SetQuitKey(KeyCode code) {
    session_.Lock()->quitKey = code;
}

}  // namespace orvex::platform
