#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/prefs/HeldPlayerPrefs.h"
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
    // Levels to a round on a first start.
    static constexpr int kTotalLevelFirstStart = 52;

    GameModel() = default;

    // Takes the store and the data folder, then gives every absent key its first-start default; a key the
    // store holds (zero included, or a row the store cannot read) is left as it is. A stored Level below 0
    // is settled to 0 in the store, so every reader of "Level" sees the tutorial this model plays.
    void Construct(engine::prefs::HeldPlayerPrefs& prefs, engine::Application& app);

    // Getters read the store every time; a row the store cannot read counts as absent and reads as the
    // first-start default. Setters write the store at once; all but Tutorial, Level and ColorSetCount
    // then notify under their own name, also when the value did not change.
    int Tutorial() const;
    void SetTutorial(int value);
    // The level this run plays: the stored one, unless PlayInstead chose another for this run. One below 0
    // reads as 0 (the nearest level there is), with one line on stderr.
    int Level() const;
    // Stores the level (a won level's next one); this run then plays the stored level again.
    void SetLevel(int value);
    // The level as the store holds it, whatever this run plays.
    int StoredLevel() const;
    // This run plays `level` while the store keeps its own: every reader of "Level" sees it, nothing is
    // written, and a crash or the next start comes back to the stored level. The stored level itself
    // ends the choice.
    void PlayInstead(int level);
    int TotalMoney() const;
    void SetTotalMoney(int value);
    int TotalDiamond() const;
    void SetTotalDiamond(int value);
    int Money() const;
    void SetMoney(int value);
    // How many levels come before the sequence wraps; a stored value below 1 reads as 1, with one line on
    // stderr.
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
    // The file played while the stored Level is `level`, and its record as GetLevelData reads it: the
    // tutorial file for 0, else the file of the lookup above. Why there is no record goes to `refusal`
    // when given, else to stderr.
    std::filesystem::path PlayedFile(int level) const;
    std::optional<WrapperLevelData> PlayedRecord(int level, std::string* refusal = nullptr) const;
    // Whether a data folder holds any level file at all (LevelDatas/LevelData_*.json), and the game's own.
    static bool HoldsLevelFiles(const std::filesystem::path& dataPath);
    bool HasLevelFiles() const { return HoldsLevelFiles(DataFile("")); }
    // The levels after `level` whose file (as the lookup above names it) the data folder holds, nearest
    // first, one for each such file: the lookup's own cycle followed past the files that are not there.
    std::vector<int> LevelsWithFilesAfter(int level) const;
    // Whether some level past the tutorial reads file `fileNumber` when a round holds `totalLevel` levels,
    // and which files those levels read, in words ("files 1 to 57").
    static bool LookupReadsFile(int fileNumber, int totalLevel);
    static std::string FilesTheLookupReads(int totalLevel);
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
    std::filesystem::path FileOf(int levelID, bool tutorial) const;
    // The record of the file FileOf names, or none with one line on stderr (or in `refusal`); never throws.
    std::optional<WrapperLevelData> ReadRecord(int levelID, bool tutorial, std::string* refusal = nullptr) const;
    // The stored value, or the first-start default when the store holds none it can read.
    int Read(const std::string& key, int firstStart) const;
    // The file number the lookup reads for a level past the tutorial.
    std::int64_t FileNumberOf(int levelID) const;
    // A stored value raised to `lowest`, reported once per key.
    int AtLeast(const std::string& key, int value, int lowest, const char* meaning, bool& reported) const;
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
    engine::prefs::HeldPlayerPrefs* held_ = nullptr;
    engine::Application* app_ = nullptr;
    mutable bool levelReported_ = false;
    mutable bool totalLevelReported_ = false;
};

}  // namespace kv::quill::game
