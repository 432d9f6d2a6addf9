#pragma once
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/render/Animator.h"
#include "engine/render/Color.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiEvent.h"
#include "game/Scripts/AllMaterialWrapper.h"
#include "game/Scripts/Controllers/SoundController.h"
#include "game/Scripts/Objects/ICoinParticleSpawner.h"
#include "game/Scripts/Objects/IMoveCounter.h"

namespace kv::quill::gametemplate::level {
class ContainerItem;
}

namespace kv::quill::gametemplate::Objects {

// The cannon: owns the current ball at the throw point and the backup ball at the scale point, fires the
// current ball and reports its landing, promotes and refills after a throw, swaps the two, shows the range
// look, and fires one physical ball per move left when a level is won. The board side chooses every colour;
// the cannon only keeps and shows it.
//
// A swap waits for three separate things: a thrown ball must have landed and its replacement backup scaled
// in, a running swap must have finished, and a level that has ended must have gone on (or a new board come).
// Work scheduled for one board never touches the next: the first feed of a board re-seats both balls, kills
// their tweens and clears every busy reason, and pending throws and refills of the old board do nothing.
class ThrowBall final : public engine::ComponentT<ThrowBall> {
public:
    static constexpr float kBallScale = 0.9551482f;
    static constexpr float kLevelEndBackupScale = 1.124826f;
    static constexpr float kLeaveDelay = 0.35f;      // real seconds from the shot to the ball leaving
    static constexpr float kNewBackupDelay = 0.5f;  // real seconds before a new backup ball appears
    static constexpr float kLevelEndTimeScale = 3.5f;
    // Throws at a level's end, each about 0.2 s: more than any shipped level leaves, few enough that the
    // success screen always comes.
    static constexpr int kMostLevelEndThrows = 40;

    // What the scene sets: the objects the cannon drives.
    struct References {
        engine::Handle<engine::Transform> root;  // parent of every ball
        engine::Handle<engine::Transform> throwPoint;
        engine::Handle<engine::Transform> scalePoint;
        engine::Handle<engine::GameObject> ballTemplate;  // carries a renderer
        engine::Handle<engine::render::Renderer> ballRenderer;  // held for the scene only
        engine::Handle<engine::render::Renderer> cannonRenderer;
        engine::Handle<engine::render::Animator> cannonAnimator;  // has the trigger "Shoot"
        engine::Handle<engine::render::ParticleSystem> throwParticle;
        engine::Handle<engine::render::ParticleSystem> throwParticle2;
        engine::Handle<engine::render::ParticleSystem> rangeParticle;
        engine::Handle<engine::render::ParticleSystem> rangeParticleArea;
        engine::Handle<engine::Transform> target;  // held for the scene only
        engine::Handle<engine::render::LineRenderer> lineRenderer;  // the aim line
        std::vector<std::shared_ptr<engine::render::Material>> lowRangeCannonMaterials;
        std::vector<std::shared_ptr<engine::render::Material>> highRangeCannonMaterials;
        engine::Handle<IMoveCounter> moveCountObject;
        engine::physics::PhysicsMaterial phyMat;  // bounce of the level-end balls
    };

    ThrowBall() = default;
    ThrowBall(const ThrowBall& other);

    void Construct(engine::tween::TweenManager& tweens, engine::tasks::TaskScheduler& scheduler, engine::Time& time,
                   const Config::AllMaterialWrapper& allMaterialWrapper);

    void SetReferences(References references) { refs_ = std::move(references); }
    const References& references() const { return refs_; }

    // Raised when a ball fired at a slot lands, with that slot; the ball is destroyed after it.
    engine::ui::UiEvent<level::ContainerItem&> onJumpComplete;

    // --- Ball set-up (the board side's feeding) ---
    // The first feed of a board: re-seats both balls, clears every busy reason, then makes the current ball
    // if there is none and colours it at normal scale.
    void InstantiateThrowBall(std::shared_ptr<engine::render::Material> material, int colorId);
    // Makes the backup ball if there is none (an existing one is re-seated and recoloured only).
    void InstantiateBackupBall(std::shared_ptr<engine::render::Material> material, int colorId);
    // Renderer material and object name of that ball, when it exists and has a renderer.
    void SetCurrentBallColor(std::shared_ptr<engine::render::Material> material);
    void SetBackUpBallColor(std::shared_ptr<engine::render::Material> material);
    // Shows each ball that exists at normal scale.
    void OpenThrowBalls();
    bool GetCurrentBall() const { return static_cast<bool>(current_.object); }
    bool GetBackupBall() const { return static_cast<bool>(backup_.object); }
    int GetCurrentBallColorId() const { return _currentColorId; }
    void SetCurrentBallColorId(int colorId) { _currentColorId = colorId; }
    int GetBackUpBallColorId() const { return _backUpColorId; }
    void SetBackUpBallColorId(int colorId) { _backUpColorId = colorId; }
    // A new backup ball 0.5 s of real time from now, unless one is held now or by then. Also ends the
    // level-end refusal of swaps, as every feed does.
    void InstantiateNewBall(std::shared_ptr<engine::render::Material> material, int colorId);
    void CloseCurrentBall();
    void CloseBackupBall();
    // The ball objects themselves, or nullptr.
    engine::GameObject* currentBallObject() const { return current_.object.get(); }
    engine::GameObject* backupBallObject() const { return backup_.object.get(); }

