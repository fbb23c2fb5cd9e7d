// TERV's text screen: its colours, the window layouts it opens, the title bar and animations, the
// sounds that obey the sound switch, keys read with a click, the help viewer and the DOS command loop.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/format/text_layout.h"
#include "platform/files/file_system.h"
#include "platform/host/machine.h"

namespace orvex::tervutil {

// A file layer's answer, or the fallback when it failed.
template <typename T, typename U>
T ValueOr(platform::FileResult<T> result, U fallback) {
    return result ? std::move(*result) : T(fallback);
}

class TervScreen {
  public:
    explicit TervScreen(platform::Machine& machine) : machine_(machine) {}

    platform::Machine& machine() { return machine_; }
    platform::TextScreen& text() { return machine_.screen(); }
    bool colour = false;
    bool sound = true;
    bool module = false;
    std::string makerName = "KRB";
    long passCount = 0, failCount = 0;

    void SetTextColors(int fg, int bg, bool swap = false);
    void SwapTextColors(bool on);
    void SetHighlight(bool on);
    void Window(int left, int top, int right, int bottom) { text().Window(left, top, right, bottom); }
    void GotoXY(int x, int y) { text().GotoXY(x, y); }
    void Write(std::string_view s) { text().Print(s); }
    void Line(std::string_view s = {});
    void ClrScr() { text().ClrScr(); }
    void ClrEol() { text().ClrEol(); }

    void Layout(format::TextLayout layout);
    void MessageBox(std::string_view title, std::string_view bottom);
    void WideMessageBox(std::string_view title, std::string_view bottom);
    void NormalScreen();
    void TitleBar();
    void RunAnimation(bool opening);

    void Tone(int hertz, int ms);
    void RisingSweep();
    void FallingSweep();
    void RepeatClick(int count, int tone);
    void WarbleBeep(int count, int tone);
    // A key, upper-cased; an extended key gives 0 (its scan code is read and dropped).
    char ReadKey();
    char ReadKeyClick();  // also echoed
    void WaitAnyKey(bool beep);
    void Pause(int ms) { machine_.clock().Delay(ms); }

  private:
    platform::Machine& machine_;
    int fg_ = 7, bg_ = 0;
    int delayFactor_ = 1;
};

// Shows the help file, from the section of `letter` (H shows every section; 0 shows everything).
void HelpViewer(TervScreen& screen, platform::FileSystem& files, const std::string& path, bool ask);

// Runs typed commands until "exit" in any case, or the end of input.
void DosCommandLoop(TervScreen& screen, platform::FileSystem& files);

}  // namespace orvex::tervutil
