/*
 * Keeps the player's progress in the preference store and turns a level number into a checked
 * level record read from the LevelDatas folder. Construct must come first: it supplies the store
 * and the application whose data path every file name is built on. A lookup runs from level number
 * through FileNumberOf and FileOf to ReadRecord, which answers with a record or a reason.
 * LevelsWithFilesAfter goes the other way, from the files present to the levels that would read
 * them. PlayInstead can put another level over the stored one for this run.
 */
#include "game/Scripts/Models/GameModel.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string_view>

#include "game/Scripts/Models/LevelRecordCheck.h"

namespace kv::quill::game {

using engine::Log;

namespace {
// Marks the keys whose changes are announced to nobody.
constexpr const char* kNoNotification = nullptr;

// The first-start defaults, also what a key reads as while the store holds no value it can read for it.
constexpr int kTutorialDefault = 0, kLevelDefault = 0, kTotalMoneyDefault = 0, kTotalDiamondDefault = 10,
              kMoneyDefault = 0, kTotalLevelDefault = GameModel::kTotalLevelFirstStart, kScoreDefault = 0,
              kImageSetCountDefault = 5, kColorSetCountDefault = 7, kGroupBoosterCountDefault = 1,
              kHammerBoosterCountDefault = 2, kSwapBoosterCountDefault = 1;
}  // namespace

// The base gets the store first, because the setters called below already write through Prefs().
void GameModel::Construct(engine::prefs::HeldPlayerPrefs& prefs, engine::Application& app) {
    BaseGameModel::Construct(prefs);
    // Kept next to the base's own reference because StoredLevel and PlayInstead need store(), Hold
    // and Release.
    held_ = &prefs;
    app_ = &app;
    // Presence decides, never the value: a stored 0 is the player's own and must survive a restart, and a
    // row the store cannot read is kept for the player's progress to overwrite, never the default.
    auto first = [&](const std::string& key, int firstStart, void (GameModel::*set)(int), const char* notifyName) {
        if (!prefs.HasKey(key)) {
            (this->*set)(firstStart);
        } else if (notifyName) {
            // Nothing is written for a key that exists, so its listeners are told here; for a
            // missing key the setter sends the same notification itself.
            OnPropertyChanged(notifyName);
        }
    };
    first(prefKey_Tutorial, kTutorialDefault, &GameModel::SetTutorial, kNoNotification);
    first(prefKey_Level, kLevelDefault, &GameModel::SetLevel, kNoNotification);
    first(prefKey_TotalMoney, kTotalMoneyDefault, &GameModel::SetTotalMoney, "TotalMoney");
    first(prefKey_TotalDiamond, kTotalDiamondDefault, &GameModel::SetTotalDiamond, "TotalDiamond");
    first(prefKey_Money, kMoneyDefault, &GameModel::SetMoney, "Money");
    first(prefKey_TotalLevel, kTotalLevelDefault, &GameModel::SetTotalLevel, "TotalLevel");
    first(prefKey_Score, kScoreDefault, &GameModel::SetScore, "Score");
    first(prefKey_ImageSetCount, kImageSetCountDefault, &GameModel::SetImageSetCount, "ImageSetCount");
    first(prefKey_ColorSetCount, kColorSetCountDefault, &GameModel::SetColorSetCount, kNoNotification);
    first(prefKey_GroupBoosterCount, kGroupBoosterCountDefault, &GameModel::SetGroupBoosterCount, "GroupBoosterCount");
    first(prefKey_HammerBoosterCount, kHammerBoosterCountDefault, &GameModel::SetHammerBoosterCount,
          "HammerBoosterCount");
    first(prefKey_SwapBoosterCount, kSwapBoosterCountDefault, &GameModel::SetSwapBoosterCount, "SwapBoosterCount");
    // The widgets read "Level" from the store themselves; a level below 0 must not be the tutorial here and
    // no level there.
    if (Read(prefKey_Level, kLevelDefault) < 0) SetLevel(Level());
}

int GameModel::Read(const std::string& key, int firstStart) const { return Prefs().GetInt(key, firstStart); }

// Stores before it notifies, so a listener that reads the property back gets the new value. Old
// and new are not compared: setting an equal value notifies again.
void GameModel::Write(const std::string& key, int value, const char* notifyName) {
    Prefs().SetInt(key, value);
    if (notifyName) OnPropertyChanged(notifyName);
}

// Raises what is read, not what is stored: a total of -3 with lowest 1 answers 1 while the row
// keeps -3. The caller's flag limits the message to one per model, since these getters run often.
int GameModel::AtLeast(const std::string& key, int value, int lowest, const char* meaning, bool& reported) const {
    if (value >= lowest) return value;
    if (!reported) {
        reported = true;
        Log::Always("the stored " + key + " is " + std::to_string(value) + ", below " + std::to_string(lowest) +
                    "; it is read as " + std::to_string(lowest) + " (" + meaning + ")");
    }
    return lowest;
}

int GameModel::Tutorial() const { return Read(prefKey_Tutorial, kTutorialDefault); }
void GameModel::SetTutorial(int value) { Write(prefKey_Tutorial, value, kNoNotification); }
// Reads through Prefs(), where a level held by PlayInstead applies; StoredLevel reads the store
// beneath it. Both share one flag, so a negative level is reported once between them.
int GameModel::Level() const {
    return AtLeast(prefKey_Level, Read(prefKey_Level, kLevelDefault), 0, "the tutorial, the first level there is",
                   levelReported_);
}
void GameModel::SetLevel(int value) { Write(prefKey_Level, value, kNoNotification); }
// Goes past any held value to the player's own level, which PlayInstead compares against and the
// level search starts from.
int GameModel::StoredLevel() const {
    if (!held_) throw std::logic_error("the game model was given no store");
    return AtLeast(prefKey_Level, held_->store().GetInt(prefKey_Level, kLevelDefault), 0,
                   "the tutorial, the first level there is", levelReported_);
}
// Changes only what this run plays. With 12 stored, PlayInstead(14) holds 14 over it, and a later
// PlayInstead(12) lifts the hold instead of holding an equal value, so later changes to the stored
// level show through again.
void GameModel::PlayInstead(int level) {
    if (!held_) throw std::logic_error("the game model was given no store");
    if (level == StoredLevel())
        held_->Release(prefKey_Level);
    else
        held_->Hold(prefKey_Level, level);
}
int GameModel::TotalMoney() const { return Read(prefKey_TotalMoney, kTotalMoneyDefault); }
void GameModel::SetTotalMoney(int value) { Write(prefKey_TotalMoney, value, "TotalMoney"); }
int GameModel::TotalDiamond() const { return Read(prefKey_TotalDiamond, kTotalDiamondDefault); }
void GameModel::SetTotalDiamond(int value) { Write(prefKey_TotalDiamond, value, "TotalDiamond"); }
int GameModel::Money() const { return Read(prefKey_Money, kMoneyDefault); }
void GameModel::SetMoney(int value) { Write(prefKey_Money, value, "Money"); }
// The floor of 1 is needed by more than display: FileNumberOf takes a remainder by this number,
// and 0 would divide by zero.
int GameModel::TotalLevel() const {
    return AtLeast(prefKey_TotalLevel, Read(prefKey_TotalLevel, kTotalLevelDefault), 1,
                   "the fewest levels a round can hold", totalLevelReported_);
}
void GameModel::SetTotalLevel(int value) { Write(prefKey_TotalLevel, value, "TotalLevel"); }
int GameModel::Score() const { return Read(prefKey_Score, kScoreDefault); }
void GameModel::SetScore(int value) { Write(prefKey_Score, value, "Score"); }
int GameModel::ImageSetCount() const { return Read(prefKey_ImageSetCount, kImageSetCountDefault); }
void GameModel::SetImageSetCount(int value) { Write(prefKey_ImageSetCount, value, "ImageSetCount"); }
int GameModel::ColorSetCount() const { return Read(prefKey_ColorSetCount, kColorSetCountDefault); }
void GameModel::SetColorSetCount(int value) { Write(prefKey_ColorSetCount, value, kNoNotification); }
int GameModel::GroupBoosterCount() const { return Read(prefKey_GroupBoosterCount, kGroupBoosterCountDefault); }
void GameModel::SetGroupBoosterCount(int value) { Write(prefKey_GroupBoosterCount, value, "GroupBoosterCount"); }
int GameModel::HammerBoosterCount() const { return Read(prefKey_HammerBoosterCount, kHammerBoosterCountDefault); }
void GameModel::SetHammerBoosterCount(int value) { Write(prefKey_HammerBoosterCount, value, "HammerBoosterCount"); }
int GameModel::SwapBoosterCount() const { return Read(prefKey_SwapBoosterCount, kSwapBoosterCountDefault); }
void GameModel::SetSwapBoosterCount(int value) { Write(prefKey_SwapBoosterCount, value, "SwapBoosterCount"); }

// Throws before Construct has run. ReadRecord and GetSheetData turn that into a logged or returned
// reason; LevelsWithFilesAfter lets it through.
std::filesystem::path GameModel::DataFile(const std::string& relative) const {
    if (!app_) throw std::logic_error("the game model was given no application");
    return app_->dataPath() / relative;
}

// Judges names only, so the tutorial file counts and an unreadable level file does too. A missing
// folder sets the error code and yields an empty range, which answers false.
bool GameModel::HoldsLevelFiles(const std::filesystem::path& dataPath) {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dataPath / "LevelDatas", ec)) {
        const std::string name = e.path().filename().string();
        if (name.starts_with("LevelData_") && name.ends_with(".json")) return true;
    }
    return false;
}

