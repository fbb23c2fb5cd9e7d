// The Document program's state and steps, shared by the files that carry them out: start-up, menus
// and dialogs in one, the print selection screens and the batch print in the other.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/block/operation_link.h"
#include "common/graphics/file_selector.h"
#include "common/graphics/menus.h"
#include "common/waves/waves.h"
#include "documenter/design/design_model.h"
#include "documenter/screens/architecture.h"
#include "documenter/screens/doc_screen.h"
#include "documenter/screens/layout.h"
#include "documenter/screens/print_run.h"
#include "documenter/screens/qvdoc.h"
#include "documenter/settings/settings.h"
#include "documenter/waves/wave_pages.h"
#include "platform/graphics/graphics.h"
#include "platform/host/machine.h"

namespace orvex::documenter {

// WavePageDrawer::Draw starts its fill at y 12, two below this value, so redrawing a waveform page
// leaves this row and everything above it untouched. Raising the value past 11 would let the two
// overlap.
inline constexpr int kMenuBarBottom = 10;

using Lines = std::vector<std::string>;

// Steps such as LoadDesign, LoadWaves and ComputePages take no arguments and return nothing, so
// what they produce reaches the next step through the members below. A change to one of those
// members therefore has to be checked against every step that reads it, not just the one that sets
// it. The object holds references to the machine and the file system, which must outlive it and
// which also rule out assigning one Qvdoc to another.
class Qvdoc {
  public:
    // The arguments and the line provider are taken by value and moved in, so the caller's own
    // copies are not tied to this object. The initialisers follow the order of the member
    // declarations, which is the order in which C++ runs them.
    Qvdoc(platform::Machine& machine, platform::FileSystem& files, std::vector<std::string> arguments,
          ComLinesFor comLines = {})
        : machine_(machine),
          files_(files),
          arguments_(std::move(arguments)),
          comLines_(std::move(comLines)),
          graphics_(machine.session()),
          ui_(graphics_, machine.mouse(), machine.keyboard(), machine.clock()) {}

    int Run();

  private:
    // Result of AskSaveOrQuit: whether the caller carries on with its command or stays where it
    // was.
    enum class Answer { GoOn, Stay };

    [[nodiscard]] bool Start();
    [[nodiscard]] bool ReadSettings(bool& found);
    void Shutdown();
    void MainLoop();

    // The design and its pages.
    std::string DesignName() const { return block_.Get(common::field::kDesignName); }
    std::string DesignPath();
    void LoadDesign();
    void LoadWaves();
    void ShowLoadMessages();
    void ReloadDesign();
    void ComputePages();
    ArchitectureDrawer Drawer();
    DocView View();
    std::string PrinterText() const;
    // Goes through DerivePrintState, so the number is the printer name's place in the list there,
    // counted from one: "Epson" gives 2. The baud text is passed empty because only the type is
    // read from the result.
    int PrinterType() const { return DerivePrintState(block_.Get(common::field::kPrinter), "").printerType; }
    // Any non-zero value in the block counts as on, while the settings file accepts only 1.
    bool PrintToFile() const { return block_.Get(common::field::kPrintToFile) != 0; }

    // Drawing.
    void DrawMainScreen();
    void DrawStatusBar();
    void DrawZoomMark();
    void RedrawDocument();

    // Input.
    void OnKey(platform::KeyCode code);
    void OnLeftClick();
    void OnMove();
    void RunMenu(int menu);
    void DimInactiveItems();
    void Dispatch(int menu, int item);
    void ItemAction(int i);

    // Commands.
    std::optional<std::string> SelectFile(const std::string& kind, common::SelectorMode mode,
                                          const std::string& initial);
    void ReadDesignCommand();
    void ReadVectorCommand();
    void ReadSelectionCommand();
    void SaveSelectionCommand();
    void SaveSelectionAsCommand();
    void ReadPrt(const std::string& name);
    void ShowPrtName();
    void ShowSystemInformation();
    void ShowHelp(const Lines& lines, int top);
    void RunDosShell();
    Answer AskSaveOrQuit(bool quitting);
    // The optional keeps "no choice" apart from every number, 0 included, so test whether it holds
    // a value before using it.
    std::optional<int> AskButtons(const std::string& title, Lines buttons, const std::string& letters);
    void ShowLines(const Lines& lines);
    void TimedMessage(const std::string& text, int milliseconds, int top);

    // Printer dialogs.
    std::optional<int> ListDialog(const std::string& title, const Lines& lines, int current, int width);
    void PrinterBoxDialog();
    void PrinterTypeDialog();
    void PrinterSetupDialog();
    void BaudRateDialog();
    void PrintFileDialog();
    void PrintOptionsDialog();

    // The print selection screens and the batch print.
    void WaveformSelectScreen();
    void DrawWaveSelectBar(int hot);
    void DrawPageBox(int page);
    void ShowPageList();
    void CellSelectionScreen();
    int CellHit(int x, int y, bool& inputCell) const;
    int FindLccOf(int pin) const;
    void BatchPrint();
    PrintConfig Config() const;
    bool AbortWaiting();
    // The print steps take the run by reference, so what one step changes in it is there for the
    // next step given the same run.
    void PrintPinBlock(PrintRun& run, bool package);
    void PrintGlobal(PrintRun& run, bool equations);
    void PrintCells(PrintRun& run, int choice);
    void PrintCellPage(PrintRun& run, int cell, bool equations);
    void PrintThumbnails(PrintRun& run, const std::vector<int>& pins);
    void PrintWaveforms(PrintRun& run, bool all);
    // The equations come by value: the call works on its own list, and a caller that no longer
    // needs its list can move it in.
    void PrintScreen(PrintRun& run, PageKind kind, int number, std::vector<EquationItem> equations,
                     bool cellHasName, DumpRegion region);
    PageImage ScreenImage();

    void ResetMouse();
    void Quit(common::Operation next);

    platform::Machine& machine_;
    platform::FileSystem& files_;
    std::vector<std::string> arguments_;
    ComLinesFor comLines_;
    // Must stay declared before ui_, whose constructor receives it; swapping the two would hand
    // over an object that has not been constructed yet.
    platform::Graphics graphics_;
    common::Ui ui_;
    common::OperationLink link_;
    common::CommonBlock block_;
    bool chained_ = false;
    bool quit_ = false;
    bool failed_ = false;
    platform::SavedTextMode savedText_;
    // Empty after construction, like screen_ and the file requests below; each must be given a
    // value before it is dereferenced.
    std::optional<common::PullDownMenus> menus_;
    std::optional<DocScreen> screen_;
    std::optional<common::FileRequest> dsnRequest_, cfgRequest_, prtRequest_;

    DesignModel model_;
    bool designRead_ = false;
    std::vector<Lines> loadMessages_;  // the reader's messages, shown once the screen stands
    ArchLayout layout_;
    // ReadVectorFile clears its target before reading, so a name that leads to no file leaves no
    // vectors of an earlier one.
    common::Waves waves_;
    // ParsePrtFile builds a whole new value, so assigning its result replaces all choices at once
    // and does not merge them with the old ones.
    PrintSelections selections_;
    PageSelection pages_;
    bool selectionChanged_ = false;
    bool zoom_ = false;
    bool comHandshake_ = false;
    std::string printFileName_;
    std::string cfgName_;
    std::string prtName_;
    int batchState_ = 0;
    int cellPageNumber_ = 0;
    bool goOn_ = true;
};

}  // namespace orvex::documenter
