#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/prefs/IPlayerPrefs.h"
#include "engine/prefs/InMemoryPlayerPrefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace kv::engine::prefs {

// Preferences in a SQLite file: one typed row per key, every set committed at once (WAL journal,
// synchronous NORMAL, so a killed process keeps what it set). A file that cannot be opened or is not
// ours is reported and left alone; the store then keeps values in memory for this run only.
class SqlitePlayerPrefs final : public IPlayerPrefs {
public:
    explicit SqlitePlayerPrefs(std::filesystem::path path);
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

    // True while sets reach the file; false once the store fell back to memory.
    bool IsPersistent() const { return db_ != nullptr; }
    // Why the store is not persistent; empty while it is.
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

    enum class Kind { Int = 0, Float = 1 };
    struct StoredValue {
        Kind kind;
        std::optional<int> intValue;  // none when the row holds no valid 32-bit integer
        float floatValue;
    };

    // Opens, checks and prepares the file; on failure returns why, with nothing written.
    std::optional<std::string> Open();
    std::optional<std::string> CheckOrCreateSchema();
    std::optional<std::string> Prepare(Stmt& stmt, const char* sql);
    // Ends persistence: keeps what the file holds (when readable) in memory and reports why.
    void FallBackToMemory(const std::string& why, bool keepRows);
    void CopyRowsToMemory();
    void Write(const std::string& key, Kind kind, double value);
    // The row of key as the file holds it; none when absent or unreadable.
    std::optional<StoredValue> Lookup(const std::string& key) const;
    std::string LastError() const;

    std::filesystem::path path_;
    Db db_;
    Stmt select_;
    Stmt upsert_;
    Stmt delete_;
    std::string failure_;
    InMemoryPlayerPrefs memory_;
};

}  // namespace kv::engine::prefs