std::filesystem::path GameModel::LevelFilePath(int fileNumber) const {
    return DataFile("LevelDatas/LevelData_" + LevelNumberFormat::FourDigits(fileNumber) + ".json");
}

// The first round reads files by their own number; later rounds skip the first six. With 20 levels
// a round, before the division by jsonSize, level 20 gives 20, level 21 gives 1 + 6 = 7, level 39
// gives 25 and level 40 gives 20 again. The sum is 64 bits wide because a very large round plus 6
// would not fit an int.
std::int64_t GameModel::FileNumberOf(int levelID) const {
    const int total = TotalLevel();  // at least 1
    const std::int64_t remainder = levelID % total;
    std::int64_t number;
    if (levelID <= total)
        number = remainder == 0 ? total : levelID;
    else
        number = remainder == 0 ? total : remainder + 6;
    // File 1 is left out of the division, which would make it 0 for any jsonSize above 1.
    if (number != 1) number /= jsonSize;
    return number;
}

// The tutorial file stands outside the numbering, so the level number is ignored for it.
std::filesystem::path GameModel::FileOf(int levelID, bool tutorial) const {
    if (tutorial) return DataFile("LevelDatas/LevelData_0000_Tutorial.json");
    return LevelFilePath(static_cast<int>(FileNumberOf(levelID)));
}

