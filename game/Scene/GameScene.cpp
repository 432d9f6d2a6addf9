/*
 * Assembles the whole game scene and loads its sounds. Build makes the objects in the order their
 * references need, links them, and returns handles to them together with the shared materials and
 * clips. Missing data does not stop it: MissingData words the problem, Build logs it and goes on,
 * and LoadClips leaves the affected sounds empty. Unplayable is the stricter question for a caller
 * that wants to know whether any level files are there at all.
 */
#include "game/Scene/GameScene.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/WavLoader.h"
#include "engine/core/Log.h"
#include "engine/input/ConstrainToCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/Scene/ScreenTemplates.h"
#include "game/Scene/AimTemplates.h"
#include "game/Scene/BoardTemplates.h"
#include "game/Scene/CannonTemplates.h"
#include "game/Scene/ColorMaterials.h"
#include "game/Scene/GameSprites.h"
#include "game/Scene/RangeBoosterBuilder.h"
#include "game/Scene/SceneLayers.h"
#include "game/Scene/StageBuilder.h"
#include "game/Scene/WidgetTemplates.h"
#include "game/Scripts/Controllers/SoundType.h"
#include "game/Scripts/Models/GameModel.h"

namespace kv::quill::game::scene {

namespace {
// The sound type a clip's file is for, from the number its name starts with ("03_complete.wav" is 3).
std::optional<int> ClipNumber(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    // Takes one to three digits followed by an underscore: "3_a.wav", "03_a.wav" and "003_a.wav"
    // all give 3, while "0003_a.wav" stops after three digits at another digit and is turned down.
    // The limit also keeps the number well inside what stoi can hold.
    std::size_t digits = 0;
    while (digits < name.size() && digits < 3 && std::isdigit(static_cast<unsigned char>(name[digits]))) ++digits;
    if (digits == 0 || digits >= name.size() || name[digits] != '_') return std::nullopt;
    const int number = std::stoi(name.substr(0, digits));
    // The result indexes the clip list directly, so a number past the last sound type must not get
    // through.
    if (number >= gametemplate::level::kSoundTypeCount) return std::nullopt;
    return number;
}
}  // namespace

// The list has one entry per sound type and is indexed by the type's number. It is never null,
// even when the folder is absent; a type without a usable file just keeps its empty entry.
std::shared_ptr<engine::audio::AudioClipList> GameScene::LoadClips(const std::filesystem::path& audioFolder) {
    using gametemplate::level::kSoundTypeCount;
    // Sorted, so when two files carry one number the first by name is the one that plays, every time.
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty range instead of an
    // exception, and the early return below handles it.
    for (const auto& e : std::filesystem::directory_iterator(audioFolder, ec))
        if (e.path().extension() == ".wav") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    auto clips = std::make_shared<engine::audio::AudioClipList>(static_cast<std::size_t>(kSoundTypeCount));
    // A folder without any clip is for MissingData to say, once with what else is missing.
    if (files.empty()) return clips;
    std::vector<bool> found(static_cast<std::size_t>(kSoundTypeCount), false);
    for (const auto& f : files) {
        const auto number = ClipNumber(f);
        if (!number || found[static_cast<std::size_t>(*number)]) {
            engine::Log::Always("the clip " + f.string() + " is not used: " +
                                (number ? "another clip has its number" : "its name starts with no sound type's number"));
            continue;
        }
        // Marked before the load, so a file that cannot be read still takes its number: if
        // "03_a.wav" fails, "03_b.wav" is not tried, and type 3 is reported by the read error
        // rather than in the missing list.
        found[static_cast<std::size_t>(*number)] = true;
        auto loaded = engine::audio::WavLoader::Load(f);
        if (!loaded) engine::Log::Always("cannot read the clip " + f.string() + ": " + loaded.error);
        (*clips)[static_cast<std::size_t>(*number)] = loaded.clip;
    }
    std::string missing;
    for (int t = 0; t < kSoundTypeCount; ++t)
        if (!found[static_cast<std::size_t>(t)]) {
            // Padded to two digits to match the file names, so type 3 is asked for as "03_*.wav".
            const std::string number = (t < 10 ? "0" : "") + std::to_string(t);
            missing += (missing.empty() ? "" : ", ") + std::string(gametemplate::level::SoundTypeName(
                                                           static_cast<gametemplate::level::SoundType>(t))) +
                       " (" + number + "_*.wav)";
        }
    if (!missing.empty())
        engine::Log::Always(audioFolder.string() + " has no clip for " + missing + ": those sounds stay silent");
    return clips;
}

// Returns one sentence naming what is lacking and what the player will notice, or nothing when
// both level files and clips are found.
std::optional<std::string> GameScene::MissingData(const std::filesystem::path& dataPath) {
    std::error_code ec;
    if (!std::filesystem::is_directory(dataPath, ec)) {
        // symlink_status looks at the link itself, so a link whose target is gone counts as
        // present and is reported as not a folder, not as missing.
        const bool there = std::filesystem::exists(std::filesystem::symlink_status(dataPath, ec));
        return "the data folder " + dataPath.string() + (there ? " is not a folder" : " does not exist") +
               ": no level can be played and no sound is heard";
    }
    auto holds = [&](const char* folder, auto&& wanted) {
        for (const auto& e : std::filesystem::directory_iterator(dataPath / folder, ec))
            if (wanted(e.path().filename().string())) return true;
        return false;
    };
    const bool levels = GameModel::HoldsLevelFiles(dataPath);
    // Any name ending in ".wav" counts here, numbered or not. A folder holding just "music.wav"
    // passes, and LoadClips then reports that file as unused and every sound type as missing.
    const bool clips = holds("Audio", [](const std::string& name) { return name.ends_with(".wav"); });
    if (levels && clips) return std::nullopt;
    // The two texts grow in step. With both kinds absent the sentence reads "no level files (...)
    // and no sound clips (...): no level can be played and the game plays without sound".
    std::string lacks, effect;
    if (!levels) {
        lacks = "no level files (LevelDatas/LevelData_NNNN.json)";
        effect = "no level can be played";
    }
    if (!clips) {
        lacks += std::string(lacks.empty() ? "" : " and ") + "no sound clips (Audio/NN_name.wav)";
        effect += std::string(effect.empty() ? "" : " and ") + "the game plays without sound";
    }
    return "the data folder " + dataPath.string() + " has " + lacks + ": " + effect;
}

// Missing sound alone gives no answer here, since the game can run silent. Once the level files
// are missing, MissingData makes the same check and so has a sentence to return, which also
// mentions the clips if they are absent.
std::optional<std::string> GameScene::Unplayable(const std::filesystem::path& dataPath) {
    std::error_code ec;
    if (std::filesystem::is_directory(dataPath, ec) && GameModel::HoldsLevelFiles(dataPath)) return std::nullopt;
    return MissingData(dataPath);
}

GameSceneRefs GameScene::Build(engine::Scene& scene, const std::filesystem::path& dataPath) {
    if (auto missing = MissingData(dataPath)) engine::Log::Always(*missing);
    // Layers and sprites are set up before the first object, so no template runs ahead of them.
    SceneLayers::Define();
    GameSprites::Register();
    GameSceneRefs refs;
    refs.allMaterialWrapper = std::make_shared<gametemplate::Config::AllMaterialWrapper>(ColorMaterials::Make());

    StageBuilder::MakeMainCamera(scene);
    auto cannon = CannonTemplates::MakeCannon(scene);
    refs.throwBall = engine::Handle(cannon.throwBall);

    auto& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<engine::ui::Canvas>().SetReferenceResolution({1080.0f, 1920.0f});
    canvasObject.AddComponent<engine::ui::RectTransform>().Stretch();
    refs.canvas = canvasObject.handle();

    auto& changeBall = WidgetTemplates::MakeChangeBallButton(scene, canvasObject);
    refs.changeBallButton = engine::Handle(&changeBall);
    // Needs the ball thrower and the change-ball button, and the stage below takes its handle, so
    // it has to be made between them.
    auto& moveCount = WidgetTemplates::MakeMoveCountObject(scene, nullptr, *cannon.throwBall, changeBall);
    refs.moveCountObject = engine::Handle(&moveCount);

    // Index 0 is there because ColorMaterials::Make adds exactly one wrapper of each kind.
    auto& stage = StageBuilder::MakeStage(scene, refs.allMaterialWrapper->LightMaterialWrappers[0], cannon.stand->handle(),
                                          moveCount.gameObject().handle());
    refs.levelContainer = engine::Handle(&stage);

    auto crosshair = AimTemplates::MakeCrosshair(scene);
    refs.targetObject = engine::Handle(crosshair.targetObject);
    // This is where the crosshair's constraint meets the range areas, so the crosshair has to be
    // made first.
    refs.rangeBoosterController = engine::Handle(&RangeBoosterBuilder::Make(scene, engine::Handle(crosshair.constrain)));
    // Each width's range strip stands on that width's platform, so only the current one shows.
    const auto& strips = refs.rangeBoosterController->sceneRefs().rangePlatforms;
    // Strips and platforms pair up by index, so both lists must keep the same order of widths. The
    // loop ends at the shorter list and skips empty entries; with three strips and two platforms
    // the third strip would keep the parent it has.
    for (std::size_t i = 0; i < strips.size() && i < stage.Platforms.size(); ++i)
        if (strips[i] && stage.Platforms[i]) strips[i]->transform().SetParent(stage.Platforms[i].get(), true);
    // Joins the cannon's line to the crosshair, so both must exist by now; the touch helper in
    // turn needs this trajectory.
    auto& trajectory = AimTemplates::AddTrajectory(*cannon.aimLine, crosshair);
    refs.quillTouchHelper = engine::Handle(&AimTemplates::MakeTouchHelper(scene, crosshair, trajectory));
    AimTemplates::InstallAimPlane(scene);

    refs.containerItemTemplate = engine::Handle(&BoardTemplates::MakeSlotTemplate(scene));
    refs.cellItemTemplate = engine::Handle(&BoardTemplates::MakePieceTemplate(scene));

    auto& coinParticle = WidgetTemplates::MakeCoinParticle(scene, canvasObject);
    coinParticle.gameObject().SetActive(false);  // only its copies fly
    refs.uiParticleSystem = engine::Handle(&coinParticle);
    // Made ahead of the screens because the gameplay view is given this handle.
    refs.tutorialHandGesture = engine::Handle(&WidgetTemplates::MakeTutorialHandGesture(scene, canvasObject));
    refs.levelEndConfetti = engine::Handle(&WidgetTemplates::MakeLevelEndConfetti(scene, nullptr));
    WidgetTemplates::MakeObjectDestroyer(scene, nullptr);

    // The screens open under the menu root, over everything else on the canvas.
    auto& managerObject = scene.CreateObject("MenuManager", &canvasObject);
    managerObject.AddComponent<engine::ui::RectTransform>().Stretch();
    auto& menuRoot = scene.CreateObject("MenuRoot", &managerObject);
    menuRoot.AddComponent<engine::ui::RectTransform>().Stretch();
    auto& menuManager = managerObject.AddComponent<gametemplate::managers::MenuManager>();
    // The screens open under this inner object, not directly under the manager's own.
    menuManager.SetMenuRoot(&menuRoot.transform());
    refs.menuManager = engine::Handle(&menuManager);
    refs.gamePlayView = engine::Handle(&ScreenTemplates::MakeGamePlayView(scene, refs.tutorialHandGesture));
    refs.homePanelView = engine::Handle(&ScreenTemplates::MakeHomePanelView(scene));
    refs.toggleSettingsView = engine::Handle(&ScreenTemplates::MakeToggleSettingsView(scene));
    refs.successView = engine::Handle(&ScreenTemplates::MakeSuccessView(scene));

    refs.audioSource = engine::Handle(&scene.CreateObject("Audio").AddComponent<engine::audio::AudioSource>());
    // Done whatever MissingData said at the start, so the returned references hold a clip list in
    // every case.
    refs.audioClips = LoadClips(dataPath / "Audio");
    return refs;
}

}  // namespace kv::quill::game::scene
