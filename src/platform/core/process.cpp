#include "platform/core/process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "platform/core/ascii.h"

extern char** environ;

namespace orvex::platform {
namespace fs = std::filesystem;

namespace {

fs::path ExecutableDirectory() {
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::current_path() : self.parent_path();
}

// The environment of a child: ours, with the session's descriptor when there is one.
std::vector<std::string> ChildEnvironment(const Session* session) {
    std::vector<std::string> entries;
    std::string prefix = std::string(kSessionVariable) + "=";
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (std::strncmp(*entry, prefix.c_str(), prefix.size()) != 0) entries.emplace_back(*entry);
    }
    if (session != nullptr) entries.push_back(session->EnvironmentEntry());
    return entries;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    pointers.reserve(strings.size() + 1);
    for (auto& s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

ChildResult Spawn(Session* session, const std::string& program, std::vector<std::string> argv,
                  bool searchPath) {
    ChildResult result;
    auto environment = ChildEnvironment(session);
    auto argvPointers = Pointers(argv);
    auto environmentPointers = Pointers(environment);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGQUIT);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

    // While the child runs, Ctrl-C is the child's alone.
    struct sigaction ignore {
    }, oldInterrupt{}, oldQuit{};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGINT, &ignore, &oldInterrupt);
    sigaction(SIGQUIT, &ignore, &oldQuit);

    pid_t pid = 0;
    int status = searchPath ? posix_spawnp(&pid, program.c_str(), nullptr, &attributes, argvPointers.data(),
                                           environmentPointers.data())
                            : posix_spawn(&pid, program.c_str(), nullptr, &attributes, argvPointers.data(),
                                          environmentPointers.data());
    posix_spawnattr_destroy(&attributes);
    if (status != 0) {
        result.error = std::strerror(status);
    } else {
        result.started = true;
        int waitStatus = 0;
        while (waitpid(pid, &waitStatus, 0) < 0 && errno == EINTR) {
        }
        if (WIFEXITED(waitStatus)) {
            result.exitCode = WEXITSTATUS(waitStatus);
        } else if (WIFSIGNALED(waitStatus)) {
            result.killed = true;
            result.exitCode = 128 + WTERMSIG(waitStatus);
        }
    }
    sigaction(SIGINT, &oldInterrupt, nullptr);
    sigaction(SIGQUIT, &oldQuit, nullptr);
    return result;
}

}  // namespace

fs::path InstalledProgram(std::string_view dosName) {
    std::string name(dosName);
    auto slash = name.find_last_of("\\/:");
    if (slash != std::string::npos) name.erase(0, slash + 1);
    name = LowerAscii(name);
    if (name.size() > 4 && name.ends_with(".exe")) name.resize(name.size() - 4);
    return ExecutableDirectory() / name;
}

std::optional<fs::path> FindOnPath(std::string_view name) {
    const char* path = std::getenv("PATH");
    if (!path || name.empty() || name.find('/') != std::string_view::npos) return std::nullopt;
    std::string_view rest(path);
    while (!rest.empty()) {
        auto colon = rest.find(':');
        std::string_view directory = rest.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        // An empty entry would mean the working directory, which is never searched.
        if (directory.empty() || directory.front() != '/') continue;
        fs::path candidate = fs::path(directory) / name;
        if (::access(candidate.c_str(), X_OK) == 0 && fs::is_regular_file(candidate)) return candidate;
    }
    return std::nullopt;
}

ChildResult RunProgram(Session* session, const fs::path& program, const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{program.filename().string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return Spawn(session, program.string(), std::move(argv), false);
}

ChildResult RunShell(Session* session, std::string_view command) {
    std::string shell;
    if (const char* comspec = std::getenv("COMSPEC"); comspec != nullptr && *comspec != '\0') {
        shell = comspec;
    } else if (const char* user = std::getenv("SHELL"); user != nullptr && *user != '\0') {
        shell = user;
    } else {
        shell = "sh";
    }
    std::vector<std::string> argv{shell};
    std::string_view rest = command;
    while (!rest.empty() && rest.front() == ' ')
        rest.remove_prefix(1);
    if (rest.size() >= 2 && rest[0] == '/' && (rest[1] == 'C' || rest[1] == 'c')) {
        rest.remove_prefix(2);
        while (!rest.empty() && rest.front() == ' ')
            rest.remove_prefix(1);
    }
    if (!rest.empty()) {
        argv.emplace_back("-c");
        argv.emplace_back(rest);
    }
    if (session != nullptr) {
        auto access = session->Lock();
        access->terminalHandedOver = 1;
        ++access->screenSerial;
        access.Notify();
        // The display lets go of the terminal before the shell takes it.
        for (int tries = 0; tries < 50 && !access->terminalReleased &&
                            access->displayKind == static_cast<std::uint8_t>(DisplayKind::Terminal);
             ++tries) {
            access.WaitFor(std::chrono::milliseconds(40));
        }
    }
    ChildResult result = Spawn(session, shell, std::move(argv), true);
    if (session != nullptr) {
        auto access = session->Lock();
        access->terminalHandedOver = 0;
        ++access->screenSerial;
        access.Notify();
    }
    return result;
}

}  // namespace orvex::platform
