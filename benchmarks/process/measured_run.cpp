// Each run goes through a fork of its own, whose children's peak memory then belongs to that run
// alone; the fork times the program and sends both figures back through a pipe.
#include "measured_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

// Measure is the benchmark's side and RunAndReport the fork's: the fork starts the program, waits
// for it, writes one Figures record into the pipe and exits without returning. Measure reads that
// record, then reaps the fork. An absent or short record becomes nullopt, while a program that
// failed to start still yields a record.
extern char** environ;

namespace orvex::bench {
namespace {

// What the fork sends back.
struct Figures {
    int exitCode;
    double seconds;
    long peakKilobytes;
};

[[noreturn]] void RunAndReport(int pipe, const std::filesystem::path& program,
                               const std::vector<std::string>& arguments,
                               const std::map<std::string, std::string>& environment,
                               const std::filesystem::path& directory) {
    // These changes, and the change of directory, touch only the fork, so the benchmark's own
    // environment stays as it was. A relative program path is looked up from the new directory.
    for (const auto& [name, value] : environment) {
        if (value.empty()) {
            unsetenv(name.c_str());
        } else {
            setenv(name.c_str(), value.c_str(), 1);
        }
    }
    if (!directory.empty() && chdir(directory.c_str()) != 0) _exit(1);
    std::vector<std::string> words{program.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // The exit code stays -1 when the spawn fails or a signal ends the program.
    Figures figures{-1, 0, 0};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        figures.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (WIFEXITED(status)) figures.exitCode = WEXITSTATUS(status);
        // Only children already waited for are counted, so this must follow waitpid. The figure is
        // the largest single process, not a sum.
        rusage usage{};
        getrusage(RUSAGE_CHILDREN, &usage);
        figures.peakKilobytes = usage.ru_maxrss;
    }
    const bool sent = write(pipe, &figures, sizeof figures) == static_cast<ssize_t>(sizeof figures);
    // _exit skips the exit handlers and the stdio buffers copied from the benchmark, which would
    // otherwise be flushed twice.
    _exit(sent ? 0 : 1);
}

}  // namespace

std::optional<MeasuredRun> Measure(const std::filesystem::path& program,
                                   const std::vector<std::string>& arguments,
                                   const std::map<std::string, std::string>& environment,
                                   const std::filesystem::path& directory) {
    int ends[2];
    if (pipe(ends) != 0) return std::nullopt;
    const pid_t fork_pid = fork();
    if (fork_pid == 0) {
        close(ends[0]);
        RunAndReport(ends[1], program, arguments, environment, directory);
    }
    // With this end left open, the read below would wait forever for a fork that ended without
    // writing.
    close(ends[1]);
    Figures figures{};
    const bool received =
        fork_pid > 0 && read(ends[0], &figures, sizeof figures) == static_cast<ssize_t>(sizeof figures);
    close(ends[0]);
    if (fork_pid > 0) waitpid(fork_pid, nullptr, 0);
    if (!received) return std::nullopt;
    return MeasuredRun{figures.exitCode, figures.seconds,
                       static_cast<double>(figures.peakKilobytes) / 1024.0};
}

}  // namespace orvex::bench
