#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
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
#include "support/ForkedChild.h"
#include "support/LogCapture.h"
#include "support/ScopedEnv.h"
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
    auto listing = TempDir::Listing(dir.path());
    listing.erase("prefs.sqlite3.lock");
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
    // Reading a file in WAL mode needs its -wal and -shm beside it, and the copy lock its own file;
    // nothing else may appear.
    auto after = TempDir::Listing(dir.path());
    after.erase("prefs.sqlite3-wal");
    after.erase("prefs.sqlite3-shm");
    after.erase("prefs.sqlite3.lock");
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

// Runs body as a user the file permissions bind (nobody, when the tests run as root); the child's exit
// status, 77 when it cannot drop its rights.
template <class F>
int RunUnprivileged(const TempDir& dir, F body) {
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                                 std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                                                 std::filesystem::perms::others_exec);
    return ForkedChild::Run([&] {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(77);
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
    };
    const Case cases[] = {{"read-only folder", true, false, true},
                          {"read-only folder after a kill", true, true, true},
                          {"read-only folder, rollback journal", true, false, false},
                          {"read-only file", false, false, true},
                          {"read-only file, rollback journal", false, false, false}};
    for (const Case& c : cases) {
        TempDir dir;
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
        } else {
            SqlitePlayerPrefs prefs(file);
            prefs.SetInt("Level", 8);
        }
        std::filesystem::remove(file.string() + ".lock");
        const auto readOnly = std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                              std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                              std::filesystem::perms::others_read | std::filesystem::perms::others_exec;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            std::filesystem::permissions(entry.path(), readOnly & ~std::filesystem::perms::owner_exec &
                                                           ~std::filesystem::perms::group_exec &
                                                           ~std::filesystem::perms::others_exec);
        std::filesystem::permissions(folder, c.readOnlyFolder ? readOnly : std::filesystem::perms::all);
        const std::string before = TempDir::ReadBytes(file);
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

// A disk that fills during play: writes fail while the file cannot grow and succeed again once it can;
// nothing set meanwhile is dropped. The file-size limit of a child process stands in for the full disk.
TEST(SqlitePlayerPrefs, AFullDiskLosesNothing) {
    TempDir dir;
    const auto file = dir / "prefs.sqlite3";
    const int status = ForkedChild::Run([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        SqlitePlayerPrefs prefs(file);
        prefs.SetInt("Level", 1);
        std::error_code ec;
        const auto walSize = std::filesystem::file_size(file.string() + "-wal", ec);
        const auto size = std::max<std::uintmax_t>(std::filesystem::file_size(file), ec ? 0 : walSize);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        const rlimit full{static_cast<rlim_t>(size), limit.rlim_max};
        if (setrlimit(RLIMIT_FSIZE, &full) != 0) _exit(2);
        for (int level = 2; level <= 5; ++level) prefs.SetInt("Level", level);
        prefs.SetInt("TotalMoney", 77);
        if (prefs.IsPersistent() || prefs.GetInt("Level") != 5) _exit(3);
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(4);
        prefs.SetInt("Tutorial", 6);
        if (!prefs.IsPersistent()) _exit(5);
    });
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(OnDisk(file, "Level"), 5);
    EXPECT_EQ(OnDisk(file, "TotalMoney"), 77);
    EXPECT_EQ(OnDisk(file, "Tutorial"), 6);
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
