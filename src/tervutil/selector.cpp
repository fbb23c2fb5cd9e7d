#include "tervutil/selector.h"

#include <algorithm>
#include <cctype>

#include "common/selector/file_selector.h"
#include "platform/core/ascii.h"
#include "platform/core/keyboard.h"
#include "platform/core/line_input.h"

namespace orvex::tervutil {
namespace {

constexpr int kPageEntries = 64;
constexpr int kMaxEntries = 256;

std::string Clip(std::string_view text, std::size_t width) {
    return std::string(text.substr(0, width));
}

class Selector {
  public:
    Selector(TervScreen& screen, platform::FileSystem& files, SelectorPurpose purpose,
             SelectorSettings& settings)
        : screen_(screen),
          files_(files),
          purpose_(purpose),
          settings_(settings),
          model_(files, selector::SelectorVariant{.keepSelection = true,
                                                  .cutTooMany = true,
                                                  .maxNames = kMaxEntries,
                                                  .directoryMask = "*.",
                                                  .rightPagesOn = true,
                                                  .staysOnFailedStep = false}) {}

    std::optional<ChosenFile> Run();

  private:
    void Build();
    void Draw();
    void DrawEntry(int index, bool selected);
    std::string PathOf(const std::string& name) const {
        const std::string& dir = settings_.directory;
        return dir.empty() || dir.back() == '\\' ? dir + name : dir + "\\" + name;
    }
    void ChangeDrive();
    void ChangeDirectory();
    void ChangeMask();
    bool Enter(const std::string& entry);
    std::string Ask(std::string_view present, std::string_view presentValue, std::string_view question,
                    std::size_t capacity, bool typeAhead);

