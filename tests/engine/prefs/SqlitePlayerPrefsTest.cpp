#include <gtest/gtest.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <algorithm>
#include <filesystem>
#include <limits>
#include <optional>
#include <set>
#include <string>

#include "engine/prefs/SqlitePlayerPrefs.h"
#include "support/FileSizeLimit.h"
#include "support/ForkedChild.h"
#include "support/LogCapture.h"
#include "support/ScopedEnv.h"
#include "support/SmallDiskVfs.h"
#include "support/TempDir.h"

using namespace kv::engine::prefs;
using kv::testing::ForkedChild;
using kv::testing::LogCapture;
using kv::testing::ScopedEnv;
using kv::testing::TempDir;

namespace {

// Builds a database file by hand, with the rollback journal so nothing is left beside it.
void MakeDatabase(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

TEST(SqlitePlayerPrefs, ValuesSurviveReopenAndNewFilesUseWal) {
    TempDir dir;
    const auto file = dir / "nested" / "prefs.sqlite3";
    {
        SqlitePlayerPrefs prefs(file);
        ASSERT_TRUE(prefs.IsPersistent()) << prefs.failure();
        prefs.SetInt("Level", 12);
        prefs.SetFloat("UniqueLevelStart00012", 61.25f);
        prefs.SetInt("Gone", 1);
        prefs.DeleteKey("Gone");
        EXPECT_EQ(prefs.GetInt("Peek", 3), 3);
    }
    SqlitePlayerPrefs again(file);
    ASSERT_TRUE(again.IsPersistent()) << again.failure();
    EXPECT_EQ(again.GetInt("Level"), 12);
    EXPECT_EQ(again.GetFloat("UniqueLevelStart00012"), 61.25f);
    EXPECT_FALSE(again.HasKey("Gone"));
    EXPECT_FALSE(again.HasKey("Peek"));

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

TEST(SqlitePlayerPrefs, AnotherProgramsWritesAreReadAtOnce) {
    TempDir dir;
    const auto file = dir / "prefs.sqlite3";
    SqlitePlayerPrefs reader(file);  // open before the writer, so nothing may be cached from the start
    ASSERT_TRUE(reader.IsPersistent()) << reader.failure();
    ASSERT_FALSE(reader.HasKey("Level"));

    // An inspection tool in another process changes the file while the store has it open.
    int status = ForkedChild::Run([&] {
        sqlite3* db = nullptr;
        if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) _exit(2);
        const char* sql = "INSERT INTO prefs VALUES('Level', 0, 5); INSERT INTO prefs VALUES('Play', 1, 1.5);";
        const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        sqlite3_close(db);
        _exit(rc == SQLITE_OK ? 0 : 3);
    });
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    EXPECT_EQ(reader.GetInt("Level"), 5);
    EXPECT_EQ(reader.GetFloat("Play"), 1.5f);
}

// A second copy of the game on the same file plays with the first copy's progress and writes nothing.
TEST(SqlitePlayerPrefs, ASecondCopyOnTheSameFileReadsButDoesNotWrite) {
    TempDir dir;
    const auto file = dir / "prefs.sqlite3";
    SqlitePlayerPrefs first(file);
    ASSERT_TRUE(first.IsPersistent()) << first.failure();
    first.SetInt("Level", 10);

    int status = ForkedChild::Run([&] {
        LogCapture log(false);
        SqlitePlayerPrefs second(file);
        if (!second.IsReadOnly() || second.IsPersistent()) _exit(2);
        if (log.lines().size() != 1 || !log.Contains("another copy") || !log.Contains("will not be saved")) _exit(3);
        if (second.GetInt("Level") != 10) _exit(4);
        second.SetInt("Level", 11);
        if (second.GetInt("Level") != 11) _exit(5);
    });
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);

    EXPECT_EQ(first.GetInt("Level"), 10);
    first.SetInt("Level", 12);
    EXPECT_EQ(first.GetInt("Level"), 12);
}

// A tool that only looks (the level editor reading the player's round) makes no file, takes no lock and
// writes nothing, so the game, running or started later, keeps its own file for writing.
TEST(SqlitePlayerPrefs, ALookOnlyOpenReadsWithoutMakingLockingOrWriting) {
    TempDir dir;
    const auto file = dir / "prefs.sqlite3";
    SqlitePlayerPrefs::Options lookOnly;
    lookOnly.lookOnly = true;
    {
        LogCapture log(false);
        SqlitePlayerPrefs look(file, lookOnly);
        EXPECT_EQ(look.GetInt("TotalLevel", 52), 52);
        EXPECT_TRUE(log.lines().empty());
    }
    EXPECT_FALSE(std::filesystem::exists(file));

    SqlitePlayerPrefs(file).SetInt("TotalLevel", 60);
    {
        SqlitePlayerPrefs look(file, lookOnly);
        EXPECT_EQ(look.GetInt("TotalLevel"), 60);
        look.SetInt("TotalLevel", 70);
        EXPECT_EQ(look.GetInt("TotalLevel"), 70);
        const int status = ForkedChild::Run([&] {
            LogCapture log(false);
            SqlitePlayerPrefs game(file);
            if (!game.IsPersistent() || !log.lines().empty()) _exit(2);
            game.SetInt("TotalLevel", 61);
        });
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the look made the game's copy read-only";
    }

    SqlitePlayerPrefs game(file);
    ASSERT_TRUE(game.IsPersistent()) << game.failure();
    EXPECT_EQ(game.GetInt("TotalLevel"), 61) << "the look wrote nothing";
    const int status = ForkedChild::Run([&] {
        LogCapture log(false);
        SqlitePlayerPrefs look(file, lookOnly);
        if (look.GetInt("TotalLevel") != 61 || !log.lines().empty()) _exit(2);
    });
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a look while the game runs";
}

TEST(SqlitePlayerPrefs, ASetJustBeforeSigkillIsThereAfterRestart) {
    TempDir dir;
    const auto file = dir / "prefs.sqlite3";
    int status = ForkedChild::Run([&] {
        SqlitePlayerPrefs prefs(file);
        if (!prefs.IsPersistent()) _exit(2);
        prefs.SetInt("Level", 1);
        prefs.SetInt("Level", 2);
        prefs.SetFloat("Time", 9.5f);
        std::raise(SIGKILL);
        _exit(3);
    });
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

    SqlitePlayerPrefs prefs(file);
    ASSERT_TRUE(prefs.IsPersistent()) << prefs.failure();
    EXPECT_EQ(prefs.GetInt("Level"), 2);
    EXPECT_EQ(prefs.GetFloat("Time"), 9.5f);
}

struct DamagedCase {
    const char* name;
    void (*make)(const std::filesystem::path& file);
    const char* reason;  // a piece of the report
    friend void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }
};

