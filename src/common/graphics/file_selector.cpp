// The file selector's drawing and its event loop.
#include "common/graphics/file_selector.h"

#include <array>

#include "common/graphics/boxes.h"
#include "common/graphics/input_field.h"
#include "common/graphics/pgm_settings.h"
#include "platform/core/ascii.h"
#include "platform/files/names.h"

namespace orvex::common {
namespace {

namespace key = platform::key;
namespace mouse_event = platform::mouse_event;
using platform::FillPattern;
using platform::HorizontalJustify;
using platform::Rect;
using platform::VerticalJustify;

constexpr int kColumns = 4;
constexpr int kRows = 8;
constexpr int kPage = kColumns * kRows;
constexpr std::size_t kEntries = 256;

struct Cell {
    int column = 1, row = 1;  // from 1
    bool operator==(const Cell&) const = default;
};

// The graphical selector lists at most 256 names, directories only without an extension, stays on
// the last column and in a directory it cannot leave.
selector::SelectorVariant GraphicalVariant() {
    selector::SelectorVariant variant;
    variant.cutTooMany = true;
    variant.maxNames = kEntries;
    variant.directoryMask = "*.";
    variant.rightPagesOn = false;
    variant.staysOnFailedStep = true;
    return variant;
}

constexpr std::array<const char*, 6> kButtons{"PgUp", "PgDn", "Home", "End", "OK", "New"};
constexpr std::array<int, 6> kButtonX{0, 56, 112, 168, 224, 280};

class Selector {
  public:
    Selector(Ui& ui, platform::FileSystem& files, CommonBlock& block, SelectorMode mode, FileRequest& request,
             const SelectorProfile& profile)
        : ui_(ui),
          g_(ui.graphics),
          files_(files),
          block_(block),
          mode_(mode),
          request_(request),
          profile_(profile),
          model_(files, GraphicalVariant()),
          savedWorkDir_(block.Get(field::kWorkingDir)) {
        model_.workingDirectory = savedWorkDir_;
        model_.startDirectory = block.Get(field::kStartDir);
        model_.mask = request.mask;
        model_.selection = std::max(request.index, 0);
        const Rect& r = request.rect;
        listX_ = r.x1 + 12;
        listY_ = r.y1 + 56;
        buttonRow_ = r.y2 - 16;
        keepPosition_ = request.index > 0;
    }

    SelectorOutcome Run() {
        Open();
        while (!done_)
            Step();
        if (!keepDirectory_) {
            block_.Set(field::kWorkingDir, savedWorkDir_);
            (void)files_.ChangeDirectory(savedWorkDir_);
        } else {
            block_.Set(field::kWorkingDir, model_.workingDirectory);
        }
        request_.index = model_.selection;
        return {result_, result_ != 0 ? chosen_ : std::string()};
    }

  private:
    const Rect& R() const { return request_.rect; }
    int ColumnX(int column) const { return listX_ + 112 * (column - 1); }
    int RowY(int row) const { return listY_ + 10 * (row - 1); }
    int Colour(Role role) const { return ui_.Colour(role); }
    int ButtonCount() const { return mode_ == SelectorMode::SaveAs ? 6 : 5; }

    void Text(int x, int y, std::string_view text, int colour) {
        g_.SetColor(colour);
        g_.OutTextXY(x, y, text);
    }
    void Fill(Rect rect, int colour) {
        g_.SetFillStyle(FillPattern::Solid, colour);
        g_.Bar(rect.x1, rect.y1, rect.x2, rect.y2);
    }

    void Open() {
        HiddenMouse hidden(ui_);
        g_.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
        g_.SetLineStyle(platform::LineStyle::Solid, 0, 1);
        Fill(R(), Colour(Role::PanelFill));
        DrawDoubleFrame(ui_, {R().x1 + 1, R().y1 + 1, R().x2 - 1, R().y2 - 1});
        std::string title = mode_ == SelectorMode::Read ? " Read " : " SaveAs ";
        if (!profile_.fileKind.empty()) title += profile_.fileKind + " ";
        title += "File ";
        DrawCentredLabel(ui_, (R().x1 + R().x2) / 2, R().y1 - 3, title, Colour(Role::FrameColour));
        g_.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
        DrawDriveRow(false);
        DrawDirectory();
        DrawMask();
        ReadEntries();
    }

