// QVCOM, the Compile operation: the compile screen with its menus, the design source in an editor
// window, the compile with its error window, the file selector and the compile settings.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/block/common_block.h"
#include "common/block/operation_link.h"
#include "common/editor/editor_core.h"
#include "common/selector/file_selector.h"
#include "common/text/menus.h"
#include "compiler/compile_settings.h"
#include "compiler/screens/compile_step.h"
#include "platform/files/file_system.h"
#include "platform/host/machine.h"

namespace orvex::qvcom {

// Rows of the compile screen's three windows for a screen height.
struct ScreenLayout {
    int rows = 25;
    int top = 4, height = 9;  // the Compile and Error Message windows
    int editorTop = 15, editorHeight = 9;
    int selectorShift = 6;
    static ScreenLayout For(int rows);
};

// The design templates of the system directory.
bool IsTemplateDesign(std::string_view designName);

// The reducer option of an item of the reduction menu (3..11), and back (0: no item).
std::string OptionForItem(int item);
int ItemForOption(std::string_view option);

// The help lines of a menu item or window title; the general help for any other code.
const std::vector<std::string>& HelpText(int code);

// The marked block of an error line: from its first byte to behind its CR LF. A line past the end of
// the text is the last line.
struct LineSpan {
    std::size_t begin = 0, end = 0;
};
LineSpan ErrorLineSpan(std::string_view text, int line);

// The lines of the Error Message window for a recorded error.
std::vector<std::string> ErrorLines(const CompileError& error);
// The reducer's text in lines of at most 36 characters, broken after blanks.
std::vector<std::string> WrapReducerText(std::string_view text);

class Qvcom {
  public:
    Qvcom(platform::Machine& machine, platform::FileSystem& files, std::vector<std::string> arguments);
    int Run();

  private:
    // Start and end.
    bool Start();
    void StartStandAlone();
    bool ReadSettings();
    CompileSettings CurrentSettings() const;
    void WriteSettings();
    void AskSetupQuestions();
    int Fail(const std::vector<std::string>& lines);
    void HandBack();

    // The screen.
    void SetTextRows();
    void DrawCompileScreen();
    void MakeMenuBar();
    void ShowDesignStatusLine();
    void DrawWindow(int code, bool active, bool fill);
    void WriteInWindow(int code, const std::vector<std::string>& lines);
    int TitleHit(int x, int y) const;

    // The loop.
    void Loop();
    void CloseShellWindow();
    void RunMenuBar(int menu);
    text::MenuAction MenuCommand(int code);
    void Dispatch(int code);

    // Commands.
    void QuitCommand();
    void RunCompileCommand();
    void ParseDesign();
    void ShowErrorWindow();
    void ReadDesignCommand();
    bool RunFileSelector();
    void SettingsDialog();
    void ToggleMapFile();
    void DosShell();
    void ShowHelp(int code);
    void SystemInfoCommand();
    void PrintSourceCommand();
    void DesignStatusCommand();
    void WaitCloseClick();
    void Operation(common::Operation next);

    // The design editor.
    void EditDesignSource(int mode, bool inWindow);
    bool RunDesignEditor(int mode, bool inWindow);
    void ShowDesignInEditor();
    std::string DesignFileName(bool& found);
    std::string ErrorPositionKeys(const std::string& text) const;

    platform::Machine& machine_;
    platform::FileSystem& files_;
    std::vector<std::string> arguments_;
    common::CommonBlock block_;
    common::OperationLink link_;
    bool chained_ = false;
    bool colour_ = true;
    int utilization_ = 100;
    bool keepIntermediate_ = false;
    bool designIsTemplate_ = false;
    bool done_ = false;
    std::array<int, 2> keptBytes_{0, 0};
    CompileError error_;
    ScreenLayout layout_;
    text::ColourScheme scheme_ = text::ColourScheme::For(true);
    text::TextWindows windows_;
    text::Devices devices_;
    std::unique_ptr<text::MenuBar> bar_;
    selector::FileSelectorModel selector_;
    int pending_ = 0;
    // The DOS shell's unframed window over the whole screen, which holds the compile screen's cells
    // until the next input closes it.
    bool shellWindowOpen_ = false;
};

int RunQvcom(const std::vector<std::string>& arguments);

}  // namespace orvex::qvcom