void Garbage(const std::filesystem::path& f) {
    TempDir::WriteBytes(f, "this is not a database, just words the player's editor saved\n");
}
void ForeignDatabase(const std::filesystem::path& f) {
    MakeDatabase(f, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);");
}
void WrongColumns(const std::filesystem::path& f) {
    MakeDatabase(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value); PRAGMA application_id = 1364543820;"
                    "PRAGMA user_version = 1; INSERT INTO prefs VALUES('Level', 3);");
}
void NewerSchema(const std::filesystem::path& f) {
    MakeDatabase(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER, value);"
                    "PRAGMA application_id = 1364543820; PRAGMA user_version = 2;");
}
// A real preferences file whose second page was overwritten: the header still looks fine.
void DamagedPage(const std::filesystem::path& f) {
    {
        SqlitePlayerPrefs prefs(f);
        for (int i = 0; i < 400; ++i) prefs.SetInt("key number " + std::to_string(i), i);
    }
    std::string bytes = TempDir::ReadBytes(f);
    ASSERT_GT(bytes.size(), 3 * 4096u);
    for (std::size_t i = 4096; i < 2 * 4096; ++i) bytes[i] = static_cast<char>(0xA5);
    TempDir::WriteBytes(f, bytes);
}

// A real preferences file with one key's bytes changed in place: every page is sound, but the keys are
// no longer in order, so a lookup would miss rows that are there.
void KeysOutOfOrder(const std::filesystem::path& f) {
    {
        SqlitePlayerPrefs prefs(f);
        prefs.SetInt("Level", 1);
        prefs.SetInt("Money", 2);
        prefs.SetInt("Score", 3);
    }
    std::string bytes = TempDir::ReadBytes(f);
    const auto at = bytes.find("Money");
    ASSERT_NE(at, std::string::npos);
    bytes[at] = 'Z';
    TempDir::WriteBytes(f, bytes);
}

class SqlitePlayerPrefsDamaged : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(SqlitePlayerPrefsDamaged, IsReportedAndLeftByteForByteUntouched) {
    TempDir dir;
    const auto file = dir / "prefs.sqlite3";
    GetParam().make(file);
    const std::string before = TempDir::ReadBytes(file);
    const auto listing = TempDir::Listing(dir.path());
    {
        LogCapture log(/*diagnosticsEnabled=*/false);  // the report must get through with the log off
        SqlitePlayerPrefs prefs(file);
        EXPECT_FALSE(prefs.IsPersistent());
        EXPECT_NE(prefs.failure().find(GetParam().reason), std::string::npos) << prefs.failure();
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(file.string()), std::string::npos) << log.lines()[0];

