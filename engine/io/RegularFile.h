#pragma once
#include <sys/types.h>

#include <filesystem>

namespace kv::engine::io {

// Opens the files a program reads or appends to by name (data files, the preferences store, the analytics
// lines) so that whatever stands at the name cannot stall or mislead it: the open never waits (a FIFO with
// nobody at its other end, a device), and anything but a regular file is refused once it is open.
class RegularFile {
public:
    RegularFile() = delete;

    // A descriptor of the regular file at path, opened with flags and O_CLOEXEC (O_NONBLOCK only for the
    // open itself; links are followed), or -1 with errno set: EISDIR for a folder, EINVAL for anything else
    // that is not a regular file, else the open's own error.
    static int Open(const std::filesystem::path& path, int flags, mode_t mode = 0644);
};

}  // namespace kv::engine::io
