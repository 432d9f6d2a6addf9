// Bytes as the preferences file, opened and read with the game's keys, then written and read again.
// No input may crash or hang; a file the store refuses must be reported and stay byte for byte as it
// was; a file it takes must keep what is set in it.
//
// QUILL_PREFS_SEEDS=DIR makes the target write a few stores of its own into DIR and exit: the seeds.
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/SqlitePlayerPrefs.h"
#include "support/TempDir.h"

namespace {

using kv::engine::prefs::SqlitePlayerPrefs;
namespace fs = std::filesystem;

// The integer keys the game and its settings read, and the play-time keys of the analytics.
const std::vector<std::string> kIntKeys = {
    "Tutorial",     "Level",         "TotalMoney",        "TotalDiamond",       "Money",
    "TotalLevel",   "Score",         "ImageSetCount",     "ColorSetCount",      "GroupBoosterCount",
    "HammerBoosterCount", "SwapBoosterCount", "IsMusicOn", "IsSoundOn",         "IsHapticOn",
    "IsJoystickOn", "IsAdminOn"};
const std::vector<std::string> kFloatKeys = {"UniqueLevelStart00000", "UniqueLevelStart00001",
                                             "UniqueLevelStart00052"};

constexpr int kMissingInt = -123456789;
constexpr float kMissingFloat = -0.5f;

[[noreturn]] void Fault(const std::string& what) {
    std::fprintf(stderr, "preferences fault: %s\n", what.c_str());
    std::abort();
}

void RemoveStore(const fs::path& file) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(file.string() + suffix, ec);
}

// Every read the game makes, with checks that hold for any file: a missing key reads as the default.
void ReadAll(const SqlitePlayerPrefs& store, const std::string& extraKey) {
    auto read = [&](const std::string& key) {
        const bool has = store.HasKey(key);
        const int i = store.GetInt(key, kMissingInt);
        const float f = store.GetFloat(key, kMissingFloat);
        if (!has && (i != kMissingInt || f != kMissingFloat)) Fault("a missing key \"" + key + "\" reads a value");
        if (store.GetInt(key, kMissingInt) != i) Fault("two reads of \"" + key + "\" differ");
    };
    for (const auto& key : kIntKeys) read(key);
    for (const auto& key : kFloatKeys) read(key);
    read(extraKey);
}

// Sets a few values and checks they read back, whether the store still writes the file or not.
void WriteAndCheck(SqlitePlayerPrefs& store, const std::string& extraKey, int value) {
    store.SetInt("Level", value);
    store.SetFloat(kFloatKeys[1], 1.5f);
    store.SetInt(extraKey, -value);
    if (store.GetInt("Level", kMissingInt) != value) Fault("a set int does not read back");
    if (store.GetFloat(kFloatKeys[1], kMissingFloat) != 1.5f) Fault("a set float does not read back");
    if (store.GetInt(extraKey, kMissingInt) != -value) Fault("a set odd key does not read back");
    store.DeleteKey(kIntKeys[0]);
    if (store.HasKey(kIntKeys[0])) Fault("a deleted key is still there");
}

// The seeds: stores as the game leaves them, and two files that are databases but not ours.
void WriteSeeds(const fs::path& dir) {
    fs::create_directories(dir);
    auto fresh = [&](const std::string& name) {
        const fs::path file = dir / name;
        RemoveStore(file);
        return file;
    };
    { SqlitePlayerPrefs empty(fresh("empty.sqlite3")); }
    {
        SqlitePlayerPrefs store(fresh("game.sqlite3"));
        int v = 0;
        for (const auto& key : kIntKeys) store.SetInt(key, v++);
        store.SetInt("TotalMoney", std::numeric_limits<int>::max());
        store.SetInt("Score", std::numeric_limits<int>::min());
        store.SetFloat(kFloatKeys[0], 12.25f);
        store.SetFloat(kFloatKeys[1], std::numeric_limits<float>::quiet_NaN());
        store.SetFloat(kFloatKeys[2], std::numeric_limits<float>::infinity());
    }
    {
        // Enough rows for interior pages, and deleted ones for free pages.
        SqlitePlayerPrefs store(fresh("many.sqlite3"));
        for (int i = 0; i < 400; ++i) store.SetInt("UniqueLevelStart" + std::to_string(100000 + i), i * 7919);
        for (int i = 0; i < 400; i += 3) store.DeleteKey("UniqueLevelStart" + std::to_string(100000 + i));
        for (int i = 0; i < 40; ++i) store.SetFloat("Key" + std::to_string(i), static_cast<float>(i) / 3.0f);
    }
    auto foreign = [&](const std::string& name, const char* sql) {
        sqlite3* db = nullptr;
        if (sqlite3_open(fresh(name).c_str(), &db) != SQLITE_OK ||
            sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            Fault("cannot write the seed " + name);
        sqlite3_close(db);
    };
    foreign("foreign.sqlite3", "CREATE TABLE t(a, b); INSERT INTO t VALUES(1, 'x');");
    foreign("newer.sqlite3",
            "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
            "INSERT INTO prefs VALUES('Level', 0, 3);"
            "PRAGMA application_id = 1364543820; PRAGMA user_version = 2;");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Every refused file logs a line; a million of them only slow the run down.
    // QUILL_FUZZ_LOG=1 keeps them, to see why a saved input fails.
    if (!std::getenv("QUILL_FUZZ_LOG")) kv::engine::Log::SetSink([](kv::engine::LogLevel, std::string_view) {});
    if (const char* seeds = std::getenv("QUILL_PREFS_SEEDS")) {
        WriteSeeds(seeds);
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static kv::testing::TempDir dir;
    const fs::path file = dir / "prefs.sqlite3";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    RemoveStore(file);
    kv::testing::TempDir::WriteBytes(file, bytes);

    // An odd key from the input's tail: any bytes, a zero byte included; the mark keeps it off the game's.
    const std::string extraKey = "~" + bytes.substr(bytes.size() - std::min<std::size_t>(bytes.size(), 24));
    const int value = static_cast<int>(size) + 1;
    bool keepsFile = false;
    {
        SqlitePlayerPrefs store(file);
        const bool took = store.IsPersistent();
        if (!took && store.failure().empty()) Fault("the store fell back to memory without saying why");
        ReadAll(store, extraKey);
        WriteAndCheck(store, extraKey, value);
        if (!took && kv::testing::TempDir::ReadBytes(file) != bytes) Fault("a refused file was changed");
        keepsFile = store.IsPersistent();
    }
    if (!keepsFile) return 0;

    // What a store took and kept writing must come back at the next start.
    SqlitePlayerPrefs again(file);
    if (!again.IsPersistent()) Fault("a file the store wrote is refused at the next start: " + again.failure());
    ReadAll(again, extraKey);
    if (again.GetInt("Level", kMissingInt) != value) Fault("a set int is lost at the next start");
    if (again.GetFloat(kFloatKeys[1], kMissingFloat) != 1.5f) Fault("a set float is lost at the next start");
    if (again.GetInt(extraKey, kMissingInt) != -value) Fault("a set odd key is lost at the next start");
    return 0;
}
