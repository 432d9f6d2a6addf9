#pragma once
#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>

namespace kv::testing {

// A disk with little room left, for SQLite: while it lives it is the default VFS, passing everything to
// the real one, except that the files it writes may grow by no more than `freeBytes` in all. A write
// that would take more fails with SQLITE_FULL, as on a full disk; a truncation or a deleted file gives
// its room back. Only files opened after it was made are counted.
class SmallDiskVfs {
public:
    explicit SmallDiskVfs(std::int64_t freeBytes) {
        real_ = sqlite3_vfs_find(nullptr);
        freeBytes_ = freeBytes;
        vfs_ = *real_;
        vfs_.zName = "quill-small-disk";
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.pAppData = nullptr;
        vfs_.xOpen = &Open;
        vfs_.xDelete = &Delete;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~SmallDiskVfs() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
    }
    SmallDiskVfs(const SmallDiskVfs&) = delete;
    SmallDiskVfs& operator=(const SmallDiskVfs&) = delete;

    // The room left.
    static std::int64_t freeBytes() { return freeBytes_; }
    // Gives the disk more room, or takes some away.
    static void SetFreeBytes(std::int64_t bytes) { freeBytes_ = bytes; }

private:
    // Our file header, with the real VFS's file right behind it.
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };

    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
    static sqlite3_int64 Size(sqlite3_file* f) {
        sqlite3_int64 size = 0;
        return Real(f)->pMethods->xFileSize(Real(f), &size) == SQLITE_OK ? size : 0;
    }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
        auto* file = reinterpret_cast<File*>(f);
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        file->base.pMethods = nullptr;
        const int rc = real_->xOpen(real_, name, file->real, flags, outFlags);
        if (file->real->pMethods != nullptr) file->base.pMethods = &kMethods;
        return rc;
    }
    static int Delete(sqlite3_vfs*, const char* name, int syncDir) {
        struct stat st {};
        const bool known = ::stat(name, &st) == 0;
        const int rc = real_->xDelete(real_, name, syncDir);
        if (rc == SQLITE_OK && known) freeBytes_ += st.st_size;
        return rc;
    }
    static int Close(sqlite3_file* f) {
        const int rc = Real(f)->pMethods->xClose(Real(f));
        f->pMethods = nullptr;
        return rc;
    }
    static int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
        const sqlite3_int64 growth = offset + amount - Size(f);
        if (growth > freeBytes_) return SQLITE_FULL;
        const int rc = Real(f)->pMethods->xWrite(Real(f), data, amount, offset);
        if (rc == SQLITE_OK && growth > 0) freeBytes_ -= growth;
        return rc;
    }
    static int Truncate(sqlite3_file* f, sqlite3_int64 size) {
        const sqlite3_int64 before = Size(f);
        const int rc = Real(f)->pMethods->xTruncate(Real(f), size);
        if (rc == SQLITE_OK && size < before) freeBytes_ += before - size;
        return rc;
    }

    // Everything else goes to the real file as it is.
    template <auto Method, class... Args>
    static int Pass(sqlite3_file* f, Args... args) {
        return (Real(f)->pMethods->*Method)(Real(f), args...);
    }
    static void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }

    static constexpr sqlite3_io_methods kMethods = {
        3,
        &Close,
        &Pass<&sqlite3_io_methods::xRead, void*, int, sqlite3_int64>,
        &Write,
        &Truncate,
        &Pass<&sqlite3_io_methods::xSync, int>,
        &Pass<&sqlite3_io_methods::xFileSize, sqlite3_int64*>,
        &Pass<&sqlite3_io_methods::xLock, int>,
        &Pass<&sqlite3_io_methods::xUnlock, int>,
        &Pass<&sqlite3_io_methods::xCheckReservedLock, int*>,
        &Pass<&sqlite3_io_methods::xFileControl, int, void*>,
        &Pass<&sqlite3_io_methods::xSectorSize>,
        &Pass<&sqlite3_io_methods::xDeviceCharacteristics>,
        &Pass<&sqlite3_io_methods::xShmMap, int, int, int, void volatile**>,
        &Pass<&sqlite3_io_methods::xShmLock, int, int, int>,
        &ShmBarrier,
        &Pass<&sqlite3_io_methods::xShmUnmap, int>,
        &Pass<&sqlite3_io_methods::xFetch, sqlite3_int64, int, void**>,
        &Pass<&sqlite3_io_methods::xUnfetch, sqlite3_int64, void*>,
    };

    sqlite3_vfs vfs_{};
    static inline sqlite3_vfs* real_ = nullptr;
    static inline std::int64_t freeBytes_ = 0;
};

}  // namespace kv::testing
