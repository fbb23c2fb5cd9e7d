// The window display: a resizable SDL2 window that shows the screen's picture with crisp scaling
// (whole multiples when they fit, else nearest pixels, the shape always kept), blinks, takes the
// PC's keys and the mouse, and sounds the speaker as a square wave. The picture is copied into the
// window's own surface, and only what changed is sent, so that a blinking cursor costs next to
// nothing.
#include <SDL2/SDL.h>
#include <poll.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <vector>

#include "platform/display/modules.h"
#include "platform/display/pc_keys.h"
#include "platform/display/render.h"
#include "platform/display/square_wave.h"
#include "platform/display/window_keys.h"

// Last: the X11 headers it brings define short names as macros.
#include <SDL2/SDL_syswm.h>

namespace orvex::platform {
namespace {

// Blinking characters change half as often as the cursor, at the same moments.
constexpr auto kCursorBlink = std::chrono::milliseconds(267);
constexpr auto kCharacterBlink = 2 * kCursorBlink;
constexpr std::int16_t kSpeakerVolume = 3000;

std::string SdlError(const char* what) {
    return std::string(what) + ": " + SDL_GetError();
}

class WindowDisplay final : public Display {
  public:
    WindowDisplay() = default;
    ~WindowDisplay() override;
    WindowDisplay(const WindowDisplay&) = delete;
    WindowDisplay& operator=(const WindowDisplay&) = delete;

    bool Open(std::string& error);
    void Present(const ScreenSnapshot& snapshot) override;
    void Pump(HostInput& input, std::chrono::milliseconds timeout) override;
    void Tone(int hertz) override;

  private:
    // Draws the picture anew; only what changed since the last one goes to the window, unless
    // `whole` (a new size, an exposed window).
    void Redraw(bool whole);
    // Draws again only what blinks.
    void Blink();
    SDL_Rect Copy(SDL_Surface* surface, const ScreenImage& image, const PictureArea& area,
                  const PictureArea& part);
    BlinkPhase PhaseNow() const;
    void Handle(const SDL_Event& event, HostInput& input);
    MousePoint MouseAt(int windowX, int windowY) const;
    static void FillAudio(void* self, Uint8* stream, int length);

    SDL_Window* window_ = nullptr;
    ::Display* xDisplay_ = nullptr;  // the X connection, when the desktop is X11
    ScreenSnapshot shown_;
    ScreenImage image_, drawn_;
    PictureArea drawnArea_;
    BlinkPhase drawnPhase_;
    std::uint16_t keyModifiers_ = 0;  // of the last key that went down
    std::string title_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();

    SDL_AudioDeviceID audio_ = 0;
    bool audioTried_ = false;
    std::atomic<int> toneHz_{0};
    SquareWave wave_;
};

bool WindowDisplay::Open(std::string& error) {
    // The program decides what a signal does. The window's surface is plain memory sent to the
    // desktop: a picture this small needs no graphics processor, which software stand-ins for one
    // would only keep busy.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = SdlError("The window cannot open");
        return false;
    }
    // Twice the picture when the desktop has room, else its own size.
    int scale = 1;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w >= 2 * 720 && usable.h >= 2 * 480) scale = 2;
    window_ = SDL_CreateWindow("ORVEX", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640 * scale,
                               400 * scale, SDL_WINDOW_RESIZABLE);
    if (window_ == nullptr) {
        error = SdlError("The window cannot open");
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 320, 200);
    if (SDL_GetWindowSurface(window_) == nullptr) {
        error = SdlError("The window cannot draw");
        return false;
    }
    SDL_StartTextInput();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window_, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11)
        xDisplay_ = info.info.x11.display;
    return true;
}

