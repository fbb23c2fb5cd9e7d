/*
 * Runs the Simulate screen from start to hand-back. Start sets up the session, the graphics, the
 * screen, the menus and the editor; MainLoop then turns input events into key, press and move
 * handlers until Quit marks the end, and Shutdown gives the block back to the launcher or writes
 * the settings. The handlers share session_, with its waves and its block, and the view kept in
 * screen_. Commands that replace the waves first ask about unsaved ones; a run is then drawn by
 * ProgressWatch, and AfterRun puts the view back, redraws and shows the message. The optional
 * members are empty until Start fills them, so nothing may draw through them earlier.
 */
#include "simulator/screens/qvsim.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "common/block/operation_link.h"
#include "common/format/time_text.h"
#include "common/graphics/boxes.h"
#include "common/graphics/dos_shell.h"
#include "common/graphics/file_selector.h"
#include "common/graphics/input_field.h"
#include "common/graphics/menus.h"
#include "common/graphics/popup.h"
#include "common/graphics/startup.h"
#include "common/graphics/system_info.h"
#include "platform/core/ascii.h"
#include "platform/core/shared_state.h"
#include "platform/devices/printer.h"
#include "platform/files/file_system.h"
#include "platform/files/names.h"
#include "platform/graphics/graphics.h"
#include "platform/host/machine.h"
#include "simulator/engine/dsn_text.h"
#include "simulator/engine/session.h"
#include "simulator/engine/settings.h"
#include "simulator/screens/dsn_viewer.h"
#include "simulator/screens/screen_print.h"
#include "simulator/screens/sim_ui.h"
#include "simulator/screens/wave_editor.h"
#include "simulator/screens/wave_screen.h"

namespace orvex::simulator {
namespace {

namespace field = common::field;
namespace key = platform::key;
namespace mouse_event = platform::mouse_event;
using common::Operation;

// Pointer rows 0 to 10 count as the menu bar.
constexpr int kMenuBarBottom = 10;
// Positions in kModeLetters: E is 2, Z is 6 and P is 7. StartMode also casts the other button
// numbers to EditMode, so the order of letters, buttons and modes has to change together.
constexpr int kEditButton = 2;
constexpr int kZoomButton = 6;
constexpr int kDsnButton = 7;
// The hot letters of the mode buttons, in their order.
constexpr std::string_view kModeLetters = "NCEDMSZP";

// A control key has its letter's place in the alphabet as its low byte: for 'J' that is 74 - 64 =
// 10. The letter must be given in upper case.
bool IsControl(platform::KeyCode code, char letter) {
    return (code & 0xFF) == static_cast<unsigned>(letter - '@');
}

// Esc between the vectors of a run; a look that never waits.
class KeyboardWatch final : public RunWatch {
  public:
    explicit KeyboardWatch(common::Ui& ui) : keyboard_(ui.keyboard) {}
    // Reads the waiting keys up to an Esc and drops the others, so keys typed during a run do not
    // pile up and act on the screen afterwards. Keys behind the Esc stay waiting.
    bool EscPressed() override {
        while (keyboard_.KeyWaitingDuringWork())
            if (keyboard_.ReadCode() == key::kEscape) return true;
        return false;
    }
    // Empty, since ProgressWatch borrows only the Esc check from this class and does the drawing
    // itself.
    void VectorDone(int, const VectorRecord&, bool) override {}

  private:
    platform::Keyboard& keyboard_;
};

// A run's progress: the waveform window page by page, or a line of "." and "*" with the number of
// every tenth vector.
class ProgressWatch final : public RunWatch {
  public:
    // Moves the view of the shared screen to vector 1, row 0. The caller therefore has to note the
    // view before it makes this object and hand it to AfterRun.
    ProgressWatch(common::Ui& ui, WaveScreen& screen, bool waveform, const WaveTable& rows)
        : ui_(ui), screen_(screen), waveform_(waveform), keyboard_(ui) {
        page_.table = rows;
        page_.waveLast = kWaveRows - 1;
        screen_.ScrollTo(page_, 1, 0);
        screen_.ClearWaveArea();
        if (waveform_) {
            screen_.DrawNameColumn(page_);
            screen_.DrawWaveWindow(page_);
        }
    }
    bool EscPressed() override { return keyboard_.EscPressed(); }
    void VectorDone(int number, const VectorRecord& record, bool failed) override {
        if (waveform_) {
            const int columns = screen_.Columns();
            // The first vector of a page empties the page: with 50 columns these are 1, 51, 101
            // and so on. Vector 53 is then the third record and is drawn in column 3.
            if (number % columns == 1) page_.vectors.clear();
            page_.vectors.push_back(record);
            screen_.DrawProgressColumn(page_, static_cast<int>(page_.vectors.size()), number);
            return;
        }
        auto& g = ui_.graphics;
        // Once the lines are full nothing more is drawn, but the run goes on. With MaxX() 639,
        // MaxY() 479 and characters 8 pixels wide there is room for 24 lines of 70 marks, that is
        // 1680 vectors.
        if (y_ >= g.MaxY() - 27) return;
        if (x_ >= g.MaxX() - 72) {
            x_ = 12;
            y_ += 18;
            // Checked again because the step to a new line may itself have passed the limit.
            if (y_ >= g.MaxY() - 27) return;
        }
        common::HiddenMouse hidden(ui_);
        g.SetTextJustify(platform::HorizontalJustify::Left, platform::VerticalJustify::Top);
        // The number stands 10 pixels above its mark, centred on a character 8 pixels wide; the
        // line step of 18 leaves room for it. The justification goes back to left for the mark.
        if (number % 10 == 0) {
            g.SetColor(ui_.Colour(common::Role::HighlightFill));
            g.SetTextJustify(platform::HorizontalJustify::Centre, platform::VerticalJustify::Top);
            g.OutTextXY(x_ + 4, y_ - 10, std::to_string(number));
            g.SetTextJustify(platform::HorizontalJustify::Left, platform::VerticalJustify::Top);
        }
        g.SetColor(failed ? ui_.Colour(common::Role::FailureText) : Ink());
        g.OutTextXY(x_, y_, failed ? "*" : ".");
        x_ += ui_.charWidth;
    }
    // With the text progress: the line asking for a key, when it fits and the run was not ended by Esc.
    void Finish(bool aborted) {
        // The waveform display needs no pause here, and after an Esc the user is not asked for
        // another key.
        if (waveform_ || aborted) return;
        auto& g = ui_.graphics;
        const int y = y_ + 16;
        if (y >= g.MaxY() - 27) return;
        {
            common::HiddenMouse hidden(ui_);
            g.SetColor(Ink());
            g.SetTextJustify(platform::HorizontalJustify::Left, platform::VerticalJustify::Top);
            g.OutTextXY(16, y, "press any key or mouse button to continue... ");
        }
        // The caller holds the pointer hidden during the run. It is shown for the wait alone and
        // hidden again, so that the caller's own hiding still ends in balance.
        ui_.ShowMouse();
        (void)common::WaitClickOrKey(ui_, false);
        ui_.HideMouse();
    }

  private:
    // Read from the palette at each use, so the marks follow the colour stepped with Alt-Z.
    int Ink() const { return ui_.palette.Slot(static_cast<int>(WaveRole::Ink)); }

