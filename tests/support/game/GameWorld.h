#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Runtime.h"
#include "engine/analytics/IAnalyticsService.h"
#include "engine/analytics/IPublisherAnalytics.h"
#include "engine/audio/IAudioBackend.h"
#include "engine/backend/headless/NullAudioBackend.h"
#include "engine/backend/headless/RecordingAnalyticsService.h"
#include "engine/backend/headless/RecordingHapticBackend.h"
#include "engine/backend/headless/RecordingPublisherAnalytics.h"
#include "engine/backend/headless/RecordingRenderBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/haptics/Haptics.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/input/TouchManager.h"
#include "engine/prefs/IPlayerPrefs.h"
#include "engine/prefs/SqlitePlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/Scene/GamePlatform.h"
#include "game/Scene/GameScene.h"
#include "game/Scripts/Level/ContainerController.h"
#include "game/Scripts/LifeTimeScope/GameLifeTime.h"
#include "game/Scripts/Managers/InputManager.h"
#include "game/Scripts/Models/GameModel.h"
#include "game/Scripts/Presenters/GamePlayPresenter.h"
#include "game/Scripts/Presenters/SuccessPresenter.h"

namespace kv::testing {

// The whole game as the app builds it (the real scene and composition root, the shipped levels and clips),
// over a preferences file and headless sound, vibration and analytics, drawn by the backend given (a
// recording one unless told) on a screen of the size given, from the shipped data folder unless another is
// given. Frames are stepped by hand; a scripted finger plays.
//
//   GameWorld game(dir / "prefs.sqlite3");
//   game.Step();                              // the first frame: the stored level's game-play screen
//   game.Throw(uid); game.Step(100);          // drag from the cannon to a slot and release
struct GameWorld {
    static constexpr std::int64_t kFrame = engine::kTicksPerSecond / 50;  // 20 ms of real time
    static constexpr std::uint32_t kSeed = 1234;

    engine::Scene scene;
    std::shared_ptr<engine::prefs::SqlitePlayerPrefs> prefs;
    std::shared_ptr<engine::backend::headless::RecordingHapticBackend> haptic =
        std::make_shared<engine::backend::headless::RecordingHapticBackend>();
    std::shared_ptr<engine::backend::headless::RecordingAnalyticsService> analytics =
        std::make_shared<engine::backend::headless::RecordingAnalyticsService>();
    std::shared_ptr<engine::render::IRenderBackend> renderer;
    quill::game::scene::GameSceneRefs refs;
    quill::gametemplate::LifeTimeScope::GameLifeTime* scope = nullptr;
    engine::input::ScriptedPointer pointer;

