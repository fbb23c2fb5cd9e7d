// The mouse driver as the programs know it: a show/hide count, a logical position in driver units
// (8 per text cell, pixels in graphics), press and release counts of three buttons, and one event
// record that the driver's handler fills.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/core/session.h"

namespace orvex::platform {

// The driver's condition bits, one per event.
namespace mouse_event {
inline constexpr std::uint16_t kMove = 1;
inline constexpr std::uint16_t kLeftPress = 2;
inline constexpr std::uint16_t kLeftRelease = 4;
inline constexpr std::uint16_t kRightPress = 8;
inline constexpr std::uint16_t kRightRelease = 16;
inline constexpr std::uint16_t kMiddlePress = 32;
inline constexpr std::uint16_t kMiddleRelease = 64;
inline constexpr std::uint16_t kAll = 127;
}  // namespace mouse_event

enum class MouseButton : int { Left = 0, Right = 1, Middle = 2 };

struct MouseStatus {
    bool present = false;
    int buttons = 0;
};

struct MouseState {
    std::uint16_t status = 0;  // button state, or the button's state for a press or release query
    std::uint16_t count = 0;   // presses or releases since the last query
    int x = 0, y = 0;
};

struct MouseEvent {
    std::uint16_t condition = 0;
    std::uint16_t buttons = 0;
    int x = 0, y = 0;
};

class Mouse {
  public:
    explicit Mouse(Session& session) : session_(session) {}

    // Removes the handler, hides the cursor and makes the range the whole screen.
    MouseStatus Reset();
    void Show();
    void Hide();
    int ShowCount();
    MouseState GetState();
    void SetPosition(int x, int y);
    MouseState ButtonPress(MouseButton button);
    MouseState ButtonRelease(MouseButton button);
    void SetXRange(int a, int b);
    void SetYRange(int a, int b);
    void DefineGraphicsCursor(int hotX, int hotY, std::span<const std::uint16_t, 32> masks);
    void DefineTextCursor(int type, std::uint16_t screenMask, std::uint16_t cursorMask);
    // Installs the event handler: from now on events of the mask are stored in the event record.
    void SetHandler(std::uint16_t mask);
    MouseEvent Event();
    // The programs write the event word too: 0 to start waiting, a press condition found by polling.
    void SetEventCondition(std::uint16_t condition);

  private:
    Session& session_;
};

namespace detail {
// Gives the programs one mouse event, as the host's display or the script saw it. Position in driver
// units; the condition is one of mouse_event (never combined).
void DeliverMouse(SharedState& state, std::uint16_t condition, int x, int y);
// The range of the whole screen in driver units, for the current mode.
void ResetMouseRange(SharedState& state);
}  // namespace detail

}  // namespace orvex::platform