namespace {
// The first level after `after` whose lookup reads file `number`, with `total` levels a round: the file's
// own level, the multiples of the round for its last file, and past the round every level whose remainder
// plus the wrap's 6 is the number. Worked in 64 bits; the caller drops what lies beyond int.
std::optional<std::int64_t> FirstLevelReading(std::int64_t number, std::int64_t after, std::int64_t total) {
    std::optional<std::int64_t> best;
    // Keeps the lowest candidate beyond `after`. Level 0 is never one, as it reads the tutorial
    // file.
    auto take = [&](std::int64_t level) {
        if (level > after && level >= 1 && (!best || level < *best)) best = level;
    };
    if (number >= 1 && number <= total) take(number);
    // The last file comes back at every multiple of the round: with 20 levels and `after` 25, 20 *
    // (25 / 20 + 1) = 40.
    if (number == total) take(total * (after / total + 1));
    // Undoes the wrap's + 6. File 21 in a round of 20 has remainder 15: after level 0 it is first
    // read by level 35, after level 35 by level 55. File 20 has remainder 14 as well as its own
    // rule, so after level 20 the answer is 34, not 40. File 26 would need remainder 20, which no
    // level has, so it gets none.
    const std::int64_t remainder = number - 6;
    if (remainder >= 1 && remainder <= total - 1)
        take(total * std::max<std::int64_t>(1, after >= remainder ? (after - remainder) / total + 1 : 1) + remainder);
    return best;
}

// The number of a level file's name as the lookup writes it (LevelData_0007.json), or none.
std::optional<std::int64_t> LevelFileNumber(const std::string& name) {
    constexpr std::string_view head = "LevelData_", tail = ".json";
    // Head and tail cannot overlap, since one ends in an underscore and the other starts with a
    // dot; the length computed next therefore never goes below zero.
    if (!name.starts_with(head) || !name.ends_with(tail)) return std::nullopt;
    const std::string digits = name.substr(head.size(), name.size() - head.size() - tail.size());
    // Digits only, so a sign or the tutorial file's suffix is turned away, and at most ten of
    // them, so stoll can neither throw nor overflow.
    if (digits.empty() || digits.size() > 10 || !std::all_of(digits.begin(), digits.end(), [](char c) {
            return c >= '0' && c <= '9';
        }))
        return std::nullopt;
    const std::int64_t number = std::stoll(digits);
    // Ten digits can still exceed an int, so this has to precede the cast below.
    if (number > std::numeric_limits<int>::max()) return std::nullopt;
    // Formats the number back and compares: LevelData_7.json is refused because the lookup would
    // ask for LevelData_0007.json and never open it.
    if (LevelNumberFormat::FourDigits(static_cast<int>(number)) != digits) return std::nullopt;
    return number;
}
}  // namespace

