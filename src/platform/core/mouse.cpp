#include "platform/core/mouse.h"

#include <algorithm>

namespace orvex::platform {
namespace detail {

void ResetMouseRange(SharedState& state) {
    auto& mouse = state.mouse;
    mouse.minX = 0;
    mouse.minY = 0;
    if (state.graphics.active) {
        mouse.maxX = static_cast<std::int16_t>(state.graphics.width - 1);
        mouse.maxY = static_cast<std::int16_t>(state.graphics.height - 1);
    } else {
        mouse.maxX = kTextColumns * 8 - 1;
        mouse.maxY = static_cast<std::int16_t>(state.text.rows * 8 - 1);
    }
}

void DeliverMouse(SharedState& state, std::uint16_t condition, int x, int y) {
    auto& mouse = state.mouse;
    mouse.x =
        static_cast<std::int16_t>(std::clamp(x, static_cast<int>(mouse.minX), static_cast<int>(mouse.maxX)));
    mouse.y =
        static_cast<std::int16_t>(std::clamp(y, static_cast<int>(mouse.minY), static_cast<int>(mouse.maxY)));
    // Presses are the even conditions 2, 8, 32; releases the odd ones 4, 16, 64.
    for (int button = 0; button < 3; ++button) {
        auto pressBit = static_cast<std::uint16_t>(2 << (2 * button));
        auto releaseBit = static_cast<std::uint16_t>(4 << (2 * button));
        auto index = static_cast<std::size_t>(button);
        if (condition == pressBit) {
            mouse.buttons = static_cast<std::uint16_t>(mouse.buttons | (1 << button));
            ++mouse.presses[index];
            mouse.pressX[index] = mouse.x;
            mouse.pressY[index] = mouse.y;
        } else if (condition == releaseBit) {
            mouse.buttons = static_cast<std::uint16_t>(mouse.buttons & ~(1 << button));
            ++mouse.releases[index];
            mouse.releaseX[index] = mouse.x;
            mouse.releaseY[index] = mouse.y;
        }
    }
    if ((mouse.eventMask & condition) != 0) {
        mouse.eventCondition = condition;
        mouse.eventButtons = mouse.buttons;
        mouse.eventX = mouse.x;
        mouse.eventY = mouse.y;
        ++mouse.eventSerial;
    }
    ++state.screenSerial;  // the cursor moved
}

}  // namespace detail

MouseStatus Mouse::Reset() {
    auto access = session_.Lock();
    auto& mouse = access->mouse;
    mouse.eventMask = 0;
    mouse.eventCondition = 0;
    mouse.showCount = -1;
    mouse.presses = {};
    mouse.releases = {};
    detail::ResetMouseRange(*access);
    mouse.x = static_cast<std::int16_t>((mouse.maxX + 1) / 2);
    mouse.y = static_cast<std::int16_t>((mouse.maxY + 1) / 2);
    ++access->screenSerial;
    access.Notify();
    return {mouse.present != 0, mouse.present ? mouse.buttonCount : 0};
}

void Mouse::Show() {
    auto access = session_.Lock();
    ++access->mouse.showCount;
    ++access->screenSerial;
    access.Notify();
}

void Mouse::Hide() {
    auto access = session_.Lock();
    --access->mouse.showCount;
    ++access->screenSerial;
    access.Notify();
}

int Mouse::ShowCount() {
    return session_.Lock()->mouse.showCount;
}

MouseState Mouse::GetState() {
    auto access = session_.Lock();
    const auto& mouse = access->mouse;
    return {mouse.buttons, 0, mouse.x, mouse.y};
}

void Mouse::SetPosition(int x, int y) {
    auto access = session_.Lock();
    auto& mouse = access->mouse;
    // The position is logical: it holds until the host reports real motion.
    mouse.x =
        static_cast<std::int16_t>(std::clamp(x, static_cast<int>(mouse.minX), static_cast<int>(mouse.maxX)));
    mouse.y =
        static_cast<std::int16_t>(std::clamp(y, static_cast<int>(mouse.minY), static_cast<int>(mouse.maxY)));
    ++access->screenSerial;
    access.Notify();
}

MouseState Mouse::ButtonPress(MouseButton button) {
    auto access = session_.Lock();
    auto& mouse = access->mouse;
    auto index = static_cast<std::size_t>(button);
    MouseState state{mouse.buttons, mouse.presses[index], mouse.pressX[index], mouse.pressY[index]};
    mouse.presses[index] = 0;
    return state;
}

MouseState Mouse::ButtonRelease(MouseButton button) {
    auto access = session_.Lock();
    auto& mouse = access->mouse;
    auto index = static_cast<std::size_t>(button);
    MouseState state{mouse.buttons, mouse.releases[index], mouse.releaseX[index], mouse.releaseY[index]};
    mouse.releases[index] = 0;
    return state;
}

void Mouse::SetXRange(int a, int b) {
    auto access = session_.Lock();
    access->mouse.minX = static_cast<std::int16_t>(std::min(a, b));
    access->mouse.maxX = static_cast<std::int16_t>(std::max(a, b));
}

void Mouse::SetYRange(int a, int b) {
    auto access = session_.Lock();
    access->mouse.minY = static_cast<std::int16_t>(std::min(a, b));
    access->mouse.maxY = static_cast<std::int16_t>(std::max(a, b));
}

void Mouse::DefineGraphicsCursor(int hotX, int hotY, std::span<const std::uint16_t, 32> masks) {
    auto access = session_.Lock();
    auto& mouse = access->mouse;
    mouse.hotX = static_cast<std::int16_t>(hotX);
    mouse.hotY = static_cast<std::int16_t>(hotY);
    std::copy(masks.begin(), masks.end(), mouse.graphicsCursor.begin());
    mouse.ownGraphicsCursor = 1;
    ++access->screenSerial;
}

void Mouse::DefineTextCursor(int type, std::uint16_t screenMask, std::uint16_t cursorMask) {
    auto access = session_.Lock();
    auto& mouse = access->mouse;
    mouse.textCursorSoftware = type == 0 ? 1 : 0;
    mouse.textScreenMask = screenMask;
    mouse.textCursorMask = cursorMask;
    ++access->screenSerial;
}

void Mouse::SetHandler(std::uint16_t mask) {
    auto access = session_.Lock();
    access->mouse.eventMask = mask;
}

MouseEvent Mouse::Event() {
    auto access = session_.Lock();
    const auto& mouse = access->mouse;
    return {mouse.eventCondition, mouse.eventButtons, mouse.eventX, mouse.eventY};
}

void Mouse::SetEventCondition(std::uint16_t condition) {
    auto access = session_.Lock();
    access->mouse.eventCondition = condition;
}

}  // namespace orvex::platform