    explicit GameWorld(const std::filesystem::path& prefsPath,
                       std::shared_ptr<engine::render::IRenderBackend> backend =
                           std::make_shared<engine::headless::RecordingRenderBackend>(),
                       glm::ivec2 screen = {540, 960}, const std::filesystem::path& dataPath = {})
        : renderer(std::move(backend)), pointer(Installed(scene).GetSystem<engine::input::TouchManager>()->source()),
          logWasEnabled_(engine::Log::Enabled()) {
        engine::Random::Global().InitState(static_cast<std::int32_t>(kSeed));
        auto* rs = scene.GetSystem<engine::render::RenderSystem>();
        rs->SetBackend(renderer);
        rs->screen().SetSize(screen.x, screen.y);
        auto& services = scene.services();
        prefs = std::make_shared<engine::prefs::SqlitePlayerPrefs>(prefsPath);
        quill::game::scene::GamePlatform::ProvidePrefs(services, prefs);
        services.ProvideAs<engine::backend::headless::NullAudioBackend, engine::audio::IAudioBackend>(
            std::make_shared<engine::backend::headless::NullAudioBackend>());
        services.Provide(std::make_shared<engine::haptics::Haptics>(haptic));
        services.ProvideAs<engine::backend::headless::RecordingPublisherAnalytics, engine::analytics::IPublisherAnalytics>(
            std::make_shared<engine::backend::headless::RecordingPublisherAnalytics>());
        services.ProvideAs<engine::backend::headless::RecordingAnalyticsService, engine::analytics::IAnalyticsService>(
            analytics);
        if (!dataPath.empty()) scene.app().SetDataPath(dataPath);
        refs = quill::game::scene::GameScene::Build(scene, scene.app().dataPath());
        scope = &scene.CreateObject("GameLifeTime").AddComponent<quill::gametemplate::LifeTimeScope::GameLifeTime>(refs);
    }
    ~GameWorld() {
        for (auto& s : subscriptions_) s->Dispose();
        scene.Shutdown();
        engine::Log::SetEnabled(logWasEnabled_);  // the scope switches the logger off
    }
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    template <class T>
    std::shared_ptr<T> Resolve() {
        return scope->container()->Resolve<T>();
    }
    template <class M>
    void Publish(const M& message) {
        Resolve<engine::messaging::IPublisher<M>>()->Publish(message);
    }
    quill::game::GameModel& Model() { return *Resolve<quill::game::GameModel>(); }
    quill::gametemplate::level::ContainerController& Board() {
        return *Resolve<quill::gametemplate::level::ContainerController>();
    }
    quill::gametemplate::managers::InputManager& Input() {
        return *Resolve<quill::gametemplate::managers::InputManager>();
    }
    // The shown game-play view, or nullptr.
    quill::game::Menu::GamePlayView* PlayView() { return Resolve<quill::game::Menu::GamePlayPresenter>()->View(); }
    // The success popup while it is open, or nullptr.
    quill::game::Menu::SuccessView* SuccessShown() {
        auto presenter = Resolve<quill::game::Menu::SuccessPresenter>();
        auto* v = presenter->View();
        return v && presenter->IsAlreadyOpened() ? v : nullptr;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            scene.Frame(kFrame);
            ++framesStepped;
            if (afterFrame) afterFrame(framesStepped);
        }
    }
    // Frames stepped so far, and a hook called after each with that count (multi-frame moves included).
    std::int64_t framesStepped = 0;
    std::function<void(std::int64_t)> afterFrame;
    // Steps until done() holds, at most limit frames; the frames it took, or -1 when it never held.
    int StepUntil(const std::function<bool()>& done, int limit) {
        for (int frames = 0; frames <= limit; ++frames) {
            if (done()) return frames;
            Step();
        }
        return -1;
    }
    // Calls f with every message of type M from now until the world goes.
    template <class M, class F>
    void Listen(F f) {
        subscriptions_.push_back(Resolve<engine::messaging::ISubscriber<M>>()->Subscribe(std::move(f)));
    }

    // Where a world point is on the screen.
    glm::vec2 ScreenOf(const glm::vec3& world) const {
        const auto p = engine::render::Camera::Main(scene)->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // Where a slot of the current board is on the screen.
    glm::vec2 ScreenOfSlot(int uid) { return ScreenOf(Board().SlotOf(uid)->transform().position()); }
    // The centre of a UI element on the screen.
    static glm::vec2 ScreenOf(const engine::ui::RectTransform& rect) {
        const auto c = rect.GetWorldCorners();
        return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
    }

    // A finger pressed on the cannon, dragged to the slot in ten steps, held while the crosshair settles,
    // and lifted: what a player does to throw there.
    void Throw(int uid) { ThrowAt(ScreenOfSlot(uid)); }
    // The same drag, from the cannon to a point on the screen.
    void ThrowAt(const glm::vec2& to) {
        AimAt(to);
        pointer.Up();
        Step();
    }
    // That drag without the lift: the finger stays down on `to`, the crosshair settled under it.
    void AimAt(const glm::vec2& to) {
        const glm::vec2 from = ScreenOf(refs.throwBall->transform().position());
        pointer.Down(from);
        Step();
        for (int i = 1; i <= 10; ++i) {
            pointer.Move(from + (to - from) * (static_cast<float>(i) / 10.0f));
            Step();
        }
        Step(15);
    }
    // A press and release on a UI element.
    void Tap(const engine::ui::RectTransform& rect) { TapAt(ScreenOf(rect)); }
    void TapAt(const glm::vec2& point) {
        pointer.Down(point);
        Step();
        pointer.Up();
        Step();
    }

private:
    static engine::Scene& Installed(engine::Scene& scene) {
        engine::InstallRuntimeSystems(scene);
        return scene;
    }
    std::vector<engine::Disposable> subscriptions_;
    bool logWasEnabled_;
};

}  // namespace kv::testing
