/*
 * Turns the shared screen into text and finds text on it. On the frame buffer, each drawn run is
 * cut into pieces whose characters still have their original pixels, and the pieces are sorted and
 * joined into lines that carry a pixel centre for each character. On a text screen the cells are
 * read row by row. ScreenText serves both cases and feeds the store of paused screens, which
 * TextShown searches after the present screen. Nothing here takes the lock, so the caller must
 * hold it throughout a call.
 */
#include "platform/core/screen_text.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace orvex::platform::detail {
namespace {

// One line of text on the frame buffer: the runs of one top row joined left to right, with the pixel
// centre of every character.
struct GraphicsLine {
    int y = 0, height = 0;
    std::string text;
    std::vector<int> centres;
};

// Whether the character at `index` of a run still shows: its cell holds the pixels it was drawn with.
enum class CellState { Shown, Blank, Gone };

// Only a Shown cell costs a digest. Blank and Unseen were settled when the run was recorded, so
// their pixels are not looked at.
CellState CellOf(const SharedState& state, const SharedTextRun& run, int index) {
    auto at = static_cast<std::size_t>(index);
    switch (run.kinds[at]) {
        case TextCellKind::Blank:
            return CellState::Blank;
        case TextCellKind::Unseen:
            return CellState::Gone;
        case TextCellKind::Shown:
            break;
    }
    bool same =
        PixelDigest(state, run.x + index * run.advance, run.y, run.advance, run.height) == run.digests[at];
    return same ? CellState::Shown : CellState::Gone;
}

// A stretch of a run whose characters all still show.
struct Piece {
    int x, y, height, advance;
    std::string text;
};

// Cuts a run at each Gone character. With advance 8 and x 100, a fully showing "  OK " becomes one
// piece "OK" at x 116: two leading blanks move the start by 16 pixels.
void AddPieces(const SharedState& state, const SharedTextRun& run, std::vector<Piece>& pieces) {
    int advance = std::max<int>(run.advance, 1);
    int length = std::min<int>(run.length, static_cast<int>(kTextRunChars));
    int start = -1;
    bool shown = false;
    auto finish = [&](int end) {
        // Blanks at either end are the line's business, not the piece's.
        while (start < end && run.text[static_cast<std::size_t>(start)] == ' ')
            ++start;
        while (end > start && run.text[static_cast<std::size_t>(end - 1)] == ' ')
            --end;
        // A stretch of nothing but Blank cells has no pixels to prove that it still shows, so it
        // yields no piece.
        if (shown && start < end)
            pieces.push_back({run.x + start * advance, run.y, run.height, advance,
                              std::string(run.text.data() + start, static_cast<std::size_t>(end - start))});
        start = -1;
        shown = false;
    };
    for (int i = 0; i < length; ++i) {
        CellState cell = CellOf(state, run, i);
        if (cell == CellState::Gone) {
            if (start >= 0) finish(i);
            continue;
        }
        if (start < 0) start = i;
        shown = shown || cell == CellState::Shown;
    }
    if (start >= 0) finish(length);
}

}  // namespace

// The digest depends on the order of the pixels and on the box, so two digests compare only when
// taken over the same box. A box wholly off the screen gives the starting value.
std::uint32_t PixelDigest(const SharedState& state, int x, int y, int width, int height) {
    const auto& graphics = state.graphics;
    std::uint32_t digest = 2166136261u;  // FNV-1a over the pixels, row by row
    for (int row = y; row < y + height; ++row) {
        for (int column = x; column < x + width; ++column) {
            if (column < 0 || row < 0 || column >= graphics.width || row >= graphics.height) continue;
            digest ^=
                graphics
                    .pixels[static_cast<std::size_t>(row) * kFrameWidth + static_cast<std::size_t>(column)];
            digest *= 16777619u;
        }
    }
    return digest;
}

