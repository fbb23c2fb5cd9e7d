// Text in the three faces: transparent glyphs at a point or at the pen, justified, and recorded in the
// run's list of drawn text with the pixels of its ink.
#include <algorithm>
#include <cstring>
#include <tuple>

#include "platform/core/screen_text.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/graphics.h"

namespace orvex::platform {
namespace {

// Keeps a new run: it replaces one drawn at the same place; when the list is full, runs that no longer
// show go first, then the oldest.
void Record(detail::SharedState& state, const detail::SharedTextRun& run) {
    auto& drawn = state.drawnText;
    auto* begin = drawn.runs.data();
    auto* end = begin + drawn.count;
    // remove_if closes the gaps and keeps the order, so the front stays the oldest and the new run
    // goes last.
    end = std::remove_if(begin, end,
                         [&](const detail::SharedTextRun& old) { return old.x == run.x && old.y == run.y; });
    if (end == begin + drawn.runs.size()) {
        end = std::remove_if(
            begin, end, [&](const detail::SharedTextRun& old) { return !detail::TextRunShown(state, old); });
    }
    // Moves each run one place towards the front, over the oldest, and returns the freed slot.
    if (end == begin + drawn.runs.size()) end = std::move(begin + 1, end, begin);
    *end = run;
    drawn.count = static_cast<std::uint16_t>(end - begin + 1);
}

}  // namespace

int Graphics::TextWidth(std::string_view text) const {
    return static_cast<int>(text.size()) * Metrics(face_).advance;
}

int Graphics::TextHeight(std::string_view) const {
    return Metrics(face_).height;
}

void Graphics::OutTextXY(int x, int y, std::string_view text) {
    FaceMetrics metrics = Metrics(face_);
    int width = TextWidth(text), height = metrics.height;
    // The four tests turn x, y into the top left corner of the text, whatever the justification.
    if (horizontal_ == HorizontalJustify::Centre) x -= width / 2;
    if (horizontal_ == HorizontalJustify::Right) x -= width;
    if (vertical_ == VerticalJustify::Centre) y -= height / 2;
    if (vertical_ == VerticalJustify::Bottom) y -= height;
    Draw([&](Canvas& canvas) {
        // A run holds at most kTextRunChars characters, so longer text is drawn and recorded in
        // pieces that join up, each with its own entry.
        for (std::size_t first = 0; first < text.size(); first += detail::kTextRunChars) {
            std::string_view piece = text.substr(first, detail::kTextRunChars);
            int left = x + static_cast<int>(first) * metrics.advance;
            detail::SharedTextRun run{};
            run.x = static_cast<std::int16_t>(canvas.ScreenX(left));
            run.y = static_cast<std::int16_t>(canvas.ScreenY(y));
            run.width = static_cast<std::int16_t>(static_cast<int>(piece.size()) * metrics.advance);
            run.height = static_cast<std::int16_t>(std::min(height, detail::kTextRunMaxHeight));
            run.advance = static_cast<std::uint8_t>(metrics.advance);
            run.length = static_cast<std::uint8_t>(piece.size());
            std::memcpy(run.text.data(), piece.data(), piece.size());
            std::array<bool, detail::kTextRunChars> inked{};
            for (std::size_t i = 0; i < piece.size(); ++i) {
                auto rows = Glyph(face_, static_cast<unsigned char>(piece[i]));
                int cellX = static_cast<int>(i) * metrics.advance + metrics.inset;
                for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
                    for (int column = 0; rows[static_cast<std::size_t>(row)][column] != '\0'; ++column) {
                        if (rows[static_cast<std::size_t>(row)][column] != '#') continue;
                        int px = left + cellX + column, py = y + row;
                        if (!canvas.PlotsAt(px, py)) continue;
                        canvas.Plot(px, py, colour_);
                        // Set only where ink was really drawn, so spaces and characters clipped
                        // away altogether count as blank.
                        inked[i] = true;
                    }
                }
            }
            // A second pass, after the whole piece is drawn, since it judges finished pixels. Ink
            // on a ground of its own colour leaves the cell all one colour, so it stays Unseen.
            bool anyShown = false;
            for (std::size_t i = 0; i < piece.size(); ++i) {
                int cellX = run.x + static_cast<int>(i) * metrics.advance;
                auto& kind = run.kinds[i];
                kind = inked[i] ? detail::TextCellKind::Unseen : detail::TextCellKind::Blank;
                // Ink shows only where some pixel of its cell has another colour.
                for (int row = 0; row < run.height && kind == detail::TextCellKind::Unseen; ++row)
                    for (int column = 0; column < metrics.advance; ++column)
                        if (int pixel = canvas.ReadScreen(cellX + column, run.y + row);
                            pixel >= 0 && pixel != colour_)
                            kind = detail::TextCellKind::Shown;
                run.digests[i] =
                    detail::PixelDigest(canvas.State(), cellX, run.y, metrics.advance, run.height);
                anyShown = anyShown || kind == detail::TextCellKind::Shown;
            }
            // Spaces alone, or ink that doesn't show, leave the list as it was, so an older run at
            // the same place stays in it.
            if (anyShown) Record(canvas.State(), run);
        }
    });
}