// Starting after level 0 asks about every level from 1 on. The division by jsonSize is not
// considered here.
bool GameModel::LookupReadsFile(int fileNumber, int totalLevel) {
    return FirstLevelReading(fileNumber, 0, std::max(totalLevel, 1)).has_value();
}

std::string GameModel::FilesTheLookupReads(int totalLevel) {
    const std::int64_t total = std::max(totalLevel, 1);
    // Files 1 to the round's last, and past the round the remainders 1 to total - 1 plus the wrap's 6.
    if (total == 1) return "file 1";
    // From six levels on, the two ranges meet: a round of 6 reads 1 to 6 and 7 to 11. A round of 3
    // leaves a gap, files 1 to 3 and 7 to 8.
    if (total >= 6) return "files 1 to " + std::to_string(total + 5);
    const std::string wrapped = total == 2 ? "7" : "7 to " + std::to_string(total + 5);
    return "files 1 to " + std::to_string(total) + " and " + wrapped;
}

// Walks the files present instead of counting levels upward, so a long gap costs nothing. Each
// file adds at most one level, the first beyond `level` that reads it, so the list is not every
// playable level.
std::vector<int> GameModel::LevelsWithFilesAfter(int level) const {
    std::vector<int> levels;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(DataFile("LevelDatas"), ec)) {
        const auto number = LevelFileNumber(e.path().filename().string());
        if (!number) continue;
        const auto first = FirstLevelReading(*number, level, TotalLevel());
        // A lookup that divides by jsonSize reads other files; only a level that reads this one counts.
        if (first && *first <= std::numeric_limits<int>::max() && FileNumberOf(static_cast<int>(*first)) == *number)
            levels.push_back(static_cast<int>(*first));
    }
    // Directory order is unspecified, while the caller tries the levels in turn and must meet the
    // lowest first; unique also needs equal values side by side.
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    return levels;
}

