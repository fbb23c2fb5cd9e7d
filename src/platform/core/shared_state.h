// The PC that all programs of one run share: the arena, the text screen, the keyboard queue, the
// mouse, the clock and the script's position. It lives in one shared mapping that a child inherits,
// so a child writes on its parent's screen and takes the script's next key. Plain data only: every
// field is read and written under `SharedState::lock`.
#pragma once

#include <pthread.h>

#include <array>
#include <cstddef>
#include <cstdint>

namespace orvex::platform::detail {

inline constexpr std::uint32_t kSharedMagic = 0x4f525658;  // "ORVX"
inline constexpr std::uint32_t kSharedVersion = 6;

inline constexpr std::size_t kArenaSize = std::size_t{1} << 20;
inline constexpr int kTextColumns = 80;
inline constexpr int kMaxTextRows = 50;
inline constexpr std::size_t kKeyQueueSize = 64;
inline constexpr std::size_t kBiosKeyBuffer = 15;  // what the PC's keyboard buffer holds
inline constexpr int kFrameWidth = 720;
inline constexpr int kFrameHeight = 480;
inline constexpr std::size_t kTitleSize = 160;
inline constexpr std::size_t kMessageSize = 512;
inline constexpr std::size_t kPauseTextSize = std::size_t{8} * kTextColumns * kMaxTextRows;

struct SharedCell {
    std::uint8_t character;
    std::uint8_t attribute;
};

struct SharedWindow {
    std::int16_t left, top, right, bottom;  // 0-based, inclusive
};

struct SharedText {
    std::uint8_t rows;
    std::uint8_t monochrome;
    std::uint8_t cursorVisible;
    std::uint8_t attribute;  // current text attribute for writes
    std::int16_t cursorX, cursorY;
    SharedWindow window;
    std::array<SharedCell, std::size_t{kTextColumns} * kMaxTextRows> cells;
};

// The frame buffer: row y of the screen starts at pixel y * kFrameWidth, whatever the mode's width.
struct SharedGraphics {
    std::uint8_t active;  // 1 while a program shows the frame buffer
    std::uint8_t background;
    std::int16_t width, height;
    std::int16_t driver, mode;
    // One colour index a pixel, in rows of kFrameWidth; the palette gives each index its red, green
    // and blue (0-255), and a palette of zeros shows the PC's sixteen colours.
    std::array<std::uint8_t, std::size_t{kFrameWidth} * kFrameHeight> pixels;
    std::array<std::uint8_t, std::size_t{16} * 3> palette;
};

// Text drawn on the frame buffer, so that scripts find it as on a text screen. Each character keeps a
// digest of the pixels of its cell as they were drawn: it counts as shown while its cell still holds
// them. Text painted over or restored away is gone, and comes back when a saved image brings its
// pixels back.
inline constexpr std::size_t kTextRunChars = 80;
inline constexpr int kTextRunMaxHeight = 12;
inline constexpr std::size_t kTextRuns = 256;

enum class TextCellKind : std::uint8_t { Blank, Shown, Unseen };  // Unseen: ink of the colour under it

struct SharedTextRun {
    std::int16_t x, y;           // top left of the run's box on the screen
    std::int16_t width, height;  // the box; height at most kTextRunMaxHeight
    std::uint8_t advance;        // pixels from one character to the next
    std::uint8_t length;
    std::array<char, kTextRunChars> text;
    std::array<TextCellKind, kTextRunChars> kinds;
    std::array<std::uint32_t, kTextRunChars> digests;
};

struct SharedDrawnText {
    std::uint16_t count;
    std::array<SharedTextRun, kTextRuns> runs;
};

struct SharedKeys {
    std::array<std::uint16_t, kKeyQueueSize> queue;  // ASCII in the low byte, scan code in the high byte
    std::uint16_t head;
    std::uint16_t count;
    std::uint8_t lockFlags;  // BIOS shift and lock flags
};

struct SharedMouse {
    std::uint8_t present;
    std::uint8_t buttonCount;
    std::int16_t showCount;
    std::int16_t x, y;  // logical position in driver units
    std::uint16_t buttons;
    std::array<std::uint16_t, 3> presses, releases;
    std::array<std::int16_t, 3> pressX, pressY, releaseX, releaseY;
    std::int16_t minX, maxX, minY, maxY;
    std::uint16_t eventMask;
    std::uint16_t eventCondition;  // the last condition the handler stored
    std::uint16_t eventButtons;
    std::int16_t eventX, eventY;
    std::uint32_t eventSerial;  // bumped for every stored event
    std::uint8_t ownGraphicsCursor;
    std::uint8_t textCursorSoftware;
    std::uint16_t textScreenMask, textCursorMask;
    std::array<std::uint16_t, 32> graphicsCursor;
    std::int16_t hotX, hotY;
};

struct SharedClock {
    std::uint8_t isVirtual;
    std::int64_t virtualMillis;  // time that delays have added since the run began
    std::uint16_t toneHz;        // 0 = silent
};

struct SharedScript {
    std::uint8_t active;
    std::uint8_t finished;      // every step taken
    std::uint8_t failed;        // a step failed: programs end with exit code 3
    std::uint32_t waitSerial;   // bumped each time the front program waits for input
    std::uint8_t mouseIgnored;  // the last wait went on with a mouse event the program does not take
    std::uint32_t mouseSeen;    // the serial of the mouse event pending at the last wait
    std::uint32_t stepSerial;   // bumped each time a step is delivered
    std::int32_t line;
    std::array<char, kMessageSize> message;
    // Text shown during timed pauses since the last input: `expect` also finds it there.
    std::uint32_t pauseLength;
    std::array<char, kPauseTextSize> pauseText;
};

struct SharedState {
    std::uint32_t magic;
    std::uint32_t version;
    pthread_mutex_t lock;
    pthread_cond_t changed;
    std::uint32_t screenSerial;       // bumped on every change a display must show
    std::uint8_t displayKind;         // DisplayKind
    std::uint8_t adapter;             // Adapter
    std::uint8_t quitRequested;       // the window was closed
    std::uint16_t quitKey;            // the key that closing the window gives the program in front
    std::uint8_t terminalHandedOver;  // a shell has the terminal: the display lets go of it
    std::uint8_t terminalReleased;    // the display has let go
    std::int32_t ownerPid;
    std::int32_t frontDepth;  // how many programs of the run are alive below the front one
    std::array<char, kTitleSize> title;
    SharedText text;
    SharedGraphics graphics;
    SharedDrawnText drawnText;
    SharedKeys keys;
    SharedMouse mouse;
    SharedClock clock;
    SharedScript script;
    std::uint32_t arenaUsed;  // bytes handed out from the bottom of the arena
    std::array<std::uint8_t, kArenaSize> arena;
};

}  // namespace orvex::platform::detail
