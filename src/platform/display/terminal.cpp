// The terminal display: text mode through ncursesw, code page 437 as Unicode, the PC's colours,
// keys and xterm mouse reports (motion too). The terminal is put back on every exit, a signal too.
#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/display/modules.h"
#include "platform/display/render.h"
#include "platform/display/terminal_input.h"

namespace orvex::platform {
namespace {

constexpr int kMinColumns = 80;
constexpr int kMinRows = 25;
constexpr auto kEscapeWait = std::chrono::milliseconds(30);
constexpr const char* kMouseOn = "\x1b[?1000h\x1b[?1003h\x1b[?1006h";
constexpr const char* kMouseOff = "\x1b[?1006l\x1b[?1003l\x1b[?1000l";

// The PC's colours 0-7 as curses numbers them.
constexpr std::array<short, 8> kCursesColour{COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                             COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// What a signal handler needs to put the terminal back. A handler reaches only static data, so
// this one record is file-wide; it is filled before the handlers are installed.
struct RestoreRecord {
    termios saved{};
    std::array<char, 256> text{};
    std::size_t length = 0;
};
RestoreRecord gRestore;
constexpr std::array<int, 9> kFatalSignals{SIGTERM, SIGHUP, SIGINT,  SIGQUIT, SIGSEGV,
                                           SIGBUS,  SIGFPE, SIGABRT, SIGILL};

void PutBack() {
    if (gRestore.length > 0 && write(STDOUT_FILENO, gRestore.text.data(), gRestore.length) < 0) {
        // Nothing more can be done for a terminal that takes no output.
    }
    tcsetattr(STDIN_FILENO, TCSANOW, &gRestore.saved);
}

void OnFatalSignal(int signal) {
    PutBack();
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigaction(signal, &fallback, nullptr);
    raise(signal);
}

void Append(std::string& text, const char* capability) {
    char* value = tigetstr(capability);
    // tigetstr marks a capability the terminal lacks by the address -1.
    if (value != nullptr && value != reinterpret_cast<char*>(-1))  // NOLINT(performance-no-int-to-ptr)
        text += value;
}

bool TerminalSize(int& columns, int& rows) {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return false;
    columns = size.ws_col;
    rows = size.ws_row;
    return true;
}

// ncursesw writes UTF-8 only in a UTF-8 locale; code page 437 needs it.
void ChooseUtf8Locale() {
    std::setlocale(LC_CTYPE, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

class TerminalDisplay final : public Display {
  public:
    TerminalDisplay() = default;
    ~TerminalDisplay() override { Stop(); }
    TerminalDisplay(const TerminalDisplay&) = delete;
    TerminalDisplay& operator=(const TerminalDisplay&) = delete;

    bool Start(std::string& error);
    void Present(const ScreenSnapshot& snapshot) override;
    void Pump(HostInput& input, std::chrono::milliseconds timeout) override;
    void Tone(int hertz) override;
    int Rows() const override { return rows_; }
    void Release() override;
    void Resume() override;

  private:
    void Stop();
    void Draw();
    void DrawMessage(const char* line);
    void Deliver(HostInput& input, const std::vector<TerminalEvent>& events);
    void CheckSize();
    int PairOf(int foreground, int background);
    void WriteRaw(const char* text);

    SCREEN* screen_ = nullptr;
    std::array<struct sigaction, kFatalSignals.size()> oldHandlers_{};
    bool handlersInstalled_ = false;
    TerminalInputParser parser_;
    ScreenSnapshot shown_;
    bool haveShown_ = false;
    bool released_ = false;
    int columns_ = 0, rows_ = 0;
    int toneHz_ = 0;
};

bool TerminalDisplay::Start(std::string& error) {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        error = "The terminal display needs a terminal on standard input and output.";
        return false;
    }
    if (TerminalSize(columns_, rows_) && (columns_ < kMinColumns || rows_ < kMinRows)) {
        error = "The terminal has " + std::to_string(columns_) + " x " + std::to_string(rows_) +
                " characters; ORVEX needs at least 80 x 25. Enlarge it and start again.";
        return false;
    }
    tcgetattr(STDIN_FILENO, &gRestore.saved);
    ChooseUtf8Locale();
    screen_ = newterm(nullptr, stdout, stdin);
    if (screen_ == nullptr) {
        error = "The terminal display cannot work with TERM=" +
                std::string(std::getenv("TERM") ? std::getenv("TERM") : "") + ".";
        return false;
    }
    std::string restore = kMouseOff;
    Append(restore, "sgr0");
    Append(restore, "cnorm");
    Append(restore, "rmcup");
    restore.resize(std::min(restore.size(), gRestore.text.size()));
    std::copy(restore.begin(), restore.end(), gRestore.text.begin());
    gRestore.length = restore.size();

    getmaxyx(stdscr, rows_, columns_);
    if (columns_ < kMinColumns || rows_ < kMinRows) {
        Stop();
        error = "The terminal has " + std::to_string(columns_) + " x " + std::to_string(rows_) +
                " characters; ORVEX needs at least 80 x 25. Enlarge it and start again.";
        return false;
    }
    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    // Every control key reaches the program: no flow control, no literal-next, no signals.
    termios mode{};
    tcgetattr(STDIN_FILENO, &mode);
    mode.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP);
    mode.c_lflag &= ~static_cast<tcflag_t>(ISIG | ICANON | IEXTEN | ECHO);
    mode.c_cc[VMIN] = 1;
    mode.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &mode);
    def_prog_mode();
    if (has_colors()) start_color();

    struct sigaction handler {};
    handler.sa_handler = OnFatalSignal;
    sigemptyset(&handler.sa_mask);
    for (std::size_t i = 0; i < kFatalSignals.size(); ++i)
        sigaction(kFatalSignals[i], &handler, &oldHandlers_[i]);
    handlersInstalled_ = true;

    WriteRaw(kMouseOn);
    return true;
}

void TerminalDisplay::Stop() {
    if (screen_ == nullptr) return;
    if (!released_) {
        WriteRaw(kMouseOff);
        endwin();
    }
    delscreen(screen_);
    screen_ = nullptr;
    tcsetattr(STDIN_FILENO, TCSANOW, &gRestore.saved);
    if (handlersInstalled_) {
        for (std::size_t i = 0; i < kFatalSignals.size(); ++i)
            sigaction(kFatalSignals[i], &oldHandlers_[i], nullptr);
        handlersInstalled_ = false;
    }
    gRestore.length = 0;
}

void TerminalDisplay::WriteRaw(const char* text) {
    std::fflush(stdout);
    std::size_t length = std::strlen(text);
    while (length > 0) {
        ssize_t written = write(STDOUT_FILENO, text, length);
        if (written <= 0) return;
        text += written;
        length -= static_cast<std::size_t>(written);
    }
}

int TerminalDisplay::PairOf(int foreground, int background) {
    if (!has_colors()) return 0;
    int ink = kCursesColour[static_cast<std::size_t>(foreground & 7)];
    if (COLORS >= 16 && (foreground & 8)) ink += 8;
    int paper = kCursesColour[static_cast<std::size_t>(background & 7)];
    int pair = alloc_pair(ink, paper);
    return pair < 0 ? 0 : pair;
}

void TerminalDisplay::DrawMessage(const char* line) {
    erase();
    int length = static_cast<int>(std::strlen(line));
    mvaddstr(rows_ / 2, std::max(0, (columns_ - length) / 2), line);
    curs_set(0);
    refresh();
}

void TerminalDisplay::Draw() {
    if (!haveShown_) return;
    if (columns_ < kMinColumns || rows_ < kMinRows) {
        DrawMessage("Make the terminal at least 80 x 25 characters.");
        return;
    }
    if (shown_.graphics.active) {
        DrawMessage("This screen is graphics: it shows in a window (ORVEX_DISPLAY=window).");
        return;
    }
    const auto& text = shown_.text;
    int rows = std::min<int>(text.rows, rows_);
    bool monochrome = text.monochrome != 0;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < detail::kTextColumns; ++column) {
            detail::SharedCell cell = ShownCell(shown_, column, row);
            CellLook look = LookOf(cell.attribute, monochrome);
            attr_t attributes = A_NORMAL;
            if (look.blink) attributes |= A_BLINK;
            if (look.underline) attributes |= A_UNDERLINE;
            if ((look.foreground & 8) && COLORS < 16) attributes |= A_BOLD;
            wchar_t glyph[2] = {static_cast<wchar_t>(Cp437ToUnicode(cell.character)), L'\0'};
            cchar_t shown{};
            int pair = PairOf(look.foreground, look.background);
            setcchar(&shown, glyph, attributes, static_cast<short>(pair), nullptr);
            mvadd_wch(row, column, &shown);
        }
    }
    if (text.cursorVisible && text.cursorY < rows) {
        curs_set(1);
        move(text.cursorY, text.cursorX);
    } else {
        curs_set(0);
    }
    refresh();
}