    // Lists the working directory; one that cannot be entered gives way to the start directory, which
    // then stays the working directory.
    void Load() {
        std::string before = model_.workingDirectory;
        model_.Load();
        if (model_.workingDirectory != before) keepDirectory_ = true;
    }
    int Index() const { return model_.selection; }
    int LastIndex() const { return model_.LastIndex(); }
    bool Empty() const { return model_.Names().empty(); }
    const std::string& Name(int index) const { return model_.Names()[static_cast<std::size_t>(index)]; }
    char Drive() const { return model_.CurrentDrive(); }
    static Cell CellOf(int index) {
        int onPage = index % kPage;
        return {onPage / kRows + 1, onPage % kRows + 1};
    }
    static int CellNumber(Cell cell) { return (cell.column - 1) * kRows + cell.row - 1; }
    int EntryAt(Cell cell) const {
        int index = model_.Page() * kPage + CellNumber(cell);
        return index <= LastIndex() ? index : -1;
    }

    void DrawDriveRow(bool clearFirst) {
        HiddenMouse hidden(ui_);
        int y = R().y1 + 8;
        if (clearFirst) Fill({listX_, y - 2, R().x2 - 8, y + 9}, Colour(Role::PanelFill));
        drives_ = model_.Drives();
        if (drives_.size() > 8) drives_.resize(8);
        for (std::size_t i = 0; i < drives_.size(); ++i) {
            int x = listX_ + 48 * static_cast<int>(i);
            std::string label = std::string("[") + drives_[i] + ":]";
            if (drives_[i] == Drive()) {
                Fill({x, y, x + 32, y + 8}, Colour(Role::HighlightFill));
                Text(x, y, label, Colour(Role::HighlightText));
            } else {
                Text(x, y, label, Colour(Role::HighlightFill));
            }
        }
        g_.SetTextJustify(HorizontalJustify::Right, VerticalJustify::Top);
        auto free = files_.DiskFree(Drive());
        Text(R().x2 - 8, y, std::to_string(free ? *free / 1024 : 0) + " K-bytes",
             Colour(Role::HighlightFill));
        g_.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
    }

    void DrawDirectory() {
        HiddenMouse hidden(ui_);
        int y = R().y1 + 22;
        Text(listX_, y, "Directory: ", Colour(Role::HighlightFill));
        int x = listX_ + 11 * ui_.charWidth;
        Fill({x, y, x + 320, y + 8}, Colour(Role::HighlightFill));
        const std::string& directory = model_.workingDirectory;
        std::string shown = directory.size() > 2 ? directory.substr(2) : "\\";
        Text(x, y, shown.substr(0, 40), Colour(Role::HighlightText));
    }

    int MaskX() const { return listX_ + 11 * ui_.charWidth; }

    void DrawMask() {
        HiddenMouse hidden(ui_);
        int y = R().y1 + 38;
        Text(listX_, y, "File Mask: ", Colour(Role::HighlightFill));
        Fill({MaskX(), y, MaskX() + 12 * ui_.charWidth, y + 8}, Colour(Role::HighlightFill));
        Text(MaskX(), y, model_.mask, Colour(Role::HighlightText));
    }

    void ReadEntries() {
        HiddenMouse hidden(ui_);
        int messageY = R().y1 + 38;
        if (messageShown_) Fill({listX_ + 200, messageY, R().x2 - 8, messageY + 9}, Colour(Role::PanelFill));
        messageShown_ = false;
        // The request's index is kept only where it still exists.
        if (!keepPosition_) model_.selection = 0;
        Load();
        cell_ = CellOf(Index());
        DrawPage();
        if (Empty()) {
            Text(listX_ + 202, messageY + 2, "File not found with this mask!", Colour(Role::HighlightText));
            messageShown_ = true;
            return;
        }
        ShowSelected(false);
        if (model_.Names().size() >= kEntries) {
            Text(listX_ + 202, messageY + 2, "Too many files with this mask!", Colour(Role::HighlightText));
            messageShown_ = true;
        }
    }

