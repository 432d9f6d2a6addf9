#pragma once
#include <string>
#include <vector>

#include "engine/input/ScriptedPointer.h"
#include "engine/input/TouchManager.h"
#include "framework/Extensions/QuillLifeTimeExtensions.h"
#include "game/Scene/AimTemplates.h"
#include "game/Scene/CannonTemplates.h"
#include "game/Scripts/Managers/InputManager.h"
#include "game/Scripts/Objects/TutorialHandGesture.h"
#include "support/game/BoardWorld.h"

namespace kv::testing {

// The board world with the aiming pieces of the scene: the cannon with its aim line, the crosshair, the touch
// bridge, the hands, the input manager, and the touch manager mapping screen points through the main camera.
// Every message the input manager sends (and the ones it handles) is recorded in publish order.
//
//   AimWorld world;
//   world.board.Controller().CreateBoard(9, 6, ids, {});
//   world.pointer.Down(world.ScreenOf(uid)); world.Step(3); world.pointer.Up(); world.Step();
struct AimWorld {
    struct Message {
        std::string name;
        engine::Handle<quill::gametemplate::level::ContainerItem> slot;  // FingerUpEvent only
        bool flag = false;  // IsFingerUp or IsUse
        const std::vector<int>* ids = nullptr;  // the list a TutorialItemParticleEvent carried
    };

    static constexpr int kFreeLevel = 3;

    BoardWorld board{false};
    quill::game::scene::CannonTemplates::Cannon cannon;
    quill::gametemplate::Objects::TrajectoryController* trajectory = nullptr;
    quill::gametemplate::level::QuillTouchHelper* touch = nullptr;
    quill::gametemplate::Objects::TutorialHandGesture* hands = nullptr;
    engine::input::ScriptedPointer pointer;
    std::vector<Message> messages;

    AimWorld()
        : cannon(quill::game::scene::CannonTemplates::MakeCannon(board.scene)),
          pointer(board.scene.GetSystem<engine::input::TouchManager>()->source()) {
        using quill::game::scene::AimTemplates;
        namespace ev = quill::gametemplate::events;
        trajectory = &AimTemplates::AddTrajectory(*cannon.aimLine, board.aim);
        touch = &AimTemplates::MakeTouchHelper(board.scene, board.aim, *trajectory);
        hands = &board.scene.CreateObject("Hands").AddComponent<quill::gametemplate::Objects::TutorialHandGesture>();
        AimTemplates::InstallAimPlane(board.scene);
        board.Build([this](engine::di::ContainerBuilder& b, const BoardTestScope::Options&) {
            using quill::corekit::extensions::QuillLifeTimeExtensions;
            b.RegisterComponent(*touch);
            b.RegisterComponent(*board.aim.targetObject);
            b.RegisterComponent(*cannon.throwBall);
            b.RegisterComponent(*hands);
            QuillLifeTimeExtensions::RegisterSubscribable<quill::gametemplate::managers::InputManager>(
                b, engine::di::Lifetime::Singleton)
                .AsSelf();
        });
        // A level the tutorial never gates, so every throw may happen; tests of the gate set their own.
        board.Resolve<quill::game::GameModel>()->SetLevel(kFreeLevel);
        Record<ev::FingerUpEvent>("FingerUp");
        Record<ev::DecreaseMoveCountEvent>("DecreaseMoveCount");
        Record<ev::UseRangeBoosterEvent>("UseRangeBooster");
        Record<ev::CloseAllItemSelected>("CloseAllItemSelected");
        Record<ev::TutorialItemParticleEvent>("TutorialItemParticle");
        Record<ev::CloseLevel0TutorialEvent>("CloseLevel0Tutorial");
    }

    quill::gametemplate::managers::InputManager& Input() {
        return *board.Resolve<quill::gametemplate::managers::InputManager>();
    }
    engine::input::TouchManager& TouchManager() { return *board.scene.GetSystem<engine::input::TouchManager>(); }
    template <class T>
    void Publish(const T& message) {
        board.Resolve<engine::messaging::IPublisher<T>>()->Publish(message);
    }
    void Step(int frames = 1) { board.Step(frames); }

    // Where a slot of the current board is on the screen.
    glm::vec2 ScreenOf(int uid) {
        const auto p = board.camera->WorldToScreenPoint(board.Controller().SlotOf(uid)->transform().position());
        return {p.x, p.y};
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& m : messages)
            if (m.name == name) ++n;
        return n;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& m : messages) out.push_back(m.name);
        return out;
    }

private:
    template <class T>
    void Record(const std::string& name) {
        subscriptions_.push_back(board.Resolve<engine::messaging::ISubscriber<T>>()->Subscribe([this, name](const T& m) {
            Message rec{name, {}, false};
            if constexpr (std::is_same_v<T, quill::gametemplate::events::FingerUpEvent>) {
                rec.slot = m.ContainerItem();
                rec.flag = m.IsFingerUp();
            } else if constexpr (std::is_same_v<T, quill::gametemplate::events::UseRangeBoosterEvent>) {
                rec.flag = m.IsUse();
            } else if constexpr (std::is_same_v<T, quill::gametemplate::events::TutorialItemParticleEvent>) {
                rec.flag = m.IsUse();
                rec.ids = &m.ItemIds();
            }
            messages.push_back(rec);
        }));
    }
    std::vector<engine::Disposable> subscriptions_;
};

}  // namespace kv::testing
