#include "engine/io/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kv::engine::io {

int RegularFile::Open(const std::filesystem::path& path, int flags, mode_t mode) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, mode);
    if (fd < 0) {
        // Only what is no regular file says this: a FIFO nobody reads, a socket, a device that is not there.
        if (errno == ENXIO) errno = EINVAL;
        return -1;
    }
    struct stat st {};
    int err = 0;
    if (::fstat(fd, &st) != 0) err = errno;
    else if (S_ISDIR(st.st_mode)) err = EISDIR;
    else if (!S_ISREG(st.st_mode)) err = EINVAL;
    // Reads and writes of a regular file wait as usual; only the open had to be kept from waiting.
    else if ((flags & O_NONBLOCK) == 0 && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) err = errno;
    if (err == 0) return fd;
    ::close(fd);
    errno = err;
    return -1;
}

}  // namespace kv::engine::io