WindowDisplay::~WindowDisplay() {
    if (audio_ != 0) SDL_CloseAudioDevice(audio_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_Quit();
}

BlinkPhase WindowDisplay::PhaseNow() const {
    auto elapsed = std::chrono::steady_clock::now() - start_;
    return {(elapsed / kCharacterBlink) % 2 == 0, (elapsed / kCursorBlink) % 2 == 0};
}

// Copies a part of the picture into the window, each window pixel showing its nearest picture
// pixel, and gives the part of the window that it covers.
SDL_Rect WindowDisplay::Copy(SDL_Surface* surface, const ScreenImage& image, const PictureArea& area,
                             const PictureArea& part) {
    int width = image.width, height = image.height;
    int fromX = area.x + part.x * area.width / width, fromY = area.y + part.y * area.height / height;
    int toX =
        std::min(area.x + ((part.x + part.width) * area.width + width - 1) / width, area.x + area.width);
    int toY =
        std::min(area.y + ((part.y + part.height) * area.height + height - 1) / height, area.y + area.height);
    // Never outside the surface, whatever size the window has just taken.
    fromX = std::max(fromX, 0);
    fromY = std::max(fromY, 0);
    toX = std::min(toX, surface->w);
    toY = std::min(toY, surface->h);
    const SDL_PixelFormat* format = surface->format;
    bool direct = format->format == SDL_PIXELFORMAT_RGB888 || format->format == SDL_PIXELFORMAT_ARGB8888;
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    for (int y = fromY; y < toY; ++y) {
        int pictureY = (y - area.y) * height / area.height;
        auto* row =
            static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
        for (int x = fromX; x < toX; ++x) {
            std::uint32_t pixel = image.At((x - area.x) * width / area.width, pictureY);
            if (!direct) pixel = SDL_MapRGB(format, pixel >> 16 & 0xFF, pixel >> 8 & 0xFF, pixel & 0xFF);
            std::uint8_t* at = row + static_cast<std::ptrdiff_t>(x) * format->BytesPerPixel;
            if (format->BytesPerPixel == 4) {
                std::memcpy(at, &pixel, 4);
            } else if (format->BytesPerPixel == 2) {
                auto narrow = static_cast<std::uint16_t>(pixel);
                std::memcpy(at, &narrow, 2);
            }
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return {fromX, fromY, toX - fromX, toY - fromY};
}

void WindowDisplay::Redraw(bool whole) {
    drawnPhase_ = PhaseNow();
    RenderScreen(shown_, drawnPhase_, image_);
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr || image_.width == 0 || surface->w < 1 || surface->h < 1) return;
    PictureArea area = PlacePicture(surface->w, surface->h, image_.width, image_.height);
    whole = whole || drawn_.width != image_.width || drawn_.height != image_.height || area != drawnArea_;
    if (whole) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        Copy(surface, image_, area, {0, 0, image_.width, image_.height});
        SDL_UpdateWindowSurface(window_);
    } else {
        // Only the rectangle around what changed goes to the desktop.
        int left = image_.width, top = image_.height, right = -1, bottom = -1;
        for (int y = 0; y < image_.height; ++y) {
            for (int x = 0; x < image_.width; ++x) {
                if (image_.At(x, y) == drawn_.At(x, y)) continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        if (right >= 0) {
            SDL_Rect changed = Copy(surface, image_, area, {left, top, right - left + 1, bottom - top + 1});
            SDL_UpdateWindowSurfaceRects(window_, &changed, 1);
        }
    }
    std::swap(drawn_, image_);
    drawnArea_ = area;
}

void WindowDisplay::Blink() {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr || drawn_.width == 0 || surface->w < 1 || surface->h < 1) return;
    PictureArea area = PlacePicture(surface->w, surface->h, drawn_.width, drawn_.height);
    if (area != drawnArea_) {
        // The window has a new size that its event has not told yet.
        Redraw(true);
        return;
    }
    drawnPhase_ = PhaseNow();
    std::vector<SDL_Rect> changed;
    for (const PictureArea& part : RenderBlinking(shown_, drawnPhase_, drawn_))
        changed.push_back(Copy(surface, drawn_, drawnArea_, part));
    if (!changed.empty())
        SDL_UpdateWindowSurfaceRects(window_, changed.data(), static_cast<int>(changed.size()));
}

void WindowDisplay::Present(const ScreenSnapshot& snapshot) {
    shown_ = snapshot;
    if (shown_.title != title_) {
        title_ = shown_.title;
        SDL_SetWindowTitle(window_, title_.empty() ? "ORVEX" : title_.c_str());
    }
    // The program draws its own mouse cursor when it shows one.
    bool drawn = shown_.mouse.present != 0 && shown_.mouse.showCount >= 0;
    SDL_ShowCursor(drawn ? SDL_DISABLE : SDL_ENABLE);
    Redraw(false);
}

MousePoint WindowDisplay::MouseAt(int windowX, int windowY) const {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    if (drawn_.width == 0 || width <= 0 || height <= 0) return {};
    PictureArea area = PlacePicture(width, height, drawn_.width, drawn_.height);
    int x = std::clamp((windowX - area.x) * drawn_.width / area.width, 0, drawn_.width - 1);
    int y = std::clamp((windowY - area.y) * drawn_.height / area.height, 0, drawn_.height - 1);
    return MouseUnitsAt(shown_, x, y);
}

void WindowDisplay::Handle(const SDL_Event& event, HostInput& input) {
    switch (event.type) {
        case SDL_QUIT:
            input.CloseRequested();
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                input.CloseRequested();
            } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                       event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                Redraw(true);
            }
            break;
        case SDL_KEYDOWN:
            keyModifiers_ = event.key.keysym.mod;
            if (auto code = WindowKey(event.key.keysym.sym, event.key.keysym.mod)) input.Key(*code);
            break;
        case SDL_TEXTINPUT: {
            // The text follows the key that made it, whose modifiers say whether it is a key already.
            if (TextTakenByKey(keyModifiers_)) break;
            // UTF-8 text, one character at a time.
            const auto* text = reinterpret_cast<const unsigned char*>(event.text.text);
            while (*text != 0) {
                std::size_t length = *text < 0x80 ? 1 : *text < 0xE0 ? 2 : *text < 0xF0 ? 3 : 4;
                char32_t c = length == 1 ? *text : *text & (0x7F >> length);
                for (std::size_t i = 1; i < length && text[i] != 0; ++i)
                    c = (c << 6) | (text[i] & 0x3F);
                for (std::size_t i = 0; i < length && *text != 0; ++i)
                    ++text;
                if (auto code = UnicodeToCp437(c)) {
                    if (auto pc = CharacterKey(*code, {})) input.Key(*pc);
                } else if (c == ' ') {
                    input.Key(key::ForCharacter(' '));
                }
            }
            break;
        }
        case SDL_MOUSEMOTION: {
            MousePoint at = MouseAt(event.motion.x, event.motion.y);
            input.MouseMove(at.x, at.y);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            MouseButton button = event.button.button == SDL_BUTTON_RIGHT    ? MouseButton::Right
                                 : event.button.button == SDL_BUTTON_MIDDLE ? MouseButton::Middle
                                                                            : MouseButton::Left;
            if (event.button.button > SDL_BUTTON_RIGHT) break;
            MousePoint at = MouseAt(event.button.x, event.button.y);
            input.MouseButton(button, event.type == SDL_MOUSEBUTTONDOWN, at.x, at.y);
            break;
        }
        default:
            break;
    }
}

