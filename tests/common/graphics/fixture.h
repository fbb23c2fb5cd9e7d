// A run's PC with graphics started and a toolkit on it, for the toolkit's tests.
#pragma once

#include <memory>
#include <random>
#include <string>

#include "common/graphics/ui.h"
#include "platform/core/screen_text.h"
#include "platform/core/session.h"

namespace orvex::common::test {

// Members are built in the order they are declared: the session first, then the devices that refer
// to it, then the toolkit that refers to the devices. Moving the session below them would hand
// them a pointer not yet set.
struct ToolkitFixture {
    explicit ToolkitFixture(int driver = 9, int mode = 1) {
        session->Lock()->clock.isVirtual = 1;
        if (graphics.Init(driver, mode) != platform::GraphResult::Ok) throw std::runtime_error("no graphics");
        // MaxColor is the highest index, so one is added to get the count: 15 means 16 colours and
        // the full palette, while 1 means two colours and the palette for 1.
        ui.palette = UiPalette(PgmPaletteScheme(), graphics.MaxColor() + 1 >= 5 ? 16 : 1);
        SetUiFont(ui);
        mouse.Reset();
        mouse.SetHandler(platform::mouse_event::kAll);
    }

    // A busy screen: every pixel some colour, so that a wrong restore cannot go unseen.
    void Scribble(unsigned seed = 1) {
        // The fixed seed lets a second call repeat the same lines, so pictures from before and
        // after can be compared.
        std::mt19937 random(seed);
        for (int i = 0; i < 400; ++i) {
            graphics.SetColor(static_cast<int>(random() % 16));
            int x = static_cast<int>(random() % 720), y = static_cast<int>(random() % 480);
            graphics.Line(x, y, static_cast<int>(random() % 720), static_cast<int>(random() % 480));
        }
        graphics.SetColor(15);
        graphics.OutTextXY(100, 150, "Background text");
    }

    platform::Image Screen() { return graphics.GetImage(0, 0, graphics.MaxX(), graphics.MaxY()); }
    std::string Text() { return platform::detail::ScreenText(*session->Lock()); }
    // Appends under one lock, so a reader sees the whole list or none of it. The waiting keys and
    // the new ones together must fit kKeyQueueSize, because the index wraps round.
    void Keys(std::initializer_list<platform::KeyCode> codes) {
        auto access = session->Lock();
        for (auto code : codes) {
            auto& keys = access->keys;
            keys.queue[(keys.head + keys.count) % platform::detail::kKeyQueueSize] = code;
            ++keys.count;
        }
    }
    void Type(std::string_view text) {
        for (char c : text)
            Keys({static_cast<platform::KeyCode>(static_cast<unsigned char>(c))});
    }
    // The session and the toolkit each hold a mouse position, and both are set so that code
    // reading either one agrees.
    void MoveMouse(int x, int y) {
        auto access = session->Lock();
        platform::detail::DeliverMouse(*access, platform::mouse_event::kMove, x, y);
        ui.mousePos = {x, y};
    }
    // Press and release go in under one lock, so no other thread gets the session between them.
    // Unlike MoveMouse, this leaves ui.mousePos as it was.
    void Click(int x, int y, bool right = false) {
        auto access = session->Lock();
        platform::detail::DeliverMouse(
            *access, right ? platform::mouse_event::kRightPress : platform::mouse_event::kLeftPress, x, y);
        platform::detail::DeliverMouse(
            *access, right ? platform::mouse_event::kRightRelease : platform::mouse_event::kLeftRelease, x,
            y);
    }

    std::unique_ptr<platform::Session> session = platform::Session::Create();
    platform::Graphics graphics{*session};
    platform::Mouse mouse{*session};
    platform::Keyboard keyboard{*session};
    platform::Clock clock{*session};
    Ui ui{graphics, mouse, keyboard, clock};
};

}  // namespace orvex::common::test