    // --- Throwing ---
    // Fires the current ball 0.35 s of real time from now at the point's world position as it is then; onLanded
    // runs when it lands, before the ball is destroyed. With no current ball by then, onLanded runs at once
    // instead, so the resolution still runs. A board fed in the meantime, or a point gone, cancels the shot.
    void ThrowTheBall(engine::Transform& point, std::function<void()> onLanded,
                      level::SoundController& soundController);
    // The board side's throw at a slot (point is the slot's transform): the landing raises onJumpComplete
    // with the slot.
    void ThrowTheBall(engine::Transform& point, level::ContainerItem& containerItem,
                      level::SoundController& soundController);
    // Swaps the current and backup balls, unless busy or a ball is missing.
    void ChangeTheBall();
    // The backup ball becomes the current ball and hops to the throw point; nothing without a backup.
    void JumpTheBall();
    // The board side's LevelEndEvent handler passes the flag on: true refuses swaps until play goes on
    // (false) or the next feed.
    void OnLevelEnd(bool isLevelEnd);
    // Whether a swap asked for now would go ahead.
    bool CanSwap() const;

    // --- Aiming and range look ---
    void LineRendererActivation(bool isActive);
    // "_BaseColor" of the current ball's material; white when there is no current ball or material.
    engine::render::Color GetColor() const;
    void ChangeTrajectoryColor(const engine::render::Color& color);
    // Turns the cannon at once to face the target.
    void LookAtTarget(const engine::Transform& target);
    void ChangeHighRangeCannon();
    void ChangeLowRangeCannon();
    void SetupThrowParticleColor();

    // --- Level end ---
    // One level-end throw per move left, one after the other, at most kMostLevelEndThrows; each pays one
    // coin through the spawner, which must outlive the routine (the caller awaits it), and the moves left
    // past the last throw are paid at once after it. Ends quietly when a new board comes.
    engine::tasks::Task<> InstantiateNewBall(ICoinParticleSpawner& gamePlayPresenter);
    // One level-end shot: time scale 3.5, a coin, one move less, the ball off as a physical body.
    engine::tasks::Task<> ThrowLevelEndBall();
    // The promotion of a level-end shot, over the given game seconds.
    engine::tasks::Task<> JumpTheBall(float duration);
    // The level-end shot's new backup ball, made at once.
    void InstantiateNewBallLevelEnd(std::shared_ptr<engine::render::Material> material, int colorId);
    // Makes a fired level-end ball fall and bounce, and go 5 s of game time later.
    void AddRigidBody(engine::GameObject& ball);

private:
    // One of the two balls and the tweens moving it, so a re-seat can stop them.
    struct Ball {
        engine::Handle<engine::GameObject> object;
        engine::tween::Tween move;
        engine::tween::Tween scale;
        void KillTweens();
    };

    engine::GameObject* MakeBall(const engine::Transform& at, const std::shared_ptr<engine::render::Material>& material);
    void Reseat(Ball& ball, const engine::Handle<engine::Transform>& point);
    void SetBallColor(Ball& ball, const std::shared_ptr<engine::render::Material>& material, const char* name);
    void Leave(int board, const engine::Handle<engine::Transform>& point, std::function<void()> onLanded,
               level::SoundController* soundController);
    // A point's position in the space of the ball's parent, for the swap's local jumps.
    glm::vec3 LocalPointFor(const engine::GameObject& ball, const engine::Transform& point) const;
    int MoveCount() const;
    void PlayShot(level::SoundController* soundController);

    engine::tween::TweenManager* tweens_ = nullptr;
    engine::tasks::TaskScheduler* scheduler_ = nullptr;
    engine::Time* time_ = nullptr;
    const Config::AllMaterialWrapper* _allMaterialWrapper = nullptr;
    References refs_;

    Ball current_;
    Ball backup_;
    int _currentColorId = 0;
    int _backUpColorId = 0;
    // The busy reasons a swap waits for: balls in flight, a landing whose new backup has not scaled in yet,
    // a swap still moving, a level that has ended.
    int inFlight_ = 0;
    bool awaitingBackup_ = false;
    bool swapBusy_ = false;
    bool levelEnded_ = false;
    // Counts board feeds; work scheduled under one value does nothing under the next.
    int board_ = 0;
    // The sound service of the first throw, for the level-end throws; a scope singleton.
    level::SoundController* _soundController = nullptr;
    // Set only while the level-end routine that got it runs.
    ICoinParticleSpawner* _gamePlayPresenter = nullptr;
};

}  // namespace kv::quill::gametemplate::Objects