    void DrawPage() {
        HiddenMouse hidden(ui_);
        Fill({listX_, listY_, R().x2 - 8, R().y2 - 8}, Colour(Role::PanelFill));
        g_.SetColor(Colour(Role::FrameColour));
        for (int i = 0; i < ButtonCount(); ++i) {
            int x = listX_ + kButtonX[static_cast<std::size_t>(i)];
            g_.SetColor(Colour(Role::FrameColour));
            g_.Rectangle(x, buttonRow_ - 2, x + 32, buttonRow_ + 9);
            g_.SetTextJustify(HorizontalJustify::Centre, VerticalJustify::Top);
            Text(x + 16, buttonRow_, kButtons[static_cast<std::size_t>(i)], Colour(Role::PanelText));
        }
        g_.SetTextJustify(HorizontalJustify::Right, VerticalJustify::Top);
        Text(R().x2 - 8, buttonRow_,
             "Page " + std::to_string(model_.Page() + 1) + " of " + std::to_string(model_.PageCount()),
             Colour(Role::PanelText));
        g_.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
        for (int k = 0; k < kPage; ++k)
            Text(ColumnX(k / kRows + 1), RowY(k % kRows + 1), model_.NameAt(k), Colour(Role::PanelText));
        shownPage_ = model_.Page();
    }

    void DrawCell(Cell cell, bool highlight) {
        int entry = EntryAt(cell);
        int x = ColumnX(cell.column), y = RowY(cell.row);
        Fill({x, y, x + 12 * ui_.charWidth, y + 8},
             Colour(highlight ? Role::HighlightFill : Role::PanelFill));
        if (entry >= 0) Text(x, y, Name(entry), Colour(highlight ? Role::HighlightText : Role::PanelText));
    }

    void ShowSelected(bool redrawPrevious) {
        HiddenMouse hidden(ui_);
        if (redrawPrevious && shownCell_) DrawCell(*shownCell_, false);
        DrawCell(cell_, true);
        shownCell_ = cell_;
    }

    // Puts the highlight on the selection, turning the page when it lies on another.
    void Locate() {
        cell_ = CellOf(Index());
        if (model_.Page() != shownPage_) {
            DrawPage();
            shownCell_.reset();
        }
        if (!Empty()) ShowSelected(true);
    }

    void ResetList() {
        request_.index = 0;
        model_.selection = 0;
        keepPosition_ = false;
        shownCell_.reset();
        lastClicked_ = -1;
    }

    void Refresh() {
        ResetList();
        DrawDriveRow(true);
        DrawDirectory();
        DrawMask();
        ReadEntries();
    }

    void Cancel() {
        result_ = 0;
        done_ = true;
    }

    void Accept(const std::string& name) {
        chosen_ = name;
        keepDirectory_ = true;
        result_ = static_cast<int>(mode_);
        done_ = true;
    }

    Rect MessageRect() const { return {listX_ + 112, buttonRow_ - 15, R().x2 - 8, buttonRow_ - 2}; }

    void OpenMessageLine() {
        Rect line = MessageRect();
        SaveUnder(ui_, line);
        HiddenMouse hidden(ui_);
        Fill(line, Colour(Role::AccentFill));
        g_.SetColor(Colour(Role::FrameColour));
        g_.Rectangle(line.x1, line.y1, line.x2, line.y2);
    }

    // A message in the message line: a beep, half a second, then the screen under the line again.
    void Message(const std::string& text) {
        OpenMessageLine();
        {
            HiddenMouse hidden(ui_);
            Text(MessageRect().x1 + 4, MessageRect().y1 + 3, text, Colour(Role::ScreenInk));
        }
        ui_.clock.Beep();
        ui_.clock.Delay(500);
        RestoreUnder(ui_);
    }

    // Only Y overwrites; any other key, Esc too, leaves the file alone.
    bool ConfirmOverwrite(const std::string& name) {
        OpenMessageLine();
        {
            HiddenMouse hidden(ui_);
            Text(MessageRect().x1 + 4, MessageRect().y1 + 3, "Overwrite " + name + "? (Y/N) > ",
                 Colour(Role::ScreenInk));
        }
        auto code = ReadKey(ui_);
        RestoreUnder(ui_);
        return platform::UpperAscii(static_cast<char>(key::Ascii(code))) == 'Y';
    }

    bool Reserved(const std::string& name) const {
        return !profile_.reservedName.empty() && platform::UpperAscii(name) == profile_.reservedName;
    }

    void TakeFile(const std::string& name) {
        if (mode_ == SelectorMode::Read) return Accept(name);
        if (Reserved(name)) return Message("ERROR! Reserved system file ...");
        if (ConfirmOverwrite(name)) Accept(name);
    }

