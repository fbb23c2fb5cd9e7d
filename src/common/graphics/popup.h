// Pop-up lists that open at the mouse: a framed panel with a title over a rule and one line per
// choice, the line under the mouse highlighted. The lines are the caller's; the Program operation's
// lists are below as data.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/block/common_block.h"
#include "common/graphics/boxes.h"
#include "common/graphics/ui.h"

namespace orvex::common {

inline constexpr int kPopupLines = 13;

// How a program keeps a pop-up on the screen: its distance from the edges, and whether the box hangs
// below the mouse or ends at it.
struct PopupPlacement {
    int margin = 3;
    bool below = true;
};

class Popup {
  public:
    explicit Popup(Ui& ui) : ui_(ui) {}

    // The box at (x, y), `width` characters wide.
    void SetGeometry(int x, int y, int width);
    // The box at the cached mouse position, moved to stay inside the screen.
    void PlaceAtMouse(int width, int lineCount, PopupPlacement placement = {});
    // Draws the panel, the title and the lines; with `save` the screen under it is kept first.
    void Open(const std::string& title, std::vector<std::string> lines, bool save);
    // Puts the screen under the box back.
    void Close();
    void DrawItemBar(int line, int textColour, int fillColour);
    // The hot line from the mouse, moving the highlight to it.
    void Track();
    // The hot line from the mouse, without drawing.
    int Find() const;
    // Waits for a choice: a key among `letters` (its place + 1) or a left click on a line; Esc, a right
    // click or the mouse on the menu bar (y up to `menuBarBottom`) ends without one. With
    // `clickEnds` a left click off the lines ends without one too, else it is ignored.
    std::optional<int> Choose(std::string_view letters, int menuBarBottom, bool clickEnds = false);
    // Moves the highlight from the shown line to the hot one.
    void Highlight(bool on);
    void SetHot(int line) { hot_ = line; }
    void SetKeepHighlightOutside(bool keep) { keepOutside_ = keep; }

    int Hot() const { return hot_; }
    int Shown() const { return shown_; }
    int Left() const { return left_; }
    int Top() const { return top_; }
    int Right() const { return right_; }
    int LineY(int line) const { return top_ + 10 * line + 14; }
    platform::Rect HitRect(int line) const { return {left_, LineY(line) - 2, right_, LineY(line) + 10}; }

  private:
    int LineCount() const { return static_cast<int>(lines_.size()); }

    Ui& ui_;
    int left_ = 0, top_ = 0, right_ = 0, textX_ = 0, barLeft_ = 0, barRight_ = 0;
    std::vector<std::string> lines_;
    int hot_ = 0, shown_ = 0;
    bool mouseInList_ = false, keepOutside_ = false;
};

// The Program operation's lists.
std::vector<std::string> YesNoCancelLines();
std::vector<std::string> YesNoLines();
std::vector<std::string> PgmDeviceLines();
std::vector<std::string> BaudRateLines();
std::vector<std::string> AuxiliaryLines(const std::string& spaceBar, const std::string& autoSecure);
std::vector<std::string> TestModeLines(const std::string& toFile, bool lastPinFirst, int pins);
std::vector<std::string> ComSettingsLines(const CommonBlock& block);

}  // namespace orvex::common
