#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/analytics/IAnalyticsService.h"
#include "engine/analytics/IPublisherAnalytics.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/IAudioBackend.h"
#include "engine/backend/headless/NullAudioBackend.h"
#include "engine/backend/headless/RecordingAnalyticsService.h"
#include "engine/backend/headless/RecordingHapticBackend.h"
#include "engine/backend/headless/RecordingPublisherAnalytics.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/haptics/Haptics.h"
#include "engine/input/ConstrainToCollider.h"
#include "engine/prefs/IPlayerPrefs.h"
#include "engine/prefs/InMemoryPlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/Scene/AimTemplates.h"
#include "game/Scene/BoardTemplates.h"
#include "game/Scene/CannonTemplates.h"
#include "game/Scene/ColorMaterials.h"
#include "game/Scene/GamePlatform.h"
#include "game/Scene/RangeBoosterBuilder.h"
#include "game/Scene/SceneLayers.h"
#include "game/Scene/StageBuilder.h"
#include "game/Scene/WidgetTemplates.h"
#include "support/game/BoardTestScope.h"

namespace kv::testing {

// A headless scene holding what the board needs, made the way the game's scene is: the stage with its four
// platforms and lamps, the main camera, the range booster's aim areas with the crosshair they hold, the slot
// and piece templates, the cannon with its move counter (both inactive until a board shows them), a canvas
// with the swap button and the tutorial hands, and one audio source; with a real DI scope over them and the headless platform services.
//
//   BoardWorld world;                 // built at once; BoardWorld world(false) lets a test add first
//   world.Controller().CreateBoard(9, 3, ids, {});
//   world.Step(20);                   // 20 frames of 20 ms real time
//
// The global random generator is seeded, so every run draws the same.
struct BoardWorld {
    static constexpr std::int64_t kFrame = engine::kTicksPerSecond / 50;  // 20 ms of real time
    static constexpr std::uint32_t kSeed = 1234;

    engine::Scene scene;
    std::shared_ptr<engine::prefs::InMemoryPlayerPrefs> prefs = std::make_shared<engine::prefs::InMemoryPlayerPrefs>();
    std::shared_ptr<engine::backend::headless::NullAudioBackend> audio =
        std::make_shared<engine::backend::headless::NullAudioBackend>();
    std::shared_ptr<engine::backend::headless::RecordingHapticBackend> haptic =
        std::make_shared<engine::backend::headless::RecordingHapticBackend>();
    std::shared_ptr<engine::backend::headless::RecordingPublisherAnalytics> publisher =
        std::make_shared<engine::backend::headless::RecordingPublisherAnalytics>();
    std::shared_ptr<engine::backend::headless::RecordingAnalyticsService> analytics =
        std::make_shared<engine::backend::headless::RecordingAnalyticsService>();
    std::shared_ptr<quill::gametemplate::Config::AllMaterialWrapper> materials =
        std::make_shared<quill::gametemplate::Config::AllMaterialWrapper>(quill::game::scene::ColorMaterials::Make());

    engine::GameObject* cannon = nullptr;  // the cannon's stand
    engine::GameObject* moveCounter = nullptr;
    quill::gametemplate::Objects::ThrowBall* throwBall = nullptr;
    quill::gametemplate::Objects::ChangeBallButton* swapButton = nullptr;
    quill::gametemplate::Objects::MoveCountObject* moves = nullptr;
    quill::gametemplate::Objects::TutorialHandGesture* hands = nullptr;
    engine::render::Camera* camera = nullptr;
    // The scene's crosshair (hidden until a press); `crosshair` is its constrain component.
    quill::game::scene::AimTemplates::Crosshair aim;
    engine::input::ConstrainToCollider* crosshair = nullptr;
    quill::gametemplate::level::LevelContainer* stage = nullptr;
    quill::gametemplate::Objects::RangeBoosterController* rangeBooster = nullptr;
    quill::gametemplate::level::ContainerItem* slotTemplate = nullptr;
    quill::gametemplate::level::CellItem* pieceTemplate = nullptr;
    engine::audio::AudioSource* audioSource = nullptr;
    BoardTestScope* scope = nullptr;