// Blank cells do not count, so a run of blanks alone is never shown.
bool TextRunShown(const SharedState& state, const SharedTextRun& run) {
    for (int i = 0; i < run.length; ++i)
        if (CellOf(state, run, i) == CellState::Shown) return true;
    return false;
}

namespace {

std::vector<GraphicsLine> GraphicsLines(const SharedState& state) {
    std::vector<Piece> pieces;
    const auto& drawn = state.drawnText;
    for (std::size_t i = 0; i < std::min<std::size_t>(drawn.count, kTextRuns); ++i)
        AddPieces(state, drawn.runs[i], pieces);
    // Sorting by y and then x lets the loop below build each line in one pass. Pieces at the same
    // place keep the order of their runs.
    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const Piece& a, const Piece& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    std::vector<GraphicsLine> lines;
    int lineEnd = 0;
    for (const Piece& piece : pieces) {
        int advance = piece.advance;
        int skip = 0;
        // Only pieces with exactly the same top row share a line; one pixel of difference starts a
        // new one.
        if (lines.empty() || lines.back().y != piece.y) {
            // A line starts with the blanks of its left margin, as on a text screen.
            lines.push_back({piece.y, piece.height, {}, {}});
            lineEnd = 0;
            for (int i = 0; i < piece.x / advance; ++i) {
                lines.back().text.push_back(' ');
                lines.back().centres.push_back(i * advance + advance / 2);
            }
        } else {
            // Pieces that touch are one text; a wider gap reads as blanks; what a piece drawn over
            // another repeats is taken once.
            int gap = piece.x - lineEnd;
            // The overlap is rounded to whole characters and dropped by position, without
            // comparing letters. With advance 8, an overlap of 16 skips two characters and one of
            // 3 skips none; a piece lying wholly inside the line adds nothing.
            if (gap < 0)
                skip = std::min<int>((-gap + advance / 2) / advance, static_cast<int>(piece.text.size()));
            // With advance 8 and a line ending at 40, a piece at 60 leaves a gap of 20, which
            // gives (20 + 4) / 8 = 3 blanks with centres 43, 50 and 56. A gap of 4 or less gives
            // none.
            int blanks = gap <= advance / 2 ? 0 : std::max(1, (gap + advance / 2) / advance);
            for (int i = 0; i < blanks; ++i) {
                lines.back().text.push_back(' ');
                lines.back().centres.push_back(lineEnd + gap * (2 * i + 1) / (2 * blanks));
            }
        }
        auto& line = lines.back();
        line.height = std::max(line.height, piece.height);
        for (int i = skip; i < static_cast<int>(piece.text.size()); ++i) {
            line.text.push_back(piece.text[static_cast<std::size_t>(i)]);
            line.centres.push_back(piece.x + i * advance + advance / 2);
        }
        // The maximum keeps a short piece lying inside a longer one from pulling the line's end
        // back.
        lineEnd = std::max(lineEnd, piece.x + static_cast<int>(piece.text.size()) * advance);
    }
    return lines;
}

}  // namespace

// In graphics only rows that hold text give a line, while a text screen gives one for every row,
// blank ones too; FindTextTarget relies on that to count rows.
std::string ScreenText(const SharedState& state) {
    if (state.graphics.active) {
        std::string result;
        for (const auto& line : GraphicsLines(state)) {
            result += line.text.substr(0, line.text.find_last_not_of(' ') + 1);
            result += '\n';
        }
        return result;
    }
    std::string result;
    const auto& text = state.text;
    for (int y = 0; y < text.rows; ++y) {
        std::string line;
        for (int x = 0; x < kTextColumns; ++x) {
            auto c = text.cells[static_cast<std::size_t>(y) * kTextColumns + static_cast<std::size_t>(x)]
                         .character;
            line.push_back(c == 0 ? ' ' : static_cast<char>(c));
        }
        // For a blank row the search gives npos, and npos + 1 wraps to 0, so the whole line is
        // erased.
        line.erase(line.find_last_not_of(' ') + 1);
        result += line;
        result += '\n';
    }
    return result;
}

