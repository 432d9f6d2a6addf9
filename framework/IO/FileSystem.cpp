#include "framework/IO/FileSystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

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

std::string ReadBytes(const fs::path& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) Fail("cannot read a folder as a file", path, EISDIR);
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail("cannot open the file", path, errno ? errno : ENOENT);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) Fail("cannot read the file", path, errno ? errno : EIO);
    return bytes;
}

// Closes the descriptor and removes the half-written temporary file whatever happens before the rename.
class TempFile {
public:
    explicit TempFile(fs::path path) : path_(std::move(path)) {
        fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd_ < 0) Fail("cannot create the temporary file", path_, errno);
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!committed_) ::unlink(path_.c_str());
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
    void RenameOver(const fs::path& target) {
        fs::rename(path_, target);
        committed_ = true;
    }

private:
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
    fs::path tempPath = filePath;
    tempPath += ".tmp";
    TempFile temp(tempPath);
    temp.Write(text);
    temp.RenameOver(filePath);
}

}  // namespace kv::quill::corekit::io