        // The game runs on defaults, and what it sets holds for this run.
        EXPECT_EQ(prefs.GetInt("Level", 1), 1);
        prefs.SetInt("Level", 4);
        prefs.SetFloat("Time", 2.0f);
        EXPECT_EQ(prefs.GetInt("Level", 1), 4);
        EXPECT_EQ(prefs.GetFloat("Time"), 2.0f);
        prefs.DeleteKey("Time");
        EXPECT_FALSE(prefs.HasKey("Time"));
    }
    EXPECT_EQ(TempDir::ReadBytes(file), before);
    // Reading a file in WAL mode needs its -wal and -shm beside it; nothing else may appear.
    auto after = TempDir::Listing(dir.path());
    after.erase("prefs.sqlite3-wal");
    after.erase("prefs.sqlite3-shm");
    EXPECT_EQ(after, listing);
}

INSTANTIATE_TEST_SUITE_P(Files, SqlitePlayerPrefsDamaged,
                         ::testing::Values(DamagedCase{"Garbage", Garbage, "not a readable database"},
                                           DamagedCase{"ForeignDatabase", ForeignDatabase, "another program"},
                                           DamagedCase{"WrongColumns", WrongColumns, "wrong columns"},
                                           DamagedCase{"NewerSchema", NewerSchema, "schema version 2"},
                                           DamagedCase{"DamagedPage", DamagedPage, "damaged"},
                                           DamagedCase{"KeysOutOfOrder", KeysOutOfOrder, "damaged"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SqlitePlayerPrefs, APathThatCannotBeOpenedRunsOnDefaults) {
    TempDir dir;
    std::filesystem::create_directories(dir / "adir");
    TempDir::WriteBytes(dir / "afile", "x");
    for (const auto& file : {dir / "adir", dir / "afile" / "prefs.sqlite3", std::filesystem::path{}}) {
        LogCapture log(false);
        SqlitePlayerPrefs prefs(file);
        EXPECT_FALSE(prefs.IsPersistent()) << file;
        EXPECT_EQ(log.lines().size(), 1u) << file;
        prefs.SetInt("Level", 2);
        EXPECT_EQ(prefs.GetInt("Level"), 2);
    }
    EXPECT_EQ(TempDir::ReadBytes(dir / "afile"), "x");
}

// In a forked child: goes on as a user the file permissions bind (nobody, when the tests run as root), or
// ends the child with 77 when it cannot.
void DropRootRights() {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(77);
}

// Lets other users into the test's folder, for children that run without root's rights.
void LetOthersIn(const TempDir& dir) {
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                                 std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                                                 std::filesystem::perms::others_exec);
}

// Runs body as a user the file permissions bind; the child's exit status, 77 when it cannot drop its rights.
template <class F>
int RunUnprivileged(const TempDir& dir, F body) {
    LetOthersIn(dir);
    return ForkedChild::Run([&] {
        DropRootRights();
        body();
    });
}

void ExpectChildPassed(int status, const std::string& what) {
    ASSERT_TRUE(WIFEXITED(status)) << what << ": " << status;
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "cannot drop root rights here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << what << ": the child's check number " << WEXITSTATUS(status) << " failed";
}

// A sound store that cannot be written is opened read-only: the stored progress is played, sets hold for
// the run, one line says progress will not be saved, and the file is left as it was.
TEST(SqlitePlayerPrefs, AStoreThatCannotBeWrittenIsReadWithItsProgress) {
    struct Case {
        const char* what;
        bool readOnlyFolder;  // else the file alone is read-only
        bool killed;          // the writer was killed: its -wal and -shm lie beside the file
        bool wal;             // else a file that never used WAL
        bool shmGone = false; // a copy taken after the kill without the -shm: the progress is in the -wal
    };
    const Case cases[] = {{"read-only folder", true, false, true},
                          {"read-only folder after a kill", true, true, true},
                          {"read-only folder after a kill, -wal without -shm", true, true, true, true},
                          {"read-only folder, rollback journal", true, false, false},
                          {"read-only file", false, false, true},
                          {"read-only file, rollback journal", false, false, false}};
    for (const Case& c : cases) {
        TempDir dir;
        // A file that cannot be read in place is read from a private copy, which must not outlive the open.
        const auto temp = dir / "tmp";
        std::filesystem::create_directories(temp);
        std::filesystem::permissions(temp, std::filesystem::perms::all);
        ScopedEnv tmpdir("TMPDIR", temp.string());
        const auto folder = dir / "store";
        const auto file = folder / "prefs.sqlite3";
        std::filesystem::create_directories(folder);
        if (!c.wal) {
            MakeDatabase(file, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)"
                               " WITHOUT ROWID; PRAGMA application_id = 1364543820; PRAGMA user_version = 1;"
                               "INSERT INTO prefs VALUES('Level', 0, 8);");
        } else if (c.killed) {
            const int status = ForkedChild::Run([&] {
                SqlitePlayerPrefs prefs(file);
                prefs.SetInt("Level", 8);
                std::raise(SIGKILL);
            });
            ASSERT_TRUE(WIFSIGNALED(status)) << c.what;
            ASSERT_TRUE(std::filesystem::exists(file.string() + "-shm")) << c.what;
            ASSERT_GT(std::filesystem::file_size(file.string() + "-wal"), 0u) << c.what;
            if (c.shmGone) std::filesystem::remove(file.string() + "-shm");
        } else {
            SqlitePlayerPrefs prefs(file);
            prefs.SetInt("Level", 8);
        }
        const auto readOnly = std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                              std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                              std::filesystem::perms::others_read | std::filesystem::perms::others_exec;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            std::filesystem::permissions(entry.path(), readOnly & ~std::filesystem::perms::owner_exec &
                                                           ~std::filesystem::perms::group_exec &
                                                           ~std::filesystem::perms::others_exec);
        std::filesystem::permissions(folder, c.readOnlyFolder ? readOnly : std::filesystem::perms::all);
        const std::string before = TempDir::ReadBytes(file);
        const auto listing = TempDir::Listing(folder);
        const int status = RunUnprivileged(dir, [&] {
            LogCapture log(false);
            SqlitePlayerPrefs prefs(file);
            if (!prefs.IsReadOnly() || prefs.IsPersistent()) _exit(2);
            if (log.lines().size() != 1 || !log.Contains("read-only") || !log.Contains("will not be saved")) _exit(3);
            if (prefs.GetInt("Level") != 8) _exit(4);
            prefs.SetInt("Level", 9);
            if (prefs.GetInt("Level") != 9 || log.lines().size() != 1) _exit(5);
        });
        ExpectChildPassed(status, c.what);
        EXPECT_EQ(TempDir::ReadBytes(file), before) << c.what;
        if (c.readOnlyFolder) {
            EXPECT_EQ(TempDir::Listing(folder), listing) << c.what;
        }
        EXPECT_TRUE(TempDir::Listing(temp).empty()) << c.what;
        std::filesystem::permissions(folder, std::filesystem::perms::all);
    }
}