    common::Ui& ui_;
    WaveScreen& screen_;
    bool waveform_;
    KeyboardWatch keyboard_;
    // The vectors of the page on show, kept apart from the session's waves, which the drawing
    // leaves alone.
    Waves page_;
    int x_ = 12, y_ = 27;
};

// Owns the state of the program and must stay where it is built: the editor's hooks capture this,
// and the screen, menus and viewer are built on ui_. The order of the members matters too, because
// ui_ is built on graphics_ and members are initialised in the order of their declaration.
class Qvsim {
  public:
    Qvsim(platform::Machine& machine, platform::FileSystem& files, std::vector<std::string> arguments)
        : machine_(machine),
          files_(files),
          arguments_(std::move(arguments)),
          graphics_(machine.session()),
          ui_(graphics_, machine.mouse(), machine.keyboard(), machine.clock()) {}

    int Run();

  private:
    // GoOn lets the command proceed, with the waves unchanged, saved or given up; Stay makes it
    // return before it has done anything.
    enum class Answer { GoOn, Stay };

    [[nodiscard]] bool Start();
    int Fail(const std::vector<std::string>& lines);
    void Shutdown();
    void MainLoop();
    void Redraw();
    void RedrawMenuBar();
    void DrawStoreIndicator();
    void RedrawWaves();
    // The label column of the device in hand by the label option.
    void ApplyLabelOption();
    StatusLine Status() const;
    void OnKey(platform::KeyCode code);
    void OnPress(bool right);
    void OnMove();
    void Navigate(platform::KeyCode code);
    void RunMenu(int menu);
    void Dispatch(int menu, int item);
    void SwitchSimulateDisplay();
    void Simulate(bool compare, bool fromJedec);
    // The view goes back to (first, row), kept within the waves.
    void AfterRun(const CommandResult& result, int first, int row);
    void SimulateFromJedec(bool compare);
    void AppendCommand();
    void LoadDsn();
    void StartMode(int button);
    void ChooseMode(int button, bool byKey);
    void DragScroll();
    [[nodiscard]] bool AltKey(platform::KeyCode code);
    void ReadOrSaveAs(common::SelectorMode mode);
    void NewCfgFile();
    [[nodiscard]] bool ChooseDeviceType();
    std::optional<std::string> AskNewFileName(bool deviceChanged);
    // A one-line question: the box in the accent colours, and a label with a field of twelve
    // characters for a file name behind it.
    void DrawAccentBox(const platform::Rect& rect);
    platform::KeyCode EditFileName(int x, int y, const std::string& label, std::string& text);
    void TimedMessage(const std::string& text, int milliseconds);
    void SaveCommand();
    void ShowSystemInformation();
    void StartPrintPrompt();
    void RunDosShell();
    void AfterNewWaves();
    void ShowLines(const MessageLines& lines, common::BoxSlot slot = common::BoxSlot::SaveUnder);
    Answer AskSaveOrQuit(bool quitting);
    Answer AskSaveFile();
    std::optional<int> AskButtons(const std::string& title, std::vector<std::string> buttons,
                                  const std::string& letters);
    void Quit(Operation next);

