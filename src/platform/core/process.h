// Child programs. A child is started from a program and a list of arguments, never from a command line
// pieced together, and inherits the run's shared PC. The caller learns whether it started and how it ended.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/session.h"

namespace orvex::platform {

struct ChildResult {
    bool started = false;
    int exitCode = -1;    // the child's exit code; death by a signal gives 128 + the signal number
    bool killed = false;  // ended by a signal
    std::string error;    // why it did not start
    bool Succeeded() const { return started && exitCode == 0; }
    // What a DOS program learnt of its EXEC call: 0 when the child ran, else "file not found".
    int DosStatus() const { return started ? 0 : 2; }
};

// The installed program that a DOS name such as QVREDUCE.EXE means: the program of that name, in lower
// case and without extension, beside the running one. Never a file of the working directory.
std::filesystem::path InstalledProgram(std::string_view dosName);

// The user's program of that name on the command path; relative entries of PATH are skipped.
std::optional<std::filesystem::path> FindOnPath(std::string_view name);

// Runs the program with the arguments and waits for it. With a session the child shares its screen,
// keys and memory; Ctrl-C meanwhile reaches only the child.
ChildResult RunProgram(Session* session, const std::filesystem::path& program,
                       const std::vector<std::string>& arguments);

// Runs a command through the user's shell (COMSPEC, else SHELL, else sh; a leading "/C" becomes -c), or
// the shell itself when the command is empty. The terminal is handed to it and taken back afterwards.
ChildResult RunShell(Session* session, std::string_view command);

}  // namespace orvex::platform
