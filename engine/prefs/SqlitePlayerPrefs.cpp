#include "engine/prefs/SqlitePlayerPrefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/io/RegularFile.h"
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

constexpr const char* kReadOnlyFile = "the file is read-only";

// A fresh folder of this process's own under the temp folder, removed with what is in it at the end.
class PrivateFolder {
public:
    PrivateFolder() {
        std::error_code ec;
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "quill-prefs-XXXXXX").string();
        if (!ec && ::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    ~PrivateFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    // Empty when no folder could be made.
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Copies all of what the descriptor reads, from its start, to a new file; why not on failure.
std::optional<std::string> CopyBytes(int from, const std::filesystem::path& to) {
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) return std::strerror(errno);
    std::optional<std::string> why;
    char buffer[1 << 14];
    for (off_t at = 0; !why;) {
        const ssize_t n = ::pread(from, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) why = std::strerror(errno);
        if (n <= 0) break;
        for (ssize_t done = 0; !why && done < n;) {
            const ssize_t w = ::write(out, buffer + done, static_cast<std::size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w < 0) why = std::strerror(errno);
            else done += w;
        }
        at += n;
    }
    if (::close(out) != 0 && !why) why = std::strerror(errno);
    return why;
}

}  // namespace

void SqlitePlayerPrefs::DbCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void SqlitePlayerPrefs::StmtFinalizer::operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }

SqlitePlayerPrefs::SqlitePlayerPrefs(std::filesystem::path path) : SqlitePlayerPrefs(std::move(path), Options{}) {}

SqlitePlayerPrefs::SqlitePlayerPrefs(std::filesystem::path path, Options options)
    : path_(std::move(path)), options_(options) {
    if (auto why = Open()) UseMemory(*why);
}

SqlitePlayerPrefs::~SqlitePlayerPrefs() {
    const bool ours = mode_ == Mode::Writable || mode_ == Mode::Waiting;
    if (ours && !unwritten_.empty() && !Flush(options_.busyTimeoutMs)) {
        std::string lost;
        for (const auto& [key, value] : unwritten_) {
            lost += (lost.empty() ? "" : ", ") + Quoted(key);
            if (!value) lost += " (deleted)";
            else if (value->kind == Kind::Int) lost += " = " + std::to_string(value->intValue);
            else lost += " = " + std::to_string(value->floatValue);
        }
        Log::Always("player preferences: " + path_.string() + " still refuses writes (" + failure_ + "); " +
                    std::to_string(unwritten_.size()) + " values set in this run are not saved: " + lost);
    }
    CloseFile();
    if (fileFd_ >= 0) ::close(fileFd_);
}

std::filesystem::path SqlitePlayerPrefs::DefaultPath(const std::filesystem::path& callerPath) {
    return io::UserDirectories::ResolveFile(callerPath, "QUILL_PREFS", io::UserDirectories::DataHome(),
                                            "prefs.sqlite3");
}

std::string SqlitePlayerPrefs::LastError() const {
    return db_ ? std::string(sqlite3_errmsg(db_.get())) : std::string("no database");
}