    platform::Machine& machine_;
    platform::FileSystem& files_;
    std::vector<std::string> arguments_;
    platform::Graphics graphics_;
    common::Ui ui_;
    common::OperationLink link_;
    SimSession session_;
    // The editor is built with a reference to the screen, so the screen has to be filled first and
    // not replaced while the editor lives.
    std::optional<WaveScreen> screen_;
    std::optional<common::PullDownMenus> menus_;
    std::optional<WaveEditor> editor_;
    std::optional<DsnViewer> viewer_;
    DsnText dsn_;
    bool dsnOnHeap_ = false;  // Alt-=: the viewer's text kept apart from the expanded-memory store
    bool fromJedec_ = false;
    bool quit_ = false;
    bool failed_ = false;  // the screen could not come back: the program has ended its run
    int mode_ = -1;
    char activeArrow_ = ' ';
    std::optional<common::FileRequest> request_;
    platform::SavedTextMode savedText_;
};

// When Start or the DOS shell fails, Fail has already closed the graphics and handed back the
// block. Shutdown is left out then, as it would do both a second time.
int Qvsim::Run() {
    if (!Start()) return machine_.Finish(1);
    MainLoop();
    if (failed_) return machine_.Finish(1);
    Shutdown();
    return machine_.Finish(0);
}

// Returns false only when the graphics could not start; by then Fail has left its lines for the
// exit. Messages about the design are shown on the finished screen and do not stop the start.
bool Qvsim::Start() {
    link_ = common::OperationLink::FromArguments(arguments_, !machine_.IsFirstProgram());
    SimStart start;
    common::CommonBlock launcher;
    // A start counts as chained only when the launcher's block really arrives; otherwise it goes
    // on as a start from DOS.
    start.chained = link_.chained() && link_.Receive(machine_.arena(), launcher);
    if (start.chained) start.launcherBlock = launcher;
    // The parameter is taken only when it is the single argument; two or more are ignored.
    if (!start.chained && arguments_.size() == 1) start.parameter = arguments_.front();
    if (const char* system = std::getenv("KRBORVEX")) start.systemVariable = system;
    const SimStartResult started = StartSimSession(files_, start, session_);

    // The settings file has been read already; its mode is kept against the detected one.
    const int savedMode = session_.block.Get(field::kGraphicsMode);
    common::GraphicsStartup startup{session_.chained,
                                    [&] {
                                        session_.block.Set(field::kGraphicsMode, savedMode);
                                        return started.settingsRead;
                                    },
                                    {{"Do you want color? (Y, N, or [Enter] for Y) > ", true, 2,
                                      [](common::CommonBlock& block, bool yes) {
                                          // A no leaves one colour. The palette and the waveform
                                          // screen read this count further down, so they have to
                                          // be set up after StartGraphics.
                                          if (!yes) block.Set(field::kColourCount, 1);
                                      }}},
                                    "QVSIM"};
    common::GraphicsSetup setup;
    // Taken before the graphics change the mode; the DOS shell command is given it later.
    savedText_ = machine_.screen().SaveMode();
    if (auto failure = common::StartGraphics(ui_, machine_.screen(), session_.block, startup, setup)) {
        (void)Fail(failure->lines);
        return false;
    }
    ui_.palette = common::UiPalette(SimPaletteScheme(), session_.block.Get(field::kColourCount));
    graphics_.SetBkColor(ui_.Colour(common::Role::Background));
    screen_.emplace(ui_);
    screen_->SetColourCount(session_.block.Get(field::kColourCount));
    ApplyLabelOption();
    menus_.emplace(ui_, SimMenuBar(session_.chained, session_.block.Get(field::kSimulateDisplay) != 0));
    // A chained start puts the pointer where the block says, and Shutdown writes its place back,
    // so it keeps its position from one operation to the next.
    if (session_.chained)
        ui_.mouse.SetPosition(session_.block.Get(field::kMouseX), session_.block.Get(field::kMouseY));
    else
        ui_.mouse.SetPosition(ui_.CentreX(), ui_.CentreY());
    // The editor reaches messages, the delete question and the menu bar only through these hooks.
    // They use the members of this object, which must outlive the editor.
    editor_.emplace(
        ui_, *screen_, session_.waves,
        EditorHooks{
            .showLines = [this](const MessageLines& lines) { ShowLines(lines); },
            .timedMessage = [this](const std::string& text, int ms) { TimedMessage(text, ms); },
            .askDeleteBlock = [this] { return AskButtons("Delete Block?", common::YesNoLines(), "YN") == 1; },
            .redrawMenuBar = [this] { RedrawMenuBar(); }});
    viewer_.emplace(ui_);
    // The screen is drawn before the first message, so a message box has the finished picture
    // beneath it.
    Redraw();
    if (!started.message.empty()) ShowLines(started.message);
    LoadDsn();
    if (session_.chained) {
        const MessageLines dated = CheckJedecDate(files_, session_);
        if (!dated.empty()) ShowLines(dated);
    }
    // Setting up the waves is no edit by the user. With the flag left on, AskSaveOrQuit would
    // offer to save waves nobody has touched.
    session_.waves.modified = false;
    ui_.ShowMouse();
    return true;
}

// Closes the graphics and, in a chained start, gives the launcher its block with Quit as the next
// operation. The lines are left with the machine for the exit. Both callers drop the result and
// end the program by other means: Start returns false, and RunDosShell sets failed_.
int Qvsim::Fail(const std::vector<std::string>& lines) {
    graphics_.Close();
    session_.block.SetNextOperation(Operation::Quit);
    if (session_.chained) (void)link_.HandBack(machine_.arena(), session_.block);
    for (const auto& line : lines)
        machine_.SayOnExit(line);
    return 1;
}

void Qvsim::Shutdown() {
    // The pointer's place is read before the reset and stored before the block leaves, either to
    // the launcher or into the settings file.
    RefreshMousePosition(ui_);
    session_.block.Set(field::kMouseX, ui_.mousePos.x);
    session_.block.Set(field::kMouseY, ui_.mousePos.y);
    ui_.mouse.Reset();
    graphics_.Close();
    // Chained, the block goes back to the launcher and no settings file is written here.
    if (session_.chained) {
        (void)link_.HandBack(machine_.arena(), session_.block);
        return;
    }
    SimSettings settings;
    settings.block = session_.block;
    // A failed write is only reported on exit; the program still finishes with 0.
    if (!WriteSimSettings(files_, settings).ok())
        machine_.SayOnExit("Error writing file " + std::string(kSimSettingsName));
    (void)files_.ChangeDirectory(session_.block.Get(field::kStartDir));
}

StatusLine Qvsim::Status() const {
    return {session_.cfgName, session_.DeviceName(), fromJedec_, session_.allowNoPinNames};
}

// The frame comes first, as the parts after it are drawn onto it. A mode in hand gets its
// highlight back.
void Qvsim::Redraw() {
    screen_->DrawFrame(Status());
    RedrawMenuBar();
    if (mode_ >= 0) screen_->HighlightModeButton(mode_);
    RedrawWaves();
}

// The menu bar drawn anew over whatever covered it, with the viewer's store indicator.
void Qvsim::RedrawMenuBar() {
    {
        common::HiddenMouse hidden(ui_);
        graphics_.SetFillStyle(platform::FillPattern::Solid, ui_.Colour(common::Role::ScreenInk));
        graphics_.Bar(0, 0, graphics_.MaxX(), 11);
    }
    menus_->DrawMenuBar();
    DrawStoreIndicator();
}

// The letter is drawn in both states. In the off state it has the colour RedrawMenuBar fills the
// bar with, so it vanishes there, and Alt-= can switch it without redrawing the bar.
void Qvsim::DrawStoreIndicator() {
    common::HiddenMouse hidden(ui_);
    graphics_.SetColor(dsnOnHeap_ ? ui_.Colour(common::Role::HighlightFill)
                                  : ui_.Colour(common::Role::ScreenInk));
    graphics_.SetTextJustify(platform::HorizontalJustify::Left, platform::VerticalJustify::Top);
    graphics_.OutTextXY(4, 2, "d");
}

void Qvsim::RedrawWaves() {
    screen_->DrawNameColumn(session_.waves);
    screen_->DrawWaveWindow(session_.waves);
}

void Qvsim::MainLoop() {
    // A block that names another operation as the next one ends the loop even before the first
    // event.
    while (!quit_ && session_.block.NextOperation() == Operation::Simulate) {
        const common::InputEvent event = common::WaitInput(ui_);
        if (event.keyWaiting) {
            OnKey(ui_.keyboard.ReadCode());
        } else if (event.condition == mouse_event::kLeftPress) {
            OnPress(false);
        } else if (event.condition == mouse_event::kRightPress) {
            OnPress(true);
        } else if (event.condition == mouse_event::kMove) {
            OnMove();
        }
    }
}

// Works by hovering: a menu opens and a mode button is chosen without a press. OnPress also sends
// presses on the menu bar here.
void Qvsim::OnMove() {
    const auto p = ui_.mousePos;
    if (p.y <= kMenuBarBottom) {
        // Menus are numbered from 1, their layout from 0.
        for (int m = 1; m <= static_cast<int>(menus_->Layout().menus.size()); ++m) {
            const auto& title = menus_->Layout().menus[static_cast<std::size_t>(m - 1)].title;
            if (p.x > title.hotLeft && p.x < title.hotRight) {
                RunMenu(m);
                return;
            }
        }
        return;
    }
    // Over the mode panel the button under the pointer is chosen until the pointer leaves it.
    if (const int button = screen_->ModeButtonAt(p.x, p.y); button >= 0) {
        // In the zoomed view hovering reaches the zoom button alone.
        if (!screen_->Zoomed() || button == kZoomButton) ChooseMode(button, false);
        return;
    }
    const char arrow = screen_->HitScrollArrow(p.x, p.y);
    // '?' stands for no arrow and becomes the blank that activeArrow_ starts with. The arrows are
    // redrawn only when the pointer enters or leaves one.
    const char shown = arrow == '?' ? ' ' : arrow;
    if (shown != activeArrow_) {
        activeArrow_ = shown;
        screen_->DrawScrollArrows(activeArrow_);
    }
}

// The areas are tried in a fixed order: menu bar, scroll arrows, position box, mode buttons, then
// the waves. A press is used up by the first one it hits.
void Qvsim::OnPress(bool right) {
    const auto p = ui_.mousePos;
    if (p.y <= kMenuBarBottom) {
        OnMove();
        return;
    }
    const char arrow = screen_->HitScrollArrow(p.x, p.y);
    constexpr struct {
        char arrow;
        platform::KeyCode step, page;
    } kArrowKeys[] = {{'u', key::kUp, key::kPageUp},
                      {'d', key::kDown, key::kPageDown},
                      {'l', key::kLeft, key::kCtrlLeft},
                      {'r', key::kRight, key::kCtrlRight}};
    // The left button moves by a step and the right one by a page, through the same path as the
    // keys.
    for (const auto& entry : kArrowKeys)
        if (entry.arrow == arrow) {
            Navigate(right ? entry.page : entry.step);
            return;
        }
    if (!right && screen_->InPositionBox(p.x, p.y)) {
        if (screen_->DragPositionBox(session_.waves)) RedrawWaves();
        return;
    }
    const int button = screen_->ModeButtonAt(p.x, p.y);
    if (button >= 0) {
        if (!right) StartMode(button);
        return;
    }
    if (screen_->Zoomed()) {
        // In the zoomed view a left press picks the place to look at, a right press leaves it.
        if (!right) {
            // The choice is an offset from the present view, hence the sums below. Without a
            // choice the zoomed view stays.
            const auto chosen = screen_->ChooseZoomWindow(session_.waves);
            if (!chosen) return;
            screen_->SetZoom(false);
            screen_->ScrollTo(session_.waves, screen_->First() + chosen->first,
                              screen_->Row() + chosen->second);
        } else {
            screen_->SetZoom(false);
        }
        mode_ = -1;
        screen_->HighlightModeButton(mode_);
        RedrawWaves();
        return;
    }
    if (!screen_->CellAt(p.x, p.y)) return;
    // A right press on a cell is a short cut to Edit mode; a left press drags the view.
    if (right) {
        StartMode(kEditButton);
        return;
    }
    DragScroll();
}

// A press in the wave cells: while the button is held the column and row under the pointer are
// shown; on release the view moves by the distance dragged.
void Qvsim::DragScroll() {
    const auto start = screen_->CellAt(ui_.mousePos.x, ui_.mousePos.y);
    if (!start) return;
    auto end = start;
    while ((ui_.mouse.GetState().status & 1) != 0) {
        if (common::WaitInput(ui_).keyWaiting) (void)ui_.keyboard.ReadCode();
        // Held within the cells, so a pointer dragged off the waves still counts as being over the
        // nearest edge cell.
        const int x = std::clamp(ui_.mousePos.x, screen_->ColumnLeft(1), screen_->PanelX() - 1);
        const int y = std::clamp(ui_.mousePos.y, 25, graphics_.MaxY() - 21);
        if (const auto cell = screen_->CellAt(x, y); cell && cell != end) {
            end = cell;
            screen_->ShowDragBands(end->first, end->second, true);
        }
    }
    screen_->ShowDragBands(0, 0, false);
    // The view moves by end minus start: with the first column at 11, a press in column 5 and a
    // release in column 9 ask for 11 + 9 - 5 = 15. The sum may fall below 1; ScrollTo is left to
    // settle where the view can go.
    const int f = screen_->First() + end->first - start->first;
    const int r = screen_->Row() + end->second - start->second;
    const int f0 = screen_->First(), r0 = screen_->Row();
    screen_->ScrollTo(session_.waves, f, r);
    // Compared with what the screen now reports, not with what was asked for, so a click without a
    // drag redraws nothing.
    if (screen_->First() != f0 || screen_->Row() != r0) RedrawWaves();
}

// Marks the button, runs its mode to the end and takes the mark off again. Only the zoomed view
// outlasts the call, and its button stays marked meanwhile.
void Qvsim::StartMode(int button) {
    mode_ = button;
    screen_->HighlightModeButton(mode_);
    if (button == kZoomButton) {
        screen_->SetZoom(!screen_->Zoomed());
        // The zoomed and the normal view start with at least kMinWaveLast as the last row.
        // Scrolling to the present place then lets ScrollTo fit it to the view just switched to.
        session_.waves.waveLast = std::max(session_.waves.waveLast, kMinWaveLast);
        screen_->ScrollTo(session_.waves, screen_->First(), screen_->Row());
        if (!screen_->Zoomed()) mode_ = -1;
        screen_->HighlightModeButton(mode_);
        RedrawWaves();
        return;
    }
    if (button == kDsnButton) {
        if (dsn_.Loaded())
            viewer_->Run(dsn_);
        else
            TimedMessage("ERROR! The DSN file was not loaded after the CFG file was read in. Retry. ", 1300);
    } else if (!screen_->Zoomed()) {
        editor_->Run(static_cast<EditMode>(button));
    }
    // No mode is in hand after the viewer or the editor returns, unless the view is zoomed. An
    // edit button can be started in the zoomed view through ChooseMode; it then runs nothing and
    // ends here.
    mode_ = screen_->Zoomed() ? kZoomButton : -1;
    screen_->HighlightModeButton(mode_);
}

// A mode chosen by its letter: the pointer goes to its button; Up and Down step through the
// buttons, a letter jumps, F1 explains, Enter or a click starts it, Esc or leaving the panel ends.
void Qvsim::ChooseMode(int button, bool byKey) {
    const ScreenScale scale = screen_->Scale();
    if (byKey) {
        // The pointer has to be on the button: the first event that is not a key looks up the
        // button under it, and a pointer elsewhere would end the choice at once.
        ui_.mouse.SetPosition(graphics_.MaxX() - 4 * scale.sx, screen_->ButtonY(button) + 10);
        RefreshMousePosition(ui_);
    }
    for (;;) {
        mode_ = button;
        screen_->HighlightModeButton(mode_);
        const common::InputEvent event = common::WaitInput(ui_);
        if (event.keyWaiting) {
            const platform::KeyCode code = ui_.keyboard.ReadCode();
            const char c = platform::UpperAscii(static_cast<char>(code & 0xFF));
            if (code == key::kEscape) break;
            if (code == key::kEnter) {
                StartMode(button);
                return;
            }
            if (code == key::kF1) ShowLines(SimMessage(kModeLetters[static_cast<std::size_t>(button)]));
            // Both directions wrap: with 8 buttons, Up from 0 gives (0 + 8 - 1) % 8 = 7, and Down
            // from 7 gives 0.
            if (code == key::kUp) button = (button + kModeButtons - 1) % kModeButtons;
            if (code == key::kDown) button = (button + 1) % kModeButtons;
            if (const auto at = kModeLetters.find(c); c != 0 && at != std::string_view::npos)
                button = static_cast<int>(at);
            // The pointer follows a button chosen by key, so that the next movement starts from
            // there and does not jump back.
            if (code == key::kUp || code == key::kDown ||
                (c != 0 && kModeLetters.find(c) != std::string_view::npos))
                ui_.mouse.SetPosition(graphics_.MaxX() - 4 * scale.sx, screen_->ButtonY(button) + 10);
            continue;
        }
        const int under = screen_->ModeButtonAt(ui_.mousePos.x, ui_.mousePos.y);
        // Leaving the panel cancels the choice, as Esc and a right press do.
        if (under < 0) break;
        button = under;
        if (event.condition == mouse_event::kLeftPress) {
            StartMode(button);
            return;
        }
        if (event.condition == mouse_event::kRightPress) break;
    }
    mode_ = screen_->Zoomed() ? kZoomButton : -1;
    screen_->HighlightModeButton(mode_);
}

// True when the key was one of these, and OnKey then looks no further.
bool Qvsim::AltKey(platform::KeyCode code) {
    if (code == key::Alt('=')) {
        dsnOnHeap_ = !dsnOnHeap_;
        DrawStoreIndicator();
        return true;
    }
    if (code == key::Alt('-')) {
        // The source is dropped until LoadDsn reads it again, after a Read or a JEDEC run of
        // another design.
        dsn_.Free();
        return true;
    }
    // Alt-Z and Alt-X step the colours of driven and of expected levels through the sixteen.
    for (const auto& [letter, role] :
         {std::pair{'Z', WaveRole::Ink}, std::pair{'X', WaveRole::Expectation}}) {
        if (code != key::Alt(letter)) continue;
        const int slot = static_cast<int>(role);
        // Steps round from 15 to 0. Only this slot of the palette changes, so redrawing the waves
        // is enough.
        ui_.palette.SetSlot(slot, (ui_.palette.Slot(slot) + 1) % 16);
        RedrawWaves();
        return true;
    }
    if (code == key::Alt('M')) {
        (void)ui_.mouse.Reset();
        // After the reset the handler is installed again for all events before the pointer is
        // shown.
        ui_.mouse.SetHandler(mouse_event::kAll);
        ui_.ShowMouse();
        return true;
    }
    return false;
}

// Keys are tried from the most particular to the most general: Esc, F1, the Alt keys, the control
// keys, the mode letters, and at last Navigate for whatever is left.
void Qvsim::OnKey(platform::KeyCode code) {
    if (code == key::kEscape) {
        if (AskSaveOrQuit(true) == Answer::GoOn) Quit(Operation::Quit);
        return;
    }
    if (code == key::kF1) {
        ShowLines(SimMessage(0));
        return;
    }
    if (AltKey(code)) return;
    if (IsControl(code, 'J')) {
        // Switches where the first two items of the Simulate menu take their vectors from;
        // Dispatch hands them this flag. The status bar shows the choice.
        fromJedec_ = !fromJedec_;
        screen_->DrawStatusBar(Status());
        return;
    }
    if (IsControl(code, 'R')) {
        session_.allowNoPinNames = !session_.allowNoPinNames;
        screen_->DrawStatusBar(Status());
        return;
    }
    if (IsControl(code, 'S')) {
        SaveCommand();
        return;
    }
    if (IsControl(code, 'Z')) {
        screen_->ToggleGrid();
        return;
    }
    const char c = platform::UpperAscii(static_cast<char>(code & 0xFF));
    if (const auto at = kModeLetters.find(c); c != 0 && at != std::string_view::npos) {
        // While zoomed, the letters of the other modes are swallowed: they start nothing and are
        // not passed on to scrolling.
        const bool zoomOnly = screen_->Zoomed() && c != 'Z';
        if (!zoomOnly) ChooseMode(static_cast<int>(at), true);
        return;
    }
    Navigate(code);
}

void Qvsim::Navigate(platform::KeyCode code) {
    if (screen_->Scroll(session_.waves, code, false)) RedrawWaves();
}

// Follows the pointer until an item is clicked or the menu is left by Esc, a right press, a click
// beside the items or a move off it. The menu bar itself does not count as leaving, so the pointer
// can pass along it to another title.
void Qvsim::RunMenu(int menu) {
    menus_->OpenMenu(menu);
    for (;;) {
        const common::InputEvent event = common::WaitInput(ui_);
        if (event.keyWaiting) {
            const platform::KeyCode code = ui_.keyboard.ReadCode();
            if (code == key::kEscape) break;
            // Over an open menu the help keeps the screen in the dialog slot.
            if (code == key::kF1)
                ShowLines(MenuHelp(menus_->OpenMenuNumber(), menus_->HotItem()), common::BoxSlot::Dialog);
            continue;
        }
        if (event.condition == mouse_event::kRightPress) break;
        menus_->Track();
        if (event.condition == mouse_event::kLeftPress) {
            // Read before the menu closes. The menu has to be closed before Dispatch, since a
            // command draws on the screen and one of them replaces menus_ altogether.
            const int open = menus_->OpenMenuNumber(), item = menus_->HotItem();
            if (item == 0 && ui_.mousePos.y > kMenuBarBottom) break;
            if (item == 0) continue;
            menus_->CloseMenu();
            menus_->DrawTitleSelected(0);
            Dispatch(open, item);
            return;
        }
        if (!menus_->OverOpenMenu(ui_.mousePos) && ui_.mousePos.y > kMenuBarBottom) break;
    }
    menus_->CloseMenu();
    menus_->DrawTitleSelected(0);
}

void Qvsim::Dispatch(int menu, int item) {
    // The items of each menu, 1 first; File Editor.. of Utilities closes the menu and does nothing.
    using Handler = void (*)(Qvsim&);
    // The position in the table is the item number less one, so these tables must keep the order
    // of the menu texts. The lambdas capture nothing and thus convert to plain function pointers.
    static constexpr Handler kFileItems[] = {
        [](Qvsim& q) { q.NewCfgFile(); },
        [](Qvsim& q) { q.ReadOrSaveAs(common::SelectorMode::Read); },
        [](Qvsim& q) { q.SaveCommand(); },
        [](Qvsim& q) { q.ReadOrSaveAs(common::SelectorMode::SaveAs); },
        [](Qvsim& q) { q.StartPrintPrompt(); },
        [](Qvsim& q) { q.ShowSystemInformation(); },
        [](Qvsim& q) { q.OnKey(key::kEscape); },  // Quit to DOS.., as Esc
    };
    // True compares the results with the waves and false captures them. Items 1 and 2 follow the
    // Ctrl-J setting; items 5 and 6 ask for a JEDEC file.
    static constexpr Handler kSimulateItems[] = {
        [](Qvsim& q) { q.Simulate(true, q.fromJedec_); },
        [](Qvsim& q) { q.Simulate(false, q.fromJedec_); },
        [](Qvsim& q) { q.AppendCommand(); },
        [](Qvsim& q) { q.ShowLines(StatusLines(q.session_)); },
        [](Qvsim& q) { q.SimulateFromJedec(true); },
        [](Qvsim& q) { q.SimulateFromJedec(false); },
        [](Qvsim& q) { q.SwitchSimulateDisplay(); },
    };
    static constexpr Handler kUtilitiesItems[] = {
        [](Qvsim& q) { q.ShowLines(SimMessage(0)); },
        nullptr,
        [](Qvsim& q) { q.RunDosShell(); },
    };
    if (menu == kOperationMenu) {
        constexpr Operation kOperations[] = {Operation::Design, Operation::Compile, Operation::Simulate,
                                             Operation::Document, Operation::Program};
        // Another operation can be reached only through a launcher, and item 3 is this very
        // operation.
        if (!session_.chained || item == 3) return;
        if (AskSaveOrQuit(false) == Answer::GoOn) Quit(kOperations[item - 1]);
        return;
    }
    std::span<const Handler> items;
    if (menu == kFileMenu) items = kFileItems;
    if (menu == kSimulateMenu) items = kSimulateItems;
    if (menu == kUtilitiesMenu) items = kUtilitiesItems;
    // A menu without a table leaves the span empty, so any item number falls out here.
    if (item < 1 || static_cast<std::size_t>(item) > items.size()) return;
    if (const Handler handler = items[static_cast<std::size_t>(item - 1)]) handler(*this);
}

// The last item of the Simulate menu: progress as waveforms or as dots and stars.
void Qvsim::SwitchSimulateDisplay() {
    const bool on = session_.block.Get(field::kSimulateDisplay) == 0;
    session_.block.Set(field::kSimulateDisplay, on ? 1 : 0);
    // The text of the menu depends on the setting, so the menus are built again with the new one.
    menus_.emplace(ui_, SimMenuBar(session_.chained, on));
}

// The time a run took, for "Previous simulation time" of Status.
std::string RunTime(const platform::TimeOfDay& start, const platform::TimeOfDay& end) {
    return format::ElapsedText(format::ElapsedTime({start.hour, start.minute, start.second, start.hundredths},
                                                   {end.hour, end.minute, end.second, end.hundredths}));
}

void Qvsim::Simulate(bool compare, bool fromJedec) {
    // The JEDEC file's vectors replace the waves: unsaved ones are offered for saving first.
    if (fromJedec && AskSaveOrQuit(false) == Answer::Stay) return;
    // The progress is drawn with the device's default rows, not the user's. The table is filled
    // with note rows first, so rows the device does not use hold a defined value.
    const WaveTable rows = [&] {
        WaveTable defaults;
        defaults.fill(NoteRow());
        int waveLast = kMinWaveLast;
        BuildDefaultWaveList(session_.DeviceName(), NamesOf(session_.block), defaults, waveLast);
        return defaults;
    }();
    const bool waveform = session_.block.Get(field::kSimulateDisplay) != 0;
    // Noted before ProgressWatch moves the view to the start.
    const int first = screen_->First(), row = screen_->Row();
    const platform::TimeOfDay started = ui_.clock.Time();
    CommandResult result;
    {
        ProgressWatch watch(ui_, *screen_, waveform, rows);
        // Made after the watch and so destroyed before it; the block ends before AfterRun, which
        // draws with the pointer handling back to normal.
        common::HiddenMouse hidden(ui_);
        result = SimulateCommand(files_, session_, compare, fromJedec, &watch);
        watch.Finish(!result.ran || result.aborted);
    }
    session_.lastRunTime = RunTime(started, ui_.clock.Time());
    AfterRun(result, first, row);
}

// The numbering depends on the device, so New and a JEDEC run of another design call this again
// before they redraw.
void Qvsim::ApplyLabelOption() {
    screen_->SetLabelOption(session_.block.Get(field::kWaveLabelColumn),
                            HasPlccNumbering(VectorLayout(session_.DeviceName())));
}

void Qvsim::AfterRun(const CommandResult& result, int first, int row) {
    // A run replaces the waves, and a block marked in the old ones would no longer fit. If nothing
    // ran, the mark stays.
    if (result.ran) editor_->ClearBlock();
    screen_->ScrollTo(session_.waves, first, row);
    // Needed even when nothing ran, because ProgressWatch has cleared the wave area. The message
    // comes after it, over the new picture.
    Redraw();
    if (!result.message.empty()) ShowLines(result.message);
}

// Simulate or Capture from a JEDEC file the user names; a file of another design brings that
// design's names, vector file and source.
void Qvsim::SimulateFromJedec(bool compare) {
    if (AskSaveOrQuit(false) == Answer::Stay) return;
    // The box opens at the pointer but is held on the screen: with MaxX() at 639, x is at most 413
    // and the right edge 413 + 224 = 637.
    const int x = std::min(ui_.mousePos.x, graphics_.MaxX() - 226),
              y = std::min(ui_.mousePos.y, graphics_.MaxY() - 26);
    const platform::Rect rect{x, y, x + 224, y + 24};
    std::string name = session_.jedecName;
    platform::KeyCode last;
    {
        common::HiddenMouse hidden(ui_);
        common::SaveUnder(ui_, rect);
        DrawAccentBox(rect);
        last = EditFileName(x + 8, y + 8, "JEDEC File: ", name);
    }
    common::RestoreUnder(ui_);
    // Blanks at the end of the field are not part of the name.
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    // Tested after the box is gone, so the message does not appear on top of it.
    if (last == key::kEscape) {
        TimedMessage("Function aborted ... ", 300);
        return;
    }
    name = platform::AddDefaultExt("JED", name);
    if (name.empty() || !files_.FileExists(name)) {
        TimedMessage("Error! File not found", 300);
        return;
    }
    // Compared before the command runs, while the session still holds the name of the old design.
    const bool otherBase = BaseName(name) != BaseName(session_.jedecName);
    // Another design's waves are seen from the start; the same design's from where they were.
    const int first = otherBase ? 1 : screen_->First(), row = otherBase ? 0 : screen_->Row();
    const platform::TimeOfDay started = ui_.clock.Time();
    CommandResult result;
    {
        WaveTable rows;
        rows.fill(NoteRow());
        int waveLast = kMinWaveLast;
        BuildDefaultWaveList(session_.DeviceName(), NamesOf(session_.block), rows, waveLast);
        ProgressWatch watch(ui_, *screen_, session_.block.Get(field::kSimulateDisplay) != 0, rows);
        common::HiddenMouse hidden(ui_);
        result = SimulateFromJedecCommand(files_, session_, name, compare, &watch);
        watch.Finish(!result.ran || result.aborted);
    }
    session_.lastRunTime = RunTime(started, ui_.clock.Time());
    if (otherBase) ApplyLabelOption();
    AfterRun(result, first, row);
    if (otherBase) LoadDsn();
}

// Append test-vectors; the 40-pin part asks whether its vectors go in DIP or PLCC form.
void Qvsim::AppendCommand() {
    // Stays false for a part without PLCC numbering, which is not asked about.
    bool plcc = false;
    if (HasPlccNumbering(VectorLayout(session_.DeviceName()))) {
        const auto answer = AskButtons("Vector Format", {"DIP", "PLCC"}, "DP");
        if (!answer) return;
        // The buttons count from 1, so PLCC is 2. Leaving the question without an answer appends
        // nothing.
        plcc = *answer == 2;
    }
    const MessageLines appending{"Appending test vectors to " + BaseName(session_.jedecName) + ".JED .. "};
    // Stays up while the vectors are written and waits for no key; it is closed before an error
    // message opens.
    common::TextBox box =
        common::ShowTextBox(ui_, appending, ui_.CentreX(), ui_.CentreY() - 24, common::BoxSlot::Popup);
    const CommandResult result = AppendTestVectors(files_, session_, plcc);
    common::CloseTextBox(ui_, box);
    if (!result.message.empty()) ShowLines(result.message);
}

// The design source for the viewer, read again for each design.
void Qvsim::LoadDsn() {
    // Freed first, so a source that is missing or fails to load cannot leave another design's text
    // in the viewer. A missing file passes in silence here; StartMode tells the user when the
    // viewer is asked for.
    dsn_.Free();
    const std::string name = session_.DesignName();
    if (name.empty() || !files_.FileExists(name)) return;
    if (!dsn_.Load(files_, name)) TimedMessage(DsnMissingMessage(name), 1000);
}

void Qvsim::SaveCommand() {
    const MessageLines saving{"Saving " + session_.cfgName + " to disk "};
    common::TextBox box =
        common::ShowTextBox(ui_, saving, ui_.CentreX(), ui_.CentreY() - 24, common::BoxSlot::Popup);
    MessageLines message;
    // Success shows nothing further; only a failure leaves a message to be read.
    const bool saved = SaveCfgAndClear(files_, session_, message);
    common::CloseTextBox(ui_, box);
    if (!saved) ShowLines(message);
}

// After the waves were set up anew from a vector file: the view starts at the top left.
void Qvsim::AfterNewWaves() {
    // The old results and the marked block belong to waves that are gone.
    session_.resultsShown = false;
    editor_->ClearBlock();
    screen_->ScrollTo(session_.waves, 1, 0);
    Redraw();
}

void Qvsim::ReadOrSaveAs(common::SelectorMode mode) {
    const bool read = mode == common::SelectorMode::Read;
    if (read && session_.cfgName != "ANEW5312.CFG" && AskSaveOrQuit(false) == Answer::Stay) return;
    // Made at the first use and kept, so later openings go on with the same request.
    if (!request_) request_ = common::InitFileRequest(ui_, "*.CF*");
    const common::SelectorProfile profile{.fileKind = "",
                                          .defaultExtension = "CFG",
                                          .reservedName = "ANEW5312.DSN",
                                          .initialNewName = session_.cfgName,
                                          .escapeMessage = "Abort writing new file ...",
                                          .splitBackground = false};
    common::SaveSelectorBackground(ui_, *request_, false);
    const common::SelectorOutcome outcome =
        common::RunFileSelector(ui_, files_, session_.block, mode, *request_, profile);
    common::RestoreSelectorBackground(ui_, *request_);
    // No choice leaves the session as it was.
    if (outcome.result == 0 || outcome.name.empty()) return;
    SetDesignBase(session_, outcome.name);
    session_.cfgName = outcome.name;
    MessageLines message;
    if (!read) {
        // Save As writes the file first and then sets the waves up from it. A failed write returns
        // before that, so the waves in memory are not read over.
        if (!SaveCfgAndClear(files_, session_, message)) {
            ShowLines(message);
            return;
        }
        message = SetUpWaves(files_, session_).message;
    } else {
        message = SetUpDesign(files_, session_).message;
    }
    session_.startJedecName = session_.jedecName;
    AfterNewWaves();
    if (!message.empty()) ShowLines(message);
    // Only a Read brings another design's source and JEDEC file; after Save As the text in the
    // viewer is kept.
    if (read) {
        LoadDsn();
        const MessageLines dated = CheckJedecDate(files_, session_);
        if (!dated.empty()) ShowLines(dated);
    }
}

// The devices a new vector file can be made for.
constexpr const char* kNewDevices[] = {"VX5312",       "VX5420",      "VX5416",       "TERV14MX6",
                                       "TERV24NK12B",  "TERV26MX12B", "TERV26MX12B+", "TERV26W12BL",
                                       "TERV26W12BL+", "TERV26MX6"};

bool Qvsim::ChooseDeviceType() {
    std::vector<std::string> lines(std::begin(kNewDevices), std::end(kNewDevices));
    const auto chosen = AskButtons("Device Type", lines, "");
    if (!chosen) return false;
    // Choices count from 1 and the table from 0. The device goes into the block at once, so
    // NewCfgFile has to put the old one back if New is aborted.
    session_.block.Set(field::kDeviceName, kNewDevices[*chosen - 1]);
    return true;
}

// Goes away by itself after the delay; unlike ShowLines it waits for no key.
void Qvsim::TimedMessage(const std::string& text, int milliseconds) {
    const MessageLines lines{text};
    common::TextBox box =
        common::ShowTextBox(ui_, lines, ui_.CentreX(), ui_.CentreY(), common::BoxSlot::Popup);
    ui_.clock.Beep();
    ui_.clock.Delay(milliseconds);
    common::CloseTextBox(ui_, box);
}

// The box of New: "New file name: " and its field, then, for a file that exists, the question whether
// to overwrite it, answered by Y or N alone.
std::optional<std::string> Qvsim::AskNewFileName(bool deviceChanged) {
    const platform::Rect rect{ui_.CentreX() - 276, ui_.CentreY() - 90, ui_.CentreX() + 4, ui_.CentreY() - 70};
    const int x = rect.x1 + 8, y = rect.y1 + 7;
    // After a change of device a neutral name is offered, so Enter alone does not aim at the file
    // of the old device.
    std::string name = deviceChanged ? "ANEW.CFG" : session_.cfgName;
    platform::KeyCode last;
    {
        common::HiddenMouse hidden(ui_);
        common::SaveUnder(ui_, rect);
        DrawAccentBox(rect);
        last = EditFileName(x, y, "New file name: ", name);
    }
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    bool accepted = last != key::kEscape && !name.empty();
    // Only a name without a dot gets the extension: DEMO becomes DEMO.CFG, while DEMO.V2 stays.
    if (accepted && name.find('.') == std::string::npos) name += ".CFG";
    if (accepted && files_.FileExists(name)) {
        {
            common::HiddenMouse hidden(ui_);
            // Drawn over the same box without a second save, so the one RestoreUnder below clears
            // both questions. That call must be reached on every path.
            DrawAccentBox(rect);
            graphics_.OutTextXY(x, y, "Overwrite " + name + "? (Y/N) > ");
        }
        char answer = 0;
        while (answer != 'Y' && answer != 'N')
            answer = platform::UpperAscii(static_cast<char>(common::ReadKey(ui_) & 0xFF));
        accepted = answer == 'Y';
    }
    common::RestoreUnder(ui_);
    if (!accepted) return std::nullopt;
    return name;
}

// Also leaves the text colour and the justification set, which the label and the overwrite
// question rely on when they are written next.
void Qvsim::DrawAccentBox(const platform::Rect& rect) {
    graphics_.SetFillStyle(platform::FillPattern::Solid, ui_.Colour(common::Role::AccentFill));
    graphics_.Bar(rect.x1, rect.y1, rect.x2, rect.y2);
    common::DrawDoubleFrame(ui_, rect);
    graphics_.SetColor(ui_.Colour(common::Role::AccentText));
    graphics_.SetTextJustify(platform::HorizontalJustify::Left, platform::VerticalJustify::Top);
}

platform::KeyCode Qvsim::EditFileName(int x, int y, const std::string& label, std::string& text) {
    graphics_.OutTextXY(x, y, label);
    // The field begins right behind the label: "JEDEC File: " has 12 characters, so with 8 pixels
    // each it starts 96 pixels on. The key that ended the edit is returned, and the callers look
    // there for Esc.
    const int fieldX = x + static_cast<int>(label.size()) * ui_.charWidth;
    graphics_.MoveTo(fieldX, y);
    return common::EditTextField(ui_, text, fieldX, 12, ui_.Colour(common::Role::AccentText),
                                 ui_.Colour(common::Role::AccentFill));
}

void Qvsim::NewCfgFile() {
    if (AskSaveOrQuit(false) == Answer::Stay) return;
    // Kept because ChooseDeviceType overwrites it; it also tells whether the device really
    // changed.
    const std::string oldDevice = session_.DeviceName();
    if (!ChooseDeviceType()) return;
    const auto name = AskNewFileName(session_.DeviceName() != oldDevice);
    if (!name) {
        // An aborted New leaves the waves under the device they were drawn for.
        session_.block.Set(field::kDeviceName, oldDevice);
        TimedMessage("Aborting New file ...", 500);
        return;
    }
    SetDesignBase(session_, *name);
    session_.cfgName = *name;
    session_.startJedecName = session_.jedecName;
    // The names must be in the block before the wave list is built from them below.
    ReadPinNameFile(files_, session_);
    // A new file starts empty, also when it replaces an old one.
    Waves& waves = session_.waves;
    // The limit is carried across ClearWaves, so that emptying the waves cannot change how many
    // vectors are allowed.
    const int limit = waves.vectorLimit;
    ClearWaves(waves);
    waves.vectorLimit = limit;
    BuildDefaultWaveList(session_.DeviceName(), NamesOf(session_.block), waves.table, waves.waveLast);
    // Gives the empty waves their trailing vector, so it has to follow the clearing and precede
    // the drawing in AfterNewWaves.
    ResetEditState(waves);
    session_.failCount = 0;
    ApplyLabelOption();
    AfterNewWaves();
}

// Print Screen: after "Start Print?" the screen goes to LPT1 as a bit image; a key stops it.
void Qvsim::StartPrintPrompt() {
    // No and a question left without an answer both end here, since an empty optional is not equal
    // to 1.
    if (AskButtons("Start Print?", common::YesNoLines(), "YN") != 1) return;
    const platform::ViewportSettings viewport = graphics_.Viewport();
    const int background = 0;
    // A visible pointer would be read by GetPixel as part of the picture.
    common::HiddenMouse hidden(ui_);
    // The image is built completely in memory before anything goes to the printer. A key is looked
    // for only while it is being built, and that key is taken from the queue.
    const std::string bytes =
        ScreenPrintBytes(-3, {.area = viewport.rect,
                              .isInk = [&](int x, int y) { return graphics_.GetPixel(x, y) != background; },
                              .stopRequested =
                                  [&] {
                                      if (!ui_.keyboard.KeyWaitingDuringWork()) return false;
                                      (void)ui_.keyboard.ReadCode();
                                      return true;
                                  }});
    platform::PrinterPort printer(platform::PrinterTarget(0, machine_.environment().lpt[0]));
    if (!printer.Write(bytes).ok()) ShowLines({"Error writing file " + printer.Target().filename().string()});
    printer.Close();
}

// The DOS shell keeps the design template read-only while it runs, and comes back to this screen.
void Qvsim::RunDosShell() {
    const common::DosShellHooks hooks{
        .runShell = [&] { return machine_.Shell("").DosStatus(); },
        .redraw =
            [&] {
                // The palette is built anew from the scheme, so colours stepped with Alt-Z and
                // Alt-X start over after the shell.
                ui_.palette = common::UiPalette(SimPaletteScheme(), session_.block.Get(field::kColourCount));
                graphics_.SetBkColor(ui_.Colour(common::Role::Background));
                Redraw();
            },
        .protectTemplate = true};
    if (auto failure =
            common::DosShellCommand(ui_, machine_.screen(), files_, session_.block, savedText_, hooks)) {
        (void)Fail(failure->lines);
        // Fail has closed the graphics. The flag keeps Run from calling Shutdown, and Quit makes
        // MainLoop end after this handler.
        failed_ = true;
        Quit(Operation::Quit);
    }
}

// 20 pixels right of and below the File menu's corner. A working directory longer than 21 characters
// goes on on a second line; the block keeps it whole.
void Qvsim::ShowSystemInformation() {
    const auto& menu = menus_->Layout().menus[static_cast<std::size_t>(kFileMenu - 1)].box;
    const long free = common::FreeProgramMemory(machine_.session().Lock()->arenaUsed);
    common::ShowSystemInformation(
        ui_, {.corner = {menu.x1 + 20, menu.y1 + 20},
              .directory = session_.block.Get(field::kWorkingDir),
              .longDirectory = common::LongDirectory::Continued,
              .lines = {"Source File : " + session_.DesignName(), "Vector File : " + session_.cfgName,
                        "Free Memory : " + common::MemAvailText(free, 0) + " bytes", "EMS Usage   : None"},
              .bottom = 46,
              .shadow = true,
              .titleColour = ui_.Colour(common::Role::AccentFill),
              .slot = common::BoxSlot::SaveUnder,
              .menuBarEnds = true});
}

void Qvsim::ShowLines(const MessageLines& lines, common::BoxSlot slot) {
    common::TextBox box = common::ShowTextBox(ui_, lines, ui_.CentreX(), ui_.CentreY() - 24, slot);
    ui_.clock.Beep();
    (void)common::WaitClickOrKey(ui_, true);
    common::CloseTextBox(ui_, box);
}

// Returns the number of the button, counted from 1, or nothing when the question is left without a
// choice. The letters stand in the order of the buttons: with "YNC", Y is 1 and C is 3. An empty
// string gives no letters, as for the device list.
std::optional<int> Qvsim::AskButtons(const std::string& title, std::vector<std::string> buttons,
                                     const std::string& letters) {
    common::Popup popup(ui_);
    // The width is the title plus 2, but at least 16: "Quit to DOS?" would need 14 and gets 16.
    // The size is taken here because the next call moves the buttons away.
    popup.PlaceAtMouse(std::max<int>(16, static_cast<int>(title.size()) + 2),
                       static_cast<int>(buttons.size()));
    popup.Open(title, std::move(buttons), true);
    const std::optional<int> answer = popup.Choose(letters, kMenuBarBottom);
    popup.Close();
    return answer;
}

// Only a finished save or a plain No lets the command go on. Cancel, no answer and a failed save
// all stay, so waves are not lost without the user's word.
Qvsim::Answer Qvsim::AskSaveFile() {
    const auto answer = AskButtons("Save File?", common::YesNoCancelLines(), "YNC");
    if (!answer || *answer == 3) return Answer::Stay;
    if (*answer == 2) return Answer::GoOn;
    MessageLines message;
    if (SaveCfgAndClear(files_, session_, message)) return Answer::GoOn;
    ShowLines(message);
    return Answer::Stay;
}

// With unsaved waves the save question stands in for "Quit to DOS?", so the user is asked once and
// not twice.
Qvsim::Answer Qvsim::AskSaveOrQuit(bool quitting) {
    if (session_.waves.modified) return AskSaveFile();
    if (!quitting) return Answer::GoOn;
    const auto answer = AskButtons("Quit to DOS?", common::YesNoLines(), "YN");
    return answer == 1 ? Answer::GoOn : Answer::Stay;
}

// Only leaves marks: the handler in progress still runs to its end, then MainLoop stops and Run
// shuts down.
void Qvsim::Quit(Operation next) {
    session_.block.SetNextOperation(next);
    quit_ = true;
}

}  // namespace

// The result is 2 when the files cannot be opened, 1 when the graphics fail and 0 otherwise. The
// program holds references to the machine and the files, so both are made before it and outlive
// it.
int RunQvsim(const std::vector<std::string>& arguments) {
    auto machine = platform::Machine::Start({.title = "ORVEX QVSIM", .quitKey = key::kEscape});
    auto files = platform::FileSystem::Open();
    if (!files) {
        machine->SayOnExit(files.error().message);
        return machine->Finish(2);
    }
    Qvsim program(*machine, *files, arguments);
    return program.Run();
}

}  // namespace orvex::simulator