void WindowDisplay::Pump(HostInput& input, std::chrono::milliseconds timeout) {
    BlinkPhase phase = PhaseNow();
    if ((phase.charactersShown != drawnPhase_.charactersShown ||
         phase.cursorShown != drawnPhase_.cursorShown) &&
        HasBlink(shown_)) {
        Blink();
    }
    SDL_Event event;
    if (xDisplay_ != nullptr) {
        // On X11 the wait is one poll of the connection: nothing else runs while the desktop is quiet.
        if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 0 &&
            XEventsQueued(xDisplay_, QueuedAlready) == 0) {
            XFlush(xDisplay_);
            pollfd watch{ConnectionNumber(xDisplay_), POLLIN, 0};
            if (poll(&watch, 1, static_cast<int>(timeout.count())) <= 0) return;
        }
        SDL_PumpEvents();
    } else if (SDL_WaitEventTimeout(nullptr, static_cast<int>(timeout.count())) == 0) {
        return;
    }
    while (SDL_PollEvent(&event) != 0)
        Handle(event, input);
}

void WindowDisplay::FillAudio(void* self, Uint8* stream, int length) {
    auto* display = static_cast<WindowDisplay*>(self);
    std::span samples(reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(length) / 2);
    display->wave_.Fill(samples, display->toneHz_.load(), kSpeakerVolume);
}

void WindowDisplay::Tone(int hertz) {
    toneHz_ = hertz;
    if (hertz > 0 && !audioTried_) {
        // Sound is opened when first needed; a desktop without it stays silent.
        audioTried_ = true;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            SDL_AudioSpec wanted{}, got{};
            wanted.freq = 44100;
            wanted.format = AUDIO_S16SYS;
            wanted.channels = 1;
            wanted.samples = 512;
            wanted.callback = FillAudio;
            wanted.userdata = this;
            audio_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
            if (audio_ != 0) {
                wave_.sampleRate = got.freq;
                SDL_PauseAudioDevice(audio_, 0);
            }
        }
    }
}

}  // namespace
}  // namespace orvex::platform

extern "C" orvex::platform::Display* orvex_window_open(std::string* error) {
    auto* display = new orvex::platform::WindowDisplay();
    if (!display->Open(*error)) {
        delete display;
        return nullptr;
    }
    return display;
}

extern "C" int orvex_window_available() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return 1;
}
