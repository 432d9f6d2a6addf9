/*
 * Runs a GameModel over an in-memory or SQLite preference store and a temporary data folder, and
 * checks what it reads, writes, reports and refuses. Fixture tests seed the store where they need
 * to, then call Start(), which puts a new model over the same store, so a second call plays the
 * part of a restart. A level lookup depends on the stored level as well as on the number asked
 * for, so tests call SetLevel before they look up a numbered file. A LogCapture counts error
 * lines, and where it is declared decides which calls it counts.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/prefs/InMemoryPlayerPrefs.h"
#include "engine/prefs/SqlitePlayerPrefs.h"
#include "game/Scripts/Models/GameModel.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using kv::engine::Application;
using kv::engine::prefs::InMemoryPlayerPrefs;
using kv::quill::corekit::core::model::NotifyPropertyChangedBase;
using kv::quill::corekit::core::model::PropertyChangedEventArgs;
using kv::quill::game::GameModel;
using kv::quill::game::WrapperLevelData;
using kv::testing::LogCapture;
using kv::testing::TempDir;

namespace {

// A preference key and the integer the store must hold for it after a first start.
struct Key {
    const char* name;
    int firstStart;
};
// Keys whose default is 0 are listed too, because the first start has to write a row for them as
// well.
const std::vector<Key> kKeys = {
    {"Tutorial", 0},
    {"Level", 0},
    {"TotalMoney", 0},
    {"TotalDiamond", 10},
    {"Money", 0},
    {"TotalLevel", 52},
    {"Score", 0},
    {"ImageSetCount", 5},
    {"ColorSetCount", 7},
    {"GroupBoosterCount", 1},
    {"HammerBoosterCount", 2},
    {"SwapBoosterCount", 1},
};

// A level file whose move budget tells which file it is.
std::string LevelFile(int marker) {
    // Two columns by one row need two list entries, and one id has to be something other than -1
    // or the lookup refuses the record. The marker becomes the move budget, so it must be at least
    // 1 for the same reason.
    return R"({"BallCount":)" + std::to_string(marker) + R"(,"Column":2,"Row":1,"BallDataList":[0,-1]})";
}

// The model is declared last and so destroyed first, while the store wrapper and the application
// it was constructed with still exist. googletest makes a new fixture for each test, so no store
// or folder carries over from one test to the next.
class GameModelTest : public ::testing::Test {
protected:
    GameModelTest() { app.SetDataPath(data.path()); }
    // The model as the container makes it: a fresh object over the given store.
    GameModel& Start() {
        // Destroys the previous model before making the new one, so a later start sees what the
        // store, the application and the data folder hold and nothing the old object kept in
        // memory.
        model.emplace();
        model->Construct(held, app);
        return *model;
    }
    // The text is written as given, so tests can also plant files that do not parse.
    void WriteLevel(const std::string& name, const std::string& text) { data.Write("LevelDatas/" + name, text); }

    TempDir data;
    Application app;
    InMemoryPlayerPrefs prefs;
    kv::engine::prefs::HeldPlayerPrefs held{prefs};
    // Optional so that a test can replace the model, or reach it between its creation and
    // Construct.
    std::optional<GameModel> model;
};

}  // namespace

TEST_F(GameModelTest, FirstStartWritesEveryDefault) {
    GameModel& m = Start();
    for (const auto& k : kKeys) {
        EXPECT_TRUE(prefs.HasKey(k.name)) << k.name;
        // No key defaults to -999, so a missing row cannot pass for a stored 0.
        EXPECT_EQ(prefs.GetInt(k.name, -999), k.firstStart) << k.name;
    }
    EXPECT_EQ(m.TotalDiamond(), 10);
    EXPECT_EQ(m.TotalLevel(), 52);
    EXPECT_EQ(m.HammerBoosterCount(), 2);
}

TEST_F(GameModelTest, StoredValuesZerosIncludedSurviveARestart) {
    GameModel& first = Start();
    // These six have defaults above 0 (10 diamonds, 2 hammers and so on). A start that took a
    // stored 0 for a missing value would hand them out again.
    first.SetTotalDiamond(0);
    first.SetGroupBoosterCount(0);
    first.SetHammerBoosterCount(0);
    first.SetSwapBoosterCount(0);
    first.SetImageSetCount(0);
    first.SetColorSetCount(0);
    first.SetLevel(17);
    first.SetTotalMoney(345);

    // The same store under a new model is the next launch.
    GameModel& second = Start();
    EXPECT_EQ(second.TotalDiamond(), 0);
    EXPECT_EQ(second.GroupBoosterCount(), 0);
    EXPECT_EQ(second.HammerBoosterCount(), 0);
    EXPECT_EQ(second.SwapBoosterCount(), 0);
    EXPECT_EQ(second.ImageSetCount(), 0);
    EXPECT_EQ(second.ColorSetCount(), 0);
    EXPECT_EQ(second.Level(), 17);
    EXPECT_EQ(second.TotalMoney(), 345);
    EXPECT_EQ(second.TotalLevel(), 52);
}

TEST_F(GameModelTest, NineIntegerPropertiesNotifyOnEverySetEvenWithoutAChange) {
    // Start() cannot be used here: the handler has to be attached after the object exists but
    // before Construct, which raises the first notifications.
    model.emplace();
    std::vector<std::string> names;
    model->AddPropertyChanged(
        [&](NotifyPropertyChangedBase&, const PropertyChangedEventArgs& e) { names.push_back(e.PropertyName); });
    model->Construct(held, app);
    // Construct notifies once per property, in this order. Tutorial, Level and ColorSetCount are
    // absent because their setters raise nothing, which leaves nine of the twelve keys.
    EXPECT_EQ(names,
              (std::vector<std::string>{"TotalMoney", "TotalDiamond", "Money", "TotalLevel", "Score", "ImageSetCount",
                                        "GroupBoosterCount", "HammerBoosterCount", "SwapBoosterCount"}));
    names.clear();
    // Sets the value already held and still notifies, while the three sets after it change their
    // values silently.
    model->SetTotalMoney(model->TotalMoney());
    model->SetTutorial(3);
    model->SetLevel(4);
    model->SetColorSetCount(2);
    EXPECT_EQ(names, std::vector<std::string>{"TotalMoney"});
}

TEST_F(GameModelTest, LevelNumbersMapToFilesAndWrapAfterTotalLevel) {
    // 900 is not used as the marker of a numbered file, so it identifies the tutorial file without
    // doubt.
    WriteLevel("LevelData_0000_Tutorial.json", LevelFile(900));
    for (const auto& [name, file] : std::vector<std::pair<std::string, int>>{{"0001", 1},
                                                                             {"0007", 7},
                                                                             {"0008", 8},
                                                                             {"0014", 14},
                                                                             {"0051", 51},
                                                                             {"0052", 52},
                                                                             {"0053", 53},
                                                                             {"0057", 57}})
        WriteLevel("LevelData_" + name + ".json", LevelFile(file));
    GameModel& m = Start();

    // While the stored level is 0 the tutorial file is read, whatever number is asked for.
    for (int level : {0, 1, 52, 99}) {
        auto record = m.GetLevelData(level);
        ASSERT_TRUE(record) << level;
        EXPECT_EQ(record->BallCount, 900) << level;
    }

    // A stored level of 1 ends the tutorial lookup; from here on the number asked for picks the
    // file.
    m.SetLevel(1);
    // Up to TotalLevel (52) a level plays the file of its own number. Past it the remainder by 52
    // counts, moved up by 6, and a remainder of 0 gives file 52. So 53 leaves 1 and plays file 7,
    // 103 leaves 51 and plays file 57, 104 leaves 0 and plays file 52, and 123456 leaves 8 and
    // plays file 14. Files 53 to 57 are therefore reached although they lie past TotalLevel.
    const std::vector<std::pair<int, int>> mapping = {
        {1, 1},    {52, 52},  {53, 7},  {54, 8},   {98, 52},     {99, 53},
        {103, 57}, {104, 52}, {105, 7}, {156, 52}, {123456, 14}, {51, 51},
    };
    for (const auto& [level, file] : mapping) {
        auto record = m.GetLevelData(level);
        ASSERT_TRUE(record) << "level " << level;
        EXPECT_EQ(record->BallCount, file) << "level " << level;
    }
}

TEST_F(GameModelTest, ABrokenLevelFileIsNoRecordWithOneLineOnStderr) {
    // Four entries, right for a board of 2 by 2, so a case that uses this list is refused for its
    // other members.
    const std::string okList = R"("BallDataList":[0,1,-1,2])";
    struct Case {
        const char* what;
        std::optional<std::string> text;  // none: no file at all
    };
    // Some sizes are picked so that a careless product would look right: -2 times -2 is 4, the
    // length of the list, and 65536 times 65536 is 4294967296, which is 0 in 32 bits. Likewise the
    // id 4294967296 would be cut to a valid 0, and 2147483648 is one more than an int holds.
    const std::vector<Case> cases = {
        {"missing", std::nullopt},
        {"empty", ""},
        {"blank", "  \r\n\t "},
        {"garbage", "LEVEL 7 lol"},
        {"not an object", "[2,2,4]"},
        {"truncated", R"({"BallCount":5,"Column":2,"Row":2,"BallDataList":[0,1)"},
        {"float-valued size", R"({"BallCount":5,"Column":2.0,"Row":2,)" + okList + "}"},
        {"float-valued id", R"({"BallCount":5,"Column":2,"Row":2,"BallDataList":[0,1.5,-1,2]})"},
        {"text-valued size", R"({"BallCount":5,"Column":"2","Row":2,)" + okList + "}"},
        {"short list", R"({"BallCount":5,"Column":2,"Row":2,"BallDataList":[0,1,2]})"},
        {"null list", R"({"BallCount":5,"Column":2,"Row":2,"BallDataList":null})"},
        {"no list", R"({"BallCount":5,"Column":2,"Row":2})"},
        {"out-of-range size", R"({"BallCount":5,"Column":2,"Row":2147483648,)" + okList + "}"},
        {"out-of-range id", R"({"BallCount":5,"Column":2,"Row":2,"BallDataList":[0,1,-1,4294967296]})"},
        {"zero rows", R"({"BallCount":5,"Column":2,"Row":0,)" + okList + "}"},
        {"negative columns", R"({"BallCount":5,"Column":-2,"Row":-2,)" + okList + "}"},
        {"missing size", R"({"BallCount":5,)" + okList + "}"},
        {"too many places", R"({"BallCount":5,"Column":65536,"Row":65536,)" + okList + "}"},
        {"id below -1", R"({"BallCount":5,"Column":2,"Row":2,"BallDataList":[0,1,-2,2]})"},
        {"no coloured place", R"({"BallCount":5,"Column":2,"Row":2,"BallDataList":[-1,-1,-1,-1]})"},
        {"no move", R"({"BallCount":0,"Column":2,"Row":2,)" + okList + "}"},
    };
    GameModel& m = Start();
    // With the stored level at 0 the lookup would read the tutorial file instead of the one the
    // cases write.
    m.SetLevel(3);
    for (const auto& c : cases) {
        // Clears the file of the case before, so a case without text really has none. Removing a
        // file that does not exist is no error, which covers the first round.
        std::filesystem::remove(data.path() / "LevelDatas/LevelData_0003.json");
        if (c.text) WriteLevel("LevelData_0003.json", *c.text);
        // Made anew in each round, so the count below belongs to one case.
        LogCapture log;
        EXPECT_EQ(m.GetLevelData(3), std::nullopt) << c.what;
        // Has to stop the test on failure, since the next line reads the first entry.
        ASSERT_EQ(log.errors().size(), 1u) << c.what;
        EXPECT_NE(log.errors()[0].find("LevelData_0003.json"), std::string::npos) << log.errors()[0];
    }

    // Any number of moves is a level: the level-end throws past 40 are paid at once.
    WriteLevel("LevelData_0003.json", R"({"BallCount":2147483647,"Column":2,"Row":2,)" + okList + "}");
    ASSERT_TRUE(m.GetLevelData(3));
    EXPECT_EQ(m.GetLevelData(3)->BallCount, 2147483647);

    // The logger being off hides nothing.
    std::filesystem::remove(data.path() / "LevelDatas/LevelData_0003.json");
    LogCapture log;
    kv::engine::Log::SetEnabled(false);
    EXPECT_EQ(m.GetLevelData(3), std::nullopt);
    EXPECT_EQ(log.errors().size(), 1u);
}

TEST_F(GameModelTest, AcceptedRecordsMayCarryMoreThanTheyNeed) {
    GameModel& m = Start();
    m.SetLevel(3);
    // A byte-order mark, unknown members, a longer list and any colour id are fine for the lookup.
    WriteLevel("LevelData_0003.json",
               "\xEF\xBB\xBF"
               R"({"Version":2,"BallCount":5,"Column":2,"Row":1,"BallDataList":[-1,40,7,7]})");
    auto record = m.GetLevelData(3);
    ASSERT_TRUE(record);
    // The board has two places, yet all four entries come back: the surplus is kept, not trimmed.
    // Id 40 passes because this lookup does not limit ids to a number of colours.
    EXPECT_EQ(*record, (WrapperLevelData{5, 2, 1, std::vector<int>{-1, 40, 7, 7}}));
}

// Stored values no level can be played at read as the nearest one that can, each reported once; the store
// keeps what it holds until progress writes over it.
TEST_F(GameModelTest, AStoredLevelOutOfRangeReadsAsTheNearestPlayableOne) {
    WriteLevel("LevelData_0000_Tutorial.json", LevelFile(900));
    WriteLevel("LevelData_0001.json", LevelFile(1));
    for (int total : {0, -4, std::numeric_limits<int>::min()}) {
        // Seeded before Start(), because a first start would write the default 52 for a missing
        // key.
        prefs.SetInt("TotalLevel", total);
        GameModel& m = Start();
        // Begins after Start(), so the one line counted below comes from the reads that follow.
        LogCapture log;
        EXPECT_EQ(m.TotalLevel(), 1) << total;
        m.SetLevel(5);
        // With one level to a round, every level past it plays file 1.
        const auto record = m.GetLevelData(5);
        ASSERT_TRUE(record) << total;
        EXPECT_EQ(record->BallCount, 1);
        // The total was needed twice, by the getter and by the lookup, but is reported once.
        EXPECT_EQ(log.errors().size(), 1u) << total;
        EXPECT_EQ(prefs.GetInt("TotalLevel"), total);
    }
    // Puts the total back in range, so that the level is the only value left to report.
    prefs.SetInt("TotalLevel", 52);
    // A level below 0 is settled to the tutorial in the store too, where the widgets read it.
    for (int level : {-1, -5, std::numeric_limits<int>::min()}) {
        prefs.SetInt("Level", level);
        // Begins before Start() here, so a line written during construction is counted too.
        LogCapture log;
        GameModel& m = Start();
        EXPECT_EQ(m.Level(), 0) << level;
        EXPECT_EQ(m.Level(), 0) << level;
        ASSERT_EQ(log.errors().size(), 1u) << level;
        // The message has to name the old number, because the store no longer holds it once the
        // level is settled to 0.
        EXPECT_NE(log.errors()[0].find(std::to_string(level)), std::string::npos) << log.errors()[0];
        const auto record = m.GetLevelData(m.Level());
        ASSERT_TRUE(record) << level;
        EXPECT_EQ(record->BallCount, 900) << "the tutorial is played";
        EXPECT_EQ(prefs.GetInt("Level", -99), 0) << level;
    }
}

// A row the store cannot read as an integer is absent for reading (the first-start default) but is not
// written over at start: only the player's progress replaces it.
TEST(GameModelStoreTest, ARowTheStoreCannotReadIsKeptUntilProgressReplacesIt) {
    TempDir dir;
    const auto file = dir / "prefs.sqlite3";
    { kv::engine::prefs::SqlitePlayerPrefs create(file); }
    // A second, raw connection to the same file. The store object above has already created the
    // table, so rows can be planted that its own setters would not write.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // One NULL, one text, one integer too large for an int (2 to the power 40) and one whole real
    // number.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO prefs VALUES('Level', 0, NULL), ('TotalLevel', 0, 'many'),"
                           "('TotalMoney', 0, 1099511627776), ('HammerBoosterCount', 0, 4.0)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    auto rowIs = [&](const char* key, const char* sqlValue) {
        sqlite3_stmt* stmt = nullptr;
        // IS finds NULL equal to NULL, where = would give NULL and read as 0. The value is pasted
        // in as an SQL literal, so callers put quotes round text themselves.
        const std::string sql = std::string("SELECT value IS ") + sqlValue + " FROM prefs WHERE key = '" + key + "'";
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK);
        const bool same = sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_int(stmt, 0) == 1;
        // An unfinalized statement would make the sqlite3_close at the end fail.
        sqlite3_finalize(stmt);
        return same;
    };
    {
        LogCapture log(false);
        kv::engine::prefs::SqlitePlayerPrefs prefs(file);
        Application app;
        GameModel m;
        kv::engine::prefs::HeldPlayerPrefs held(prefs);
        m.Construct(held, app);
        EXPECT_EQ(m.Level(), 0);
        EXPECT_EQ(m.TotalLevel(), 52);
        EXPECT_EQ(m.TotalMoney(), 0);
        EXPECT_EQ(m.HammerBoosterCount(), 4);  // a whole real number reads as its integer
        // Checked while the model is live: neither construction nor the reads above replaced a
        // row, although a key with no row would have received its default.
        EXPECT_TRUE(rowIs("Level", "NULL"));
        EXPECT_TRUE(rowIs("TotalLevel", "'many'"));
        EXPECT_TRUE(rowIs("TotalMoney", "1099511627776"));
        EXPECT_TRUE(rowIs("HammerBoosterCount", "4.0"));
        EXPECT_EQ(log.errors().size(), 3u);  // one line per unreadable key
        m.SetLevel(1);
        // The unreadable amount counted as 0, so progress stores 0 + 3.
        m.SetTotalMoney(m.TotalMoney() + 3);
    }
    EXPECT_TRUE(rowIs("Level", "1"));
    EXPECT_TRUE(rowIs("TotalMoney", "3"));
    // Nothing set TotalLevel, so its text outlives the session.
    EXPECT_TRUE(rowIs("TotalLevel", "'many'"));
    sqlite3_close(db);
}

TEST_F(GameModelTest, SaveDataWritesTheExactBytesWhereTheLookupReads) {
    GameModel& m = Start();
    const WrapperLevelData record{12, 2, 2, std::vector<int>{0, 1, -1, 2}};
    m.SaveData(7, record);
    const auto file = data.path() / "LevelDatas/LevelData_0007.json";
    // Compares text, not parsed values, so member order and the lack of spaces are part of what is
    // checked.
    EXPECT_EQ(TempDir::Read(file), R"({"BallCount":12,"Column":2,"Row":2,"BallDataList":[0,1,-1,2]})");
    m.SetLevel(7);
    EXPECT_EQ(m.GetLevelData(7), record);

    // A save that fails keeps the old file whole: a read-only file is not written over.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    // The record itself is valid (one place, one coloured ball, one move), so the throw comes from
    // the file and not from a check of the record.
    EXPECT_ANY_THROW(m.SaveData(7, WrapperLevelData{1, 1, 1, std::vector<int>{0}}));
    EXPECT_EQ(m.GetLevelData(7), record);
}

TEST_F(GameModelTest, SheetFilesReadByTheirOwnNumber) {
    data.Write("LevelDatas/LevelSheetData_0001.json", R"({"SheetData":[4,5]})");
    data.Write("LevelDatas/LevelSheetData_0012.json", R"({"SheetData":[1.5]})");
    GameModel& m = Start();
    // The stored level is still 0 here, yet sheet 1 is read: the tutorial rule does not apply to
    // sheets.
    auto sheet = m.GetSheetData(1);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->SheetData, (std::vector<int>{4, 5}));
    LogCapture log;
    // Sheet 12 holds a number that is not an integer, and sheet 2 has no file; both give no
    // record.
    EXPECT_EQ(m.GetSheetData(12), std::nullopt);
    EXPECT_EQ(m.GetSheetData(2), std::nullopt);
}

TEST_F(GameModelTest, NumbersFormatTheSameInEveryLocale) {
    GameModel& m = Start();
    // The count is divided by 1000 and rounded to one decimal, below 1000 too: 999 becomes 1.0K.
    // 1049 rounds down and 1050 up. The largest int needs more than float precision, since a float
    // near 2147483.647 moves in steps of 0.25 and would hold 2147483.75.
    const std::vector<std::pair<int, std::string>> cases = {
        {1500, "1.5K"},
        {0, "0.0K"},
        {999, "1.0K"},
        {1049, "1.0K"},
        {1050, "1.1K"},
        {-1500, "-1.5K"},
        {2147483647, "2147483.6K"},
    };
    for (const auto& [count, text] : cases) EXPECT_EQ(m.NumberFormtted(count), text) << count;
}