    TervScreen& screen_;
    platform::FileSystem& files_;
    SelectorPurpose purpose_;
    SelectorSettings& settings_;
    selector::FileSelectorModel model_;
    int last_ = -1;
    int top_ = 0;
    bool tooMany_ = false;
};

void Selector::Build() {
    screen_.ClrScr();
    model_.workingDirectory = settings_.directory;
    model_.mask = settings_.mask;
    screen_.GotoXY(1, 6);
    screen_.Write("  please wait .... ");
    const bool tooMany = [&] {
        auto found = files_.Find(settings_.mask, 0);
        return found && found->size() > static_cast<std::size_t>(kMaxEntries);
    }();
    if (!files_.ChangeDirectory(settings_.directory).ok()) settings_.position = 0;
    (void)model_.Load();
    settings_.directory = model_.workingDirectory;
    last_ = model_.LastIndex();
    tooMany_ = tooMany || last_ >= kMaxEntries - 1;
    settings_.position = std::clamp<long>(settings_.position, 0, std::max(0, last_));
    Draw();
}

void Selector::DrawEntry(int index, bool selected) {
    const int k = index - 4 * top_;
    if (k < 0 || k >= kPageEntries || index > last_) return;
    screen_.GotoXY((k / 16) * 18 + 7, (k % 16) + 6);
    screen_.SwapTextColors(selected);
    screen_.Write(Clip(model_.Names()[index], 13));
    screen_.SwapTextColors(false);
}

void Selector::Draw() {
    screen_.ClrScr();
    screen_.text().SetCursorVisible(false);
    if (purpose_ != SelectorPurpose::Optimize) {
        screen_.GotoXY(3, 1);
        screen_.Write(purpose_ == SelectorPurpose::Edit ? "        EDIT FILE" : "        READ FILE");
    }
    screen_.GotoXY(3, 2);
    screen_.Write("use arrow keys then press");
    screen_.GotoXY(3, 3);
    screen_.Write("ENTER or press D, I, M, or");
    screen_.GotoXY(3, 4);
    screen_.Write("Q for options.");
    const std::string& dir = settings_.directory;
    const char drive = dir.empty() ? files_.CurrentDrive() : dir[0];
    const auto free = ValueOr(files_.DiskFree(drive), 0);
    screen_.GotoXY(31, 1);
    screen_.Write("D = Drive     [" + Clip(dir, 2) + "  " + std::to_string(free) + " bytes free]");
    screen_.GotoXY(31, 2);
    screen_.Write("I = dIrectory [" + Clip(dir.size() > 2 ? dir.substr(2) : "", 28) + "]");
    screen_.GotoXY(31, 3);
    screen_.Write("M = Mask      [" + Clip(settings_.mask, 12) + "]");
    screen_.GotoXY(31, 4);
    screen_.Write("Q = Quit to last menu");
    top_ = static_cast<int>(settings_.position / kPageEntries) * 16;
    for (int i = 4 * top_; i < 4 * top_ + kPageEntries && i <= last_; ++i)
        DrawEntry(i, i == settings_.position);
    if (tooMany_ || last_ < 0) {
        screen_.GotoXY(61, 3);
        screen_.Write(last_ < 0 ? "FILE NOT FOUND" : "TOO MANY FILES");
        screen_.GotoXY(61, 4);
        screen_.Write("WITH THIS MASK!");
    }
}

std::string Selector::Ask(std::string_view present, std::string_view presentValue, std::string_view question,
                          std::size_t capacity, bool typeAhead) {
    screen_.GotoXY(15, 4);
    screen_.Write(std::string(present) + std::string(presentValue));
    screen_.GotoXY(15, 5);
    screen_.Write(question);
    if (typeAhead)
        for (char c : presentValue)
            (void)screen_.machine().keyboard().Stuff(
                platform::key::ForCharacter(static_cast<unsigned char>(c)));
    return platform::ReadLine(screen_.text(), screen_.machine().keyboard(), capacity);
}

void Selector::ChangeDrive() {
    std::string error;
    for (;;) {
        screen_.ClrScr();
        screen_.text().SetCursorVisible(true);
        if (!error.empty()) {
            screen_.GotoXY(15, 2);
            screen_.Write(error);
        }
        const std::string& dir = settings_.directory;
        screen_.GotoXY(15, 4);
        screen_.Write("present drive   =   " + Clip(dir, 1));
        screen_.GotoXY(15, 5);
        screen_.Write("enter new drive = > ");
        const char key = screen_.ReadKeyClick();
        const std::string root = std::string(1, key) + ":\\";
        if (std::isalpha(static_cast<unsigned char>(key)) && files_.ChangeDirectory(root).ok()) {
            settings_.directory = root;
            break;
        }
        screen_.WarbleBeep(1, 3);
        error = "ERROR! Drive \"" + std::string(1, key) + "\" is not valid!";
    }
    settings_.position = 0;
    Build();
}

void Selector::ChangeDirectory() {
    std::string error;
    const std::string drive = Clip(settings_.directory, 2);
    for (;;) {
        screen_.ClrScr();
        screen_.text().SetCursorVisible(true);
        if (!error.empty()) {
            screen_.GotoXY(15, 2);
            screen_.Write(Clip(error, 64));
        }
        const std::string present = settings_.directory.size() > 2 ? settings_.directory.substr(2) : "";
        std::string text = Ask("present directory   =   ", present, "enter new directory = > ", 44, true);
        if (text.empty() || text[0] != '\\') text.insert(0, "\\");
        if (text.size() > 1 && text.back() == '\\') text.pop_back();
        if (files_.ChangeDirectory(drive + text).ok()) {
            settings_.directory = drive + text;
            break;
        }
        screen_.WarbleBeep(1, 3);
        error = "ERROR! Directory \"" + text + "\" is not valid!";
    }
    settings_.position = 0;
    Build();
}

void Selector::ChangeMask() {
    screen_.ClrScr();
    screen_.text().SetCursorVisible(true);
    settings_.mask = Ask("present mask   =   ", settings_.mask, "enter new mask = > ", 12, true);
    settings_.position = 0;
    Build();
}

// A directory entry: "/.." to the parent, "/." to the root, "/NAME" into it.
bool Selector::Enter(const std::string& entry) {
    if (entry.empty() || entry[0] != '/') return false;
    std::string& dir = settings_.directory;
    const std::string name = entry.substr(1);
    if (name == "..") {
        const auto slash = dir.rfind('\\');
        if (slash != std::string::npos) dir = dir.substr(0, slash);
        if (dir.size() <= 2) dir = Clip(dir, 2) + "\\";
    } else if (name == ".") {
        dir = Clip(dir, 2) + "\\";
    } else {
        if (dir.size() == 3 && dir.back() == '\\') dir.pop_back();
        dir += "\\" + name;
    }
    settings_.position = 0;
    Build();
    return true;
}

std::optional<ChosenFile> Selector::Run() {
    const std::string called = ValueOr(files_.CurrentDirectory(), "");
    model_.startDirectory = called;
    Build();
    std::optional<ChosenFile> chosen;
    bool done = false;
    while (!done) {
        const int before = static_cast<int>(settings_.position);
        const platform::KeyCode code = screen_.machine().keyboard().ReadCode();
        screen_.RepeatClick(1, 1);
        long& pos = settings_.position;
        const char c = platform::UpperAscii(static_cast<char>(platform::key::Ascii(code)));
        if (platform::key::Ascii(code) == 0) {
            switch (code) {
                case platform::key::kRight:
                    if (pos + 16 <= last_) pos += 16;
                    break;
                case platform::key::kLeft:
                    if (pos > 15) pos -= 16;
                    break;
                case platform::key::kDown:
                    if (pos < last_) ++pos;
                    break;
                case platform::key::kUp:
                    if (pos > 0) --pos;
                    break;
                case platform::key::kPageDown:
                    pos = std::min<long>(pos + 64, std::max(0, last_));
                    break;
                case platform::key::kPageUp:
                    pos = pos < 65 ? 0 : pos - 64;
                    break;
                case platform::key::kHome:
                    pos = pos / 64 * 64;
                    break;
                case platform::key::kEnd:
                    pos = std::min<long>(pos / 64 * 64 + 63, std::max(0, last_));
                    break;
                default:
                    break;
            }
        } else if (c == 'D') {
            ChangeDrive();
            continue;
        } else if (c == 'I') {
            ChangeDirectory();
            continue;
        } else if (c == 'M') {
            ChangeMask();
            continue;
        } else if (c == 'Q') {
            done = true;
            continue;
        } else if (code == platform::key::kEnter || c == '\r') {
            if (last_ < 0) continue;
            const std::string entry = model_.Names()[pos];
            if (Enter(entry)) continue;
            std::string name = entry;
            while (!name.empty() && static_cast<unsigned char>(name.back()) <= ' ')
                name.pop_back();
            chosen = ChosenFile{PathOf(name), name};
            done = true;
            continue;
        }
        if (pos == before || last_ < 0) continue;
        if (static_cast<int>(pos / kPageEntries) * 16 != top_) {
            Draw();
        } else {
            DrawEntry(before, false);
            DrawEntry(static_cast<int>(pos), true);
        }
    }
    (void)files_.ChangeDirectory(called);
    screen_.text().SetCursorVisible(true);
    return chosen;
}

}  // namespace

std::optional<ChosenFile> SelectFile(TervScreen& screen, platform::FileSystem& files, SelectorPurpose purpose,
                                     SelectorSettings& settings) {
    screen.Window(2, 3, 78, 24);
    Selector selector(screen, files, purpose, settings);
    auto chosen = selector.Run();
    if (!chosen) {
        screen.Layout(format::TextLayout::FullScreen);
    } else {
        screen.Layout(format::TextLayout::Work);
    }
    return chosen;
}

}  // namespace orvex::tervutil
