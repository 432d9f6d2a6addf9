/*
 * Reads the preferences table through its own SQLite connection and turns each row into the text
 * that snapshots compare. The constructor prepares one query, and each Read steps it to the end
 * and resets it for the next. Failures surface as exceptions, except in IntegrityCheck, which puts
 * them in its verdict.
 */
#include "durability/StoreReader.h"

#include <sqlite3.h>

#include <cmath>
#include <stdexcept>

namespace kv::testing {
namespace {

// A NULL column gives an empty string. The byte count is asked for after the text, so it is the
// length of the UTF-8 form, and embedded zero bytes are kept.
std::string Text(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

// A row's kind and value exactly: an integer in decimal, a real in hexadecimal, anything odd as found.
std::string ValueText(sqlite3_stmt* stmt) {
    const int kind = sqlite3_column_int(stmt, 1);
    // The type is taken before Text runs, since reading a value as text may convert it and leave
    // its type undefined.
    const int type = sqlite3_column_type(stmt, 2);
    if (kind == 0 && type == SQLITE_INTEGER) return StoreSnapshot::IntRow(sqlite3_column_int64(stmt, 2));
    if (kind == 1 && type == SQLITE_FLOAT) return StoreSnapshot::FloatRow(sqlite3_column_double(stmt, 2));
    // The store keeps a NaN as no value.
    if (kind == 1 && type == SQLITE_NULL) return StoreSnapshot::FloatRow(std::nan(""));
    // A kind that disagrees with the stored type lands here: kind 0 over a real 1.5 reads "odd
    // kind 0 type 2 1.5", so it cannot equal a proper row.
    return "odd kind " + std::to_string(kind) + " type " + std::to_string(type) + " " + Text(stmt, 2);
}

}  // namespace

StoreReader::StoreReader(const std::filesystem::path& path) {
    // Without the create flag a missing file is an error, not a new empty store.
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails. The message belongs to it,
        // so it is copied before the close.
        const std::string why = Error();
        sqlite3_close_v2(db_);
        throw std::runtime_error("cannot open " + path.string() + ": " + why);
    }
    sqlite3_extended_result_codes(db_, 1);
    // Otherwise closing the last connection would fold the write-ahead log into the main file and
    // delete the log.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs ORDER BY key", -1, &all_, nullptr) != SQLITE_OK) {
        const std::string why = Error();
        sqlite3_close_v2(db_);
        throw std::runtime_error("cannot read " + path.string() + ": " + why);
    }
}

StoreReader::~StoreReader() {
    sqlite3_finalize(all_);
    sqlite3_close_v2(db_);
}

std::string StoreReader::Error() const { return db_ ? sqlite3_errmsg(db_) : "out of memory"; }

StoreSnapshot StoreReader::Read(std::int64_t frame) {
    StoreSnapshot out;
    out.frame = frame;
    int rc;
    while ((rc = sqlite3_step(all_)) == SQLITE_ROW) {
        const std::string key = Text(all_, 0);
        // These characters separate the fields of a snapshot line, so a key holding one would not
        // survive ToLine and FromLine.
        if (key.empty() || key.find_first_of("\t\n=") != std::string::npos) {
            sqlite3_reset(all_);
            throw std::runtime_error("a key a snapshot line cannot hold: \"" + key + "\"");
        }
        out.rows[key] = ValueText(all_);
    }
    const std::string why = rc == SQLITE_DONE ? std::string() : Error();
    // The reset ends the read transaction, so the writer's checkpoints are never held back.
    sqlite3_reset(all_);
    if (rc != SQLITE_DONE) throw std::runtime_error("cannot read the rows: " + why);
    return out;
}

std::string StoreReader::IntegrityCheck() {
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &check, nullptr) != SQLITE_OK) return Error();
    std::string verdict;
    int rc;
    while ((rc = sqlite3_step(check)) == SQLITE_ROW) verdict += (verdict.empty() ? "" : "; ") + Text(check, 0);
    if (rc != SQLITE_DONE) verdict += " (" + Error() + ")";
    sqlite3_finalize(check);
    return verdict;
}

}  // namespace kv::testing
