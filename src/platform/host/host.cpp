#include "platform/host/host.h"

#include <cstdio>

#include "platform/core/mouse.h"
#include "platform/core/screen_text.h"

namespace orvex::platform {
namespace {

constexpr auto kFrame = std::chrono::milliseconds(16);
constexpr auto kIdle = std::chrono::milliseconds(100);
// How long a mouse event waits for the program to take the one before it from the event record.
constexpr auto kMouseHold = std::chrono::milliseconds(250);

// The user's keys and mouse, into the shared PC.
class SessionInput final : public HostInput {
  public:
    SessionInput(Session& session, std::deque<PendingMouse>& mouse) : session_(session), mouse_(mouse) {}

    void Key(KeyCode code) override {
        auto access = session_.Lock();
        auto& keys = access->keys;
        // The PC's buffer holds 15 keys; more are lost with a beep.
        if (keys.count >= detail::kBiosKeyBuffer) return;
        keys.queue[(keys.head + keys.count) % detail::kKeyQueueSize] = code;
        ++keys.count;
        access.Notify();
    }
    void MouseMove(int x, int y) override { Deliver(mouse_event::kMove, x, y); }
    void MouseButton(platform::MouseButton button, bool pressed, int x, int y) override {
        int shift = 2 * static_cast<int>(button);
        Deliver(static_cast<std::uint16_t>((pressed ? 2 : 4) << shift), x, y);
    }
    void CloseRequested() override {
        KeyCode quit = session_.Lock()->quitKey;
        Key(quit == 0 ? key::kEscape : quit);
    }

  private:
    // A move replaces a move that still waits; presses and releases all wait their turn.
    void Deliver(std::uint16_t condition, int x, int y) {
        if (condition == mouse_event::kMove && !mouse_.empty() &&
            mouse_.back().condition == mouse_event::kMove) {
            mouse_.back() = {condition, x, y};
        } else {
            mouse_.push_back({condition, x, y});
        }
    }
    Session& session_;
    std::deque<PendingMouse>& mouse_;
};

}  // namespace

Host::Host(Session& session, std::unique_ptr<Display> display, DisplayKind kind,
           std::optional<ScriptRunner> script)
    : session_(session), display_(std::move(display)), kind_(kind), script_(std::move(script)) {
    thread_ = std::thread([this] { Run(); });
}

Host::~Host() {
    stop_ = true;
    {
        auto access = session_.Lock();
        access.Notify();
    }
    if (thread_.joinable()) thread_.join();
}

// Mouse events go into the driver's event record one at a time, each once the program has taken the
// one before, so that a press close behind a move is not lost. A program that never takes them gets
// them all the same after a moment.
void Host::DeliverPendingMouse(detail::SharedState& state) {
    auto now = std::chrono::steady_clock::now();
    while (!mouse_.empty()) {
        const PendingMouse& next = mouse_.front();
        const auto& record = state.mouse;
        bool free = record.eventCondition == 0 || (record.eventMask & next.condition) == 0 ||
                    now - lastMouse_ > kMouseHold;
        if (!free) return;
        if (state.mouse.present) detail::DeliverMouse(state, next.condition, next.x, next.y);
        mouse_.pop_front();
        lastMouse_ = now;
    }
}

void Host::Step() {
    bool present = false;
    int tone = 0;
    bool release = false, resume = false;
    {
        auto access = session_.Lock();
        if (script_ && script_->Advance(*access)) access.Notify();
        if (access->terminalHandedOver && !released_) {
            release = true;
        } else if (!access->terminalHandedOver && released_) {
            resume = true;
        }
        if (!released_ && !release && access->screenSerial != shownSerial_) {
            TakeSnapshot(*access, snapshot_);
            shownSerial_ = access->screenSerial;
            present = true;
        }
        tone = access->clock.toneHz;
        if (kind_ == DisplayKind::None && !present && !stop_) access.WaitFor(kIdle);
    }
    if (release) {
        display_->Release();
        released_ = true;
        auto access = session_.Lock();
        access->terminalReleased = 1;
        access.Notify();
    }
    if (resume) {
        display_->Resume();
        released_ = false;
        shownSerial_ = ~0u;
        auto access = session_.Lock();
        access->terminalReleased = 0;
        access.Notify();
    }
    if (present) display_->Present(snapshot_);
    if (tone != toneHz_) {
        display_->Tone(tone);
        toneHz_ = tone;
    }
    if (kind_ != DisplayKind::None && !released_) {
        SessionInput input(session_, mouse_);
        display_->Pump(input, kFrame);
        if (!mouse_.empty()) {
            auto access = session_.Lock();
            DeliverPendingMouse(*access);
            access.Notify();
        }
    } else if (released_) {
        auto access = session_.Lock();
        access.WaitFor(kIdle);
    }
}

void Host::Run() {
    while (!stop_)
        Step();
}

int Host::Finish(int exitCode) {
    if (finished_) return exitCode;
    finished_ = true;
    stop_ = true;
    {
        auto access = session_.Lock();
        access.Notify();
    }
    if (thread_.joinable()) thread_.join();
    display_->Tone(0);
    std::string message, screen;
    {
        auto access = session_.Lock();
        if (script_) script_->Finish(*access);
        if (access->script.failed) {
            message = access->script.message.data();
            screen = Cp437ToUtf8(detail::ScreenText(*access));
        }
    }
    display_.reset();  // puts the terminal back before anything is written
    if (!message.empty()) {
        std::fprintf(stderr, "%s\n%s", message.c_str(), screen.c_str());
        return 3;
    }
    return exitCode;
}

}  // namespace orvex::platform