// Appends the present screen to the pause text, except when the stored text already ends with it.
// An empty screen always matches that test and is not stored.
void RememberPauseText(SharedState& state) {
    if (!state.script.active) return;
    std::string shown = ScreenText(state);
    auto& script = state.script;
    // A screen that stays the same through many pauses (the steps of a beep) is kept once, so that it
    // does not push out what an earlier pause showed.
    if (script.pauseLength >= shown.size() &&
        std::string_view(script.pauseText.data() + script.pauseLength - shown.size(), shown.size()) == shown)
        return;
    std::size_t room = script.pauseText.size() - script.pauseLength;
    if (shown.size() > room) {
        // Keep the latest screens: drop the oldest to make room.
        std::size_t drop = std::min<std::size_t>(script.pauseLength, shown.size() - room);
        // With 31000 of 32000 bytes used and a screen of 2025, room is 1000, so the oldest 1025
        // bytes go and 2025 are free. The cut is by bytes and may fall inside a row. The ranges
        // can overlap, hence memmove.
        std::memmove(script.pauseText.data(), script.pauseText.data() + drop, script.pauseLength - drop);
        script.pauseLength -= static_cast<std::uint32_t>(drop);
        room = script.pauseText.size() - script.pauseLength;
    }
    // A screen larger than the whole buffer keeps only its first part.
    std::size_t count = std::min(room, shown.size());
    std::memcpy(script.pauseText.data() + script.pauseLength, shown.data(), count);
    script.pauseLength += static_cast<std::uint32_t>(count);
}

// Resetting the length is enough, since readers take only the first pauseLength bytes.
void ForgetPauseText(SharedState& state) {
    state.script.pauseLength = 0;
}

}  // namespace orvex::platform::detail

namespace orvex::platform::detail {

// Matches may overlap, because each search resumes one character further on: "aa" is found twice
// in "aaa". An `nth` below 1 acts as 1. A match never spans two lines.
std::optional<ScreenPoint> FindTextTarget(const SharedState& state, std::string_view text, int nth) {
    if (text.empty()) return std::nullopt;
    if (state.graphics.active) {
        for (const auto& line : GraphicsLines(state)) {
            for (std::size_t at = line.text.find(text); at != std::string::npos;
                 at = line.text.find(text, at + 1)) {
                if (--nth > 0) continue;
                // The middle leans left for an even length: "Quit" takes index 1. `centres` has
                // one entry for each character of `text`, so the match position indexes both.
                return ScreenPoint{line.centres[at + (text.size() - 1) / 2], line.y + line.height / 2};
            }
        }
        return std::nullopt;
    }
    std::string shown = ScreenText(state);
    int row = 0;
    std::size_t lineStart = 0;
    while (lineStart < shown.size()) {
        std::size_t lineEnd = shown.find('\n', lineStart);
        std::string_view line(shown.data() + lineStart, lineEnd - lineStart);
        for (std::size_t at = line.find(text); at != std::string_view::npos; at = line.find(text, at + 1)) {
            if (--nth > 0) continue;
            int middleColumn = static_cast<int>(at + (text.size() - 1) / 2);
            // A text cell counts as 8 by 8 units: "Quit" at column 10 of row 2 gives x 88, y 16.
            return ScreenPoint{middleColumn * 8, row * 8};
        }
        ++row;
        lineStart = lineEnd + 1;
    }
    return std::nullopt;
}

// Rows are searched joined by newlines, so a text with a newline in it can match across rows,
// unlike in FindTextTarget. An empty text counts as shown.
bool TextShown(const SharedState& state, std::string_view text) {
    if (ScreenText(state).find(text) != std::string::npos) return true;
    std::string_view paused(state.script.pauseText.data(), state.script.pauseLength);
    return paused.find(text) != std::string_view::npos;
}

}  // namespace orvex::platform::detail
