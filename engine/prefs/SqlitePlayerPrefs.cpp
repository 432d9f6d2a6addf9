#include "engine/prefs/SqlitePlayerPrefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/io/UserDirectories.h"

namespace kv::engine::prefs {
namespace {

// Marks the file as ours, so a stray database that happens to be empty-looking is not taken over.
constexpr int kApplicationId = 0x5155494C;  // "QUIL"
constexpr int kSchemaVersion = 1;

// "value" has no declared type, so SQLite keeps integers as integers and reals as reals.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs("
    "key TEXT PRIMARY KEY NOT NULL, "
    "kind INTEGER NOT NULL CHECK (kind IN (0, 1)), "
    "value) WITHOUT ROWID";
constexpr const char* kSelect = "SELECT kind, value FROM prefs WHERE key = ?1";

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

bool FitsInt(double v) {
    return v >= static_cast<double>(std::numeric_limits<int>::min()) &&
           v <= static_cast<double>(std::numeric_limits<int>::max());
}

// Digits with an optional sign and nothing else, in 32 bits.
std::optional<int> IntOfText(const std::string& text) {
    std::size_t start = text.size() > 1 && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    if (start == text.size()) return std::nullopt;
    for (std::size_t i = start; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    // from_chars takes a minus but not a plus, and refuses a number beyond 32 bits.
    int value = 0;
    const char* first = text.data() + (text[0] == '+' ? 1 : 0);
    if (std::from_chars(first, text.data() + text.size(), value).ec != std::errc()) return std::nullopt;
    return value;
}

// A file URI for sqlite3_open_v2: the characters a URI gives a meaning are escaped.
std::string FileUri(const std::filesystem::path& path, const char* query) {
    std::string uri = "file:";
    for (unsigned char c : path.string()) {
        if (c == '?' || c == '#' || c == '%' || c < 0x20 || c >= 0x7F) {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + "?" + query;
}

bool IsEmptyOrMissing(const std::filesystem::path& file) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    return ec || size == 0;
}

std::string Quoted(const std::string& key) { return "\"" + key + "\""; }

}  // namespace

void SqlitePlayerPrefs::DbCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void SqlitePlayerPrefs::StmtFinalizer::operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }

SqlitePlayerPrefs::SqlitePlayerPrefs(std::filesystem::path path) : SqlitePlayerPrefs(std::move(path), Options{}) {}

SqlitePlayerPrefs::SqlitePlayerPrefs(std::filesystem::path path, Options options)
    : path_(std::move(path)), options_(options) {
    if (auto why = Open()) UseMemory(*why);
}

SqlitePlayerPrefs::~SqlitePlayerPrefs() {
    if (mode_ == Mode::Writable && !unwritten_.empty() && !Flush(options_.busyTimeoutMs)) {
        std::string lost;
        for (const auto& [key, value] : unwritten_) {
            lost += (lost.empty() ? "" : ", ") + Quoted(key);
            if (!value) lost += " (deleted)";
            else if (value->kind == Kind::Int) lost += " = " + std::to_string(value->intValue);
            else lost += " = " + std::to_string(value->floatValue);
        }
        Log::Always("player preferences: " + path_.string() + " still refuses writes (" + LastError() + "); " +
                    std::to_string(unwritten_.size()) + " values set in this run are not saved: " + lost);
    }
    CloseFile();
    if (lockFd_ >= 0) ::close(lockFd_);
}

std::filesystem::path SqlitePlayerPrefs::DefaultPath(const std::filesystem::path& callerPath) {
    return io::UserDirectories::ResolveFile(callerPath, "QUILL_PREFS", io::UserDirectories::DataHome(),
                                            "prefs.sqlite3");
}

std::string SqlitePlayerPrefs::LastError() const {
    return db_ ? std::string(sqlite3_errmsg(db_.get())) : std::string("no database");
}

void SqlitePlayerPrefs::CloseFile() {
    // Statements before the connection, so the close really closes.
    select_.reset();
    upsert_.reset();
    delete_.reset();
    db_.reset();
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

    if (!TakeCopyLock()) {
        auto why = OpenReadOnly();
        if (why) return "another copy of the game is using it, and it cannot be read: " + *why;
        UseReadOnly("another copy of the game is using it");
        return std::nullopt;
    }
    auto whyNotWritable = OpenWritable();
    if (!whyNotWritable) {
        mode_ = Mode::Writable;
        return std::nullopt;
    }
    if (whyNotWritable->empty()) {
        UseReadOnly("the file is read-only");
        return std::nullopt;
    }
    // A sound file in a folder that cannot be written (WAL wants its -shm file) is still read.
    CloseFile();
    if (!OpenReadOnly()) {
        UseReadOnly("it cannot be written: " + *whyNotWritable);
        return std::nullopt;
    }
    return whyNotWritable;
}

bool SqlitePlayerPrefs::TakeCopyLock() {
    const std::string lockPath = path_.string() + ".lock";
    lockFd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (lockFd_ < 0) lockFd_ = ::open(lockPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    // No lock file in a folder nobody may write: then no copy can write the store either.
    if (lockFd_ < 0) return true;
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) == 0) return true;
    const bool held = errno == EWOULDBLOCK;
    ::close(lockFd_);
    lockFd_ = -1;
    return !held;
}

std::optional<std::string> SqlitePlayerPrefs::Connect(const std::string& name, int flags) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    db_.reset(raw);  // sqlite hands back a handle even on failure; it must be closed either way
    if (rc != SQLITE_OK) return "cannot open it: " + LastError();
    sqlite3_extended_result_codes(db_.get(), 1);
    sqlite3_busy_timeout(db_.get(), options_.busyTimeoutMs);
    // Until the file is known to be ours, closing must not checkpoint a foreign WAL into it.
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return std::nullopt;
}

