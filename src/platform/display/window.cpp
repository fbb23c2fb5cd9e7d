// The window display: a resizable SDL2 window that shows the screen's picture with crisp scaling
// (whole multiples when they fit, else nearest pixels, the shape always kept), blinks, takes the
// PC's keys and the mouse, and sounds the speaker as a square wave.
#include "platform/display/window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>

#include "platform/display/pc_keys.h"
#include "platform/display/render.h"
#include "platform/display/square_wave.h"
#include "platform/display/window_keys.h"

namespace orvex::platform {
namespace {

constexpr auto kCursorBlink = std::chrono::milliseconds(267);
constexpr auto kCharacterBlink = std::chrono::milliseconds(533);
constexpr std::int16_t kSpeakerVolume = 3000;

std::string SdlError(const char* what) {
    return std::string(what) + ": " + SDL_GetError();
}

SDL_Rect PictureRect(int windowWidth, int windowHeight, int width, int height) {
    PictureArea area = PlacePicture(windowWidth, windowHeight, width, height);
    return {area.x, area.y, area.width, area.height};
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
    void Redraw();
    BlinkPhase PhaseNow() const;
    void Handle(const SDL_Event& event, HostInput& input);
    MousePoint MouseAt(int windowX, int windowY) const;
    static void FillAudio(void* self, Uint8* stream, int length);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0, textureHeight_ = 0;
    ScreenSnapshot shown_;
    ScreenImage image_;
    BlinkPhase drawnPhase_;
    std::string title_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();

    SDL_AudioDeviceID audio_ = 0;
    bool audioTried_ = false;
    std::atomic<int> toneHz_{0};
    SquareWave wave_;
};

bool WindowDisplay::Open(std::string& error) {
    // The program decides what a signal does; nearest pixels keep the text crisp.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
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
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr) {
        error = SdlError("The window cannot draw");
        return false;
    }
    SDL_StartTextInput();
    return true;
}

WindowDisplay::~WindowDisplay() {
    if (audio_ != 0) SDL_CloseAudioDevice(audio_);
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_Quit();
}

BlinkPhase WindowDisplay::PhaseNow() const {
    auto elapsed = std::chrono::steady_clock::now() - start_;
    return {(elapsed / kCharacterBlink) % 2 == 0, (elapsed / kCursorBlink) % 2 == 0};
}

void WindowDisplay::Redraw() {
    drawnPhase_ = PhaseNow();
    RenderScreen(shown_, drawnPhase_, image_);
    if (texture_ == nullptr || textureWidth_ != image_.width || textureHeight_ != image_.height) {
        if (texture_ != nullptr) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                     image_.width, image_.height);
        textureWidth_ = image_.width;
        textureHeight_ = image_.height;
        if (texture_ == nullptr) return;
    }
    SDL_UpdateTexture(texture_, nullptr, image_.pixels.data(), image_.width * 4);
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    SDL_Rect target = PictureRect(width, height, image_.width, image_.height);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    SDL_RenderPresent(renderer_);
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
    Redraw();
}

MousePoint WindowDisplay::MouseAt(int windowX, int windowY) const {
    int windowWidth = 0, windowHeight = 0, width = 0, height = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    if (windowWidth > 0 && windowHeight > 0) {
        windowX = windowX * width / windowWidth;
        windowY = windowY * height / windowHeight;
    }
    if (image_.width == 0) return {};
    SDL_Rect target = PictureRect(width, height, image_.width, image_.height);
    int x = std::clamp((windowX - target.x) * image_.width / target.w, 0, image_.width - 1);
    int y = std::clamp((windowY - target.y) * image_.height / target.h, 0, image_.height - 1);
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
                Redraw();
            }
            break;
        case SDL_KEYDOWN:
            if (auto code = WindowKey(event.key.keysym.sym, event.key.keysym.mod)) input.Key(*code);
            break;
        case SDL_TEXTINPUT: {
            if (TextTakenByKey(static_cast<std::uint16_t>(SDL_GetModState()))) break;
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
        HasBlink(shown_) && image_.width > 0) {
        Redraw();
    }
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(timeout.count())) == 0) return;
    Handle(event, input);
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
