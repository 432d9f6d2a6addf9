#include "game/Scene/GameScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "game/Scripts/Controllers/SoundType.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using kv::quill::game::scene::GameScene;
using kv::quill::gametemplate::level::kSoundTypeCount;

namespace {
const std::filesystem::path kShipped = kv::engine::Application::DefaultDataPath() / "Audio";

// The name of each entry's clip ("" for none).
std::vector<std::string> Names(const kv::engine::audio::AudioClipList& clips) {
    std::vector<std::string> names;
    for (const auto& c : clips) names.push_back(c ? c->name() : "");
    return names;
}
}  // namespace

// Each clip goes to the type its file's number names, whatever else is in the folder; only a type without a
// file is silent, and what is missing or not used is said once.
TEST(GameSceneClips, EachClipIsMatchedToItsTypeByTheNumberItsNameStartsWith) {
    const std::vector<std::string> shipped = {"00_colored", "01_blast",     "02_shoot",      "03_complete",
                                              "04_fail",    "05_confetti",  "06_button",     "07_changeBall",
                                              "08_starStart", "09_starEnd"};
    {
        kv::testing::LogCapture log;
        EXPECT_EQ(Names(*GameScene::LoadClips(kShipped)), shipped);
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    }
    struct Case {
        const char* what;
        std::vector<std::string> leaveOut;  // shipped files not copied
        std::vector<std::pair<std::string, std::string>> extra;  // copies under other names: {new name, from}
        std::vector<std::string> expected;
        std::vector<std::string> said;  // one line each, in order
    };
    std::vector<std::string> withoutComplete = shipped;
    withoutComplete[3] = "";
    std::vector<std::string> withoutFirstAndLast = shipped;
    withoutFirstAndLast.front() = withoutFirstAndLast.back() = "";
    const Case cases[] = {
        {"one clip missing: the later ones keep their types", {"03_complete"}, {}, withoutComplete,
         {"has no clip for complete (03_*.wav): those sounds stay silent"}},
        {"the first and the last missing", {"00_colored", "09_starEnd"}, {}, withoutFirstAndLast,
         {"has no clip for colored (00_*.wav), starEnd (09_*.wav)"}},
        {"a second clip of a number and files without a type's number are not used", {},
         {{"03_win.wav", "04_fail"}, {"readme.wav", "01_blast"}, {"10_bonus.wav", "02_shoot"}}, shipped,
         {"03_win.wav is not used: another clip has its number", "10_bonus.wav is not used: its name starts with no",
          "readme.wav is not used: its name starts with no"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        kv::testing::TempDir dir;
        for (const auto& name : shipped)
            if (std::find(c.leaveOut.begin(), c.leaveOut.end(), name) == c.leaveOut.end())
                std::filesystem::copy_file(kShipped / (name + ".wav"), dir / (name + ".wav"));
        for (const auto& [name, from] : c.extra) std::filesystem::copy_file(kShipped / (from + ".wav"), dir / name);
        kv::testing::LogCapture log;
        const auto clips = GameScene::LoadClips(dir.path());
        ASSERT_EQ(clips->size(), static_cast<std::size_t>(kSoundTypeCount));
        EXPECT_EQ(Names(*clips), c.expected);
        ASSERT_EQ(log.errors().size(), c.said.size());
        for (std::size_t i = 0; i < c.said.size(); ++i)
            EXPECT_NE(log.errors()[i].find(c.said[i]), std::string::npos) << log.errors()[i];
    }
    // No folder at all: every type silent; that the data folder has no clips is MissingData's to say.
    kv::testing::LogCapture log;
    kv::testing::TempDir dir;
    EXPECT_EQ(Names(*GameScene::LoadClips(dir / "Audio")), std::vector<std::string>(kSoundTypeCount, ""));
    EXPECT_TRUE(log.errors().empty());
}

// What a data folder lacks is said in one line that names it: the folder, the level files, the clips.
TEST(GameSceneData, OneLineNamesWhatTheDataFolderLacks) {
    EXPECT_EQ(GameScene::MissingData(kShipped.parent_path()), std::nullopt) << "the shipped folder";
    struct Case {
        const char* what;
        std::vector<const char*> files;
        std::optional<std::string> said;  // the line, after "the data folder DIR "
    };
    const Case cases[] = {
        {"levels and clips", {"LevelDatas/LevelData_0001.json", "Audio/00_colored.wav"}, std::nullopt},
        {"no clips", {"LevelDatas/LevelData_0000_Tutorial.json", "Audio/notes.txt"},
         "has no sound clips (Audio/NN_name.wav): the game plays without sound"},
        {"no levels", {"LevelDatas/LevelSheetData_0001.json", "Audio/03_complete.wav"},
         "has no level files (LevelDatas/LevelData_NNNN.json): no level can be played"},
        {"an empty folder", {},
         "has no level files (LevelDatas/LevelData_NNNN.json) and no sound clips (Audio/NN_name.wav): no level can "
         "be played and the game plays without sound"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        kv::testing::TempDir dir;
        for (const char* f : c.files) dir.Write(f, "x");
        const auto said = GameScene::MissingData(dir.path());
        if (!c.said) {
            EXPECT_EQ(said, std::nullopt);
            continue;
        }
        EXPECT_EQ(said, "the data folder " + dir.path().string() + " " + *c.said);
    }
    kv::testing::TempDir dir;
    EXPECT_EQ(GameScene::MissingData(dir / "nowhere"),
              "the data folder " + (dir / "nowhere").string() + " does not exist: no level can be played and no sound is heard");
    const auto file = dir.Write("a-file", "x");
    EXPECT_EQ(GameScene::MissingData(file),
              "the data folder " + file.string() + " is not a folder: no level can be played and no sound is heard");

    // Only a folder without a level file stops the game; one without clips plays silent.
    EXPECT_EQ(GameScene::Unplayable(kShipped.parent_path()), std::nullopt);
    dir.Write("silent/LevelDatas/LevelData_0001.json", "x");
    EXPECT_EQ(GameScene::Unplayable(dir / "silent"), std::nullopt);
    EXPECT_EQ(GameScene::Unplayable(file), GameScene::MissingData(file));
    dir.Write("no-levels/Audio/00_colored.wav", "x");
    EXPECT_EQ(GameScene::Unplayable(dir / "no-levels"), GameScene::MissingData(dir / "no-levels"));
    EXPECT_NE(GameScene::Unplayable(dir / "no-levels"), std::nullopt);
}
