/*
 * Runs the cannon's two balls, the current one to throw and the backup, through feeding, throwing,
 * swapping and the level-end volley. A throw waits, flies and lands; its landing callback lets the
 * board resolve, after which the backup is promoted by JumpTheBall and InstantiateNewBall grows
 * another. Most of this ends in delayed callbacks, so each remembers the value of board_ it
 * started with and does nothing if a new board has raised it. The flags for flight, missing
 * backup, running swap and level end together decide whether a swap is allowed.
 */
#include "game/Scripts/Objects/ThrowBall.h"

#include <algorithm>

#include <utility>

#include "engine/core/Guard.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/tween/Tweens.h"
#include "framework/Extensions/GetOrAddComponentUtility.h"
#include "game/Scripts/Level/ContainerItem.h"

namespace kv::quill::gametemplate::Objects {

using engine::GameObject;
using engine::Handle;
using engine::Transform;
using engine::render::Color;
using engine::render::Material;
using engine::render::Renderer;
using engine::tween::Ease;
using engine::tween::Tweens;
using level::SoundController;
using level::SoundType;

namespace {
constexpr const char* kShootTrigger = "Shoot";
constexpr const char* kCurrentBallName = "CURRENT BALL";
constexpr const char* kBackupBallName = "BACKUP BALL";
constexpr const char* kLevelEndLayer = "LevelEndObject";
constexpr float kThrowJumpPower = 2.5f;
constexpr float kThrowDuration = 1.0f;
constexpr float kSwapJumpPower = 1.5f;
constexpr float kSwapDuration = 1.0f;
constexpr float kPromoteJumpPower = 2.0f;
constexpr float kPromoteDuration = 1.0f;
constexpr float kNewBackupScaleDuration = 0.5f;
constexpr float kLevelEndLookDuration = 0.25f;
constexpr double kLevelEndLeaveDelay = 0.35;  // game seconds
constexpr float kLevelEndJumpDuration = 0.2f;
constexpr float kLevelEndPromoteDuration = 0.1f;
constexpr float kLevelEndBackupScaleDuration = 0.25f;
constexpr float kLevelEndBallLifetime = 5.0f;
}  // namespace

// Emptying the handles as well leaves the Ball with no link to a motion that has ended.
void ThrowBall::Ball::KillTweens() {
    move.Kill();
    scale.Kill();
    move = {};
    scale = {};
}

// Copies only the wiring: services, materials, scene references and the landing event. Balls,
// colour ids, board number and flags are left out, so a copy never holds the original's ball
// objects.
ThrowBall::ThrowBall(const ThrowBall& other)
    : engine::ComponentT<ThrowBall>(other),
      onJumpComplete(other.onJumpComplete),
      tweens_(other.tweens_),
      scheduler_(other.scheduler_),
      time_(other.time_),
      _allMaterialWrapper(other._allMaterialWrapper),
      refs_(other.refs_) {}

void ThrowBall::Construct(engine::tween::TweenManager& tweens, engine::tasks::TaskScheduler& scheduler,
                          engine::Time& time, const Config::AllMaterialWrapper& allMaterialWrapper) {
    tweens_ = &tweens;
    scheduler_ = &scheduler;
    time_ = &time;
    _allMaterialWrapper = &allMaterialWrapper;
}

// ---------------------------------------------------------------- ball set-up

GameObject* ThrowBall::MakeBall(const Transform& at, const std::shared_ptr<Material>& material) {
    // Without a template there is no ball, and callers have to accept nullptr. The scale is not
    // set here: a caller that needs a certain size sets or tweens it afterwards.
    const GameObject* original = refs_.ballTemplate.get();
    if (!original) return nullptr;
    Transform* root = refs_.root.get();
    const glm::vec3 where = at.position();
    GameObject& ball = scene().Instantiate(*original, root ? &root->gameObject() : nullptr, [&](GameObject& b) {
        b.transform().SetPosition(where);
        b.transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    });
    // A null material keeps the template's look, as when InstantiateThrowBall makes a ball first
    // and colours it in a later step.
    if (material)
        if (auto* renderer = ball.GetComponent<Renderer>()) renderer->SetSharedMaterial(material);
    return &ball;
}

// The tweens have to end before the move, or a jump still running would carry the ball away from
// its point again.
void ThrowBall::Reseat(Ball& ball, const Handle<Transform>& point) {
    ball.KillTweens();
    GameObject* object = ball.object.get();
    const Transform* at = point.get();
    if (object && at) object->transform().SetPosition(at->position());
}

void ThrowBall::InstantiateThrowBall(std::shared_ptr<Material> material, int colorId) {
    // Only a board's first feed comes here: whatever the old board left moving or pending ends now.
    ++board_;
    // The flags are cleared by hand because the old board's callbacks, which would have cleared
    // them, now stop at their board check.
    inFlight_ = 0;
    awaitingBackup_ = swapBusy_ = levelEnded_ = false;
    Reseat(current_, refs_.throwPoint);
    Reseat(backup_, refs_.scalePoint);

    // A ball left from the previous board is used again; a new one is made only when none is
    // there.
    if (!current_.object)
        if (const Transform* at = refs_.throwPoint.get()) current_.object = MakeBall(*at, nullptr);
    _currentColorId = colorId;
    SetCurrentBallColor(std::move(material));
    // A reused ball may have been stopped halfway through growing or have come from the level end,
    // so its size is set outright.
    if (GameObject* ball = current_.object.get()) ball->transform().SetLocalScale(glm::vec3(kBallScale));
}

// Reuses a remaining backup in the same way, but leaves its scale alone; OpenThrowBalls is what
// brings both balls to full size.
void ThrowBall::InstantiateBackupBall(std::shared_ptr<Material> material, int colorId) {
    Reseat(backup_, refs_.scalePoint);
    if (!backup_.object)
        if (const Transform* at = refs_.scalePoint.get()) backup_.object = MakeBall(*at, nullptr);
    _backUpColorId = colorId;
    SetBackUpBallColor(std::move(material));
}

// A ball without a renderer keeps its old name too, as the method leaves before either change.
void ThrowBall::SetBallColor(Ball& ball, const std::shared_ptr<Material>& material, const char* name) {
    GameObject* object = ball.object.get();
    if (!object) return;
    auto* renderer = object->GetComponent<Renderer>();
    if (!renderer) return;
    renderer->SetSharedMaterial(material);
    object->SetName(name);
}

void ThrowBall::SetCurrentBallColor(std::shared_ptr<Material> material) { SetBallColor(current_, material, kCurrentBallName); }

void ThrowBall::SetBackUpBallColor(std::shared_ptr<Material> material) { SetBallColor(backup_, material, kBackupBallName); }

// Undoes CloseCurrentBall and CloseBackupBall. MoveCountObject calls it for each new count above
// 1, so a backup hidden for the last move comes back when moves are added.
void ThrowBall::OpenThrowBalls() {
    for (Ball* ball : {&current_, &backup_})
        if (GameObject* object = ball->object.get()) {
            object->SetActive(true);
            object->transform().SetLocalScale(glm::vec3(kBallScale));
        }
}

void ThrowBall::CloseCurrentBall() {
    if (GameObject* object = current_.object.get()) object->SetActive(false);
}

void ThrowBall::CloseBackupBall() {
    if (GameObject* object = backup_.object.get()) object->SetActive(false);
}

// Without a counter the answer is 0, which makes the code that creates backups hide them as on the
// last move.
int ThrowBall::MoveCount() const {
    const IMoveCounter* moves = refs_.moveCountObject.get();
    return moves ? moves->GetMoveCount() : 0;
}

void ThrowBall::InstantiateNewBall(std::shared_ptr<Material> material, int colorId) {
    levelEnded_ = false;  // a feed: play goes on
    // A held backup is never replaced here, so the old one has to be promoted first for a feed to
    // take effect.
    if (backup_.object) return;
    // The number is copied now so that the delayed call can tell whether it still belongs to the
    // board that asked for it.
    const int board = board_;
    tweens_->DelayedCall(
        kNewBackupDelay,
        [this, board, material = std::move(material), colorId] {
            // Another backup may have come meanwhile (a second feed, a level-end shot), or another board.
            if (board != board_ || backup_.object) return;
            const Transform* at = refs_.scalePoint.get();
            GameObject* ball = at ? MakeBall(*at, material) : nullptr;
            if (!ball) return;
            backup_ = Ball{};
            backup_.object = ball;
            _backUpColorId = colorId;
            // The backup is still made on the last move, only hidden, so it is there to be shown
            // if the count rises again.
            if (MoveCount() <= 1) CloseBackupBall();
            Handle<ThrowBall> self(this);
            // Swapping stays locked until the growth ends, because awaitingBackup_ is cleared only
            // in its completion callback.
            backup_.scale = Tweens(*tweens_)
                                .DOScale(ball->transform(), kBallScale, kNewBackupScaleDuration)
                                .SetEase(Ease::OutBounce)
                                .OnComplete([self, board] {
                                    ThrowBall* me = self.get();
                                    if (me && me->board_ == board) me->awaitingBackup_ = false;
                                });
        },
        true, this);
}

// ---------------------------------------------------------------- throwing

void ThrowBall::PlayShot(SoundController* soundController) {
    if (soundController) soundController->PlaySound(SoundType::shoot);
    // The colour is read from the current ball, so PlayShot has to run while current_ still holds
    // the ball being shot, and before the particle starts.
    SetupThrowParticleColor();
    if (auto* particle = refs_.throwParticle.get()) particle->Play();
}

// Only the animation starts at once. Which ball flies is settled in Leave after kLeaveDelay, so a
// swap made in between changes the ball that is thrown.
void ThrowBall::ThrowTheBall(Transform& point, std::function<void()> onLanded, SoundController& soundController) {
    if (auto* animator = refs_.cannonAnimator.get()) animator->SetTrigger(kShootTrigger);
    // The first controller is kept for the level-end throws, which are not handed one.
    if (!_soundController) _soundController = &soundController;
    const int board = board_;
    Handle<Transform> target(point);
    SoundController* sound = &soundController;
    tweens_->DelayedCall(
        kLeaveDelay,
        [this, board, target, onLanded = std::move(onLanded), sound]() mutable {
            Leave(board, target, std::move(onLanded), sound);
        },
        true, this);
}

void ThrowBall::ThrowTheBall(Transform& point, level::ContainerItem& containerItem, SoundController& soundController) {
    // The cannon and the slot may both be gone by the landing, so the event is raised only when
    // both handles still resolve.
    Handle<ThrowBall> self(this);
    Handle<level::ContainerItem> slot(containerItem);
    ThrowTheBall(
        point,
        [self, slot] {
            ThrowBall* me = self.get();
            level::ContainerItem* item = slot.get();
            if (me && item) me->onJumpComplete.Invoke(*item);
        },
        soundController);
}

void ThrowBall::Leave(int board, const Handle<Transform>& point, std::function<void()> onLanded,
                      SoundController* soundController) {
    // A new board came, or the slot went with the old one: this shot belongs to nothing now.
    if (board != board_ || !point) return;

    GameObject* ball = current_.object.get();
    if (!ball) {
        // Nothing to fly, but the resolution and the input reopening still have to happen.
        awaitingBackup_ = true;
        if (onLanded) engine::Guarded("ball landing", onLanded);
        return;
    }

    // Blocks swapping for the length of the flight; the completion callback takes it back.
    ++inFlight_;
    PlayShot(soundController);
    current_.KillTweens();  // a swap or a promotion may still be moving it
    Handle<ThrowBall> self(this);
    // By the landing current_ may hold another ball, so this handle remembers which one was really
    // thrown.
    Handle<GameObject> flying(ball);
    current_.move = Tweens(*tweens_)
                        .DOJump(ball->transform(), point->position(), kThrowJumpPower, 1, kThrowDuration)
                        .SetEase(Ease::Linear)
                        .OnComplete([self, flying, board, onLanded = std::move(onLanded)] {
                            ThrowBall* me = self.get();
                            if (!me || me->board_ != board) return;
                            // The shot is booked as over, with its backup awaited, before onLanded
                            // runs, so code called from there already sees the new state. The ball
                            // itself is destroyed last. If onLanded called JumpTheBall, current_
                            // is the promoted ball and must not be emptied, which is why it is
                            // compared with the thrown one.
                            if (me->inFlight_ > 0) --me->inFlight_;
                            me->awaitingBackup_ = true;
                            if (onLanded) engine::Guarded("ball landing", onLanded);
                            // The landed ball is spent; the callback may already have promoted the backup.
                            if (me->current_.object == flying) me->current_ = Ball{};
                            if (GameObject* b = flying.get()) b->scene().Destroy(*b);
                        });
}

// DOLocalJump works in the parent's space, so the world point is converted first. With an
// unrotated, unscaled parent at x = 2, a point at x = 5 becomes 3. Without a parent, local and
// world positions are the same.
glm::vec3 ThrowBall::LocalPointFor(const GameObject& ball, const Transform& point) const {
    const Transform* parent = ball.transform().parent();
    return parent ? parent->InverseTransformPoint(point.position()) : point.position();
}

// Both balls must exist and be at rest in their roles: none in flight, no backup still due or
// growing, no swap running, and the level not over.
bool ThrowBall::CanSwap() const {
    return inFlight_ == 0 && !awaitingBackup_ && !swapBusy_ && !levelEnded_ && current_.object && backup_.object;
}

void ThrowBall::ChangeTheBall() {
    if (!CanSwap()) return;
    const Transform* throwPoint = refs_.throwPoint.get();
    const Transform* scalePoint = refs_.scalePoint.get();
    if (!throwPoint || !scalePoint) return;
    GameObject& backup = *backup_.object.get();
    GameObject& current = *current_.object.get();

    Tweens tweens(*tweens_);
    // An earlier hop, such as a promotion, may still be running and would pull the ball towards
    // its old goal.
    backup_.move.Kill();
    backup_.move = tweens.DOLocalJump(backup.transform(), LocalPointFor(backup, *throwPoint), kSwapJumpPower, 1, kSwapDuration)
                       .SetEase(Ease::OutBounce);
    current_.move.Kill();
    Handle<ThrowBall> self(this);
    const int board = board_;
    // Both hops last equally long, so one callback is enough to end the swap. It sits on the ball
    // that becomes the backup, so a throw that stops the new current ball's hop does not cancel
    // it.
    current_.move = tweens.DOLocalJump(current.transform(), LocalPointFor(current, *scalePoint), kSwapJumpPower, 1, kSwapDuration)
                        .SetEase(Ease::OutBounce)
                        .OnComplete([self, board] {
                            ThrowBall* me = self.get();
                            if (me && me->board_ == board) me->swapBusy_ = false;
                        });

    // The roles change at once while the balls are still in the air. Each Ball takes its tweens
    // along, and the colour ids have to be swapped with them to keep matching.
    std::swap(_currentColorId, _backUpColorId);
    std::swap(current_, backup_);
    swapBusy_ = true;
}

void ThrowBall::JumpTheBall() {
    if (!backup_.object) return;
    // The promoted ball keeps its material, so only the id has to be copied. Emptying backup_ is
    // what allows InstantiateNewBall to make the next one.
    current_ = std::move(backup_);
    backup_ = Ball{};
    _currentColorId = _backUpColorId;
    GameObject* ball = current_.object.get();
    const Transform* throwPoint = refs_.throwPoint.get();
    // Without a throw point the promotion still counts, but the ball stays where it is.
    if (!ball || !throwPoint) return;
    current_.move.Kill();
    current_.move = Tweens(*tweens_)
                        .DOJump(ball->transform(), throwPoint->position(), kPromoteJumpPower, 1, kPromoteDuration)
                        .SetEase(Ease::OutBounce);
}

// Only the swap check reads this flag; the next feed or a new board clears it again.
void ThrowBall::OnLevelEnd(bool isLevelEnd) { levelEnded_ = isLevelEnd; }

// ---------------------------------------------------------------- aiming and range look

void ThrowBall::LineRendererActivation(bool isActive) {
    if (auto* line = refs_.lineRenderer.get()) line->SetEnabled(isActive);
}

// Falls back to white when the ball, its renderer or its material is missing, so callers get a
// usable colour in each case.
Color ThrowBall::GetColor() const {
    if (const GameObject* ball = current_.object.get())
        if (const auto* renderer = ball->GetComponent<Renderer>())
            if (auto material = renderer->sharedMaterial()) return material->GetColor(Material::kBaseColor);
    return Color::White();
}

void ThrowBall::ChangeTrajectoryColor(const Color& color) {
    if (auto* line = refs_.lineRenderer.get())
        if (auto material = line->material()) material->SetColor(Material::kColor, color);
}

void ThrowBall::LookAtTarget(const Transform& target) { transform().LookAt(target.position()); }

// The two range methods are opposites: particles on with the high-range materials, or off with the
// low-range ones. Calling either twice leaves the same materials in place.
void ThrowBall::ChangeHighRangeCannon() {
    if (auto* p = refs_.rangeParticle.get()) p->Play();
    if (auto* p = refs_.rangeParticleArea.get()) p->Play();
    if (auto* renderer = refs_.cannonRenderer.get()) renderer->SetSharedMaterials(refs_.highRangeCannonMaterials);
}

void ThrowBall::ChangeLowRangeCannon() {
    if (auto* p = refs_.rangeParticle.get()) p->Stop();
    if (auto* p = refs_.rangeParticleArea.get()) p->Stop();
    if (auto* renderer = refs_.cannonRenderer.get()) renderer->SetSharedMaterials(refs_.lowRangeCannonMaterials);
}

void ThrowBall::SetupThrowParticleColor() {
    const Color color = GetColor();
    if (auto* p = refs_.throwParticle.get()) p->SetStartColor(color);
    if (auto* p = refs_.throwParticle2.get()) p->SetStartColor(color);
}

// ---------------------------------------------------------------- level end

engine::tasks::Task<> ThrowBall::InstantiateNewBall(ICoinParticleSpawner& gamePlayPresenter) {
    Handle<ThrowBall> self(this);
    const int board = board_;
    _gamePlayPresenter = &gamePlayPresenter;
    // Read once before the loop, because each throw lowers the counter. If the cap were 10, 14
    // moves left would give 10 throws and a rest of 4; the counter then stands at 4 and
    // SetMoveCount(-4) brings it to 0.
    const int movesLeft = MoveCount();
    const int shots = std::min(movesLeft, kMostLevelEndThrows);
    for (int i = 0; i < shots; ++i) {
        co_await ThrowLevelEndBall();
        // The cannon may have been destroyed while this coroutine waited, so the handle is checked
        // before any member is touched.
        ThrowBall* me = self.get();
        if (!me) co_return;
        // The rest belongs to the old board, so it is neither paid nor taken off the new board's
        // counter.
        if (me->board_ != board) {
            _gamePlayPresenter = nullptr;
            co_return;
        }
    }
    if (const int rest = movesLeft - shots; rest > 0) {
        gamePlayPresenter.PayLevelEndCoins(rest);
        if (IMoveCounter* moves = refs_.moveCountObject.get()) {
            moves->SetMoveCount(-rest);
            moves->UpdateMoveCount(moves->GetMoveCount());
        }
    }
    _gamePlayPresenter = nullptr;
}

// One shot of the volley: turn, wait, pay the coin and count down, fly, promote the backup, grow a
// new one. Each wait is followed by stillHere, since the cannon or the board may have changed
// meanwhile.
engine::tasks::Task<> ThrowBall::ThrowLevelEndBall() {
    Handle<ThrowBall> self(this);
    const int board = board_;
    auto stillHere = [&self, board] {
        ThrowBall* me = self.get();
        return me && me->board_ == board;
    };

    // The wait below counts game time, so this scale alters its real length: at a scale of 2, 0.35
    // game seconds would pass in 0.175 real ones.
    time_->SetTimeScale(kLevelEndTimeScale);
    if (auto* animator = refs_.cannonAnimator.get()) animator->SetTrigger(kShootTrigger);
    const glm::vec3 cannon = transform().position();
    // The offset follows the world axes, whichever way the cannon faces: from (0, 0, -4) the
    // target is (-1, 0, 1). The coin starts from the same point.
    const glm::vec3 target{cannon.x - 1.0f, cannon.y, cannon.z + 5.0f};
    Tweens tweens(*tweens_);
    tweens.DOLookAt(transform(), target, kLevelEndLookDuration);

    co_await scheduler_->Delay(kLevelEndLeaveDelay, engine::tasks::DelayType::GameTime);
    if (!stillHere()) co_return;

    awaitingBackup_ = true;
    if (_gamePlayPresenter) _gamePlayPresenter->InstantiateCoinParticle(1, target, true, 1);
    // The count drops before the new backup is made, because that step reads it: going from 2 to 1
    // makes the next backup come in hidden.
    if (IMoveCounter* moves = refs_.moveCountObject.get()) {
        moves->SetMoveCount(-1);
        moves->UpdateMoveCount(moves->GetMoveCount());
    }
    // Has to come before current_ is emptied below, as the particle takes its colour from there.
    // If no ordinary throw has set the controller, the shot is silent.
    PlayShot(_soundController);

    if (GameObject* ball = current_.object.get()) {
        // From here the ball is a physical body of its own, no longer one of the cannon's two.
        Handle<GameObject> flying(ball);
        // Once current_ is empty, neither the promotion nor a new board's Reseat can reach the
        // flying ball.
        current_.KillTweens();
        current_ = Ball{};
        ball->SetParent(nullptr, true);
        // The callback checks only that cannon and ball exist, not the board, so a ball already
        // shot when the board changes still gets its body and its timed removal.
        auto jump = tweens.DOJump(ball->transform(), target, kThrowJumpPower, 1, kLevelEndJumpDuration)
                        .SetEase(Ease::Linear)
                        .OnComplete([self, flying] {
                            ThrowBall* me = self.get();
                            GameObject* b = flying.get();
                            if (me && b) me->AddRigidBody(*b);
                        });
        co_await jump.AwaitCompletion();
        if (!stillHere()) co_return;
    }

    const int colorId = engine::Random::Global().Range(0, _allMaterialWrapper->ColorCount());
    auto material = _allMaterialWrapper->MaterialOf(colorId);

    // Waiting for the hop lets the promoted ball leave the scale point before the new backup
    // appears there.
    co_await JumpTheBall(kLevelEndPromoteDuration);
    if (!stillHere()) co_return;
    InstantiateNewBallLevelEnd(std::move(material), colorId);
}

// The level-end form of the promotion, which the caller can wait for and whose length it sets.
// Without a backup it ends at once and changes nothing.
engine::tasks::Task<> ThrowBall::JumpTheBall(float duration) {
    if (!backup_.object) co_return;
    Handle<ThrowBall> self(this);
    const int board = board_;
    current_ = std::move(backup_);
    backup_ = Ball{};
    GameObject* ball = current_.object.get();
    const Transform* throwPoint = refs_.throwPoint.get();
    if (ball && throwPoint) {
        current_.move.Kill();
        current_.move = Tweens(*tweens_)
                            .DOJump(ball->transform(), throwPoint->position(), kPromoteJumpPower, 1, duration)
                            .SetEase(Ease::OutBounce);
        // A copy of the handle is awaited, because a new board resets current_.move while this
        // coroutine is suspended.
        auto hop = current_.move;
        co_await hop.AwaitCompletion();
    }
    ThrowBall* me = self.get();
    if (!me || me->board_ != board) co_return;
    // Set only after the board check, or it would overwrite the colour id of a new board's first
    // ball. _backUpColorId still holds the promoted ball's id here, since the next backup is made
    // later.
    _currentColorId = _backUpColorId;
}

// Grows the backup for the next shot without the delay of an ordinary feed, to its own scale and
// in half the time.
void ThrowBall::InstantiateNewBallLevelEnd(std::shared_ptr<Material> material, int colorId) {
    const Transform* at = refs_.scalePoint.get();
    GameObject* ball = at ? MakeBall(*at, material) : nullptr;
    if (!ball) return;
    backup_.KillTweens();
    backup_ = Ball{};
    backup_.object = ball;
    _backUpColorId = colorId;
    if (MoveCount() <= 1) CloseBackupBall();
    Handle<ThrowBall> self(this);
    const int board = board_;
    backup_.scale = Tweens(*tweens_)
                        .DOScale(ball->transform(), kLevelEndBackupScale, kLevelEndBackupScaleDuration)
                        .SetEase(Ease::OutBounce)
                        .OnComplete([self, board] {
                            ThrowBall* me = self.get();
                            if (me && me->board_ == board) me->awaitingBackup_ = false;
                        });
}

void ThrowBall::AddRigidBody(GameObject& ball) {
    using corekit::extensions::GetOrAddComponentUtility;
    // A negative index means the project has no such layer, and the ball then keeps the one it
    // has.
    if (const int layer = engine::Layers::NameToLayer(kLevelEndLayer); layer >= 0) ball.SetLayer(layer);
    // The ball may already carry a body or a collider from its template, so each is added only
    // when missing.
    auto& body = GetOrAddComponentUtility::GetOrAddComponent<engine::physics::Rigidbody>(ball);
    body.SetUseGravity(true);
    auto& collider = GetOrAddComponentUtility::GetOrAddComponent<engine::physics::SphereCollider>(ball);
    collider.SetTrigger(false);
    collider.SetMaterial(refs_.phyMat);
    // A small random sideways speed spreads the balls. The shot went towards positive z, so -3.5
    // sends the ball back the way it came while gravity pulls it down.
    body.SetVelocity({engine::Random::Global().Range(-0.5f, 0.6f), 0.0f, -3.5f});
    // No Ball refers to this object any more, so its removal is scheduled here.
    ball.scene().Destroy(ball, kLevelEndBallLifetime);
}

}  // namespace kv::quill::gametemplate::Objects
