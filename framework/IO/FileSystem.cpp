#include "framework/IO/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <random>
#include <stdexcept>
#include <system_error>

#include "engine/io/RegularFile.h"
#include "framework/IO/TextDecoding.h"

namespace kv::quill::corekit::io {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const std::string& what, const fs::path& path, int err) {
    throw fs::filesystem_error(what, path, std::error_code(err, std::system_category()));
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsFileScheme(const std::string& scheme) {
    if (scheme.size() != 4) return false;
    for (std::size_t i = 0; i < 4; ++i)
        if ((scheme[i] | 0x20) != "file"[i]) return false;
    return true;
}

// The disk path a URL-style location names. Only file:// is read, and only from this machine.
fs::path DiskPathOfUrl(const std::string& url) {
    const auto sep = url.find("://");
    const std::string scheme = url.substr(0, sep);
    if (!IsFileScheme(scheme))
        Fail("cannot read \"" + scheme + "://\" locations; only plain paths and file:// are read", url,
             EPROTONOSUPPORT);
    std::string rest = url.substr(sep + 3);
    if (rest.rfind("localhost/", 0) == 0) rest.erase(0, 9);
    if (rest.empty() || rest[0] != '/') Fail("a file:// location must name a path on this machine", url, EINVAL);
    std::string path;
    path.reserve(rest.size());
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] != '%') {
            path += rest[i];
            continue;
        }
        const int hi = i + 2 < rest.size() ? HexDigit(rest[i + 1]) : -1;
        const int lo = hi >= 0 ? HexDigit(rest[i + 2]) : -1;
        if (lo < 0) Fail("a file:// location with a broken %-escape", url, EINVAL);
        path += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return path;
}

// Closes a descriptor however the caller leaves.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }

private:
    int fd_;
};

[[noreturn]] void TooLarge(const fs::path& path) {
    Fail("is larger than the " + std::to_string(FileSystem::kMaxReadBytes) + " bytes a data file may hold", path,
         EFBIG);
}

std::string ReadBytes(const fs::path& path) {
    // A FIFO planted in place of a data file opens at once and is refused.
    Descriptor fd(engine::io::RegularFile::Open(path, O_RDONLY));
    if (fd.get() < 0) {
        const int err = errno;
        if (err == EISDIR) Fail("cannot read a folder as a file", path, err);
        if (err == EINVAL) Fail("is not a regular file, so it is not read", path, err);
        Fail("cannot open the file", path, err);
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) Fail("cannot read the file", path, errno);
    const std::size_t limit = FileSystem::kMaxReadBytes;
    if (static_cast<std::uintmax_t>(st.st_size) > limit) TooLarge(path);
    // Up to the limit and one byte more, so a file that grows while it is read is refused all the same.
    std::string bytes(static_cast<std::size_t>(st.st_size) + 1, '\0');
    std::size_t done = 0;
    for (;;) {
        if (done == bytes.size()) {
            if (bytes.size() > limit) break;
            bytes.resize(std::min(bytes.size() * 2, limit + 1));
        }
        const ssize_t n = ::read(fd.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) Fail("cannot read the file", path, errno);
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    if (done > limit) TooLarge(path);
    bytes.resize(done);
    return bytes;
}

// A name beside the target that nobody else has picked: the target's own name behind a dot, then random
// digits.
fs::path TempNameBeside(const fs::path& target) {
    static std::atomic<std::uint64_t> counter{0};
    static const std::uint64_t seed =
        (static_cast<std::uint64_t>(std::random_device{}()) << 32) ^ static_cast<std::uint64_t>(::getpid());
    std::uint64_t x = seed + 0x9E3779B97F4A7C15ull * (counter.fetch_add(1) + 1);
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    x ^= x >> 31;
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(x));
    return target.parent_path() / ("." + target.filename().string() + "." + digits + ".tmp");
}

// What a save may replace, and the permissions the new file keeps (0 for a new file's own): nothing, a
// link (replaced, never followed), or a regular file its owner has not made read-only.
mode_t CheckTarget(const fs::path& target) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0) {
        if (errno == ENOENT) return 0;
        Fail("cannot look at the file", target, errno);
    }
    if (S_ISLNK(st.st_mode)) return 0;
    if (S_ISDIR(st.st_mode)) Fail("cannot write over a folder", target, EISDIR);
    if (!S_ISREG(st.st_mode)) Fail("is not a regular file, so it is not written over", target, EINVAL);
    // Made read-only on purpose: it stays as it is, also for a user the permissions would not stop.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        Fail("is read-only, so it is left as it is", target, EACCES);
    return st.st_mode & 07777;
}

// The file a save writes first: made under a fresh name with O_EXCL, so it is never an existing file or a
// link someone planted in the folder; closed and removed again whatever happens before the rename.
class TempFile {
public:
    TempFile(const fs::path& target, mode_t keepMode) {
        for (int attempt = 0;; ++attempt) {
            path_ = TempNameBeside(target);
            fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
            if (fd_ >= 0) break;
            if (errno != EEXIST || attempt == 100) Fail("cannot create the temporary file", path_, errno);
        }
        if (keepMode != 0 && ::fchmod(fd_, keepMode) != 0) {
            const int err = errno;
            Discard();
            Fail("cannot give the new file the old one's permissions", path_, err);
        }
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile() {
        if (!committed_) Discard();
    }

    void Write(const std::string& text) {
        std::size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) Fail("cannot write the temporary file", path_, errno);
            done += static_cast<std::size_t>(n);
        }
        // On disk before the rename, so a crash cannot leave an empty file under the real name.
        if (::fsync(fd_) != 0) Fail("cannot flush the temporary file", path_, errno);
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) Fail("cannot close the temporary file", path_, errno);
    }
    // The rename replaces the target's name only; then the folder is flushed so the rename is on disk too.
    void RenameOver(const fs::path& target) {
        if (::rename(path_.c_str(), target.c_str()) != 0) Fail("cannot put the new file in place", target, errno);
        committed_ = true;
        const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
        Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (dir.get() >= 0) ::fsync(dir.get());
    }

private:
    void Discard() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        ::unlink(path_.c_str());
    }

    fs::path path_;
    int fd_ = -1;
    bool committed_ = false;
};

}  // namespace

std::string FileSystem::ReadAllText(const fs::path& filePath) { return ReadAllTextOnAndroid(filePath); }

std::string FileSystem::ReadAllTextOnAndroid(const fs::path& filePath) {
    const std::string text = filePath.string();
    const fs::path diskPath = text.find("://") != std::string::npos ? DiskPathOfUrl(text) : filePath;
    const std::string bytes = ReadBytes(diskPath);
    try {
        return TextDecoding::ToUtf8(bytes);
    } catch (const std::runtime_error& e) {
        Fail(e.what(), diskPath, EILSEQ);
    }
}

void FileSystem::WriteAllText(const fs::path& filePath, const std::string& text) {
    const fs::path folder = filePath.parent_path();
    if (!folder.empty()) fs::create_directories(folder);
    TempFile temp(filePath, CheckTarget(filePath));
    temp.Write(text);
    temp.RenameOver(filePath);
}

}  // namespace kv::quill::corekit::io