// A row whose value is not of the type asked for reads as absent, is reported once, and stays in the file
// until a set gives the key a new value. Whole reals and texts of digits read as their integer.
TEST(SqlitePlayerPrefs, ARowOfAnotherTypeReadsAsAbsentAndIsKept) {
    struct Case {
        const char* sqlValue;
        int kind;
        std::optional<int> asInt;  // what GetInt reads, none when it reads the default
    };
    const Case cases[] = {{"12", 0, 12},
                          {"12.0", 0, 12},
                          {"'12'", 0, 12},
                          {"'-3'", 0, -3},
                          {"-2147483648.0", 0, std::numeric_limits<int>::min()},
                          {"NULL", 0, std::nullopt},
                          {"1099511627776", 0, std::nullopt},
                          {"2147483648.0", 0, std::nullopt},
                          {"12.5", 0, std::nullopt},
                          {"'abc'", 0, std::nullopt},
                          {"' 12'", 0, std::nullopt},
                          {"'99999999999'", 0, std::nullopt},
                          {"x'0c'", 0, std::nullopt},
                          {"12", 1, std::nullopt}};
    for (const Case& c : cases) {
        TempDir dir;
        const auto file = dir / "prefs.sqlite3";
        { SqlitePlayerPrefs create(file); }
        MakeDatabase(file, std::string("INSERT INTO prefs VALUES('Level', ") + std::to_string(c.kind) + ", " +
                               c.sqlValue + ");");
        const std::string rowBefore = "kind " + std::to_string(c.kind) + " value " + c.sqlValue;
        {
            LogCapture log(false);
            SqlitePlayerPrefs prefs(file);
            ASSERT_TRUE(prefs.IsPersistent()) << c.sqlValue;
            EXPECT_TRUE(prefs.HasKey("Level")) << c.sqlValue;
            EXPECT_EQ(prefs.GetInt("Level", -7), c.asInt.value_or(-7)) << c.sqlValue;
            EXPECT_EQ(prefs.GetInt("Level", -7), c.asInt.value_or(-7)) << c.sqlValue;
            EXPECT_EQ(log.lines().size(), c.asInt ? 0u : 1u) << c.sqlValue;
            if (!c.asInt) {
                EXPECT_TRUE(log.Contains("\"Level\"")) << c.sqlValue;
            }
            prefs.SetInt("Other", 1);
        }
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, ("SELECT kind = ?1 AND value IS " + std::string(c.sqlValue) +
                                          " FROM prefs WHERE key = 'Level'").c_str(),
                                     -1, &stmt, nullptr),
                  SQLITE_OK);
        sqlite3_bind_int(stmt, 1, c.kind);
        ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(stmt, 0), 1) << "the row changed from " << rowBefore;
        sqlite3_finalize(stmt);
        sqlite3_close(db);

        SqlitePlayerPrefs again(file);
        again.SetInt("Level", 13);
        EXPECT_EQ(again.GetInt("Level"), 13) << c.sqlValue;
    }
}

