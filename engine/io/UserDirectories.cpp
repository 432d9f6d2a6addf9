/*
 * Picks per-user folders and files from the environment, read afresh on each call. An empty path
 * means no usable place was found, and no folder is created or checked here.
 */
#include "engine/io/UserDirectories.h"

#include <cstdlib>

namespace kv::engine::io {
namespace {
// The XDG rules ignore relative paths, so a stray "XDG_DATA_HOME=foo" never scatters files in the cwd.
std::filesystem::path AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    // An empty variable counts as unset, so the caller moves on to its next choice.
    if (value == nullptr || *value == '\0') return {};
    std::filesystem::path p(value);
    return p.is_absolute() ? p : std::filesystem::path{};
}
}  // namespace

std::filesystem::path UserDirectories::FromEnv(const char* xdgVar, const char* homeRelative) {
    if (auto xdg = AbsoluteEnv(xdgVar); !xdg.empty()) return xdg;
    if (auto home = AbsoluteEnv("HOME"); !home.empty()) return home / homeRelative;
    return {};
}

std::filesystem::path UserDirectories::DataHome() { return FromEnv("XDG_DATA_HOME", ".local/share"); }
std::filesystem::path UserDirectories::StateHome() { return FromEnv("XDG_STATE_HOME", ".local/state"); }

std::filesystem::path UserDirectories::ResolveFile(const std::filesystem::path& callerPath, const char* overrideVar,
                                                   const std::filesystem::path& home, std::string_view fileName) {
    if (!callerPath.empty()) return callerPath;
    // Unlike the XDG variables, the override may be relative and is returned as given.
    if (const char* value = std::getenv(overrideVar); value != nullptr && *value != '\0') return value;
    // Without this check an empty home would yield the relative path quill/fileName.
    if (home.empty()) return {};
    return home / "quill" / fileName;
}

}  // namespace kv::engine::io