SqlitePlayerPrefs::Fault SqlitePlayerPrefs::SqlFault(const std::string& what) const {
    Fault fault{what + ": " + LastError()};
    if (!db_) return fault;
    const int code = sqlite3_extended_errcode(db_.get());
    fault.busy = (code & 0xFF) == SQLITE_BUSY || (code & 0xFF) == SQLITE_LOCKED;
    // SQLite says FULL only when the disk is; a quota or a file-size limit is a write that failed.
    fault.full = code == SQLITE_FULL || code == SQLITE_IOERR_WRITE;
    return fault;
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
    if (options_.lookOnly) {
        if (!std::filesystem::exists(std::filesystem::symlink_status(path_, ec))) return std::nullopt;
        // No flock: a tool's look must never make the game's own copy read-only.
        fileFd_ = io::RegularFile::Open(path_, O_RDONLY);
        if (fileFd_ < 0) return std::string("cannot open it: ") + std::strerror(errno);
        if (auto fault = OpenReadOnly()) return fault->why;
        mode_ = Mode::ReadOnly;
        failure_ = "opened to look only";
        return std::nullopt;
    }
    if (path_.has_parent_path()) {
        std::filesystem::create_directories(path_.parent_path(), ec);
        if (ec) return "cannot create the folder " + path_.parent_path().string() + ": " + ec.message();
    }
    auto status = std::filesystem::status(path_, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return "it is not a regular file";

    std::string lockWhy;
    const CopyLock lock = TakeCopyLock(lockWhy);
    if (lock == CopyLock::NotAFile) return "it is not a regular file";
    if (lock != CopyLock::Taken) {
        const std::string holder = lock == CopyLock::Held ? std::string("another copy of the game is using it")
                                                          : "its lock cannot be taken (" + lockWhy + ")";
        if (auto fault = OpenReadOnly()) return holder + ", and it cannot be read: " + fault->why;
        UseReadOnly(holder);
        return std::nullopt;
    }
    auto fault = OpenWritable();
    if (!fault) {
        mode_ = Mode::Writable;
        return std::nullopt;
    }
    if (fault->busy) return WaitForLock(*fault);
    // A sound file in a folder that cannot be written (WAL wants its -shm file) is still read.
    CloseFile();
    if (auto unreadable = OpenReadOnly()) return fault->why == kReadOnlyFile ? unreadable->why : fault->why;
    UseReadOnly(fault->why == kReadOnlyFile ? fault->why : "it cannot be written: " + fault->why);
    return std::nullopt;
}

SqlitePlayerPrefs::CopyLock SqlitePlayerPrefs::TakeCopyLock(std::string& why) {
    // The lock is on the store file itself, so no side file can be replaced, linked or deleted to defeat it.
    // flock is apart from the POSIX locks SQLite takes on the same file.
    fileFd_ = io::RegularFile::Open(path_, O_RDWR | O_CREAT, 0644);
    if (fileFd_ < 0 && (errno == EACCES || errno == EPERM || errno == EROFS))
        fileFd_ = io::RegularFile::Open(path_, O_RDONLY);
    if (fileFd_ < 0 && (errno == EINVAL || errno == EISDIR)) return CopyLock::NotAFile;
    // A file this process cannot open at all SQLite cannot open either, and its open says why.
    if (fileFd_ < 0) return CopyLock::Taken;
    if (::flock(fileFd_, LOCK_EX | LOCK_NB) == 0) return CopyLock::Taken;
    if (errno == EWOULDBLOCK) return CopyLock::Held;
    why = std::strerror(errno);
    return CopyLock::Failed;
}

SqlitePlayerPrefs::Outcome SqlitePlayerPrefs::Connect(const std::string& name, int flags) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    db_.reset(raw);  // sqlite hands back a handle even on failure; it must be closed either way
    if (rc != SQLITE_OK) return SqlFault("cannot open it");
    sqlite3_extended_result_codes(db_.get(), 1);
    sqlite3_busy_timeout(db_.get(), options_.busyTimeoutMs);
    // Until the file is known to be ours, closing must not checkpoint a foreign WAL into it.
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return std::nullopt;
}

