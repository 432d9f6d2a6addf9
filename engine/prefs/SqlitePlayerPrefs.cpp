#include "engine/prefs/SqlitePlayerPrefs.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/io/UserDirectories.h"

namespace kv::engine::prefs {
namespace {

// Marks the file as ours, so a stray database that happens to be empty-looking is not taken over.
constexpr int kApplicationId = 0x5155494C;  // "QUIL"
constexpr int kSchemaVersion = 1;
constexpr int kBusyTimeoutMs = 2000;

// "value" has no declared type, so SQLite keeps integers as integers and reals as reals.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs("
    "key TEXT PRIMARY KEY NOT NULL, "
    "kind INTEGER NOT NULL CHECK (kind IN (0, 1)), "
    "value) WITHOUT ROWID";

// Puts a shared statement back for its next use however the caller leaves.
class StatementReset {
public:
    explicit StatementReset(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~StatementReset() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    StatementReset(const StatementReset&) = delete;
    StatementReset& operator=(const StatementReset&) = delete;

private:
    sqlite3_stmt* stmt_;
};

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    if (text == nullptr) return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
}

int BindKey(sqlite3_stmt* stmt, const std::string& key) {
    return sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

}  // namespace

void SqlitePlayerPrefs::DbCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void SqlitePlayerPrefs::StmtFinalizer::operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }

SqlitePlayerPrefs::SqlitePlayerPrefs(std::filesystem::path path) : path_(std::move(path)) {
    if (auto why = Open()) {
        FallBackToMemory(*why, false);
        return;
    }
    if (sqlite3_db_readonly(db_.get(), "main") == 1) FallBackToMemory("the file is read-only", true);
}

SqlitePlayerPrefs::~SqlitePlayerPrefs() {
    // Statements before the connection, so the close really closes.
    select_.reset();
    upsert_.reset();
    delete_.reset();
    db_.reset();
}

std::filesystem::path SqlitePlayerPrefs::DefaultPath(const std::filesystem::path& callerPath) {
    return io::UserDirectories::ResolveFile(callerPath, "QUILL_PREFS", io::UserDirectories::DataHome(),
                                            "prefs.sqlite3");
}

std::string SqlitePlayerPrefs::LastError() const {
    return db_ ? std::string(sqlite3_errmsg(db_.get())) : std::string("no database");
}

std::optional<std::string> SqlitePlayerPrefs::Open() {
    if (path_.empty()) return "no data folder (neither XDG_DATA_HOME nor HOME is set)";
    std::error_code ec;
    if (path_.has_parent_path()) {
        std::filesystem::create_directories(path_.parent_path(), ec);
        if (ec) return "cannot create the folder " + path_.parent_path().string() + ": " + ec.message();
    }
    auto status = std::filesystem::status(path_, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return "it is not a regular file";

    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(raw);  // sqlite hands back a handle even on failure; it must be closed either way
    if (rc != SQLITE_OK) return "cannot open it: " + LastError();
    sqlite3_extended_result_codes(db_.get(), 1);
    sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);
    // Until the file is known to be ours, closing must not checkpoint a foreign WAL into it.
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    if (auto why = CheckOrCreateSchema()) return why;
    // A read-only file is still read (the constructor copies it to memory); setting its journal would fail.
    if (sqlite3_db_readonly(db_.get(), "main") == 1)
        return Prepare(select_, "SELECT kind, value FROM prefs WHERE key = ?1");
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    Stmt journal;
    if (auto why = Prepare(journal, "PRAGMA journal_mode = WAL")) return why;
    if (sqlite3_step(journal.get()) != SQLITE_ROW)
        return "cannot set the journal mode: " + LastError();
    const std::string mode = ColumnText(journal.get(), 0);
    journal.reset();
    // A folder without shared memory can refuse WAL; the rollback journal is still safe against a kill.
    if (mode != "wal") Log::Warning("player preferences: journal mode is " + mode + ", not wal");
    if (sqlite3_exec(db_.get(), "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK)
        return "cannot set synchronous mode: " + LastError();

    if (auto why = Prepare(select_, "SELECT kind, value FROM prefs WHERE key = ?1")) return why;
    if (auto why = Prepare(upsert_,
                           "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                           "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"))
        return why;
    if (auto why = Prepare(delete_, "DELETE FROM prefs WHERE key = ?1")) return why;
    return std::nullopt;
}

std::optional<std::string> SqlitePlayerPrefs::CheckOrCreateSchema() {
    // Reads only: a damaged or foreign file must come out of this byte for byte as it went in.
    // The full check, not the quick one: keys out of order pass the quick check, and then lookups miss
    // rows the file holds and every set of such a key adds a second row. The file is small.
    Stmt check;
    if (auto why = Prepare(check, "PRAGMA integrity_check")) return why;
    int rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) return "it is not a readable database: " + LastError();
    const std::string verdict = ColumnText(check.get(), 0);
    if (verdict != "ok" || sqlite3_step(check.get()) != SQLITE_DONE) return "the database is damaged: " + verdict;
    check.reset();

    Stmt header;
    if (auto why = Prepare(header,
                           "SELECT (SELECT application_id FROM pragma_application_id), "
                           "(SELECT user_version FROM pragma_user_version), "
                           "(SELECT count(*) FROM sqlite_schema)"))
        return why;
    if (sqlite3_step(header.get()) != SQLITE_ROW) return "cannot read the database header: " + LastError();
    const int appId = sqlite3_column_int(header.get(), 0);
    const int version = sqlite3_column_int(header.get(), 1);
    const int objects = sqlite3_column_int(header.get(), 2);
    header.reset();

    if (appId == 0 && version == 0 && objects == 0) {
        const std::string create = std::string("BEGIN IMMEDIATE;") + kCreateTable +
                                   ";PRAGMA application_id = " + std::to_string(kApplicationId) +
                                   ";PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";COMMIT";
        if (sqlite3_exec(db_.get(), create.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            std::string why = "cannot create the preferences table: " + LastError();
            sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
            return why;
        }
        return std::nullopt;
    }
    if (appId != kApplicationId) return "it is a database of another program";
    if (version != kSchemaVersion) return "its schema version " + std::to_string(version) + " is not " +
                                          std::to_string(kSchemaVersion);

    Stmt columns;
    if (auto why = Prepare(columns, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid")) return why;
    std::string names;
    while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW)
        names += ColumnText(columns.get(), 0) + ",";
    if (rc != SQLITE_DONE) return "cannot read the preferences table: " + LastError();
    if (names != "key,kind,value,") return "its preferences table has the wrong columns";
    return std::nullopt;
}

std::optional<std::string> SqlitePlayerPrefs::Prepare(Stmt& stmt, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    stmt.reset(raw);
    if (rc != SQLITE_OK) return "it is not a readable database: " + LastError();
    return std::nullopt;
}

void SqlitePlayerPrefs::FallBackToMemory(const std::string& why, bool keepRows) {
    if (keepRows && db_) CopyRowsToMemory();
    select_.reset();
    upsert_.reset();
    delete_.reset();
    if (db_) sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    db_.reset();
    failure_ = why;
    Log::Always("player preferences: cannot use " + path_.string() + ": " + why +
                "; changes are kept for this run only and the file is left as it is");
}

void SqlitePlayerPrefs::CopyRowsToMemory() {
    Stmt all;
    if (Prepare(all, "SELECT key FROM prefs")) return;
    while (sqlite3_step(all.get()) == SQLITE_ROW) {
        const std::string key = ColumnText(all.get(), 0);
        auto stored = Lookup(key);
        if (!stored) continue;
        if (stored->kind == Kind::Int)
            memory_.SetInt(key, stored->intValue.value_or(0));
        else
            memory_.SetFloat(key, stored->floatValue);
    }
}

std::optional<SqlitePlayerPrefs::StoredValue> SqlitePlayerPrefs::Lookup(const std::string& key) const {
    sqlite3_stmt* stmt = select_.get();
    if (stmt == nullptr) return std::nullopt;
    StatementReset reset(stmt);
    if (BindKey(stmt, key) != SQLITE_OK) return std::nullopt;
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) {
        // A read error leaves the store as it is; the caller gets its default.
        Log::Always("player preferences: cannot read \"" + key + "\": " + LastError());
        return std::nullopt;
    }
    StoredValue out{sqlite3_column_int(stmt, 0) == 0 ? Kind::Int : Kind::Float, std::nullopt, 0.0f};
    const int type = sqlite3_column_type(stmt, 1);
    if (out.kind == Kind::Int) {
        // Only a true integer in 32-bit range counts; anything else reads as the caller's default.
        if (type == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(stmt, 1);
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
                out.intValue = static_cast<int>(v);
        }
    } else if (type == SQLITE_NULL) {
        // SQLite stores a NaN as NULL; it is read back as what was set.
        out.floatValue = std::numeric_limits<float>::quiet_NaN();
    } else {
        out.floatValue = static_cast<float>(sqlite3_column_double(stmt, 1));
    }
    return out;
}

bool SqlitePlayerPrefs::HasKey(const std::string& key) const {
    if (!db_) return memory_.HasKey(key);
    return Lookup(key).has_value();
}

int SqlitePlayerPrefs::GetInt(const std::string& key, int defaultValue) const {
    if (!db_) return memory_.GetInt(key, defaultValue);
    auto stored = Lookup(key);
    if (!stored || stored->kind != Kind::Int) return defaultValue;
    return stored->intValue.value_or(defaultValue);
}

float SqlitePlayerPrefs::GetFloat(const std::string& key, float defaultValue) const {
    if (!db_) return memory_.GetFloat(key, defaultValue);
    auto stored = Lookup(key);
    if (!stored || stored->kind != Kind::Float) return defaultValue;
    return stored->floatValue;
}

void SqlitePlayerPrefs::SetInt(const std::string& key, int value) {
    if (db_) Write(key, Kind::Int, static_cast<double>(value));
    if (!db_) memory_.SetInt(key, value);
}

void SqlitePlayerPrefs::SetFloat(const std::string& key, float value) {
    if (db_) Write(key, Kind::Float, static_cast<double>(value));
    if (!db_) memory_.SetFloat(key, value);
}

void SqlitePlayerPrefs::Write(const std::string& key, Kind kind, double value) {
    sqlite3_stmt* stmt = upsert_.get();
    int rc;
    std::string error;
    {
        StatementReset reset(stmt);
        rc = BindKey(stmt, key);
        if (rc == SQLITE_OK) rc = sqlite3_bind_int(stmt, 2, static_cast<int>(kind));
        if (rc == SQLITE_OK) {
            if (kind == Kind::Int)
                rc = sqlite3_bind_int64(stmt, 3, static_cast<sqlite3_int64>(value));
            else if (std::isnan(value))
                rc = sqlite3_bind_null(stmt, 3);
            else
                rc = sqlite3_bind_double(stmt, 3, value);
        }
        // Autocommit: the step is the whole transaction, on disk (in the WAL) when it returns.
        if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
        if (rc != SQLITE_DONE) error = LastError();
    }
    if (rc != SQLITE_DONE) FallBackToMemory("cannot write \"" + key + "\": " + error, true);
}

void SqlitePlayerPrefs::DeleteKey(const std::string& key) {
    if (db_) {
        sqlite3_stmt* stmt = delete_.get();
        int rc;
        std::string error;
        {
            StatementReset reset(stmt);
            rc = BindKey(stmt, key);
            if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
            if (rc != SQLITE_DONE) error = LastError();
        }
        if (rc != SQLITE_DONE) FallBackToMemory("cannot delete \"" + key + "\": " + error, true);
    }
    if (!db_) memory_.DeleteKey(key);
}

}  // namespace kv::engine::prefs
