// A DOS view of a scratch directory, which is the run's start, system and working directory.
#pragma once

#include <filesystem>

#include "common/block/common_block.h"
#include "common/block/defaults.h"
#include "platform/files/file_system.h"
#include "support/support.h"

namespace orvex::common::test {

struct FilesFixture {
    FilesFixture() : home(std::filesystem::current_path()) {
        std::filesystem::create_directories(scratch / "work");
        auto opened = platform::FileSystem::Open({scratch / "state", "", scratch / "work"});
        if (!opened) throw std::runtime_error(opened.error().message);
        files.emplace(std::move(*opened));
        workDos = *files->CurrentDirectory();
    }
    ~FilesFixture() { std::filesystem::current_path(home); }

    // The Program operation's stand-alone block, in the scratch directory.
    CommonBlock PgmBlock() {
        CommonBlock block;
        InitPgmDefaults(block, {}, SuiteDirectories{workDos, workDos, workDos});
        return block;
    }
    std::filesystem::path Work() const { return scratch / "work"; }

    orvex::test::ScratchDir scratch;
    std::filesystem::path home;
    std::optional<platform::FileSystem> files;
    std::string workDos;
};

}  // namespace orvex::common::test