// The integer row of a key as another connection sees the file; none when absent.
std::optional<long long> OnDisk(const std::filesystem::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    std::optional<long long> out;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(stmt) == SQLITE_ROW) out = sqlite3_column_int64(stmt, 0);
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return out;
}

// Another program holds the file's write lock past the busy timeout (a backup, an inspection tool): the
// store keeps what is set, answers with it, and writes all of it once the lock is gone.
TEST(SqlitePlayerPrefs, ALockHeldPastTheTimeoutLosesNothing) {
    TempDir dir;
    const auto file = dir / "prefs.sqlite3";
    { SqlitePlayerPrefs create(file); }
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
    // The end of the run: one store finds the lock gone at its last write, the other does not.
    for (const bool releasedBeforeTheEnd : {true, false}) {
        LogCapture log(false);
        {
            SqlitePlayerPrefs prefs(file, SqlitePlayerPrefs::Options{0});
            prefs.SetInt("Level", 12);
            ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
            prefs.SetInt("Level", 13);
            prefs.SetInt("TotalMoney", 40);
            prefs.SetFloat("Time", 2.5f);
            prefs.DeleteKey("Gone");
            EXPECT_FALSE(prefs.IsPersistent());
            EXPECT_FALSE(prefs.IsReadOnly());
            EXPECT_EQ(prefs.unwrittenCount(), 4u);
            EXPECT_EQ(prefs.GetInt("Level"), 13);
            EXPECT_EQ(prefs.GetInt("TotalMoney"), 40);
            EXPECT_EQ(OnDisk(file, "Level"), 12);
            EXPECT_EQ(log.lines().size(), 1u);  // said once, not at every set
            if (releasedBeforeTheEnd) {
                ASSERT_EQ(sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
                prefs.SetInt("Level", 14);
                EXPECT_TRUE(prefs.IsPersistent()) << prefs.failure();
                EXPECT_EQ(OnDisk(file, "Level"), 14);
                EXPECT_EQ(OnDisk(file, "TotalMoney"), 40);
                EXPECT_TRUE(log.Contains("takes writes again"));
                prefs.SetInt("Level", 15);
                ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
                prefs.SetInt("Level", 16);
                ASSERT_EQ(sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
                // No set after the lock: the store's end writes what it kept.
            }
        }
        if (releasedBeforeTheEnd) {
            EXPECT_EQ(OnDisk(file, "Level"), 16);
            EXPECT_EQ(OnDisk(file, "TotalMoney"), 40);
            SqlitePlayerPrefs check(file);
            EXPECT_EQ(check.GetFloat("Time"), 2.5f);
        } else {
            // Still locked at the end: what could not be written is named.
            EXPECT_TRUE(log.Contains("are not saved")) << log.lines().back();
            EXPECT_TRUE(log.Contains("\"Level\" = 13")) << log.lines().back();
            ASSERT_EQ(sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        }
    }
    // A store that starts while the lock is held reads the progress and keeps what it sets the same way.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        LogCapture log(false);
        SqlitePlayerPrefs prefs(file, SqlitePlayerPrefs::Options{0});
        EXPECT_FALSE(prefs.IsReadOnly()) << prefs.failure();
        EXPECT_EQ(prefs.GetInt("Level"), 12);  // what the last run got onto disk
        prefs.SetInt("Level", 17);
        EXPECT_EQ(prefs.GetInt("Level"), 17);
        ASSERT_EQ(sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    EXPECT_EQ(OnDisk(file, "Level"), 17);
    sqlite3_close(holder);
}

// A file that may not grow (the file-size limit of a child process stands in for the full disk). Where
// the store's own files hold the room, folding the write-ahead log back into the file makes it and every
// set goes through; where even that finds no room, writes fail while the file cannot grow and succeed again
// once it can, and nothing set meanwhile is dropped.
TEST(SqlitePlayerPrefs, AFullDiskLosesNothing) {
    struct Case {
        const char* what;
        bool roomInTheLog;  // the limit is what the files take after the first set; else less than the file
    };
    for (const Case c : {Case{"room in the log", true}, Case{"no room at all", false}}) {
        TempDir dir;
        const auto file = dir / "prefs.sqlite3";
        const int status = ForkedChild::Run([&] {
            LogCapture log(false);
            SqlitePlayerPrefs prefs(file);
            prefs.SetInt("Level", 1);
            std::error_code ec;
            const auto walSize = std::filesystem::file_size(file.string() + "-wal", ec);
            const auto size = std::max<std::uintmax_t>(std::filesystem::file_size(file), ec ? 0 : walSize);
            kv::testing::FileSizeLimit full(c.roomInTheLog ? size : 1024);
            if (!full.set()) _exit(2);
            for (int level = 2; level <= 5; ++level) prefs.SetInt("Level", level);
            prefs.SetInt("TotalMoney", 77);
            if (prefs.GetInt("Level") != 5) _exit(3);
            if (prefs.IsPersistent() != c.roomInTheLog || log.lines().size() != (c.roomInTheLog ? 0u : 1u)) _exit(4);
            full.Lift();
            prefs.SetInt("Tutorial", 6);
            if (!prefs.IsPersistent()) _exit(6);
        });
        ASSERT_TRUE(WIFEXITED(status)) << c.what << ": " << status;
        EXPECT_EQ(WEXITSTATUS(status), 0) << c.what;
        EXPECT_EQ(OnDisk(file, "Level"), 5) << c.what;
        EXPECT_EQ(OnDisk(file, "TotalMoney"), 77) << c.what;
        EXPECT_EQ(OnDisk(file, "Tutorial"), 6) << c.what;
    }
}

// The journal mode of the file as another connection sees it.
std::string JournalMode(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string mode;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
            mode = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return mode;
}

// Another program holds the file when the game starts (a reader of a file in the rollback journal, as a
// copy made by another tool may be; an exclusive holder; a connection in exclusive locking mode on a WAL
// file). A busy file is not a read-only one: the stored progress is played, what is set is kept, and the
// first set after the lock goes opens the file for writing and writes it all. No timeout is waited out:
// the lock goes between two sets.
TEST(SqlitePlayerPrefs, ALockAtStartIsWaitedOutAndTheFileIsWrittenOnceItGoes) {
    struct Case {
        const char* what;
        bool wal;         // else the rollback journal
        const char* sql;  // what the other program holds the file with
        bool released;    // else the lock outlasts the run
    };
    const Case cases[] = {
        {"a reader, rollback journal", false, "BEGIN; SELECT count(*) FROM prefs;", true},
        {"a writer's reserved lock, rollback journal", false, "BEGIN IMMEDIATE;", true},
        {"an exclusive holder, rollback journal", false, "BEGIN EXCLUSIVE;", true},
        {"exclusive locking mode, WAL", true, "PRAGMA locking_mode = EXCLUSIVE; SELECT count(*) FROM prefs;", true},
        {"a reader that outlasts the run", false, "BEGIN; SELECT count(*) FROM prefs;", false},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const auto file = dir / "prefs.sqlite3";
        if (c.wal) {
            SqlitePlayerPrefs create(file);
            create.SetInt("Level", 10);
        } else {
            MakeDatabase(file, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)"
                               " WITHOUT ROWID; PRAGMA application_id = 1364543820; PRAGMA user_version = 1;"
                               "INSERT INTO prefs VALUES('Level', 0, 10);");
        }
        sqlite3* holder = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(holder, c.sql, nullptr, nullptr, nullptr), SQLITE_OK) << c.what << ": " << sqlite3_errmsg(holder);
        LogCapture log(false);
        {
            SqlitePlayerPrefs prefs(file, SqlitePlayerPrefs::Options{0});
            EXPECT_FALSE(prefs.IsReadOnly()) << c.what << ": " << prefs.failure();
            EXPECT_TRUE(prefs.IsWaitingForLock()) << c.what;
            ASSERT_EQ(log.lines().size(), 1u) << c.what;
            EXPECT_TRUE(log.Contains("locked by another program")) << log.lines()[0];
            EXPECT_FALSE(log.Contains("will not be saved")) << log.lines()[0];
            EXPECT_EQ(prefs.GetInt("Level"), 10) << c.what;
            prefs.SetInt("Level", 11);
            prefs.SetInt("TotalMoney", 5);
            EXPECT_FALSE(prefs.IsPersistent()) << c.what;
            EXPECT_EQ(prefs.unwrittenCount(), 2u) << c.what;
            EXPECT_EQ(prefs.GetInt("Level"), 11) << c.what;
            EXPECT_EQ(log.lines().size(), 1u) << c.what;  // said once, not at every set
            if (c.released) {
                sqlite3_close(holder);
                holder = nullptr;
                prefs.SetInt("Level", 12);
                EXPECT_TRUE(prefs.IsPersistent()) << c.what << ": " << prefs.failure();
                EXPECT_FALSE(prefs.IsWaitingForLock()) << c.what;
                EXPECT_TRUE(log.Contains("takes writes again")) << c.what;
                EXPECT_EQ(OnDisk(file, "Level"), 12) << c.what;
                EXPECT_EQ(OnDisk(file, "TotalMoney"), 5) << c.what;
                EXPECT_EQ(JournalMode(file), "wal") << c.what;
            }
        }
        if (!c.released) {
            // Still held at the end: what could not be written is named, and the file keeps its progress.
            EXPECT_TRUE(log.Contains("are not saved")) << c.what;
            EXPECT_TRUE(log.Contains("\"Level\" = 11")) << log.lines().back();
            sqlite3_close(holder);
            EXPECT_EQ(OnDisk(file, "Level"), 10) << c.what;
        }
    }
}

// Sets the bytes of stderr aside in a file while it lives.
class StderrToFile {
public:
    explicit StderrToFile(const std::filesystem::path& file) : saved_(::dup(2)) {
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        ::dup2(fd, 2);
        ::close(fd);
    }
    ~StderrToFile() {
        ::dup2(saved_, 2);
        ::close(saved_);
    }
    StderrToFile(const StderrToFile&) = delete;
    StderrToFile& operator=(const StderrToFile&) = delete;

private:
    int saved_;
};

// Two copies of the game on one store, each its own process: the first writes, the second plays the
// stored progress read-only and says so in one line on stderr, whatever lies beside the store under the
// name an older lock file had (a link to a device, a dangling link, a file nobody may open, or one deleted
// while the first copy runs). Both copies run as a user the file permissions bind.
TEST(SqlitePlayerPrefs, TwoCopiesNeverBothWriteWhateverLiesBesideTheStore) {
    struct Case {
        const char* what;
        void (*before)(const std::filesystem::path& side);  // made before the first copy starts
        bool deleteWhileFirstRuns;
    };
    const Case cases[] = {
        {"nothing beside it", [](const std::filesystem::path&) {}, false},
        {"a link to /dev/null", [](const std::filesystem::path& side) { std::filesystem::create_symlink("/dev/null", side); }, false},
        {"a dangling link", [](const std::filesystem::path& side) { std::filesystem::create_symlink("gone", side); }, false},
        {"a file of mode 000",
         [](const std::filesystem::path& side) {
             TempDir::WriteBytes(side, "");
             std::filesystem::permissions(side, std::filesystem::perms::none);
         },
         false},
        {"a file deleted while the first copy runs", [](const std::filesystem::path& side) { TempDir::WriteBytes(side, ""); }, true},
    };
    for (const Case& c : cases) {
        TempDir dir;
        LetOthersIn(dir);
        const auto folder = dir / "store";
        std::filesystem::create_directories(folder);
        std::filesystem::permissions(folder, std::filesystem::perms::all);
        const auto file = folder / "prefs.sqlite3";
        const auto side = folder / "prefs.sqlite3.lock";
        c.before(side);
        const auto secondsErr = dir / "second.stderr";

        int ready[2], go[2];
        ASSERT_EQ(::pipe(ready), 0);
        ASSERT_EQ(::pipe(go), 0);
        const pid_t first = ForkedChild::Start(
            [&] {
                ::close(ready[0]);
                ::close(go[1]);
                DropRootRights();
                kv::engine::Log::SetEnabled(false);
                SqlitePlayerPrefs prefs(file);
                prefs.SetInt("Level", 10);
                if (!prefs.IsPersistent()) _exit(2);
                char byte = 'r';
                if (::write(ready[1], &byte, 1) != 1) _exit(3);
                // The test closes its end when the second copy is done.
                if (::read(go[0], &byte, 1) != 0) _exit(4);
                prefs.SetInt("Level", 11);
                if (!prefs.IsPersistent()) _exit(5);
            },
            30);
        ::close(ready[1]);
        ::close(go[0]);
        char byte = 0;
        const bool firstReady = ::read(ready[0], &byte, 1) == 1;
        int second = -1;
        if (firstReady) {
            if (c.deleteWhileFirstRuns) std::filesystem::remove(side);
            second = ForkedChild::Run(
                [&] {
                    StderrToFile err(secondsErr);
                    DropRootRights();
                    kv::engine::Log::SetEnabled(false);
                    SqlitePlayerPrefs prefs(file);
                    if (!prefs.IsReadOnly() || prefs.IsPersistent()) _exit(2);
                    if (prefs.GetInt("Level") != 10) _exit(3);
                    prefs.SetInt("Level", 99);
                    if (prefs.GetInt("Level") != 99) _exit(4);
                },
                30);
        }
        ::close(go[1]);
        ::close(ready[0]);
        const int firstStatus = ForkedChild::Wait(first);
        ASSERT_TRUE(WIFEXITED(firstStatus)) << c.what << ": " << firstStatus;
        if (WEXITSTATUS(firstStatus) == 77) GTEST_SKIP() << "cannot drop root rights here";
        EXPECT_EQ(WEXITSTATUS(firstStatus), 0) << c.what << ": the first copy's check number " << WEXITSTATUS(firstStatus);
        ASSERT_TRUE(firstReady) << c.what;
        ASSERT_TRUE(WIFEXITED(second)) << c.what << ": " << second;
        EXPECT_EQ(WEXITSTATUS(second), 0) << c.what << ": the second copy's check number " << WEXITSTATUS(second);

        const std::string said = TempDir::ReadBytes(secondsErr);
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << c.what << ": " << said;
        EXPECT_NE(said.find("another copy"), std::string::npos) << said;
        EXPECT_NE(said.find("will not be saved"), std::string::npos) << said;
        EXPECT_EQ(OnDisk(file, "Level"), 11) << c.what;
    }
}

// A disk with little room left, shared by the file and its write-ahead log, as a small partition is: the
// log grows with every set until it takes all the room, and a log that is never folded back would turn
// away every write of the rest of the session. Forty won levels, each set as the game sets them.
TEST(SqlitePlayerPrefs, ALogThatFillsASmallDiskIsFoldedBackAndTheSessionKeepsWriting) {
    TempDir dir;
    const auto file = dir / "prefs.sqlite3";
    LogCapture log(false);
    {
        kv::testing::SmallDiskVfs disk(64 * 1024);
        SqlitePlayerPrefs prefs(file);
        ASSERT_TRUE(prefs.IsPersistent()) << prefs.failure();
        for (int level = 10; level < 50; ++level) {
            const std::string playTime = "UniqueLevelStart000" + std::to_string(level);
            prefs.SetFloat(playTime, 0.0f);
            prefs.SetFloat(playTime, 30.5f);
            prefs.SetInt("TotalMoney", level * 10);
            prefs.SetInt("HammerBoosterCount", 2);
            prefs.SetInt("Level", level + 1);
            ASSERT_TRUE(prefs.IsPersistent()) << "after level " << level << ": " << prefs.failure();
        }
        EXPECT_GE(kv::testing::SmallDiskVfs::freeBytes(), 0);
    }
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    EXPECT_EQ(OnDisk(file, "Level"), 50);
    EXPECT_EQ(OnDisk(file, "TotalMoney"), 490);
    SqlitePlayerPrefs check(file);
    EXPECT_EQ(check.GetFloat("UniqueLevelStart00049"), 30.5f);
}

TEST(SqlitePlayerPrefs, DefaultPathFollowsOptionThenEnvironmentThenDataHome) {
    struct Case {
        std::optional<std::string> quillPrefs, xdgDataHome, home;
        std::string callerPath, expected;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, "/home/p", "", "/home/p/.local/share/quill/prefs.sqlite3"},
        {std::nullopt, "/data", "/home/p", "", "/data/quill/prefs.sqlite3"},
        {std::nullopt, "relative/data", "/home/p", "", "/home/p/.local/share/quill/prefs.sqlite3"},
        {std::nullopt, "", "/home/p", "", "/home/p/.local/share/quill/prefs.sqlite3"},
        {"/tmp/t.sqlite3", "/data", "/home/p", "", "/tmp/t.sqlite3"},
        {"/tmp/t.sqlite3", "/data", "/home/p", "/opt/cli.sqlite3", "/opt/cli.sqlite3"},
        {std::nullopt, std::nullopt, std::nullopt, "", ""},
    };
    for (const auto& c : cases) {
        ScopedEnv a("QUILL_PREFS", c.quillPrefs), b("XDG_DATA_HOME", c.xdgDataHome), h("HOME", c.home);
        EXPECT_EQ(SqlitePlayerPrefs::DefaultPath(c.callerPath).string(), c.expected);
    }
}

}  // namespace