// The cell in console_ outlives the call, so output goes on where the last call stopped; the pen
// isn't moved. At 640 x 480 there are 80 columns and 60 rows.
void Graphics::ConsoleWrite(std::string_view text) {
    int columns = width_ / 8, rows = height_ / 8;
    auto scroll = [&] {
        auto access = session_.Lock();
        auto& pixels = access->graphics.pixels;
        auto rowBytes = static_cast<std::ptrdiff_t>(detail::kFrameWidth);
        // Rows lie kFrameWidth pixels apart whatever the mode's width. Moving front to back
        // towards lower addresses lets the overlapping ranges copy correctly.
        std::move(pixels.begin() + 8 * rowBytes, pixels.begin() + height_ * rowBytes, pixels.begin());
        std::fill(pixels.begin() + (height_ - 8) * rowBytes, pixels.begin() + height_ * rowBytes, 0);
        // Text moves up with its pixels.
        for (std::size_t i = 0; i < access->drawnText.count; ++i)
            access->drawnText.runs[i].y = static_cast<std::int16_t>(access->drawnText.runs[i].y - 8);
        // The host presents a new picture only when this number has changed.
        ++access->screenSerial;
        access.Notify();
    };
    // OutTextXY works from these members, so they are set for the teletype and put back at the
    // end.
    auto saved = std::tuple{colour_, face_, horizontal_, vertical_, viewport_};
    viewport_ = {{0, 0, width_ - 1, height_ - 1}, true};
    face_ = Face::Ui;
    horizontal_ = HorizontalJustify::Left;
    vertical_ = VerticalJustify::Top;
    colour_ = maxColor_;
    for (char c : text) {
        if (c == '\r') {
            console_.x = 0;
        } else if (c == '\n') {
            // A line feed keeps the column; starting at the left edge takes a carriage return as
            // well.
            ++console_.y;
        } else if (c == '\b') {
            console_.x = std::max(console_.x - 1, 0);
        } else if (c != '\a') {
            // Wrapping waits for the next character: 80 characters on an 80-column row followed by
            // a carriage return and line feed leave no empty row.
            if (console_.x >= columns) {
                console_.x = 0;
                ++console_.y;
            }
            if (console_.y >= rows) {
                scroll();
                console_.y = rows - 1;
            }
            int x = console_.x * 8, y = console_.y * 8;
            // OutTextXY draws only ink, so the cell is cleared first or the old character would
            // show through.
            Draw([&](Canvas& canvas) {
                for (int row = y; row < y + 8; ++row)
                    canvas.FillRow(row, x, x + 7, 0);
            });
            OutTextXY(x, y, std::string_view(&c, 1));
            ++console_.x;
        }
        // Catches a line feed on the bottom row, which scrolls at once rather than at the next
        // character.
        if (console_.y >= rows) {
            scroll();
            console_.y = rows - 1;
        }
    }
    std::tie(colour_, face_, horizontal_, vertical_, viewport_) = saved;
}

// Centred and right-justified text leaves the pen in place; pen_.y never changes here.
void Graphics::OutText(std::string_view text) {
    OutTextXY(pen_.x, pen_.y, text);
    if (horizontal_ == HorizontalJustify::Left) pen_.x += TextWidth(text);
}

}  // namespace orvex::platform
