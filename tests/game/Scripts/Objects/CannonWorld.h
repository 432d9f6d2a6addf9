/*
 * Builds a cannon on headless audio and haptics and gives tests short calls for the steps the
 * board code takes. The constructor makes the scene, its services and the components first and the
 * injecting scope last, because the scope registers components that must already exist. A test
 * then feeds balls with NewBoard and moves time on with Step, and reads the outcome through the
 * ball accessors, the move counter and the recorded plays. CoinRecorder takes the place of the
 * coin effect and keeps the requests in order.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Runtime.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipList.h"
#include "engine/audio/AudioSource.h"
#include "engine/backend/headless/NullAudioBackend.h"
#include "engine/backend/headless/RecordingHapticBackend.h"
#include "engine/core/Scene.h"
#include "engine/haptics/Haptics.h"
#include "engine/prefs/InMemoryPlayerPrefs.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "game/Scene/CannonTemplates.h"
#include "game/Scene/WidgetTemplates.h"
#include "game/Scripts/AllMaterialWrapper.h"
#include "game/Scripts/Controllers/SoundController.h"
#include "game/Scripts/Objects/ICoinParticleSpawner.h"
#include "support/LogCapture.h"
#include "support/framework/TestScope.h"

namespace kv::testing {

// Records every coin the cannon asks for.
struct CoinRecorder final : quill::gametemplate::Objects::ICoinParticleSpawner {
    struct Coin {
        int coinCount;
        glm::vec3 position;
        bool isLevelEnd;
        int lastItemIndex;
        int movesShown;  // the counter's value when the coin was asked for
    };
    std::vector<Coin> coins;
    // Optional and not owned. While it is null each coin is recorded with movesShown -1; once set
    // it is read inside the call, which shows whether the coin came before or after the move was
    // counted.
    const quill::gametemplate::Objects::IMoveCounter* moves = nullptr;
    void InstantiateCoinParticle(int coinCount, const glm::vec3& position, bool isLevelEnd, int lastItemIndex) override {
        coins.push_back({coinCount, position, isLevelEnd, lastItemIndex, moves ? moves->GetMoveCount() : -1});
    }
    // Coins paid at once, past the throws.
    int paidAtOnce = 0;
    // Adds up over calls and leaves the coins list alone, so a test can tell thrown coins from
    // those paid in one go.
    void PayLevelEndCoins(int count) override { paidAtOnce += count; }
};

// The cannon, its move counter and swap button, built from the scene's templates and injected by a real scope,
// stepped in frames of 50 ms of real time. Colour id n has material "Colour n".
struct CannonWorld {
    static constexpr double kFrame = 0.05;

    LogCapture log;
    engine::Scene scene;
    std::shared_ptr<engine::prefs::InMemoryPlayerPrefs> prefs = std::make_shared<engine::prefs::InMemoryPlayerPrefs>();
    std::shared_ptr<quill::gametemplate::Config::AllMaterialWrapper> materials =
        std::make_shared<quill::gametemplate::Config::AllMaterialWrapper>();
    // Must stay declared before source, which is built from it: members are initialised in
    // declaration order.
    std::shared_ptr<engine::backend::headless::NullAudioBackend> audio =
        std::make_shared<engine::backend::headless::NullAudioBackend>();
    engine::audio::AudioSource source{audio};
    engine::haptics::Haptics haptics{std::make_shared<engine::backend::headless::RecordingHapticBackend>()};
    engine::audio::AudioClipList clips;
    quill::gametemplate::level::SoundController sound;

    // Its ballRoot has two children that are not balls, which BallCount subtracts: with a current
    // and a backup ball there are four children and the count is 2.
    quill::game::scene::CannonTemplates::Cannon cannon;
    engine::GameObject* canvas = nullptr;
    quill::gametemplate::Objects::ChangeBallButton* swapButton = nullptr;
    quill::gametemplate::Objects::MoveCountObject* moves = nullptr;
    TestScope* scope = nullptr;
    // Counts the frames run through Step only; a direct call to scene.FrameSeconds does not show
    // here.
    int frame = 0;

    CannonWorld() {
        engine::InstallRuntimeSystems(scene);
        // The test keeps the same object in prefs, so it can set a level after construction and
        // the code under test sees it.
        scene.services().ProvideAs<engine::prefs::InMemoryPlayerPrefs, engine::prefs::IPlayerPrefs>(prefs);
        quill::gametemplate::Config::MaterialWrapper colours;
        // Only ids 0 to 3 have a material. Red is 0.2 times the id, so id 3 gets 0.6 and no two
        // colours compare equal.
        for (int i = 0; i < 4; ++i)
            colours.Materials.push_back(engine::render::Material::Create(
                "Colour " + std::to_string(i), engine::render::Color(0.2f * static_cast<float>(i), 0.5f, 1.0f)));
        materials->MaterialWrappers.push_back(colours);
        // The index goes into the clip's name, so that a play can be recognised later: Shots looks
        // for "clip2".
        for (int i = 0; i < 10; ++i)
            clips.push_back(std::make_shared<engine::audio::AudioClip>("clip" + std::to_string(i), 22050, 1,
                                                                        std::vector<std::int16_t>(4)));
        sound.Construct(source, clips, haptics);

        using quill::game::scene::CannonTemplates;
        using quill::game::scene::WidgetTemplates;
        cannon = CannonTemplates::MakeCannon(scene);
        canvas = &scene.CreateObject("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        swapButton = &WidgetTemplates::MakeChangeBallButton(scene, *canvas);
        // The counter takes references to the cannon and the swap button, so both have to be made
        // before it.
        moves = &WidgetTemplates::MakeMoveCountObject(scene, nullptr, *cannon.throwBall, *swapButton);

        auto& scopeObject = scene.CreateObject("scope");
        // The lambda holds this world's address and dereferences the component pointers, so it
        // comes after all of them are set.
        scope = &scopeObject.AddComponent<TestScope>([this](engine::di::ContainerBuilder& b, const TestScope::Options&) {
            b.RegisterInstance(materials);
            b.RegisterComponent(*cannon.throwBall);
            b.RegisterComponent(*swapButton);
            b.RegisterComponent(*moves);
        });
    }

    quill::gametemplate::Objects::ThrowBall& ball() { return *cannon.throwBall; }
    // Asks the cannon afresh on each call, so the result changes with a swap or a promotion. To
    // follow one ball through either, keep the pointer from before it.
    engine::GameObject* currentBallObject() { return ball().currentBallObject(); }
    engine::GameObject* backupBallObject() { return ball().backupBallObject(); }
    std::shared_ptr<engine::render::Material> Colour(int id) const { return materials->MaterialOf(id); }

    // What the board build does: kill every tween, time scale 2.5, both balls fed and shown.
    void NewBoard(int currentColor = 1, int backupColor = 2) {
        // Killing comes before feeding, so no tween of the old board can go on moving a ball that
        // has just been put in its place. At scale 2.5 one frame of 50 ms is 0.125 s of game time.
        scene.GetSystem<engine::tween::TweenManager>()->KillAll();
        scene.time().SetTimeScale(2.5f);
        ball().InstantiateThrowBall(Colour(currentColor), currentColor);
        ball().InstantiateBackupBall(Colour(backupColor), backupColor);
        ball().OpenThrowBalls();
    }
    // What the resolution does after a landing: promote, then refill.
    void Resolve(int newColor = 3) {
        // A refill makes no ball while a backup is held, so the backup place is emptied first.
        ball().JumpTheBall();
        ball().InstantiateNewBall(Colour(newColor), newColor);
    }

    void Step(int frames = 1) {
        // Runs separate frames instead of one long one, so a wait ends on its own frame: Step(7)
        // from the start stops at 0.35 s.
        for (int i = 0; i < frames; ++i) {
            ++frame;
            scene.FrameSeconds(kFrame);
        }
    }
    double RealTime() const { return scene.time().realtimeSinceStartup(); }
    // "shoot" clips played so far.
    int Shots() const {
        // Counts over the whole life of the world; a test that starts counting late subtracts an
        // earlier reading.
        int n = 0;
        for (const auto& p : audio->plays())
            if (p.clip == "clip2") ++n;
        return n;
    }
    // Balls under the cannon's root.
    int BallCount() const { return static_cast<int>(cannon.ballRoot->gameObject().children().size()) - 2; }
};

}  // namespace kv::testing
