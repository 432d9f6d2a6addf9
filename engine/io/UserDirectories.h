#pragma once
#include <filesystem>
#include <string_view>

namespace kv::engine::io {

// Where per-user files go on the desktop, after the XDG base-directory rules.
// Each returns an empty path when neither the XDG variable nor HOME gives an absolute folder.
class UserDirectories {
public:
    // $XDG_DATA_HOME, else ~/.local/share.
    static std::filesystem::path DataHome();
    // $XDG_STATE_HOME, else ~/.local/state.
    static std::filesystem::path StateHome();

    // The file a store should use: the caller's path (a command-line option) when given, else the
    // environment variable `overrideVar` when set, else `home`/quill/`fileName` (empty if home is empty).
    static std::filesystem::path ResolveFile(const std::filesystem::path& callerPath, const char* overrideVar,
                                             const std::filesystem::path& home, std::string_view fileName);

private:
    static std::filesystem::path FromEnv(const char* xdgVar, const char* homeRelative);
};

}  // namespace kv::engine::io