SqlitePlayerPrefs::Outcome SqlitePlayerPrefs::OpenWritable() {
    if (auto fault = Connect(path_.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) return fault;
    // A read-only file is read as it stands; setting its journal would fail.
    if (sqlite3_db_readonly(db_.get(), "main") == 1) return Fault{kReadOnlyFile};
    if (auto fault = CheckOrCreateSchema(true)) return fault;
    if (auto fault = Prepare(select_, kSelect)) return fault;
    return MakeWritable();
}

SqlitePlayerPrefs::Outcome SqlitePlayerPrefs::MakeWritable() {
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    Stmt journal;
    if (auto fault = Prepare(journal, "PRAGMA journal_mode = WAL")) return fault;
    if (sqlite3_step(journal.get()) != SQLITE_ROW) return SqlFault("cannot set the journal mode");
    const std::string mode = ColumnText(journal.get(), 0);
    journal.reset();
    // A folder without shared memory can refuse WAL; the rollback journal is still safe against a kill.
    if (mode != "wal") Log::Warning("player preferences: journal mode is " + mode + ", not wal");
    if (sqlite3_exec(db_.get(), "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK)
        return SqlFault("cannot set synchronous mode");
    if (auto fault = Prepare(upsert_,
                             "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                             "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"))
        return fault;
    return Prepare(delete_, "DELETE FROM prefs WHERE key = ?1");
}

std::optional<std::string> SqlitePlayerPrefs::WaitForLock(const Fault& fault) {
    // Not even a reader gets in (an exclusive lock): the progress is read from a private copy, and the
    // connection waits unchecked until the lock goes.
    if (!select_) {
        CloseFile();
        if (auto copy = ReadSnapshot())
            return "it is locked by another program (" + fault.why + "), and a copy of it cannot be read: " + copy->why;
        if (auto again = Connect(path_.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) return again->why;
    }
    mode_ = Mode::Waiting;
    failure_ = fault.why;
    // Like a write that found the lock, later attempts do not wait again; the end of the run does.
    outage_ = true;
    Log::Always("player preferences: " + path_.string() + " is locked by another program (" + fault.why +
                "): the stored progress is played, and what is set is kept and written as soon as the lock goes");
    return std::nullopt;
}

SqlitePlayerPrefs::Outcome SqlitePlayerPrefs::FinishOpen() {
    if (!select_) {
        if (auto fault = CheckOrCreateSchema(true)) return fault;
        if (auto fault = Prepare(select_, kSelect)) return fault;
    }
    if (auto fault = MakeWritable()) return fault;
    mode_ = Mode::Writable;
    return std::nullopt;
}

SqlitePlayerPrefs::Outcome SqlitePlayerPrefs::OpenReadOnly() {
    // Read-only shares the other copy's -shm; where there is none and none can be made, or a lock keeps
    // readers out, the file is read as it stands when nothing lies beside it, else from a private copy.
    auto fault = Connect(FileUri(path_, "mode=ro"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    if (!fault) fault = CheckOrCreateSchema(false);
    if (fault) {
        CloseFile();
        if (!fault->busy && IsEmptyOrMissing(path_.string() + "-wal") && IsEmptyOrMissing(path_.string() + "-journal")) {
            fault = Connect(FileUri(path_, "immutable=1"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
            if (!fault) fault = CheckOrCreateSchema(false);
        } else {
            return ReadSnapshot();
        }
    }
    if (!fault) fault = Prepare(select_, kSelect);
    if (fault) CloseFile();
    return fault;
}

SqlitePlayerPrefs::Outcome SqlitePlayerPrefs::ReadSnapshot() {
    // The file, its -wal and a -journal a crash left, copied to a fresh private folder, where SQLite
    // recovers the copy as it would the file. The file itself is read through the descriptor kept for the
    // lock: opening and closing another would drop the POSIX locks SQLite holds on it.
    PrivateFolder folder;
    if (folder.path().empty()) return Fault{std::string("cannot make a private folder: ") + std::strerror(errno)};
    const auto copy = folder.path() / "prefs.sqlite3";
    if (fileFd_ < 0) return Fault{"cannot copy it: it is not open"};
    if (auto why = CopyBytes(fileFd_, copy)) return Fault{"cannot copy it: " + *why};
    for (const char* side : {"-wal", "-journal"}) {
        const int fd = io::RegularFile::Open(path_.string() + side, O_RDONLY);
        if (fd < 0 && errno == ENOENT) continue;
        if (fd < 0) return Fault{std::string("cannot copy its ") + side + ": " + std::strerror(errno)};
        auto why = CopyBytes(fd, copy.string() + side);
        ::close(fd);
        if (why) return Fault{std::string("cannot copy its ") + side + ": " + *why};
    }

    std::map<std::string, std::optional<StoredValue>> rows;
    Outcome fault = Connect(copy.string(), SQLITE_OPEN_READWRITE);
    if (!fault) fault = CheckOrCreateSchema(false);
    Stmt all;
    if (!fault) fault = Prepare(all, "SELECT key, kind, value FROM prefs");
    int rc = SQLITE_DONE;
    while (!fault && (rc = sqlite3_step(all.get())) == SQLITE_ROW) rows[ColumnText(all.get(), 0)] = RowAt(all.get(), 1);
    if (!fault && rc != SQLITE_DONE) fault = SqlFault("cannot read the copy");
    all.reset();
    CloseFile();
    if (fault) return fault;
    // The copy answers as the last the file said; with no connection left, every read falls back on it.
    lastRead_ = std::move(rows);
    return std::nullopt;
}

SqlitePlayerPrefs::Outcome SqlitePlayerPrefs::CheckOrCreateSchema(bool mayCreate) {
    // Reads only: a damaged or foreign file must come out of this byte for byte as it went in.
    // The full check, not the quick one: keys out of order pass the quick check, and then lookups miss
    // rows the file holds and every set of such a key adds a second row. The file is small.
    Stmt check;
    if (auto fault = Prepare(check, "PRAGMA integrity_check")) return fault;
    int rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) return SqlFault("it is not a readable database");
    const std::string verdict = ColumnText(check.get(), 0);
    if (verdict != "ok" || sqlite3_step(check.get()) != SQLITE_DONE) return Fault{"the database is damaged: " + verdict};
    check.reset();

    Stmt header;
    if (auto fault = Prepare(header,
                             "SELECT (SELECT application_id FROM pragma_application_id), "
                             "(SELECT user_version FROM pragma_user_version), "
                             "(SELECT count(*) FROM sqlite_schema)"))
        return fault;
    if (sqlite3_step(header.get()) != SQLITE_ROW) return SqlFault("cannot read the database header");
    const int appId = sqlite3_column_int(header.get(), 0);
    const int version = sqlite3_column_int(header.get(), 1);
    const int objects = sqlite3_column_int(header.get(), 2);
    header.reset();

    if (appId == 0 && version == 0 && objects == 0) {
        if (!mayCreate) return Fault{"it holds no preferences table and cannot be written"};
        const std::string create = std::string("BEGIN IMMEDIATE;") + kCreateTable +
                                   ";PRAGMA application_id = " + std::to_string(kApplicationId) +
                                   ";PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";COMMIT";
        if (sqlite3_exec(db_.get(), create.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            Fault fault = SqlFault("cannot create the preferences table");
            sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
            return fault;
        }
        return std::nullopt;
    }
    if (appId != kApplicationId) return Fault{"it is a database of another program"};
    if (version != kSchemaVersion)
        return Fault{"its schema version " + std::to_string(version) + " is not " + std::to_string(kSchemaVersion)};

    Stmt columns;
    if (auto fault = Prepare(columns, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid")) return fault;
    std::string names;
    while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW)
        names += ColumnText(columns.get(), 0) + ",";
    if (rc != SQLITE_DONE) return SqlFault("cannot read the preferences table");
    if (names != "key,kind,value,") return Fault{"its preferences table has the wrong columns"};
    return std::nullopt;
}

SqlitePlayerPrefs::Outcome SqlitePlayerPrefs::Prepare(Stmt& stmt, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    stmt.reset(raw);
    if (rc != SQLITE_OK) return SqlFault("it is not a readable database");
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
    out.row = RowAt(stmt, 0);
    return out;
}

SqlitePlayerPrefs::StoredValue SqlitePlayerPrefs::RowAt(sqlite3_stmt* stmt, int kindColumn) {
    // Only the value a row's kind asks for is taken from it.
    const int valueColumn = kindColumn + 1;
    StoredValue row{sqlite3_column_int(stmt, kindColumn) == 0 ? Kind::Int : Kind::Float, std::nullopt, std::nullopt, {}};
    const bool isInt = row.kind == Kind::Int;
    switch (sqlite3_column_type(stmt, valueColumn)) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 v = sqlite3_column_int64(stmt, valueColumn);
            row.what = "the integer " + std::to_string(v);
            if (isInt && FitsInt(static_cast<double>(v))) row.intValue = static_cast<int>(v);
            if (!isInt) row.floatValue = static_cast<float>(v);
            break;
        }
        case SQLITE_FLOAT: {
            const double v = sqlite3_column_double(stmt, valueColumn);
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
            const std::string text = ColumnText(stmt, valueColumn);
            row.what = "the text '" + text.substr(0, 40) + (text.size() > 40 ? "...'" : "'");
            if (isInt) row.intValue = IntOfText(text);
            break;
        }
        default:
            row.what = "a blob";
            break;
    }
    return row;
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
    if (mode_ != Mode::Writable && mode_ != Mode::Waiting) return;
    // While the file refuses, later sets try without waiting, so a long lock does not stall every frame
    // that sets a value; the end of the run waits the whole timeout once more.
    Flush(outage_ ? 0 : options_.busyTimeoutMs);
}

SqlitePlayerPrefs::Outcome SqlitePlayerPrefs::WriteOne(const std::string& key, const std::optional<Value>& value) {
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
    if (rc != SQLITE_DONE) return SqlFault("cannot write " + Quoted(key));
    return std::nullopt;
}

SqlitePlayerPrefs::Outcome SqlitePlayerPrefs::WriteKept() {
    Outcome fault;
    // One set is its own transaction in the common case; kept ones go in with it, all or none.
    if (unwritten_.size() > 1 && sqlite3_exec(db_.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        fault = SqlFault("cannot write");
    for (auto it = unwritten_.begin(); !fault && it != unwritten_.end(); ++it) fault = WriteOne(it->first, it->second);
    if (!fault && sqlite3_get_autocommit(db_.get()) == 0 &&
        sqlite3_exec(db_.get(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        fault = SqlFault("cannot write");
    if (fault && sqlite3_get_autocommit(db_.get()) == 0) sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    return fault;
}

bool SqlitePlayerPrefs::Flush(int timeoutMs) {
    sqlite3_busy_timeout(db_.get(), timeoutMs);
    Outcome fault = mode_ == Mode::Waiting ? FinishOpen() : std::nullopt;
    if (!fault) fault = WriteKept();
    // The write-ahead log only grows until a checkpoint folds it back into the file, and on a nearly full
    // disk the one at its usual size never comes: fold it now and cut it to nothing, then try once more.
    if (fault && fault->full && mode_ == Mode::Writable &&
        sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) == SQLITE_OK)
        fault = WriteKept();
    sqlite3_busy_timeout(db_.get(), options_.busyTimeoutMs);
    if (fault) {
        failure_ = fault->why;
        if (!outage_)
            Log::Always("player preferences: " + path_.string() + " takes no writes now (" + fault->why +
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
