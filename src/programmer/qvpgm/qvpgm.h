// QVPGM, the Program operation: start-up and hand-over, the program screen with its function window,
// buttons and event loop, the quit prompt and the shut-down.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/block/common_block.h"
#include "common/block/operation_link.h"
#include "common/graphics/file_selector.h"
#include "common/graphics/pgm_settings.h"
#include "common/graphics/popup.h"
#include "common/graphics/ui.h"
#include "common/programmer_jedec/programmer_jedec.h"
#include "hardware/hvn1_model.h"
#include "platform/files/file_system.h"
#include "platform/graphics/graphics.h"
#include "platform/host/machine.h"
#include "pld/device.h"
#include "programmer/clock_timebase.h"
#include "programmer/engine/continuity.h"
#include "programmer/engine/hvn1_driver.h"
#include "programmer/engine/operation.h"
#include "programmer/engine/parameters.h"
#include "programmer/engine/test_vectors.h"
#include "programmer/qvpgm/device_identity.h"
#include "programmer/qvpgm/help_texts.h"

namespace orvex::programmer {

// The programmer the function window drives.
enum class ProgrammerType : std::uint8_t { PcCom = 0, Hvn1 = 1 };

// Where the program screen's parts lie for a graphics mode.
struct ScreenLayout {
    int scaleX = 8, scaleY = 7;              // layout units: x * scaleX / 8, y * scaleY / 7
    platform::Rect window;                   // the function window
    int workTop = 0;                         // top of its work area
    std::array<platform::Rect, 10> areas{};  // hot areas 1..9

    static ScreenLayout For(int maxX, int maxY);
    int ScaleX(int v) const { return static_cast<int>((static_cast<unsigned>(v * scaleX) & 0xFFFFu) >> 3); }
    int ScaleY(int v) const { return static_cast<int>((static_cast<unsigned>(v * scaleY) & 0xFFFFu) / 7); }
    // The hot area (1..9) a point hits, from `first` on; 0 for none.
    int Hit(platform::Point p, int first) const;
};

// The busy spinner that long operations turn: a disc with one spoke drawn at a time.
struct BusySpinner {
    platform::Point centre;  // the disc's centre
    platform::Point text;    // the text position kept while it turns
    int direction = 1;       // 1..8, clockwise from up
    int previous = 1;
};

// The end of spoke `direction` (1..8) from the centre.
platform::Point SpinnerSpoke(platform::Point centre, int direction);

// The five captions of the function buttons.
std::array<std::string, 5> FunctionCaptions(ProgrammerType type);

class Qvpgm : private engine::VectorPacer {
  public:
    Qvpgm(platform::Machine& machine, platform::FileSystem& files, std::vector<std::string> arguments);
    int Run();

  private:
    // Start and end.
    bool StartBlock();
    void AttachCard();
    void InitScreenState();
    void ShutDown();
    void HandBack();
    int Fail(const std::vector<std::string>& lines);

    // The screen.
    void DrawMainScreen();
    void ShowJedecName();
    void ShowChecksumField();
    void ShowDeviceName();
    void ClearScreenBody();
    void DrawFunctionWindow();
    platform::Rect WorkArea() const;
    platform::Rect MessageArea() const;
    void DrawWorkArea(bool active);
    void ClearMessageArea();
    void DrawFunctionButton(bool highlighted, int area);
    void DrawRoundButton(int x, int y, const std::string& caption, bool highlighted);
    void HighlightFunctionButton(int area);
    void ToggleProgrammerType();
    void ResetMenuState();

    // The operation window and the device commands.
    void SetDeviceParameters();
    void OperationWindow(int code, const std::string& message = {});
    void HomeText();
    void Say(const std::string& text, bool failure = false);
    void SayAt(int dy, const std::string& text);
    void NextTextLine();
    platform::KeyCode EditField(std::string& text, std::size_t length);
    void ShowFeatureNotAvailable();
    void ShowTimeTaken();
    void ExitNote();
    void RisingSweep();
    void FallingSweep();
    void WarbleBeep();
    void DeviceCommand(char letter);
    void StartSpinner(int x, int y);
    void StepSpinner();
    void StopSpinner();
    void ShowLog();
    void TestOptionsFunction(int item);
    int EditVectorNumber(const std::string& caption, int value);
    std::optional<int> PopupMouse(common::Popup& popup, const common::InputEvent& event, int top);
    void RunTestOptionsMenu();
    void RunFunctionsMenu();
    void AuxiliaryFunction(int item);
    pld::SignatureField SignatureLayout() const;
    void SignatureDispatch(char letter);
    void SecureDispatch();
    bool ConfirmSignatureChange();
    void WriteSignature();
    void ComputeChecksum();
    bool RunDeviceTypeMenu(bool closable, bool atMouse);
    void ReadJedecWindow();
    void SaveJedecWindow();
    void CalibrateHvn1Timing(bool ask);
    void ClearCalibrationEntry();
    void EnterCalibrationConstant();

