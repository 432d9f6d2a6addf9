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
//   the store never gives up on the file, and reads answer with the kept values meanwhile. Only when the
//   end comes and the file still refuses are the values lost, and then each is named on stderr.
// - A sound file that cannot be written (a read-only file or folder) or that another copy of the game
//   holds (an advisory lock on "<file>.lock") is opened read-only: the stored progress is played, sets
//   hold for this run only, and one line on stderr says so.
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

    enum class Mode { Writable, ReadOnly, Memory };
    enum class Kind { Int = 0, Float = 1 };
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
    std::optional<std::string> OpenWritable();
    // Closes the file again when it cannot be read.
    std::optional<std::string> OpenReadOnly();
    // An advisory lock on "<file>.lock"; false when another process holds it.
    bool TakeCopyLock();
    std::optional<std::string> Connect(const std::string& name, int flags);
    std::optional<std::string> CheckOrCreateSchema(bool mayCreate);
    std::optional<std::string> Prepare(Stmt& stmt, const char* sql);
    void CloseFile();
    void UseMemory(const std::string& why);
    void UseReadOnly(const std::string& why);

    void Set(const std::string& key, std::optional<Value> value);
    // Writes every unwritten value in one transaction; false, with the values kept, when the file refuses.
    bool Flush(int timeoutMs);
    std::optional<std::string> WriteOne(const std::string& key, const std::optional<Value>& value);
    // The value of key: the unwritten one, else the file's, else (when the file does not answer) the last
    // one read. None when absent.
    std::optional<Value> Find(const std::string& key, Kind wanted) const;
    Lookup Read(const std::string& key) const;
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
    int lockFd_ = -1;
    std::string failure_;
    // Sets not in the file yet (all of them unless writable); none for a deleted key.
    std::map<std::string, std::optional<Value>> unwritten_;
    // What the file last said for each key read, for a read that fails.
    mutable std::map<std::string, std::optional<StoredValue>> lastRead_;
    mutable std::set<std::string> reportedUnfit_;
    bool outage_ = false;
};

}  // namespace kv::engine::prefs
