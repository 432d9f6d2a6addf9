#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/prefs/IPlayerPrefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace kv::engine::prefs {

// Preferences in a SQLite file: one typed row per key, every set committed at once (WAL journal,
// synchronous NORMAL, so a killed process keeps what it set).
//
// What it promises about the player's progress:
// - A set that cannot be written now (the file is locked by another program past the busy timeout, the
//   disk is full, a write fails) is kept and written with the next set that gets through, or at the end;
//   the store never gives up on the file, and reads answer with the kept values meanwhile. A write that
//   fails for space folds the write-ahead log back into the file, which frees its room, and tries again.
//   Only when the end comes and the file still refuses are the values lost, and then each is named on
//   stderr.
// - A file another program holds locked when the store opens is not taken for read-only: the stored
//   progress is played (read in place, or from a private copy when the lock keeps even readers out), sets
//   are kept, and each set tries again to open it for writing, as a set retries a write.
// - A sound file that cannot be written (a read-only file or folder) or that another copy of the game
//   holds (an advisory lock on the file itself) is opened read-only: the stored progress is played, sets
//   hold for this run only, and one line on stderr says so. A file that cannot be read where it stands
//   (a -wal whose -shm cannot be made) is read from a private copy.
// - A file that is not ours or is damaged is reported and left byte for byte; the run keeps its values in
//   memory.
// - A row whose value does not fit the type asked for reads as absent (the caller's default), with one
//   line on stderr per key, and stays as it is until a set gives the key a new value. An integer row may
//   also hold a whole real number (12.0) or a text of decimal digits ('12', '-3') within 32 bits; both read
//   as the integer they spell. NULL, other reals and texts, blobs and integers beyond 32 bits do not.
class SqlitePlayerPrefs final : public IPlayerPrefs {
public:
    struct Options {
        // How long one write waits for another program's lock before it is kept for later. The last
        // attempt, when the store closes, waits as long.
        int busyTimeoutMs = 2000;
        // For a tool that only looks at the player's progress while the game may run: the file is read as
        // it stands, never made, locked or written; sets hold for this object only. A missing file reads
        // as empty, silently.
        bool lookOnly = false;
    };

    explicit SqlitePlayerPrefs(std::filesystem::path path);
    SqlitePlayerPrefs(std::filesystem::path path, Options options);
    ~SqlitePlayerPrefs() override;
    SqlitePlayerPrefs(const SqlitePlayerPrefs&) = delete;
    SqlitePlayerPrefs& operator=(const SqlitePlayerPrefs&) = delete;

    // The caller's path when given (a command-line option), else $QUILL_PREFS, else
    // $XDG_DATA_HOME/quill/prefs.sqlite3, else ~/.local/share/quill/prefs.sqlite3.
    static std::filesystem::path DefaultPath(const std::filesystem::path& callerPath = {});

    bool HasKey(const std::string& key) const override;
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    void SetInt(const std::string& key, int value) override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
    void SetFloat(const std::string& key, float value) override;
    void DeleteKey(const std::string& key) override;

    // True while every set so far is in the file.
    bool IsPersistent() const { return mode_ == Mode::Writable && unwritten_.empty(); }
    // The file is read, but this run writes nothing to it.
    bool IsReadOnly() const { return mode_ == Mode::ReadOnly; }
    // Another program's lock kept the file from being opened for writing; each set tries again.
    bool IsWaitingForLock() const { return mode_ == Mode::Waiting; }
    // Sets made but not (yet) in the file.
    std::size_t unwrittenCount() const { return unwritten_.size(); }
    // Why sets do not reach the file; empty while they do.
    const std::string& failure() const { return failure_; }
    const std::filesystem::path& path() const { return path_; }

private:
    struct DbCloser {
        void operator()(sqlite3* db) const;
    };
    struct StmtFinalizer {
        void operator()(sqlite3_stmt* stmt) const;
    };
    using Db = std::unique_ptr<sqlite3, DbCloser>;
    using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