    // The JEDEC data on disk and paper.
    programmer_jedec::JedecReadOutcome ReadJedecFile();
    programmer_jedec::ListingInput ListingFacts() const;
    [[nodiscard]] bool WriteJedecFile();
    [[nodiscard]] bool SaveJedecCommand();
    void ReadOrSaveAsCommand(common::SelectorMode mode);
    void PrintJedecCommand();
    void ShowSystemInformation();
    void FileEditorCommand();
    void EnterTextMode();
    [[nodiscard]] bool ReturnToGraphics();
    void ShowContextHelp();
    // The help of a line of an open pop-up: the help box keeps its screen in the slot that holds
    // the one under the pop-up, so that slot is set aside while the box is shown.
    void ShowPopupHelp(int popupNumber, int line);

    // The test vectors on the screen, and their result file.
    char WaitStep() override;
    bool StopLoop() override { return true; }
    void ShowVector(const engine::VectorLine& line) override;
    void RunShownVectors(char letter);

    // The menu bar.
    void RunMenuBar();
    void MenuCommand(int menu, int item);

    // The PC COM buttons.
    void ComTransfer(bool transmit);
    void TerminalModeCommand();
    void RunTerminal();
    void ComSettingsMenu();

    // The loop.
    void ProgramScreenLoop();
    void PressButton(int area);
    void ComCommand(char letter);
    void StartHvn1();
    void ReportMissingCard(bool belowChecksumError);
    char ProgramScreenKey(platform::KeyCode code);
    void ServiceScreensCommand();
    char AskSaveOrQuit(bool askQuit);

    platform::Machine& machine_;
    platform::FileSystem& files_;
    std::vector<std::string> arguments_;
    common::CommonBlock block_;
    common::OperationLink link_;
    common::PgmSettings settings_;
    bool chained_ = false;

    platform::Graphics graphics_;
    common::Ui ui_;
    ClockTimebase time_;
    hardware::Hvn1Attachment card_;
    std::unique_ptr<engine::Hvn1Driver> driver_;
    bool cardPresent_ = false;

    DeviceIdentity device_;
    ProgrammerType type_ = ProgrammerType::PcCom;
    ScreenLayout layout_;
    ComSettings com_;
    std::string jedecName_ = "ANEW5312.JED";
    std::string checksum_ = "0000";      // the computed checksum text
    std::string readChecksum_ = "----";  // the C field of the last file read
    int beginVector_ = 1, endVector_ = 1250;
    engine::DeviceParameters parameters_;
    engine::ContinuityContext continuity_;
    engine::OperationLog log_;
    engine::ProgrammerData data_;
    bool modified_ = false;
    int highlighted_ = 4;
    char previousKey_ = 'L';
    std::string spaceBarRepeat_ = "OFF";
    bool autoSecure_ = false;
    bool toFile_ = false;
    bool failure_ = false;  // the last read or save in the operation window failed
    int popupHot_ = 0;      // the pop-up line that codes 4 and 5 run
    HelpContext helpContext_;
    int textX_ = 0, textY_ = 0;  // the text position in the message area
    platform::TimeOfDay stopwatch_;
    std::string vectorFileName_;
    std::vector<std::string> vecLines_;  // the .VEC file of the run being shown
    int lastVectorY_ = -1;
    BusySpinner spinner_;
    common::FileRequest fileRequest_;
    platform::SavedTextMode savedText_;
    std::vector<std::string> shellFailure_;  // the screen could not come back after the DOS shell
};

int RunQvpgm(const std::vector<std::string>& arguments);

}  // namespace orvex::programmer
