#include "game/Scripts/Models/GameModel.h"

#include <cstdint>
#include <stdexcept>

#include "game/Scripts/Models/LevelRecordCheck.h"

namespace kv::quill::game {

using engine::Log;

namespace {
constexpr const char* kNoNotification = nullptr;
}  // namespace

void GameModel::Construct(engine::prefs::IPlayerPrefs& prefs, engine::Application& app) {
    BaseGameModel::Construct(prefs);
    app_ = &app;
    // Presence decides, never the value: a stored 0 is the player's own and must survive a restart.
    auto stored = [&](const std::string& key, int firstStart) {
        return prefs.HasKey(key) ? prefs.GetInt(key) : firstStart;
    };
    SetTutorial(stored(prefKey_Tutorial, 0));
    SetLevel(stored(prefKey_Level, 0));
    SetTotalMoney(stored(prefKey_TotalMoney, 0));
    SetTotalDiamond(stored(prefKey_TotalDiamond, 10));
    SetMoney(stored(prefKey_Money, 0));
    SetTotalLevel(stored(prefKey_TotalLevel, 52));
    SetScore(stored(prefKey_Score, 0));
    SetImageSetCount(stored(prefKey_ImageSetCount, 5));
    SetColorSetCount(stored(prefKey_ColorSetCount, 7));
    SetGroupBoosterCount(stored(prefKey_GroupBoosterCount, 1));
    SetHammerBoosterCount(stored(prefKey_HammerBoosterCount, 2));
    SetSwapBoosterCount(stored(prefKey_SwapBoosterCount, 1));
}

int GameModel::Read(const std::string& key) const { return Prefs().GetInt(key, 0); }

void GameModel::Write(const std::string& key, int value, const char* notifyName) {
    Prefs().SetInt(key, value);
    if (notifyName) OnPropertyChanged(notifyName);
}

int GameModel::Tutorial() const { return Read(prefKey_Tutorial); }
void GameModel::SetTutorial(int value) { Write(prefKey_Tutorial, value, kNoNotification); }
int GameModel::Level() const { return Read(prefKey_Level); }
void GameModel::SetLevel(int value) { Write(prefKey_Level, value, kNoNotification); }
int GameModel::TotalMoney() const { return Read(prefKey_TotalMoney); }
void GameModel::SetTotalMoney(int value) { Write(prefKey_TotalMoney, value, "TotalMoney"); }
int GameModel::TotalDiamond() const { return Read(prefKey_TotalDiamond); }
void GameModel::SetTotalDiamond(int value) { Write(prefKey_TotalDiamond, value, "TotalDiamond"); }
int GameModel::Money() const { return Read(prefKey_Money); }
void GameModel::SetMoney(int value) { Write(prefKey_Money, value, "Money"); }
int GameModel::TotalLevel() const { return Read(prefKey_TotalLevel); }
void GameModel::SetTotalLevel(int value) { Write(prefKey_TotalLevel, value, "TotalLevel"); }
int GameModel::Score() const { return Read(prefKey_Score); }
void GameModel::SetScore(int value) { Write(prefKey_Score, value, "Score"); }
int GameModel::ImageSetCount() const { return Read(prefKey_ImageSetCount); }
void GameModel::SetImageSetCount(int value) { Write(prefKey_ImageSetCount, value, "ImageSetCount"); }
int GameModel::ColorSetCount() const { return Read(prefKey_ColorSetCount); }
void GameModel::SetColorSetCount(int value) { Write(prefKey_ColorSetCount, value, kNoNotification); }
int GameModel::GroupBoosterCount() const { return Read(prefKey_GroupBoosterCount); }
void GameModel::SetGroupBoosterCount(int value) { Write(prefKey_GroupBoosterCount, value, "GroupBoosterCount"); }
int GameModel::HammerBoosterCount() const { return Read(prefKey_HammerBoosterCount); }
void GameModel::SetHammerBoosterCount(int value) { Write(prefKey_HammerBoosterCount, value, "HammerBoosterCount"); }
int GameModel::SwapBoosterCount() const { return Read(prefKey_SwapBoosterCount); }
void GameModel::SetSwapBoosterCount(int value) { Write(prefKey_SwapBoosterCount, value, "SwapBoosterCount"); }

std::filesystem::path GameModel::DataFile(const std::string& relative) const {
    if (!app_) throw std::logic_error("the game model was given no application");
    return app_->dataPath() / relative;
}

std::filesystem::path GameModel::LevelFilePath(int fileNumber) const {
    return DataFile("LevelDatas/LevelData_" + LevelNumberFormat::FourDigits(fileNumber) + ".json");
}

std::optional<WrapperLevelData> GameModel::GetLevelData(int levelID) const {
    Log::Info("Level = " + std::to_string(levelID));
    const int total = TotalLevel();
    if (total <= 0) {
        // Storage that says no levels exist is broken, and a remainder by it would be undefined.
        Log::Always("no level record for level " + std::to_string(levelID) + ": the stored TotalLevel is " +
                    std::to_string(total));
        return std::nullopt;
    }
    const std::int64_t remainder = levelID % total;
    std::int64_t number;
    if (levelID <= total)
        number = remainder == 0 ? total : levelID;
    else
        number = remainder == 0 ? total : remainder + 6;
    if (number != 1) number /= jsonSize;

    std::filesystem::path path;
    try {
        path = Level() == 0 ? DataFile("LevelDatas/LevelData_0000_Tutorial.json")
                            : LevelFilePath(static_cast<int>(number));
        auto record = corekit::io::FileSystem::Load<WrapperLevelData>(path);
        if (!record) {
            Log::Always("level file " + path.string() + " is empty; no level record");
            return std::nullopt;
        }
        if (auto problem = LevelRecordCheck::Structural().Problem(*record)) {
            Log::Always("level file " + path.string() + " is no level record: " + *problem);
            return std::nullopt;
        }
        return record;
    } catch (const std::exception& e) {
        Log::Always("level file " + path.string() + " cannot be read: " + e.what());
    } catch (...) {
        Log::Always("level file " + path.string() + " cannot be read");
    }
    return std::nullopt;
}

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

std::optional<WrapperLevelData> GameModel::GetRandomLevelData(int levelID) const {
    const int r = levelID % maxLevel;
    return GetLevelData(r == 0 ? maxLevel : r);
}

std::string GameModel::NumberFormtted(int count) const {
    // Tenths of a thousand, rounded half away from zero, in integers: no locale and no float digits.
    const std::int64_t magnitude = count < 0 ? -static_cast<std::int64_t>(count) : count;
    const std::int64_t tenths = (magnitude + 50) / 100;
    const std::string text = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "K";
    return count < 0 && tenths > 0 ? "-" + text : text;
}

}  // namespace kv::quill::game