    // Takes the selected entry: a directory is entered, a file is the choice.
    void Take() {
        std::string before = model_.workingDirectory;
        switch (model_.Choose()) {
            case selector::Choice::None:
                return;
            case selector::Choice::Directory:
                if (model_.workingDirectory == before) {
                    ui_.clock.Beep();
                    return;
                }
                Refresh();
                return;
            case selector::Choice::File:
                return TakeFile(model_.chosen);
        }
    }

    void EnterNewFileName() {
        OpenMessageLine();
        std::string name = profile_.initialNewName;
        platform::KeyCode last;
        {
            HiddenMouse hidden(ui_);
            int x = MessageRect().x1 + 4, y = MessageRect().y1 + 3;
            Text(x, y, "New File: ", Colour(Role::AccentText));
            int fieldX = x + 10 * ui_.charWidth;
            g_.MoveTo(fieldX, y);
            last = EditTextField(ui_, name, fieldX, 12, Colour(Role::AccentText), Colour(Role::AccentFill));
        }
        RestoreUnder(ui_);
        while (!name.empty() && static_cast<unsigned char>(name.back()) <= ' ')
            name.pop_back();
        // Esc, or an empty field, takes no name.
        if (last == key::kEscape || name.empty()) {
            if (last == key::kEscape && !profile_.escapeMessage.empty()) Message(profile_.escapeMessage);
            return;
        }
        name = platform::AddDefaultExt(profile_.defaultExtension, name);
        std::string full = name;
        if (name.size() > 12 || !platform::FitsDosName(name)) return Message("ERROR! Invalid File Name ...");
        if (files_.FileExists(name)) {
            if (Reserved(name)) return Message("ERROR! Reserved system file ...");
            if (ConfirmOverwrite(name)) Accept(name);
            return;
        }
        if (!ValidFileName(files_, full)) return Message("ERROR! Invalid File Name ...");
        Accept(name);
    }

    void Show(selector::Change change) {
        if (change == selector::Change::Page) Locate();
        if (change == selector::Change::Highlight) {
            cell_ = CellOf(Index());
            ShowSelected(true);
        }
    }

    void Button(int button) {
        switch (button) {
            case 1:
                return Show(model_.PageUp());
            case 2:
                return Show(model_.PageDown());
            case 3:
                return Show(model_.Home());
            case 4:
                return Show(model_.End());
            case 5:
                return TakeHighlighted();
            case 6:
                return EnterNewFileName();
            default:
                return;
        }
    }

    void TakeHighlighted() {
        if (Empty() || EntryAt(cell_) < 0) return;
        Take();
    }

    void Key(platform::KeyCode code) {
        char c = platform::UpperAscii(static_cast<char>(key::Ascii(code)));
        if (code == key::kEscape) return Cancel();
        if (code == key::kEnter) return TakeHighlighted();
        if (c == 'N' && mode_ == SelectorMode::SaveAs) return EnterNewFileName();
        if (key::Ascii(code) != 0) return;
        switch (code) {
            case key::kPageUp:
                return Button(1);
            case key::kPageDown:
                return Button(2);
            case key::kHome:
                return Button(3);
            case key::kEnd:
                return Button(4);
            case key::kRight:
                return Show(model_.Right());
            case key::kLeft:
                return Show(model_.Left());
            case key::kDown:
                return Show(model_.Down());
            case key::kUp:
                return Show(model_.Up());
            default:
                return;
        }
    }

    bool Inside(int x1, int y1, int x2, int y2) const {
        const auto& p = ui_.mousePos;
        return x1 < p.x && p.x < x2 && y1 < p.y && p.y < y2;
    }