    enum class Mode { Writable, Waiting, ReadOnly, Memory };
    enum class Kind { Int = 0, Float = 1 };
    enum class CopyLock { Taken, Held, Failed, NotAFile };
    // Why a step on the file failed, and whether another program's lock or a lack of space was the cause.
    struct Fault {
        std::string why;
        bool busy = false;
        bool full = false;
    };
    // None when the step went through.
    using Outcome = std::optional<Fault>;
    struct Value {
        Kind kind;
        int intValue;
        float floatValue;
    };
    // A row as the file holds it: its kind, and the value when it fits that kind.
    struct StoredValue {
        Kind kind;
        std::optional<int> intValue;
        std::optional<float> floatValue;
        std::string what;  // the value as the file holds it, for the report when it does not fit
    };
    // What the file says about a key: no row, a row, or no answer (a read that failed).
    struct Lookup {
        bool answered = false;
        std::optional<StoredValue> row;
    };

    // Opens the file for writing, or else for reading; on failure returns why, with nothing written.
    std::optional<std::string> Open();
    // Opens the file and makes it ours to write. A read-only file is a fault that is neither busy nor full.
    Outcome OpenWritable();
    // The journal, the sync mode and the write statements, on a connection whose file is checked.
    Outcome MakeWritable();
    // The file's lock kept the open from finishing: plays on what can be read and waits for the lock to go.
    std::optional<std::string> WaitForLock(const Fault& fault);
    // The rest of an open that waited for a lock; the store is writable when it goes through.
    Outcome FinishOpen();
    // Closes the file again when it cannot be read.
    Outcome OpenReadOnly();
    // Reads every row from a private copy of the store's files, for a file that cannot be read where it is.
    Outcome ReadSnapshot();
    // flock on the store file itself, through a descriptor kept open for the run.
    CopyLock TakeCopyLock(std::string& why);
    Outcome Connect(const std::string& name, int flags);
    Outcome CheckOrCreateSchema(bool mayCreate);
    Outcome Prepare(Stmt& stmt, const char* sql);
    // The fault of the call that just failed on the connection, as "what: SQLite's message".
    Fault SqlFault(const std::string& what) const;
    void CloseFile();
    void UseMemory(const std::string& why);
    void UseReadOnly(const std::string& why);

    void Set(const std::string& key, std::optional<Value> value);
    // Writes every unwritten value in one transaction; false, with the values kept, when the file refuses.
    bool Flush(int timeoutMs);
    Outcome WriteKept();
    Outcome WriteOne(const std::string& key, const std::optional<Value>& value);
    // The value of key: the unwritten one, else the file's, else (when the file does not answer) the last
    // one read. None when absent.
    std::optional<Value> Find(const std::string& key, Kind wanted) const;
    Lookup Read(const std::string& key) const;
    // The row of a statement whose columns from kindColumn on are the kind and the value.
    static StoredValue RowAt(sqlite3_stmt* stmt, int kindColumn);
    // The file's row of key, or (when the file does not answer) the last one it gave; none when absent.
    std::optional<StoredValue> FileRow(const std::string& key) const;
    void ReportUnfit(const std::string& key, const StoredValue& row, Kind wanted) const;
    std::string LastError() const;

    std::filesystem::path path_;
    Options options_;
    Mode mode_ = Mode::Memory;
    Db db_;
    Stmt select_;
    Stmt upsert_;
    Stmt delete_;
    // The store file, open for the whole run for its lock and for private copies. Closed only after SQLite's
    // connection: closing any descriptor of the file drops the POSIX locks SQLite holds on it.
    int fileFd_ = -1;
    std::string failure_;
    // Sets not in the file yet (all of them unless writable); none for a deleted key.
    std::map<std::string, std::optional<Value>> unwritten_;
    // What the file last said for each key read, for a read that fails.
    mutable std::map<std::string, std::optional<StoredValue>> lastRead_;
    mutable std::set<std::string> reportedUnfit_;
    bool outage_ = false;
};

}  // namespace kv::engine::prefs
