// Times how long programs take to start and end: runs them in turn, many times, and prints the
// median wall time of each. Built and run by measure.sh.
//
//   start_time RUNS "PROGRAM [ARGUMENT...]" ...
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

// Each round spawns every program once, one at a time, so a slow spell of the machine is spread
// over all of them instead of spoiling one program's samples. The samples gather in `times`, one
// row a program, and are sorted only after the last round.
extern char** environ;

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    int runs = std::stoi(argv[1]);
    std::vector<std::vector<double>> times(static_cast<std::size_t>(argc - 2));
    for (int run = 0; run < runs; ++run) {
        for (int program = 2; program < argc; ++program) {
            // Words are split at white space alone; quotes have no meaning here, so an argument
            // cannot contain a space.
            std::istringstream command(argv[program]);
            std::vector<std::string> words;
            for (std::string word; command >> word;)
                words.push_back(word);
            std::vector<char*> arguments;
            for (auto& word : words)
                arguments.push_back(word.data());
            arguments.push_back(nullptr);
            posix_spawn_file_actions_t actions;
            posix_spawn_file_actions_init(&actions);
            posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
            auto start = std::chrono::steady_clock::now();
            pid_t pid = 0;
            if (posix_spawn(&pid, arguments[0], &actions, nullptr, arguments.data(), environ) != 0) return 1;
            int status = 0;
            waitpid(pid, &status, 0);
            auto took = std::chrono::steady_clock::now() - start;
            times[static_cast<std::size_t>(program - 2)].push_back(
                std::chrono::duration<double, std::micro>(took).count());
            posix_spawn_file_actions_destroy(&actions);
        }
    }
    for (std::size_t i = 0; i < times.size(); ++i) {
        auto& t = times[i];
        std::sort(t.begin(), t.end());
        // The median is the element at half the size, in microseconds: of 10 sorted runs it is
        // index 5, the upper of the two middle ones.
        std::printf("%.0f %s\n", t[t.size() / 2], argv[i + 2]);
    }
    return 0;
}