// None when the file is open for writing; an empty reason when it opened but only for reading.
std::optional<std::string> SqlitePlayerPrefs::OpenWritable() {
    if (auto why = Connect(path_.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) return why;
    const bool readOnlyFile = sqlite3_db_readonly(db_.get(), "main") == 1;
    if (auto why = CheckOrCreateSchema(!readOnlyFile)) return why;
    // A read-only file is read as it stands; setting its journal would fail.
    if (readOnlyFile) {
        if (auto why = Prepare(select_, kSelect)) return why;
        return std::string();
    }
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    Stmt journal;
    if (auto why = Prepare(journal, "PRAGMA journal_mode = WAL")) return why;
    if (sqlite3_step(journal.get()) != SQLITE_ROW) return "cannot set the journal mode: " + LastError();
    const std::string mode = ColumnText(journal.get(), 0);
    journal.reset();
    // A folder without shared memory can refuse WAL; the rollback journal is still safe against a kill.
    if (mode != "wal") Log::Warning("player preferences: journal mode is " + mode + ", not wal");
    if (sqlite3_exec(db_.get(), "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK)
        return "cannot set synchronous mode: " + LastError();

    if (auto why = Prepare(select_, kSelect)) return why;
    if (auto why = Prepare(upsert_,
                           "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                           "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"))
        return why;
    if (auto why = Prepare(delete_, "DELETE FROM prefs WHERE key = ?1")) return why;
    return std::nullopt;
}

std::optional<std::string> SqlitePlayerPrefs::OpenReadOnly() {
    // Read-only shares the other copy's -shm; where there is none and none can be made, the file is read
    // as it stands, which is all of it only while no -wal holds later changes.
    auto why = Connect(FileUri(path_, "mode=ro"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    if (!why) why = CheckOrCreateSchema(false);
    if (why && IsEmptyOrMissing(path_.string() + "-wal")) {
        CloseFile();
        why = Connect(FileUri(path_, "immutable=1"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
        if (!why) why = CheckOrCreateSchema(false);
    }
    if (!why) why = Prepare(select_, kSelect);
    if (why) CloseFile();
    return why;
}

std::optional<std::string> SqlitePlayerPrefs::CheckOrCreateSchema(bool mayCreate) {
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
        if (!mayCreate) return std::string("it holds no preferences table and cannot be written");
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

void SqlitePlayerPrefs::UseMemory(const std::string& why) {
    if (db_) sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    CloseFile();
    mode_ = Mode::Memory;
    failure_ = why;
    Log::Always("player preferences: cannot use " + path_.string() + ": " + why +
                "; changes are kept for this run only and the file is left as it is");
}

void SqlitePlayerPrefs::UseReadOnly(const std::string& why) {
    upsert_.reset();
    delete_.reset();
    mode_ = Mode::ReadOnly;
    failure_ = "opened read-only: " + why;
    Log::Always("player preferences: " + path_.string() + " is opened read-only (" + why +
                "): the stored progress is played, but progress made in this run will not be saved");
}

SqlitePlayerPrefs::Lookup SqlitePlayerPrefs::Read(const std::string& key) const {
    Lookup out;
    sqlite3_stmt* stmt = select_.get();
    if (stmt == nullptr) return out;
    StatementReset reset(stmt);
    if (BindKey(stmt, key) != SQLITE_OK) return out;
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE) {
        out.answered = true;
        return out;
    }
    if (rc != SQLITE_ROW) {
        // The file did not answer (locked, say): the caller falls back on what it said before.
        Log::Always("player preferences: cannot read " + Quoted(key) + " now: " + LastError());
        return out;
    }
    out.answered = true;
    // Only the value a row's kind asks for is taken from it.
    StoredValue row{sqlite3_column_int(stmt, 0) == 0 ? Kind::Int : Kind::Float, std::nullopt, std::nullopt, {}};
    const bool isInt = row.kind == Kind::Int;
    switch (sqlite3_column_type(stmt, 1)) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 v = sqlite3_column_int64(stmt, 1);
            row.what = "the integer " + std::to_string(v);
            if (isInt && FitsInt(static_cast<double>(v))) row.intValue = static_cast<int>(v);
            if (!isInt) row.floatValue = static_cast<float>(v);
            break;
        }
        case SQLITE_FLOAT: {
            const double v = sqlite3_column_double(stmt, 1);
            row.what = "the real number " + std::to_string(v);
            if (isInt && std::isfinite(v) && std::floor(v) == v && FitsInt(v)) row.intValue = static_cast<int>(v);
            if (!isInt) row.floatValue = static_cast<float>(v);
            break;
        }
        case SQLITE_NULL:
            row.what = "NULL";
            // SQLite stores a NaN as NULL; it is read back as what was set.
            if (!isInt) row.floatValue = std::numeric_limits<float>::quiet_NaN();
            break;
        case SQLITE_TEXT: {
            const std::string text = ColumnText(stmt, 1);
            row.what = "the text '" + text.substr(0, 40) + (text.size() > 40 ? "...'" : "'");
            if (isInt) row.intValue = IntOfText(text);
            break;
        }
        default:
            row.what = "a blob";
            break;
    }
    out.row = std::move(row);
    return out;
}

void SqlitePlayerPrefs::ReportUnfit(const std::string& key, const StoredValue& row, Kind wanted) const {
    if (!reportedUnfit_.insert(key).second) return;
    std::string kind;
    if (row.kind != wanted) kind = row.kind == Kind::Int ? " as a whole-number setting" : " as a real-number setting";
    Log::Always("player preferences: " + Quoted(key) + " in " + path_.string() + " holds " + row.what + kind +
                ", which does not read as a " + (wanted == Kind::Int ? "whole number in 32 bits" : "real number") +
                "; it reads as absent and stays as it is until a new value is set");
}

std::optional<SqlitePlayerPrefs::StoredValue> SqlitePlayerPrefs::FileRow(const std::string& key) const {
    Lookup lookup = Read(key);
    if (lookup.answered) {
        lastRead_[key] = lookup.row;
        return lookup.row;
    }
    const auto it = lastRead_.find(key);
    return it != lastRead_.end() ? it->second : std::nullopt;
}

std::optional<SqlitePlayerPrefs::Value> SqlitePlayerPrefs::Find(const std::string& key, Kind wanted) const {
    if (auto it = unwritten_.find(key); it != unwritten_.end()) {
        if (!it->second || it->second->kind != wanted) return std::nullopt;
        return it->second;
    }
    if (mode_ == Mode::Memory) return std::nullopt;
    const auto stored = FileRow(key);
    if (!stored) return std::nullopt;
    const StoredValue& row = *stored;
    const bool fits = row.kind == wanted && (wanted == Kind::Int ? row.intValue.has_value() : row.floatValue.has_value());
    if (!fits) {
        ReportUnfit(key, row, wanted);
        return std::nullopt;
    }
    return Value{wanted, row.intValue.value_or(0), row.floatValue.value_or(0.0f)};
}

bool SqlitePlayerPrefs::HasKey(const std::string& key) const {
    if (auto it = unwritten_.find(key); it != unwritten_.end()) return it->second.has_value();
    if (mode_ == Mode::Memory) return false;
    return FileRow(key).has_value();
}

int SqlitePlayerPrefs::GetInt(const std::string& key, int defaultValue) const {
    const auto value = Find(key, Kind::Int);
    return value ? value->intValue : defaultValue;
}

float SqlitePlayerPrefs::GetFloat(const std::string& key, float defaultValue) const {
    const auto value = Find(key, Kind::Float);
    return value ? value->floatValue : defaultValue;
}

void SqlitePlayerPrefs::SetInt(const std::string& key, int value) { Set(key, Value{Kind::Int, value, 0.0f}); }

void SqlitePlayerPrefs::SetFloat(const std::string& key, float value) { Set(key, Value{Kind::Float, 0, value}); }

void SqlitePlayerPrefs::DeleteKey(const std::string& key) { Set(key, std::nullopt); }

void SqlitePlayerPrefs::Set(const std::string& key, std::optional<Value> value) {
    unwritten_[key] = value;
    reportedUnfit_.erase(key);
    if (mode_ != Mode::Writable) return;
    // While the file refuses, later sets try without waiting, so a long lock does not stall every frame
    // that sets a value; the end of the run waits the whole timeout once more.
    Flush(outage_ ? 0 : options_.busyTimeoutMs);
}

std::optional<std::string> SqlitePlayerPrefs::WriteOne(const std::string& key, const std::optional<Value>& value) {
    sqlite3_stmt* stmt = value ? upsert_.get() : delete_.get();
    StatementReset reset(stmt);
    int rc = BindKey(stmt, key);
    if (value && rc == SQLITE_OK) rc = sqlite3_bind_int(stmt, 2, static_cast<int>(value->kind));
    if (value && rc == SQLITE_OK) {
        if (value->kind == Kind::Int)
            rc = sqlite3_bind_int64(stmt, 3, value->intValue);
        else if (std::isnan(value->floatValue))
            rc = sqlite3_bind_null(stmt, 3);
        else
            rc = sqlite3_bind_double(stmt, 3, static_cast<double>(value->floatValue));
    }
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) return "cannot write " + Quoted(key) + ": " + LastError();
    return std::nullopt;
}

bool SqlitePlayerPrefs::Flush(int timeoutMs) {
    sqlite3_busy_timeout(db_.get(), timeoutMs);
    std::optional<std::string> why;
    // One set is its own transaction in the common case; kept ones go in with it, all or none.
    if (unwritten_.size() > 1 && sqlite3_exec(db_.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        why = "cannot write: " + LastError();
    for (auto it = unwritten_.begin(); !why && it != unwritten_.end(); ++it) why = WriteOne(it->first, it->second);
    if (!why && sqlite3_get_autocommit(db_.get()) == 0 &&
        sqlite3_exec(db_.get(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        why = "cannot write: " + LastError();
    if (why && sqlite3_get_autocommit(db_.get()) == 0) sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_busy_timeout(db_.get(), options_.busyTimeoutMs);
    if (why) {
        failure_ = *why;
        if (!outage_)
            Log::Always("player preferences: " + path_.string() + " takes no writes now (" + *why +
                        "); what is set is kept and written as soon as it takes them again");
        outage_ = true;
        return false;
    }
    for (const auto& [key, value] : unwritten_) lastRead_.erase(key);
    if (outage_)
        Log::Always("player preferences: " + path_.string() + " takes writes again; the " +
                    std::to_string(unwritten_.size()) + " values kept meanwhile are in it");
    unwritten_.clear();
    failure_.clear();
    outage_ = false;
    return true;
}

}  // namespace kv::engine::prefs
