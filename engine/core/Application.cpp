#include "engine/core/Application.h"

#include <cstdlib>
#include <system_error>

#ifndef QUILL_DATA_SUBDIR
#define QUILL_DATA_SUBDIR "share/quill"
#endif

namespace kv::engine {

namespace {
// How many folders above the program's own are searched: an installed bin/ and a build tree's app/ sit one
// level below the folder that holds the data; a test program in a subfolder of the build, two.
constexpr int kFoldersUp = 3;
}  // namespace

std::filesystem::path Application::ExecutablePath() {
    std::error_code ec;
    auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : path;
}

std::filesystem::path Application::DataPathBeside(const std::filesystem::path& executable) {
    const std::filesystem::path subfolder = QUILL_DATA_SUBDIR;
    std::filesystem::path folder = executable.parent_path();
    std::error_code ec;
    for (int up = 0; up <= kFoldersUp && !folder.empty(); ++up) {
        if (std::filesystem::is_directory(folder / subfolder, ec)) return folder / subfolder;
        if (folder == folder.root_path()) break;
        folder = folder.parent_path();
    }
    // Where an installed program would have it: what a report of the missing data then names.
    return executable.parent_path().parent_path() / subfolder;
}

std::filesystem::path Application::DefaultDataPath() {
    if (const char* env = std::getenv("QUILL_DATA_DIR"); env && *env) return env;
    const auto executable = ExecutablePath();
    if (executable.empty()) return QUILL_DATA_SUBDIR;
    return DataPathBeside(executable);
}

}  // namespace kv::engine