    explicit BoardWorld(bool build = true) : logWasEnabled_(engine::Log::Enabled()) {
        engine::Random::Global().InitState(static_cast<std::int32_t>(kSeed));
        quill::game::scene::SceneLayers::Define();
        engine::InstallRuntimeSystems(scene);
        auto& services = scene.services();
        quill::game::scene::GamePlatform::ProvidePrefs(services, prefs);
        services.ProvideAs<engine::backend::headless::NullAudioBackend, engine::audio::IAudioBackend>(audio);
        services.Provide(std::make_shared<engine::haptics::Haptics>(haptic));
        services.ProvideAs<engine::backend::headless::RecordingPublisherAnalytics, engine::analytics::IPublisherAnalytics>(
            publisher);
        services.ProvideAs<engine::backend::headless::RecordingAnalyticsService, engine::analytics::IAnalyticsService>(
            analytics);

        camera = &quill::game::scene::StageBuilder::MakeMainCamera(scene);
        using quill::game::scene::CannonTemplates;
        using quill::game::scene::WidgetTemplates;
        auto made = CannonTemplates::MakeCannon(scene);
        cannon = made.stand;
        throwBall = made.throwBall;
        auto& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<engine::ui::Canvas>();
        swapButton = &WidgetTemplates::MakeChangeBallButton(scene, canvas);
        moves = &WidgetTemplates::MakeMoveCountObject(scene, nullptr, *throwBall, *swapButton);
        hands = &WidgetTemplates::MakeTutorialHandGesture(scene, canvas);
        cannon->SetActive(false);
        moveCounter = &moves->gameObject();
        moveCounter->SetActive(false);
        stage = &quill::game::scene::StageBuilder::MakeStage(scene, materials->LightMaterialWrappers[0], cannon->handle(),
                                                             moveCounter->handle());
        aim = quill::game::scene::AimTemplates::MakeCrosshair(scene);
        crosshair = aim.constrain;
        rangeBooster = &quill::game::scene::RangeBoosterBuilder::Make(scene, engine::Handle(crosshair));
        slotTemplate = &quill::game::scene::BoardTemplates::MakeSlotTemplate(scene);
        pieceTemplate = &quill::game::scene::BoardTemplates::MakePieceTemplate(scene);
        audioSource = &scene.CreateObject("Audio").AddComponent<engine::audio::AudioSource>();
        if (build) Build();
    }
    ~BoardWorld() {
        scene.Shutdown();
        engine::Log::SetEnabled(logWasEnabled_);  // the scope switches the logger off
    }
    BoardWorld(const BoardWorld&) = delete;
    BoardWorld& operator=(const BoardWorld&) = delete;

    // Adds the scope; it builds at once (scene components injected, then every Initialize).
    BoardTestScope& Build(BoardTestScope::Extra extra = {}) {
        BoardSceneContent content;
        content.stage = engine::Handle(stage);
        content.rangeBooster = engine::Handle(rangeBooster);
        content.audioSource = engine::Handle(audioSource);
        content.slotTemplate = engine::Handle(slotTemplate);
        content.pieceTemplate = engine::Handle(pieceTemplate);
        content.throwBall = engine::Handle(throwBall);
        content.changeBallButton = engine::Handle(swapButton);
        content.moveCountObject = engine::Handle(moves);
        content.tutorialHandGesture = engine::Handle(hands);
        content.materials = materials;
        content.clips = SilentClips();
        scope = &scene.CreateObject("BoardTestScope").AddComponent<BoardTestScope>(std::move(content), std::move(extra));
        return *scope;
    }

    template <class T>
    std::shared_ptr<T> Resolve() {
        return scope->container()->Resolve<T>();
    }
    quill::gametemplate::level::ContainerController& Controller() {
        return *Resolve<quill::gametemplate::level::ContainerController>();
    }

    // Frames of 20 ms real time (50 ms of game time at the board's 2.5).
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) scene.Frame(kFrame);
    }

    // The slot objects under the stage root that are not on their way out, in list order.
    std::vector<quill::gametemplate::level::ContainerItem*> Slots() const {
        std::vector<quill::gametemplate::level::ContainerItem*> out;
        for (const auto& child : stage->Root()->gameObject().children())
            if (!child->IsDestroyPending())
                if (auto* slot = child->GetComponent<quill::gametemplate::level::ContainerItem>()) out.push_back(slot);
        return out;
    }
    // Every piece object in the scene outside the templates, wherever it is.
    std::vector<quill::gametemplate::level::CellItem*> Pieces() const {
        std::vector<quill::gametemplate::level::CellItem*> out;
        for (const auto& root : scene.roots())
            for (auto* piece : root->GetComponentsInChildren<quill::gametemplate::level::CellItem>(true))
                if (!piece->gameObject().IsDestroyPending()) out.push_back(piece);
        return out;
    }
    // The piece of a slot of the current board, or nullptr.
    quill::gametemplate::level::CellItem* PieceOf(int uid) {
        auto* slot = Controller().SlotOf(uid);
        if (!slot || slot->CellItemModels().empty()) return nullptr;
        return slot->CellItemModels()[0]->CellItem.get();
    }

    // Ten short silent clips, one per sound type.
    static std::shared_ptr<engine::audio::AudioClipList> SilentClips() {
        auto clips = std::make_shared<engine::audio::AudioClipList>();
        for (int i = 0; i < quill::gametemplate::level::kSoundTypeCount; ++i)
            clips->push_back(std::make_shared<engine::audio::AudioClip>("sound" + std::to_string(i), 22050, 1,
                                                                         std::vector<std::int16_t>(4)));
        return clips;
    }

private:
    bool logWasEnabled_;
};

}  // namespace kv::testing
