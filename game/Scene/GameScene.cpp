#include "game/Scene/GameScene.h"

#include <algorithm>
#include <vector>

#include "engine/audio/WavLoader.h"
#include "engine/core/Log.h"
#include "engine/input/ConstrainToCollider.h"
#include "engine/ui/Canvas.h"
#include "game/Scene/BoardTemplates.h"
#include "game/Scene/CannonTemplates.h"
#include "game/Scene/ColorMaterials.h"
#include "game/Scene/RangeBoosterBuilder.h"
#include "game/Scene/SceneLayers.h"
#include "game/Scene/StageBuilder.h"
#include "game/Scene/WidgetTemplates.h"
#include "game/Scripts/Controllers/SoundType.h"

namespace kv::quill::game::scene {

std::shared_ptr<engine::audio::AudioClipList> GameScene::LoadClips(const std::filesystem::path& audioFolder) {
    // The clips are named "NN_name.wav": sorted by name they stand in sound-type order.
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(audioFolder, ec))
        if (e.path().extension() == ".wav") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    auto clips = std::make_shared<engine::audio::AudioClipList>();
    for (const auto& f : files) {
        auto loaded = engine::audio::WavLoader::Load(f);
        if (!loaded) engine::Log::Always("cannot read the clip " + f.string() + ": " + loaded.error);
        clips->push_back(loaded.clip);
    }
    return clips;
}

GameSceneRefs GameScene::Build(engine::Scene& scene, const std::filesystem::path& dataPath) {
    SceneLayers::Define();
    GameSceneRefs refs;
    refs.allMaterialWrapper = std::make_shared<gametemplate::Config::AllMaterialWrapper>(ColorMaterials::Make());

    StageBuilder::MakeMainCamera(scene);
    auto cannon = CannonTemplates::MakeCannon(scene);
    refs.throwBall = engine::Handle(cannon.throwBall);

    auto& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<engine::ui::Canvas>();
    refs.canvas = canvasObject.handle();

    auto& changeBall = WidgetTemplates::MakeChangeBallButton(scene, canvasObject);
    refs.changeBallButton = engine::Handle(&changeBall);
    auto& moveCount = WidgetTemplates::MakeMoveCountObject(scene, nullptr, *cannon.throwBall, changeBall);
    refs.moveCountObject = engine::Handle(&moveCount);

    auto& stage = StageBuilder::MakeStage(scene, refs.allMaterialWrapper->LightMaterialWrappers[0], cannon.stand->handle(),
                                          moveCount.gameObject().handle());
    refs.levelContainer = engine::Handle(&stage);

    auto& crosshair = scene.CreateObject("Crosshair").AddComponent<engine::input::ConstrainToCollider>();
    refs.crosshair = crosshair.gameObject().handle();
    refs.rangeBoosterController = engine::Handle(&RangeBoosterBuilder::Make(scene, engine::Handle(&crosshair)));

    refs.containerItemTemplate = engine::Handle(&BoardTemplates::MakeSlotTemplate(scene));
    refs.cellItemTemplate = engine::Handle(&BoardTemplates::MakePieceTemplate(scene));

    refs.uiParticleSystem = engine::Handle(&WidgetTemplates::MakeCoinParticle(scene, canvasObject));
    refs.tutorialHandGesture = engine::Handle(&WidgetTemplates::MakeTutorialHandGesture(scene, canvasObject));
    refs.levelEndConfetti = engine::Handle(&WidgetTemplates::MakeLevelEndConfetti(scene, nullptr));
    WidgetTemplates::MakeObjectDestroyer(scene, nullptr);

    refs.audioSource = engine::Handle(&scene.CreateObject("Audio").AddComponent<engine::audio::AudioSource>());
    refs.audioClips = LoadClips(dataPath / "Audio");
    return refs;
}

}  // namespace kv::quill::game::scene