// Turns every failure, exceptions included, into an empty result with one sentence of explanation.
// `path` is declared outside the try so that the handlers can name the file.
std::optional<WrapperLevelData> GameModel::ReadRecord(int levelID, bool tutorial, std::string* refusal) const {
    std::filesystem::path path;
    std::string why;
    try {
        path = FileOf(levelID, tutorial);
        auto record = corekit::io::FileSystem::Load<WrapperLevelData>(path);
        if (!record) {
            why = "level file " + path.string() + " is empty; no level record";
        } else if (auto problem = LevelRecordCheck::Structural().Problem(*record)) {
            why = "level file " + path.string() + " is no level record: " + *problem;
        } else {
            return record;
        }
    } catch (const std::exception& e) {
        why = "level file " + path.string() + " cannot be read: " + e.what();
    } catch (...) {
        why = "level file " + path.string() + " cannot be read";
    }
    // A caller that passes `refusal` gets the reason and decides whether to log it; otherwise it
    // is logged here. On success `refusal` is left untouched.
    if (refusal)
        *refusal = std::move(why);
    else
        Log::Always(why);
    return std::nullopt;
}

// The player's current level chooses the tutorial, not the argument: while Level() is 0, any
// levelID reads the tutorial file.
std::optional<WrapperLevelData> GameModel::GetLevelData(int levelID) const {
    Log::Info("Level = " + std::to_string(levelID));
    return ReadRecord(levelID, Level() == 0);
}

std::filesystem::path GameModel::PlayedFile(int level) const { return FileOf(level, level == 0); }

// Here the argument chooses the tutorial, so later levels can be tried while the player's level is
// still 0. PlayedFile chooses the same way, so a message naming its path names the file that was
// read.
std::optional<WrapperLevelData> GameModel::PlayedRecord(int level, std::string* refusal) const {
    Log::Info("Level = " + std::to_string(level));
    return ReadRecord(level, level == 0, refusal);
}

// Sheets follow the plain level number, without the wrap of the level files. Failures are logged
// here and answered with none.
std::optional<WrapperLevelSheetData> GameModel::GetSheetData(int levelID) const {
    const int number = levelID == 1 ? 1 : levelID / jsonSize;
    std::filesystem::path path;
    try {
        path = DataFile("LevelDatas/LevelSheetData_" + LevelNumberFormat::FourDigits(number) + ".json");
        return corekit::io::FileSystem::Load<WrapperLevelSheetData>(path);
    } catch (const std::exception& e) {
        Log::Always("sheet file " + path.string() + " cannot be read: " + e.what());
    } catch (...) {
        Log::Always("sheet file " + path.string() + " cannot be read");
    }
    return std::nullopt;
}

// Nothing is drawn at random: the level wraps into 1 to maxLevel, so maxLevel + 3 reads as 3, and
// a multiple of maxLevel reads as maxLevel instead of 0.
std::optional<WrapperLevelData> GameModel::GetRandomLevelData(int levelID) const {
    const int r = levelID % maxLevel;
    return GetLevelData(r == 0 ? maxLevel : r);
}

std::string GameModel::NumberFormtted(int count) const {
    // Tenths of a thousand, rounded half away from zero, in integers: no locale and no float digits.
    const std::int64_t magnitude = count < 0 ? -static_cast<std::int64_t>(count) : count;
    // 1249 gives 12 tenths, "1.2K", and 1250 gives 13, "1.3K". -49 rounds to 0 tenths and so is
    // written "0.0K" without a minus.
    const std::int64_t tenths = (magnitude + 50) / 100;
    const std::string text = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "K";
    return count < 0 && tenths > 0 ? "-" + text : text;
}

}  // namespace kv::quill::game
