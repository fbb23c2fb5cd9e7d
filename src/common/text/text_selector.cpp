// The text-mode file selector over the selector model.
#include "common/text/text_selector.h"

#include <algorithm>
#include <array>
#include <string>

namespace orvex::text {

namespace key = platform::key;
using selector::Change;
using selector::Choice;
using selector::ListState;

namespace {

// Hit codes: 0..31 a list cell, then the buttons, the mask field and the drive buttons.
constexpr int kHitPageUp = 32, kHitPageDown = 33, kHitHome = 34, kHitEnd = 35, kHitOk = 36, kHitNew = 37,
              kHitMask = 40, kHitDrive = 40, kHitNothing = 99, kHitOutside = 100;
constexpr int kMaxDriveButtons = 9;

struct Button {
    std::string_view text;
    int column;  // inside the window
    int code;
};
// Columns count from 1 inside the frame. Drawing and hit testing both read this table, so a moved
// button needs a change here only, and both pass over [New] when the layout does not allow it.
constexpr std::array<Button, 6> kButtons{{{"[PgUp]", 2, kHitPageUp},
                                          {"[PgDn]", 9, kHitPageDown},
                                          {"[Home]", 16, kHitHome},
                                          {"[End]", 23, kHitEnd},
                                          {"[Ok]", 29, kHitOk},
                                          {"[New]", 34, kHitNew}}};

// Fills downwards, eight names to a column: cells 0 to 7 start at column 2, cell 8 at 16 and cell
// 31 at 44. A name field takes 12 columns, which leaves a gap of two.
int CellColumn(int cell) {
    return (cell / 8) * 14 + 2;
}

}  // namespace

// The lambdas below share these locals: load fills drives and paints the window, hitTest turns a
// mouse position into a code, and the loop passes codes and keys on to the model. A move in the
// model returns a Change, which show turns into a redraw of the page or of the highlight. The loop
// runs until some branch sets end.
SelectorEnd RunTextSelector(TextWindows& windows, Devices& devices, platform::FileSystem& files,
                            selector::FileSelectorModel& model, const TextSelectorLayout& layout,
                            const std::function<bool(int x, int y)>& leaves) {
    auto& mouse = devices.mouse;
    const int insideLeft = layout.window.left + 1, insideTop = layout.window.top + 1;

    // The twelve blanks go first because a name is written only as long as it is; without them a
    // longer old name would show behind a shorter new one.
    auto drawEntry = [&](int cell, bool highlight) {
        int column = CellColumn(cell), row = cell % 8 + layout.firstListRow;
        windows.FastWriteText(column, row, std::string(12, ' '), layout.listNormal);
        windows.FastWriteText(column, row, model.NameAt(cell),
                              highlight ? layout.listHighlight : layout.listNormal);
    };
    auto drawPage = [&] {
        mouse.Hide();
        for (int row = layout.firstListRow; row < layout.firstListRow + 8; ++row)
            windows.FastFillChar(1, row, windows.Current().Width(), ' ', layout.listNormal);
        // cell counts within the page and selection within the whole list: on page 1, counted from
        // 0, selection 35 lights cell 3.
        for (int cell = 0; cell < selector::kPageSize; ++cell)
            drawEntry(cell, model.Page() * selector::kPageSize + cell == model.selection);
        windows.FastWriteText(
            layout.pageColumn, layout.buttonRow,
            "Page " + std::to_string(model.Page() + 1) + " of " + std::to_string(model.PageCount()) + "   ",
            layout.label);
        mouse.Show();
    };
    // Redraws two cells instead of the page. The previous one is restored only if it lies on this
    // page; with first at 32, a move from 34 to 35 redraws cell 2 and then cell 3. Lighting the
    // new cell last keeps it lit even if both are the same.
    auto moveHighlight = [&] {
        mouse.Hide();
        int first = model.Page() * selector::kPageSize;
        if (model.Previous() >= first && model.Previous() < first + selector::kPageSize)
            drawEntry(model.Previous() - first, false);
        drawEntry(model.selection - first, true);
        mouse.Show();
    };
    auto show = [&](Change change) {
        if (change == Change::Page) drawPage();
        if (change == Change::Highlight) moveHighlight();
    };
    std::vector<char> drives;
    auto load = [&] {
        auto state = model.Load();
        mouse.Hide();
        windows.FastFillWindow(' ', layout.label);
        drives = model.Drives();
        // Cutting the list itself, not just the drawing, keeps hitTest and drive in step with the
        // buttons on the screen.
        if (drives.size() > kMaxDriveButtons) drives.resize(kMaxDriveButtons);
        for (std::size_t i = 0; i < drives.size(); ++i)
            windows.FastWriteText(2 + 5 * static_cast<int>(i), layout.driveRow,
                                  std::string("[") + drives[i] + ":]",
                                  drives[i] == model.CurrentDrive() ? layout.listHighlight : layout.label);
        if (layout.showFreeSpace) {
            if (auto free = files.DiskFree(model.CurrentDrive())) {
                // Thousands of bytes, right-aligned so that the digits end at column 49: 1457664
                // becomes 1457 and starts at column 46.
                std::string kb = std::to_string(*free / 1000);
                windows.FastWriteText(50 - static_cast<int>(kb.size()), layout.driveRow, kb + " k-bytes",
                                      layout.label);
            }
        }
        windows.FastWriteText(1, layout.directoryRow, "Directory: ", layout.label);
        windows.FastFillChar(13, layout.directoryRow, 40, ' ', layout.listHighlight);
        const auto& directory = model.workingDirectory;
        // Skips the first two characters, so C:\WORK shows as \WORK. The min matters for a shorter
        // path, since substr throws when the start lies past the end.
        windows.FastWriteText(13, layout.directoryRow,
                              directory.substr(std::min<std::size_t>(2, directory.size()), 32),
                              layout.listHighlight);
        windows.FastWriteText(1, layout.maskRow, "File Mask: ", layout.label);
        windows.FastFillChar(13, layout.maskRow, 12, ' ', layout.listHighlight);
        windows.FastWriteText(13, layout.maskRow, model.mask, layout.listHighlight);
        for (const auto& button : kButtons)
            if (button.code != kHitNew || layout.allowNew)
                windows.FastWriteText(button.column, layout.buttonRow, button.text, layout.label);
        mouse.Show();
        if (state == ListState::TooMany)
            windows.FastWriteText(layout.messageColumn, layout.messageRow, "TOO MANY FILES WITH THIS MASK",
                                  layout.label);
        else if (state == ListState::Empty)
            windows.FastWriteText(layout.messageColumn, layout.messageRow, "NO FILES WITH THIS MASK",
                                  layout.label);
        else
            drawPage();
    };
    auto hitTest = [&](int x, int y) {
        // Mouse units are 8 to a cell and start at 0, while cells count from 1. With the window's
        // left edge at 5, x = 40 is screen column 6 and column 1 inside.
        int column = x / 8 + 1 - insideLeft + 1, row = y / 8 + 1 - insideTop + 1;  // inside the window
        // The frame belongs to the window, so a left press on it does nothing, while one beyond it
        // ends the selector.
        if (!layout.window.Contains(x / 8 + 1, y / 8 + 1)) return kHitOutside;
        for (int k = 0; k < selector::kPageSize; ++k)
            if (column >= CellColumn(k) && column <= CellColumn(k) + 11 && row == layout.firstListRow + k % 8)
                return k;
        if (row == layout.buttonRow)
            for (const auto& b : kButtons)
                if (column >= b.column && column < b.column + static_cast<int>(b.text.size()) &&
                    (b.code != kHitNew || layout.allowNew))
                    return b.code;
        if (row == layout.maskRow && column >= 13 && column <= 24) return kHitMask;
        if (row == layout.driveRow)
            for (int b = 1; b <= static_cast<int>(drives.size()); ++b)
                if (column >= 2 + 5 * (b - 1) && column <= 5 + 5 * (b - 1)) return kHitDrive + b;
        return kHitNothing;
    };

    std::optional<SelectorEnd> end;
    auto choose = [&] {
        auto choice = model.Choose();
        if (choice == Choice::File) end = SelectorEnd::Chosen;
        if (choice == Choice::Directory) load();
    };
    // Works on a copy and ignores how the editing ended; the model decides through SetMask whether
    // the list has to be read again.
    auto editMask = [&] {
        std::string mask = model.mask;
        (void)EditLine(windows, devices, 13, layout.maskRow, 12, layout.listHighlight, mask,
                       {.capacity = 12});
        if (model.SetMask(mask)) load();
    };
    // The number is that of a button, not of a drive letter: with drives A, C and D, the key C
    // means button 3 and so drive D. Keys can name a button that is not there, hence the range
    // check.
    auto drive = [&](int button) {
        if (button < 1 || button > static_cast<int>(drives.size())) return;
        char letter = drives[static_cast<std::size_t>(button - 1)];
        if (letter == model.CurrentDrive()) return;
        model.ChangeDrive(letter);
        load();
    };
    // Has to run before the first event, as hitTest and drive look at the drives it fills in.
    load();
    while (!end) {
        auto event = WaitForInput(devices);
        int hit = hitTest(event.x, event.y);
        if (event.kind == InputKind::Move) {
            if (leaves && leaves(event.x, event.y)) end = SelectorEnd::Left;
        } else if (event.kind == InputKind::LeftPress) {
            // After TooMany or Empty no names are drawn, so presses on the cells are dropped. When
            // again comes back set, the same press also chooses the entry, after the highlight is
            // redrawn.
            if (hit >= 0 && hit < selector::kPageSize && model.State() == ListState::Names) {
                bool again = false;
                show(model.SelectCell(hit, again));
                if (again) choose();
            } else if (hit == kHitPageUp) {
                show(model.PageUp());
            } else if (hit == kHitPageDown) {
                show(model.PageDown());
            } else if (hit == kHitHome) {
                show(model.Home());
            } else if (hit == kHitEnd) {
                show(model.End());
            } else if (hit == kHitOk) {
                choose();
            } else if (hit == kHitNew) {
                end = SelectorEnd::NewFile;
            } else if (hit == kHitMask) {
                editMask();
            } else if (hit > kHitDrive && hit <= kHitDrive + kMaxDriveButtons) {
                drive(hit - kHitDrive);
            } else if (hit == kHitOutside) {
                end = SelectorEnd::Left;
            }
        } else if (event.kind == InputKind::RightPress) {
            end = SelectorEnd::Left;
        } else if (event.kind == InputKind::Key) {
            char c = UpperKey(event.key);
            switch (event.key) {
                case key::kHome:
                    show(model.Home());
                    break;
                case key::kUp:
                    show(model.Up());
                    break;
                case key::kPageUp:
                    show(model.PageUp());
                    break;
                case key::kLeft:
                    show(model.Left());
                    break;
                case key::kRight:
                    show(model.Right());
                    break;
                case key::kEnd:
                    show(model.End());
                    break;
                case key::kDown:
                    show(model.Down());
                    break;
                case key::kPageDown:
                    show(model.PageDown());
                    break;
                case key::kEscape:
                    end = SelectorEnd::Left;
                    break;
                case key::kEnter:
                    choose();
                    break;
                default:
                    // A to I, M and N do not overlap, so one key does one thing at most.
                    if (!layout.letterKeys) break;
                    if (c >= 'A' && c <= 'I') drive(c - 'A' + 1);
                    if (c == 'M') editMask();
                    if (c == 'N' && layout.allowNew) end = SelectorEnd::NewFile;
                    break;
            }
        }
    }
    ClearMouseButtons(mouse);
    return *end;
}

}  // namespace orvex::text
