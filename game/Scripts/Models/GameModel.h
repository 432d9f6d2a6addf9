#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/prefs/IPlayerPrefs.h"
#include "framework/Core/Model/BaseGameModel.h"
#include "framework/IO/FileSystem.h"
#include "game/Scripts/Models/LevelNumberFormat.h"
#include "game/Scripts/Models/WrapperLevelData.h"
#include "game/Scripts/Models/WrapperLevelSheetData.h"

namespace kv::quill::game {

// The player's persistent state, one integer per key in player preferences, and the lookup from a level
// number to the record of its level file. Nothing is cached: every get reads the store.
class GameModel : public corekit::core::model::BaseGameModel {
public:
    GameModel() = default;

    // Takes the store and the data folder, then writes every key: the stored value where the key exists
    // (zero included), the first-start default where it does not.
    void Construct(engine::prefs::IPlayerPrefs& prefs, engine::Application& app);

    // Setters write the store at once; all but Tutorial, Level and ColorSetCount then notify under their
    // own name, also when the value did not change.
    int Tutorial() const;
    void SetTutorial(int value);
    int Level() const;
    void SetLevel(int value);
    int TotalMoney() const;
    void SetTotalMoney(int value);
    int TotalDiamond() const;
    void SetTotalDiamond(int value);
    int Money() const;
    void SetMoney(int value);
    // How many levels come before the sequence wraps.
    int TotalLevel() const;
    void SetTotalLevel(int value);
    int Score() const;
    void SetScore(int value);
    int ImageSetCount() const;
    void SetImageSetCount(int value);
    int ColorSetCount() const;
    void SetColorSetCount(int value);
    int GroupBoosterCount() const;
    void SetGroupBoosterCount(int value);
    int HammerBoosterCount() const;
    void SetHammerBoosterCount(int value);
    int SwapBoosterCount() const;
    void SetSwapBoosterCount(int value);

    // The record of a level, or none. The tutorial file while the stored Level is 0; else file
    // levelID up to TotalLevel, and past it (levelID mod TotalLevel) + 6, or TotalLevel on a multiple.
    // A record that cannot be read or fails the structural check is none, with one line on stderr.
    std::optional<WrapperLevelData> GetLevelData(int levelID) const;
    // The sheet file of a number, or none on any error.
    std::optional<WrapperLevelSheetData> GetSheetData(int levelID) const;
    // Thousands with one decimal and a K, the same in every locale: 1500 is "1.5K".
    std::string NumberFormtted(int count) const;
    // Writes a record to the level file of that number, where GetLevelData reads it.
    template <class T>
    void SaveData(int fileName, const T& gameLevels) const {
        const std::filesystem::path path = LevelFilePath(fileName);
        engine::Log::Info("Save path = " + path.string());
        corekit::io::FileSystem::Save(path, gameLevels);
    }

private:
    // A level between 1 and 13 picked by the number given.
    std::optional<WrapperLevelData> GetRandomLevelData(int levelID) const;
    std::filesystem::path LevelFilePath(int fileNumber) const;
    std::filesystem::path DataFile(const std::string& relative) const;
    int Read(const std::string& key) const;
    void Write(const std::string& key, int value, const char* notifyName);

    int jsonSize = 1;   // levels per file
    int maxLevel = 13;  // the random pick's modulus
    std::string prefKey_ColorSetCount = "ColorSetCount";
    std::string prefKey_Tutorial = "Tutorial";
    std::string prefKey_Level = "Level";
    std::string prefKey_TotalMoney = "TotalMoney";
    std::string prefKey_TotalDiamond = "TotalDiamond";
    std::string prefKey_Money = "Money";
    std::string prefKey_TotalLevel = "TotalLevel";
    std::string prefKey_Score = "Score";
    std::string prefKey_ImageSetCount = "ImageSetCount";
    std::string prefKey_GroupBoosterCount = "GroupBoosterCount";
    std::string prefKey_HammerBoosterCount = "HammerBoosterCount";
    std::string prefKey_SwapBoosterCount = "SwapBoosterCount";
    engine::Application* app_ = nullptr;
};

}  // namespace kv::quill::game