    void Click() {
        const auto& p = ui_.mousePos;
        int right = R().x2 - 8;
        auto rowArea = [&](int i) {
            return Inside(listX_, R().y1 + 16 * i - 10, right, R().y1 + 16 * i + 2);
        };
        if (rowArea(1)) {
            for (std::size_t i = 0; i < drives_.size(); ++i) {
                int x = listX_ + 48 * static_cast<int>(i);
                if (p.x > x && p.x < x + 32 && drives_[i] != Drive()) {
                    model_.ChangeDrive(drives_[i]);
                    return Refresh();
                }
            }
        } else if (rowArea(2)) {
        } else if (rowArea(3)) {
            if (p.x <= MaskX()) return;
            std::string mask = request_.mask;
            g_.MoveTo(MaskX(), R().y1 + 38);
            EditTextField(ui_, mask, MaskX(), 12, Colour(Role::HighlightText), Colour(Role::HighlightFill));
            if (mask != request_.mask) {
                request_.mask = mask;
                ResetList();
                model_.mask = mask;
                ReadEntries();
            }
        } else if (Inside(listX_, R().y1 + 54, right, R().y1 + 137)) {
            for (int column = 1; column <= kColumns; ++column) {
                if (!(p.x > ColumnX(column) && p.x < ColumnX(column) + 12 * ui_.charWidth)) continue;
                int from = p.y < RowY(5) ? 1 : 5;
                for (int row = from; row < from + 4; ++row) {
                    if (p.y < RowY(row) || p.y > RowY(row) + 9) continue;
                    if (EntryAt({column, row}) < 0) return;
                    bool again = false;
                    Show(model_.SelectCell(CellNumber({column, row}), again));
                    // The second click on one entry takes it; the first only moves the highlight
                    // there, even onto the entry highlighted when the dialog opened.
                    bool take = again && lastClicked_ == Index();
                    lastClicked_ = Index();
                    if (take) Take();
                    return;
                }
            }
        } else if (Inside(listX_, buttonRow_ - 3, right, buttonRow_ + 10)) {
            for (int i = 0; i < ButtonCount(); ++i) {
                int x = listX_ + kButtonX[static_cast<std::size_t>(i)];
                if (p.x > x && p.x < x + 32) return Button(i + 1);
            }
        } else if (!Inside(R().x1, R().y1, R().x2, R().y2)) {
            Cancel();
        }
    }

    void Step() {
        InputEvent event = WaitInput(ui_);
        if (event.keyWaiting) return Key(ui_.keyboard.ReadCode());
        switch (event.condition) {
            case mouse_event::kMove:
                if (ui_.mousePos.y <= 10) {
                    Cancel();
                    RefreshMousePosition(ui_);
                }
                return;
            case mouse_event::kRightPress:
                return Cancel();
            case mouse_event::kLeftPress:
                return Click();
            default:
                return;
        }
    }

    Ui& ui_;
    platform::Graphics& g_;
    platform::FileSystem& files_;
    CommonBlock& block_;
    SelectorMode mode_;
    FileRequest& request_;
    const SelectorProfile& profile_;
    selector::FileSelectorModel model_;
    std::string savedWorkDir_;
    int listX_ = 0, listY_ = 0, buttonRow_ = 0;
    std::vector<char> drives_;
    Cell cell_;
    std::optional<Cell> shownCell_;
    int shownPage_ = -1;
    int lastClicked_ = -1;  // the entry the last click selected; none yet
    bool keepPosition_ = false, keepDirectory_ = false, messageShown_ = false, done_ = false;
    int result_ = 0;
    std::string chosen_;
};

}  // namespace

FileRequest InitFileRequest(const Ui& ui, std::string mask) {
    FileRequest request;
    request.mask = std::move(mask);
    int cx = ui.CentreX(), cy = ui.CentreY();
    request.rect = {cx - 232, cy - 88, cx + 232, cy + 72};
    return request;
}

void SaveSelectorBackground(Ui& ui, FileRequest& request, bool split) {
    const Rect& r = request.rect;
    // The images come back from one pixel wider than what they are asked for.
    if (!split) {
        SaveImage(ui, request.upper, {r.x1, r.y1 - 2, r.x2, r.y2});
        return;
    }
    int cy = ui.CentreY();
    SaveImage(ui, request.upper, {r.x1, r.y1 - 2, r.x2, cy - 1});
    SaveImage(ui, request.lower, {r.x1, cy + 1, r.x2, r.y2});
}

void RestoreSelectorBackground(Ui& ui, FileRequest& request) {
    RestoreImage(ui, request.upper);
    RestoreImage(ui, request.lower);
}

SelectorOutcome RunFileSelector(Ui& ui, platform::FileSystem& files, CommonBlock& block, SelectorMode mode,
                                FileRequest& request, const SelectorProfile& profile) {
    return Selector(ui, files, block, mode, request, profile).Run();
}

}  // namespace orvex::common
