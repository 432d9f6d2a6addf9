#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "engine/prefs/SqlitePlayerPrefs.h"
#include "support/LogCapture.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

using namespace kv::engine::prefs;
using kv::testing::LogCapture;
using kv::testing::ScopedEnv;
using kv::testing::TempDir;

namespace {

// Runs body in a child process and returns how the child ended. The child never returns into gtest.
template <class F>
int RunInChild(F body) {
    pid_t pid = fork();
    if (pid == 0) {
        body();
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

std::set<std::string> Listing(const std::filesystem::path& dir) {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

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

TEST(SqlitePlayerPrefs, ASecondProcessReadsWhatTheFirstWrote) {
    TempDir dir;
    const auto file = dir / "prefs.sqlite3";
    SqlitePlayerPrefs reader(file);  // open before the writer, so nothing may be cached from the start
    ASSERT_TRUE(reader.IsPersistent()) << reader.failure();
    ASSERT_FALSE(reader.HasKey("Level"));

    int status = RunInChild([&] {
        SqlitePlayerPrefs writer(file);
        if (!writer.IsPersistent()) _exit(2);
        writer.SetInt("Level", 5);
        writer.SetFloat("Play", 1.5f);
    });
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    EXPECT_EQ(reader.GetInt("Level"), 5);
    EXPECT_EQ(reader.GetFloat("Play"), 1.5f);
    SqlitePlayerPrefs fresh(file);
    EXPECT_EQ(fresh.GetInt("Level"), 5);
}

TEST(SqlitePlayerPrefs, ASetJustBeforeSigkillIsThereAfterRestart) {
    TempDir dir;
    const auto file = dir / "prefs.sqlite3";
    int status = RunInChild([&] {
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
    const auto listing = Listing(dir.path());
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
    auto after = Listing(dir.path());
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

TEST(SqlitePlayerPrefs, AReadOnlyFileIsReadButNotWritten) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes through file permissions";
    TempDir dir;
    const auto ours = dir / "ours.sqlite3";  // in WAL mode, as the store leaves it
    {
        SqlitePlayerPrefs prefs(ours);
        prefs.SetInt("Level", 8);
    }
    const auto rollback = dir / "rollback.sqlite3";  // same schema, never switched to WAL
    MakeDatabase(rollback, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)"
                           " WITHOUT ROWID; PRAGMA application_id = 1364543820; PRAGMA user_version = 1;"
                           "INSERT INTO prefs VALUES('Level', 0, 8);");
    for (const auto& file : {ours, rollback}) {
        std::filesystem::permissions(file, std::filesystem::perms::owner_read);
        const std::string before = TempDir::ReadBytes(file);
        {
            LogCapture log(false);
            SqlitePlayerPrefs prefs(file);
            EXPECT_FALSE(prefs.IsPersistent()) << file;
            EXPECT_TRUE(log.Contains("read-only")) << file;
            EXPECT_EQ(prefs.GetInt("Level"), 8) << file;
            prefs.SetInt("Level", 9);
            EXPECT_EQ(prefs.GetInt("Level"), 9) << file;
        }
        EXPECT_EQ(TempDir::ReadBytes(file), before) << file;
    }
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
