/*
 * Draws the design source in a window over the waveform screen and runs its own input loop until
 * Esc or a right click. Run lays out the page and calls Show, which saves the pixels under the
 * window, paints the frame and leaves the text to DrawLines. Paging repaints the text alone, while
 * a move or a resize takes the window down and shows it again. Place, height and page are members,
 * so they outlast a call of Run. Show and Hide go in pairs, because both use the one image in
 * under_.
 */
#include "simulator/screens/dsn_viewer.h"

#include <algorithm>

#include "common/graphics/boxes.h"
#include "common/graphics/input_field.h"

namespace orvex::simulator {
namespace {

namespace key = platform::key;
namespace mouse_event = platform::mouse_event;
using common::Role;

constexpr int kWidth = 560, kPitch = 10;

}  // namespace

// The 280 is half of kWidth and centres the window, so the two change together.
DsnViewer::DsnViewer(common::Ui& ui) : ui_(ui), x1_(ui.CentreX() - 280), y1_(ui.graphics.MaxY() - 135) {}

// The height follows from the line count: 12 lines give 25 + 11 * 10 = 135 pixels, the distance
// from the bottom of the screen at which the constructor puts the top edge.
platform::Rect DsnViewer::Frame() const {
    return {x1_, y1_, x1_ + kWidth, y1_ + 25 + (page_.WindowLines() - 1) * kPitch};
}

void DsnViewer::Show(const DsnText& text) {
    auto& g = ui_.graphics;
    common::HiddenMouse hidden(ui_);
    const platform::Rect f = Frame();
    // Saved before anything is drawn. The margin of 4 is what the drawing needs: the fill reaches
    // 3 pixels out and the PgUp label 4 above the top edge. Pixels drawn beyond it would stay
    // behind after Hide.
    common::SaveImage(ui_, under_, {f.x1 - 4, f.y1 - 4, f.x2 + 4, f.y2 + 4});
    g.SetFillStyle(platform::FillPattern::Solid, ui_.Colour(Role::PanelFill));
    g.Bar(f.x1 - 3, f.y1 - 3, f.x2 + 3, f.y2 + 3);
    common::DrawDoubleFrame(ui_, {f.x1 - 1, f.y1 - 1, f.x2 + 1, f.y2 + 1});
    // The move handle: hatched and framed, with a bar inside.
    g.SetFillStyle(platform::FillPattern::Hatch, ui_.Colour(Role::FrameColour));
    g.Bar(f.x1 - 1, f.y1 - 1, f.x1 + 12, f.y1 + 6);
    g.SetColor(ui_.Colour(Role::FrameColour));
    g.Rectangle(f.x1 - 1, f.y1 - 1, f.x1 + 12, f.y1 + 6);
    g.SetFillStyle(platform::FillPattern::Solid, ui_.Colour(Role::FrameColour));
    g.Bar(f.x1 + 2, f.y1 + 2, f.x1 + 9, f.y1 + 3);
    g.SetFillStyle(platform::FillPattern::Solid, ui_.Colour(Role::HighlightFill));
    g.Bar(f.x2 - 64, f.y1 - 4, f.x2 - 20, f.y1 + 5);
    g.Bar(f.x2 - 64, f.y2 - 8, f.x2 - 20, f.y2 + 1);
    g.SetColor(ui_.Colour(Role::HighlightText));
    g.SetTextJustify(platform::HorizontalJustify::Left, platform::VerticalJustify::Top);
    g.OutTextXY(f.x2 - 56, f.y1 - 3, "PgUp");
    g.OutTextXY(f.x2 - 56, f.y2 - 7, "PgDn");
    common::DrawCentredLabel(ui_, ui_.graphics.MaxX() / 2, f.y1 - 3, " DSN Design File ",
                             ui_.Colour(Role::AccentFill));
    DrawLines(text);
}

void DsnViewer::DrawLines(const DsnText& text) {
    auto& g = ui_.graphics;
    common::HiddenMouse hidden(ui_);
    const platform::Rect f = Frame();
    g.SetFillStyle(platform::FillPattern::Solid, ui_.Colour(Role::PanelFill));
    g.Bar(f.x1 + 2, f.y1 + 7, f.x2 - 2, f.y2 - 9 + 1);
    g.SetColor(ui_.Colour(Role::PanelText));
    g.SetTextJustify(platform::HorizontalJustify::Left, platform::VerticalJustify::Top);
    int y = f.y1 + 8 + page_.FirstSlot() * kPitch;
    // As many characters as the window holds in the font in use.
    const auto fits = static_cast<std::size_t>((f.x2 - f.x1 - 16) / std::max(1, ui_.charWidth));
    // A longer line is cut: with characters 8 pixels wide, (560 - 16) / 8 = 68 of them are drawn.
    for (int n = page_.Top(); n <= page_.Bottom(); ++n, y += kPitch)
        g.OutTextXY(f.x1 + 8, y, text.Line(n).substr(0, fits));
}

void DsnViewer::Hide() {
    common::HiddenMouse hidden(ui_);
    common::RestoreImage(ui_, under_);
}

// Corner marks follow the mouse while the button is held; the window goes where it is let go.
void DsnViewer::Move() {
    auto& g = ui_.graphics;
    const platform::Rect f = Frame();
    const int width = f.x2 - f.x1, height = f.y2 - f.y1;
    // The grip is kept as an offset from the corner, so the window does not jump to the pointer.
    const int grabX = ui_.mousePos.x - f.x1, grabY = ui_.mousePos.y - f.y1;
    int x = f.x1, y = f.y1;
    common::SavedImage marks;
    while ((ui_.mouse.GetState().status & 1) != 0) {
        if (common::WaitInput(ui_).keyWaiting) (void)ui_.keyboard.ReadCode();
        // The limits keep the window and its margin on the screen: with MaxX() at 639, x runs from
        // 7 to 639 - 560 - 7 = 72.
        x = std::clamp(ui_.mousePos.x - grabX, 7, g.MaxX() - width - 7);
        y = std::clamp(ui_.mousePos.y - grabY, 7, g.MaxY() - height - 7);
        common::HiddenMouse hidden(ui_);
        // The old marks go before the new background is saved; otherwise they would be saved with
        // it and come back later.
        common::RestoreImage(ui_, marks);
        common::SaveImage(ui_, marks, {x, y, x + width, y + height});
        g.SetColor(ui_.Colour(Role::HighlightFill));
        for (const auto& [cx, cy, dx, dy] :
             {std::array{x, y, 1, 1}, std::array{x + width, y, -1, 1}, std::array{x, y + height, 1, -1},
              std::array{x + width, y + height, -1, -1}}) {
            g.Line(cx, cy, cx + 30 * dx, cy);
            g.Line(cx, cy, cx, cy + 20 * dy);
        }
    }
    {
        common::HiddenMouse hidden(ui_);
        common::RestoreImage(ui_, marks);
    }
    // Without a change the window is still up and stays so. After one it is left hidden, and Run
    // shows it at the new place.
    if (x == f.x1 && y == f.y1) return;
    Hide();
    x1_ = x;
    y1_ = y;
}

// Up adds a line at the top, Down takes one away, Enter ends; the bottom edge stays.
void DsnViewer::Resize(platform::KeyCode first, const DsnText& text) {
    auto& g = ui_.graphics;
    int lines = page_.WindowLines(), top = y1_;
    const int bottom = Frame().y2;
    if ((first == key::kUp && (lines > 17 || y1_ <= 17)) || (first == key::kDown && lines < 2)) {
        common::Beep(ui_);
        return;
    }
    common::SavedImage frame;
    for (platform::KeyCode code = first;; code = common::ReadKey(ui_)) {
        // Esc ends the resize as Enter does, with the size reached and not the old one.
        if (code == key::kEnter || code == key::kEscape) break;
        if (code == key::kUp) {
            if (lines >= 19 || top < 18) {
                common::Beep(ui_);
            } else {
                // One line more and one pitch upwards go together, which holds the bottom edge:
                // top 200 with 12 lines ends at 335, and so does top 190 with 13.
                ++lines;
                top -= kPitch;
            }
        } else if (code == key::kDown) {
            if (lines <= 1) {
                common::Beep(ui_);
            } else {
                --lines;
                top += kPitch;
            }
        }
        common::HiddenMouse hidden(ui_);
        common::RestoreImage(ui_, frame);
        common::SaveImage(ui_, frame, {x1_ - 4, top - 4, x1_ + kWidth + 4, bottom + 4});
        g.SetColor(ui_.Colour(Role::HighlightFill));
        g.Rectangle(x1_ - 4, top - 4, x1_ + kWidth + 4, bottom + 4);
    }
    {
        common::HiddenMouse hidden(ui_);
        common::RestoreImage(ui_, frame);
    }
    // The old window goes first, since Show saves the screen under the new frame into the same
    // image.
    Hide();
    y1_ = top;
    page_.SetWindowLines(lines);
    page_.Layout(text.LineCount());
    Show(text);
}

void DsnViewer::Run(const DsnText& text) {
    // A new text starts at its first page; the same text opens where it was closed.
    if (text.LineCount() != lineCount_) {
        // The height the user chose is carried over into the new page.
        const int lines = page_.WindowLines();
        page_ = DsnPage();
        page_.SetWindowLines(lines);
        page_.Layout(text.LineCount());
        lineCount_ = text.LineCount();
    }
    // Passes the result on and beeps when no page was turned, so the text is redrawn only after a
    // real turn.
    const auto page = [&](bool turned) {
        if (!turned) common::Beep(ui_);
        return turned;
    };
    Show(text);
    for (;;) {
        const common::InputEvent event = common::WaitInput(ui_);
        // Taken anew for each event, as Resize and Move change it; after Move it still holds the
        // old place to compare with.
        const platform::Rect f = Frame();
        bool paged = false, moved = false;
        if (event.keyWaiting) {
            const platform::KeyCode code = ui_.keyboard.ReadCode();
            if (code == key::kEscape) break;
            if (code == key::kPageDown) paged = page(page_.PageDown(text.LineCount()));
            if (code == key::kPageUp) paged = page(page_.PageUp(text.LineCount()));
            if (code == key::kUp || code == key::kDown) Resize(code, text);
        } else if (event.condition == mouse_event::kRightPress) {
            break;
        } else if (event.condition == mouse_event::kLeftPress) {
            const auto p = ui_.mousePos;
            const bool across = p.x > f.x2 - 150 && p.x < f.x2 - 12;
            if (across && p.y > f.y1 - 5 && p.y <= f.y1 + 7)
                paged = page(page_.PageUp(text.LineCount()));
            else if (across && p.y >= f.y2 - 7 && p.y < f.y2 + 5)
                paged = page(page_.PageDown(text.LineCount()));
            else if (p.x > f.x1 - 2 && p.x < f.x1 + 10 && p.y > f.y1 - 2 && p.y < f.y1 + 10) {
                Move();
                moved = Frame().x1 != f.x1 || Frame().y1 != f.y1;
            }
        }
        if (paged) DrawLines(text);
        if (moved) {
            page_.Layout(text.LineCount());
            Show(text);
        }
    }
    Hide();
    common::SetUiFont(ui_);
}

}  // namespace orvex::simulator
