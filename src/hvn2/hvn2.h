// HVN2, the front end of the serial HVN-2 programmer: start-up, the main screen with its menus,
// buttons, file box and work area, the event loop, the File menu's actions, and the hand-over of every
// device operation to TAKTO.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/selector/file_selector.h"
#include "common/text/menus.h"
#include "hvn2/jedec.h"
#include "hvn2/operations.h"
#include "hvn2/setup.h"
#include "platform/files/file_system.h"
#include "platform/host/machine.h"

namespace orvex::hvn2 {

// The work-area lines of a message code ("1" to "6"); any text of five characters or more is one line
// of its own.
std::vector<std::string> MessageLines(std::string_view codeOrText, const Hvn2Setup& setup,
                                      const JedecState& state);

// The ten characters of the serial text that the status line shows.
std::string ShownSerial(std::string_view serialText);

// The name a New File dialog gives: ".JED" added when it has no "."; nothing for an empty or blank
// name or one that does not fit the 16 characters of a file name.
std::optional<std::string> NewFileName(std::string_view typed);

struct StartParameters {
    std::string deviceName, workingDirectory, jedecName, comPort;
};
// The four start-up parameters: device, working directory, JEDEC file (its extension made JED) and COM
// port; nothing with any other number.
std::optional<StartParameters> ParseStartParameters(const std::vector<std::string>& arguments);

class Hvn2 final : private TaktoRunner, private OperationView {
  public:
    Hvn2(platform::Machine& machine, platform::FileSystem& files, std::vector<std::string> arguments);
    int Run();

  private:
    // TaktoRunner
    RunStatus Run(const std::vector<std::string>& arguments, BufferKind buffer) override;
    platform::FarAddress Address(BufferKind buffer) const override;
    // OperationView
    void HighlightButton(Button button, bool on) override;
    void ClearWorkArea() override;
    void Print(std::string_view text) override;
    void ShowMessage(std::string_view codeOrText) override;
    bool NextStep() override;
    std::int64_t Millis() override;
    void FusesChanged() override;

    bool Start();
    void ReadStartFile();
    void Finish();

    // The screen.
    void DrawMainScreen();
    void DrawStatusLine();
    void ShowFileBox();
    void DrawButton(Button button, bool highlighted);
    void OpenWorkArea();
    void MakeMenuBar();
    std::string ItemSuffix(int code) const;

    // The loop.
    void Loop();
    void OpenMenu(int menu);
    void HandleKey(platform::KeyCode code);
    void HandleLeftPress(int x, int y);
    void Choose(int code);
    void RunOperation(int code);

    // The File menu.
    void FileAction(bool read);
    bool RunSelector(bool save);
    std::optional<std::string> AskNewFile();
    void SaveFile();
    void PrintFuses();
    void DosShell();
    void EditJedec();
    std::string JedecPath() const;
    void ReportRead(ReadOutcome outcome);

    platform::Machine& machine_;
    platform::FileSystem& files_;
    std::vector<std::string> arguments_;
    Hvn2Setup setup_;
    Hvn2Buffers buffers_;
    JedecState state_;
    DeviceOperations operations_;
    bool colour_ = true;
    std::string serialText_ = std::string(kSerialTextSize, ' ');
    std::string startDirectory_, workingDirectory_;
    std::string jedecName_, jedecDirectory_;
    platform::FarAddress fuseAddress_, vectorAddress_;
    text::TextWindows windows_;
    text::Devices devices_;
    std::unique_ptr<text::MenuBar> bar_;
    selector::FileSelectorModel selector_;
    int workX_ = 1, workY_ = 1;  // the work area's cursor between two outputs
    bool quit_ = false;
    platform::SavedTextMode savedMode_;
};

int RunHvn2(const std::vector<std::string>& arguments);

}  // namespace orvex::hvn2