void TerminalDisplay::Present(const ScreenSnapshot& snapshot) {
    shown_ = snapshot;
    haveShown_ = true;
    if (!released_) Draw();
}

void TerminalDisplay::CheckSize() {
    int columns = 0, rows = 0;
    if (!TerminalSize(columns, rows) || (columns == columns_ && rows == rows_)) return;
    columns_ = columns;
    rows_ = rows;
    resize_term(rows, columns);
    clearok(curscr, TRUE);
    Draw();
}

void TerminalDisplay::Deliver(HostInput& input, const std::vector<TerminalEvent>& events) {
    for (const auto& event : events) {
        int x = event.column * 8, y = event.row * 8;
        switch (event.kind) {
            case TerminalEvent::Kind::Key:
                input.Key(event.key);
                break;
            case TerminalEvent::Kind::Move:
                input.MouseMove(x, y);
                break;
            case TerminalEvent::Kind::Press:
            case TerminalEvent::Kind::Release:
                input.MouseButton(event.button, event.kind == TerminalEvent::Kind::Press, x, y);
                break;
        }
    }
}

void TerminalDisplay::Pump(HostInput& input, std::chrono::milliseconds timeout) {
    if (released_) return;
    CheckSize();
    auto deadline = std::chrono::steady_clock::now() + timeout;
    std::vector<TerminalEvent> events;
    for (;;) {
        auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (parser_.Pending()) left = kEscapeWait;
        pollfd watch{STDIN_FILENO, POLLIN, 0};
        int ready = poll(&watch, 1, static_cast<int>(std::max<std::int64_t>(0, left.count())));
        if (ready > 0 && (watch.revents & POLLIN)) {
            std::array<char, 512> bytes{};
            ssize_t got = read(STDIN_FILENO, bytes.data(), bytes.size());
            if (got <= 0) {
                // The terminal went away: nothing more will come from it.
                std::this_thread::sleep_until(deadline);
                return;
            }
            parser_.Feed(std::string_view(bytes.data(), static_cast<std::size_t>(got)), events);
        } else if (ready == 0 && parser_.Pending()) {
            parser_.Timeout(events);
        } else if (ready == 0) {
            return;
        } else if (errno != EINTR) {
            std::this_thread::sleep_until(deadline);
            return;
        }
        if (!events.empty()) {
            Deliver(input, events);
            return;
        }
        if (!parser_.Pending() && std::chrono::steady_clock::now() >= deadline) return;
    }
}

void TerminalDisplay::Tone(int hertz) {
    // The terminal has only its bell: one ring when a tone starts.
    if (hertz > 0 && toneHz_ == 0 && !released_) beep();
    toneHz_ = hertz;
}

void TerminalDisplay::Release() {
    if (released_ || screen_ == nullptr) return;
    WriteRaw(kMouseOff);
    def_prog_mode();
    endwin();
    tcsetattr(STDIN_FILENO, TCSANOW, &gRestore.saved);
    released_ = true;
}

void TerminalDisplay::Resume() {
    if (!released_ || screen_ == nullptr) return;
    reset_prog_mode();
    released_ = false;
    WriteRaw(kMouseOn);
    clearok(curscr, TRUE);
    columns_ = rows_ = 0;
    CheckSize();
}

}  // namespace
}  // namespace orvex::platform

extern "C" orvex::platform::Display* orvex_terminal_open(std::string* error) {
    auto display = std::make_unique<orvex::platform::TerminalDisplay>();
    if (!display->Start(*error)) return nullptr;
    return display.release();
}
