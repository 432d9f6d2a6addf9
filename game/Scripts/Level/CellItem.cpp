/*
 * Drives one piece in the scene: its materials, connectors, particles, pulses and its fall, with
 * uid, colour and position read from a shared CellItemModel. ReInitialize binds that model, and
 * methods that need it do nothing or return a default while there is none. The label and particles
 * start as references to the template's parts and are copied under the piece on first use through
 * Made. Timed effects are coroutines that hold a handle to the piece and test it after a wait,
 * since the piece may be destroyed meanwhile.
 */
#include "game/Scripts/Level/CellItem.h"

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/Tweens.h"
#include "game/Scripts/Controllers/SoundController.h"
#include "game/Scripts/Level/BoardModel.h"
#include "game/Scripts/Level/ContainerItem.h"
#include "game/Scripts/Objects/SideLamp.h"

namespace kv::quill::gametemplate::level {

using engine::Handle;
using engine::render::Color;
using engine::tween::Ease;
using engine::tween::LoopType;
using engine::tween::Tweens;

namespace {
constexpr float kGravityDelay = 0.15f;       // game seconds before a released piece falls
constexpr float kLiftHeight = 0.15f;         // how far a blasted piece rises first
constexpr float kLiftDuration = 0.5f;
constexpr float kColoredPulse = 0.5f;        // scale added by the recolour pulse
constexpr float kBlastPulse = 0.85f;         // and by the blast pulse
// Added by ScaleAnimation, which has no wait, sound or particles.
constexpr float kSmallPulse = 0.2f;
constexpr float kFallSpeedZ = -3.0f;         // a falling piece drifts towards the player
// Sideways speed is drawn from this range, so released pieces spread out instead of falling in one
// line.
constexpr float kFallDriftMinX = -0.5f;
constexpr float kFallDriftMaxX = 0.6f;

// Switches the renderer's whole game object, so whatever else sits on that object goes with it.
void SetObjectActive(const Handle<engine::render::Renderer>& renderer, bool on) {
    if (auto* r = renderer.get()) r->gameObject().SetActive(on);
}

// The layers a ray looks at when none are named: every one but "Ignore Raycast".
std::uint32_t DefaultRaycastLayers() {
    return ~engine::physics::LayerMask::Of(engine::Layers::NameToLayer("Ignore Raycast"));
}
}  // namespace

namespace {
// The wiring of a copy for a part made on demand. Such a part is left out of every copy of the piece unless
// the copy starts at the part's own object, so the handle is copy-made (and pointed at the part's copy once
// the copy is done) only then; otherwise it starts empty and the caller takes the original over as it is,
// which spares the copy a remapping that would change nothing.
template <class T>
Handle<T> OnDemandRef(const Handle<T>& part, const engine::GameObject& piece) {
    const T* p = part.get();
    // An empty handle stays empty, and taking over the original later changes nothing.
    if (!p) return {};
    const engine::GameObject& holder = p->gameObject();
    if (!holder.madeOnDemand()) return Handle<T>(part);
    if (holder.parent() == &piece) return {};  // a child of the piece is never above it
    // Climbs from the piece itself to the root. Meeting the holder on the way means the piece is
    // inside the part's own object, the case where a copy can contain both.
    for (const engine::GameObject* g = &piece; g; g = g->parent())
        if (g == &holder) return Handle<T>(part);
    return {};
}
}  // namespace

// The model is not carried over: a copy has none until ReInitialize gives it one. Materials, the
// property block and the material wrapper are taken from the original.
CellItem::CellItem(const CellItem& other)
    : ComponentT(other),
      corekit::spawner::ISpawnItem<std::shared_ptr<CellItemModel>>(),
      _allMaterialWrapper(other._allMaterialWrapper),
      refs_{other.refs_.leftRenderer,
            other.refs_.middleRenderer,
            other.refs_.rightRenderer,
            other.refs_.renderer,
            other.refs_.rigidbody,
            OnDemandRef(other.refs_.uidText, other.gameObject()),
            OnDemandRef(other.refs_.linkBlastParticle, other.gameObject()),
            OnDemandRef(other.refs_.linkBlastParticle2, other.gameObject()),
            OnDemandRef(other.refs_.selectedParticle, other.gameObject()),
            OnDemandRef(other.refs_.paintParticle, other.gameObject()),
            OnDemandRef(other.refs_.tutorialHighlightParticle, other.gameObject()),
            OnDemandRef(other.refs_.sameColorSelectedParticle, other.gameObject())},
      _currentMat(other._currentMat),
      _propertyBlock(other._propertyBlock) {
    // Fills only the handles left empty above, so one already wired for the copy is not
    // overwritten. A part taken over here still belongs to the template, which IsOwn detects by
    // its parent.
    auto takeOver = [](auto& to, const auto& from) {
        if (!to) to = from;
    };
    takeOver(refs_.uidText, other.refs_.uidText);
    takeOver(refs_.linkBlastParticle, other.refs_.linkBlastParticle);
    takeOver(refs_.linkBlastParticle2, other.refs_.linkBlastParticle2);
    takeOver(refs_.selectedParticle, other.refs_.selectedParticle);
    takeOver(refs_.paintParticle, other.refs_.paintParticle);
    takeOver(refs_.tutorialHighlightParticle, other.refs_.tutorialHighlightParticle);
    takeOver(refs_.sameColorSelectedParticle, other.refs_.sameColorSelectedParticle);
}

// Ownership is decided by the direct parent alone, so a made part must stay a direct child of the
// piece. Moved elsewhere, it would be taken for the template's and copied again.
template <class T>
bool CellItem::IsOwn(const Handle<T>& ref) const {
    const T* part = ref.get();
    return part && part->gameObject().parent() == &gameObject();
}

// Returns the piece's own part, copying the template's on first call and storing the copy in the
// handle, so later calls return the same one. Gives null when there is no part to copy or the
// piece is destroyed, so callers test the result.
template <class T>
T* CellItem::Made(Handle<T>& ref) {
    T* part = ref.get();
    if (!part || part->gameObject().parent() == &gameObject()) return part;
    if (gameObject().IsDestroyed()) return nullptr;  // its parts went with it
    // Still the template's: this piece's copy goes where the template keeps it, under the piece.
    engine::GameObject& copy = scene().Instantiate(part->gameObject(), &gameObject());
    T* made = copy.GetComponent<T>();
    ref = Handle<T>(made);
    return made;
}

template <class T>
void CellItem::SetMadeActive(Handle<T>& ref, bool on) {
    // One never made is off already.
    if (on || IsOwn(ref))
        if (auto* p = Made(ref)) p->gameObject().SetActive(on);
}

engine::render::TextMesh* CellItem::UidLabel() {
    // Must be read before Made, which turns the part into the piece's own. The text is set
    // afterwards because SetUidText skips a label that is not owned yet.
    const bool fresh = !IsOwn(refs_.uidText);
    auto* label = Made(refs_.uidText);
    if (fresh) SetUidText();
    return label;
}

// Makes the parts that are still missing before handing out the handles, so a caller does not
// reach the template's parts by mistake. The label goes through UidLabel so that it also gets its
// text.
const CellItem::SceneRefs& CellItem::sceneRefs() {
    UidLabel();
    for (auto* p : {&refs_.linkBlastParticle, &refs_.linkBlastParticle2, &refs_.selectedParticle, &refs_.paintParticle,
                    &refs_.tutorialHighlightParticle, &refs_.sameColorSelectedParticle})
        Made(*p);
    return refs_;
}

void CellItem::Construct(std::shared_ptr<Config::AllMaterialWrapper> allMaterialWrapper) {
    _allMaterialWrapper = std::move(allMaterialWrapper);
}

void CellItem::SetActive(bool isActive) {
    gameObject().SetActive(isActive);
    // Switching off ends the fall in the model too, so IsFalling does not stay true for a hidden
    // piece. Switching on leaves the flag alone.
    if (!isActive && _itemModel) _itemModel->IsFalling = false;
}

// Passing null only unbinds the piece: its place and label stay as they were. Otherwise the model
// gets a handle back to this piece, and position and label are refreshed from it.
void CellItem::ReInitialize(std::shared_ptr<CellItemModel> itemModel) {
    _itemModel = std::move(itemModel);
    if (!_itemModel) return;
    _itemModel->CellItem = Handle<CellItem>(this);
    SetPosition();
    SetUidText();
}

void CellItem::SetPosition() {
    if (_itemModel) transform().SetPosition(_itemModel->Position);
}

void CellItem::SetUidText() {
    // A label not made yet takes the uid when it is.
    if (_itemModel && IsOwn(refs_.uidText)) refs_.uidText->SetText(std::to_string(_itemModel->Uid));
}

// Changes the colour id in the shared model only. The visible material is set separately, through
// Setup or ChangeColor.
void CellItem::SetColorId(int value) {
    if (_itemModel) _itemModel->ColorId = value;
}

int CellItem::GetColorId() const { return _itemModel ? _itemModel->ColorId : -1; }

bool CellItem::IsFalling() const { return _itemModel && _itemModel->IsFalling; }

void CellItem::Setup(Material mat) {
    for (auto* r : {refs_.leftRenderer.get(), refs_.middleRenderer.get(), refs_.rightRenderer.get(),
                    refs_.renderer.get()})
        if (r) r->SetSharedMaterial(mat);
    // Must be stored before ChangeSelected, which puts _currentMat back on the body when
    // deselecting. The material passed along with false is not used there; the call is made to
    // switch off the selection particle.
    _currentMat = mat;
    ChangeSelected(false, std::move(mat));
}

// A selection material goes on the body without touching _currentMat, so a later call with false
// restores the piece's normal look.
void CellItem::ChangeSelected(bool isChange, Material mat) {
    auto* body = refs_.renderer.get();
    if (!body) return;
    body->SetSharedMaterial(isChange ? std::move(mat) : _currentMat);
    SetMadeActive(refs_.selectedParticle, isChange);
}

void CellItem::ActiveSameColorSelected(bool isActive) {
    if (!refs_.renderer) return;
    SetMadeActive(refs_.sameColorSelectedParticle, isActive);
}

// Temporary: _currentMat, the connectors and the model's colour id stay as they are, and
// SetCurrentMaterial undoes it.
void CellItem::ChangeColor(Material mat) {
    if (auto* body = refs_.renderer.get()) body->SetSharedMaterial(std::move(mat));
}

void CellItem::SetCurrentMaterial() {
    if (auto* body = refs_.renderer.get()) body->SetSharedMaterial(_currentMat);
}

void CellItem::OpenTutorialHighlight() {
    if (auto* p = Made(refs_.tutorialHighlightParticle)) p->Play();
}

void CellItem::CloseTutorialHighlight() {
    // One never made has never played.
    if (IsOwn(refs_.tutorialHighlightParticle)) refs_.tutorialHighlightParticle->Stop();
}

// The block is a member that gathers the base, specular and shadow colours, so setting one keeps
// the others set earlier. The whole block is then applied again to the body and connectors.
void CellItem::SetupBaseColor(const Color& color) {
    _propertyBlock.SetColor(engine::render::Material::kBaseColor, color);
    ApplyPropertyBlock();
}

void CellItem::SetupSpecularColor(const Color& color) {
    _propertyBlock.SetColor(engine::render::Material::kSpecularColor, color);
    ApplyPropertyBlock();
}

void CellItem::SetupShadowColor(const Color& color) {
    _propertyBlock.SetColor(engine::render::Material::kShadowColor, color);
    ApplyPropertyBlock();
}

void CellItem::ApplyPropertyBlock() {
    for (auto* r : {refs_.leftRenderer.get(), refs_.middleRenderer.get(), refs_.rightRenderer.get(),
                    refs_.renderer.get()})
        if (r) r->SetPropertyBlock(_propertyBlock);
}

void CellItem::SetupLinkActivation(const Handle<ContainerItem>& neighbour, NeighbourType type, bool isLeft,
                                   bool isRight) {
    // A live neighbour keeps the connector as it is. No neighbour, one without a model and a
    // destroyed one are treated alike and lead to the switch below.
    if (auto* n = neighbour.get()) {
        if (const auto& model = n->BoundModel(); model && !model->IsDestroy) return;
    }
    switch (type) {
        case NeighbourType::RightUp:
            // On the right wall the connector stays although no neighbour is there; LeftUp does
            // the same for the left wall. This method only hides connectors and does not show one
            // again.
            if (!isRight) SetObjectActive(refs_.rightRenderer, false);
            break;
        case NeighbourType::Middle:
            SetObjectActive(refs_.middleRenderer, false);
            break;
        case NeighbourType::LeftUp:
            if (!isLeft) SetObjectActive(refs_.leftRenderer, false);
            break;
    }
}

// Hides the three connectors whatever the neighbours or walls, unlike SetupLinkActivation. The
// blast calls it as the piece bursts.
void CellItem::SetLinkActivation() {
    SetObjectActive(refs_.leftRenderer, false);
    SetObjectActive(refs_.middleRenderer, false);
    SetObjectActive(refs_.rightRenderer, false);
}

void CellItem::SetLayer() {
    const int layer = engine::Layers::NameToLayer("FallObject");
    // A negative index means the layer name is not known, and the piece then keeps its present
    // layer.
    if (layer >= 0) gameObject().SetLayer(layer);
}

void CellItem::SetParentNull() { gameObject().SetParent(nullptr, true); }

// Returns at once; the fall starts later on the scheduler, and nobody waits for it.
void CellItem::SetOpenGravity(int column) {
    (void)column;  // the fall is the same on every board
    RunOpenGravity().Forget();
}

engine::tasks::Task<> CellItem::RunOpenGravity() {
    // The piece can be destroyed during the delay, so the handle is tested before members are
    // touched again.
    Handle<CellItem> self(this);
    co_await Scheduler().Delay(kGravityDelay);
    if (!self) co_return;
    if (auto* body = refs_.rigidbody.get()) body->SetUseGravity(true);
    // As a trigger the collider would let other bodies pass through; from here on the piece
    // collides while it falls.
    if (auto* collider = gameObject().GetComponent<engine::physics::Collider>()) collider->SetTrigger(false);
    const float x = engine::Random::Global().Range(kFallDriftMinX, kFallDriftMaxX);
    // Replaces the whole velocity, with 0 upwards, so the drop itself comes from gravity alone.
    if (auto* body = refs_.rigidbody.get()) body->SetVelocity(glm::vec3(x, 0.0f, kFallSpeedZ));
}

void CellItem::PlayLinkBlastParticle() {
    if (auto* p = Made(refs_.linkBlastParticle)) p->Play();
    auto* second = Made(refs_.linkBlastParticle2);
    auto* body = refs_.renderer.get();
    // Without a body material there is no colour to take over, and the second burst keeps the one
    // it has.
    if (!second || !body || !body->sharedMaterial()) return;
    // The burst's own material copy, so other pieces keep their colour.
    if (auto own = second->renderer().material())
        own->SetColor(engine::render::Material::kBaseColor,
                      body->sharedMaterial()->GetColor(engine::render::Material::kBaseColor));
}

// Takes its colour from the body's present material, so in a recolour it must run after Setup or
// it would show the old colour. Alpha is forced to 1, so a translucent material still gives opaque
// paint.
void CellItem::PlayPaintParticle() {
    auto* p = Made(refs_.paintParticle);
    if (!p) return;
    p->Play();
    auto* body = refs_.renderer.get();
    if (!body || !body->sharedMaterial()) return;
    const Color c = body->sharedMaterial()->GetColor(engine::render::Material::kBaseColor);
    p->SetStartColor(Color(c.r, c.g, c.b, 1.0f));
}

// Finds the lamps by casting a ray from the piece along its own left or right axis, so a rotated
// piece looks along its rotated sides. A piece on both walls casts both rays.
void CellItem::PlaySideBlockParticle(bool isLeft, bool isRight) {
    auto* world = scene().GetSystem<engine::physics::PhysicsWorld>();
    if (!world || (!isLeft && !isRight)) return;
    auto light = [&](const glm::vec3& direction) {
        const auto hit = world->Raycast(engine::physics::Ray(transform().position(), direction),
                                        engine::physics::PhysicsWorld::kInfinity, DefaultRaycastLayers());
        // A ray that meets nothing, or a collider whose object has no SideLamp, ends quietly.
        if (!hit || !hit->collider) return;
        auto* lamp = hit->collider->gameObject().GetComponent<Objects::SideLamp>();
        if (!lamp) return;
        // A colour without a light (or a piece already stripped of its colour) lights nothing.
        auto material = _allMaterialWrapper ? _allMaterialWrapper->LightMaterialOf(GetColorId()) : nullptr;
        if (material) lamp->PlayParticle(std::move(material));
    };
    if (isLeft) light(-transform().right());
    if (isRight) light(transform().right());
}

// Throws instead of returning null, so callers can use the result without a test.
engine::tasks::TaskScheduler& CellItem::Scheduler() const {
    auto* scheduler = scene().GetSystem<engine::tasks::TaskScheduler>();
    if (!scheduler) throw std::logic_error("the scene has no task scheduler");
    return *scheduler;
}

// Recolours one piece as part of a wave spreading by columns from uid. The sound controller is
// held by reference across the waits and must outlive the task; the material is held by value.
engine::tasks::Task<> CellItem::ColoredAnimationWithUid(float scaleWaitTime, float scaleDurationTime, int column,
                                                        int uid, SoundController& soundController, int colorId,
                                                        Material mat) {
    Handle<CellItem> self(this);
    if (!_itemModel) co_return;
    // Written before the wait, so GetColorId already gives the new colour while the body still
    // shows the old one.
    _itemModel->ColorId = colorId;
    // With 5 columns, uid 7 is in column 2 and a piece with uid 14 in column 4: distance 2, so a
    // step of 0.1 s means a wait of 0.2 s. Pieces in the same column as uid do not wait, whatever
    // their row.
    const int distance = BoardModel::ColumnDistance(column, uid, _itemModel->Uid);
    co_await Scheduler().Delay(scaleWaitTime * static_cast<float>(distance));
    if (!self) co_return;
    soundController.PlaySound(SoundType::colored);
    Setup(std::move(mat));
    PlayPaintParticle();
    // The target is built from the scale at this moment: 1 grows to 1.5, and the second yoyo loop
    // brings it back to 1.
    auto pulse = Tweens(scene())
                     .DOScale(transform(), transform().localScale().x + kColoredPulse, scaleDurationTime)
                     .SetEase(Ease::Linear)
                     .SetLoops(2, LoopType::Yoyo);
    // The task ends only with the pulse, so a caller that awaits it continues once the piece is
    // back to its size.
    co_await pulse.AwaitCompletion();
}

// Blasts the piece with a lift first. With 5 columns, uid 5 stands at a wall and waits 0 steps,
// while uid 7 in the middle waits 2.
void CellItem::MatchAnimation(float scaleWaitTime, float scaleDurationTime, int column, int uid,
                              SoundController& soundController) {
    (void)uid;  // the blast runs from the walls inward, wherever the ball landed
    SetLayer();
    if (!_itemModel) return;
    const int steps = BoardModel::StepsToNearerWall(column, _itemModel->Uid);
    RunBlast(scaleWaitTime * static_cast<float>(steps), true, scaleDurationTime, soundController).Forget();
}

// The same blast without the lift, spreading from the column of uid instead of inward from the
// walls. The layer changes even when there is no model and no blast follows.
void CellItem::ScaleAnimationWithUid(float scaleWaitTime, float scaleDurationTime, int column, int uid,
                                     SoundController& soundController) {
    SetLayer();
    if (!_itemModel) return;
    const int distance = BoardModel::ColumnDistance(column, uid, _itemModel->Uid);
    RunBlast(scaleWaitTime * static_cast<float>(distance), false, scaleDurationTime, soundController).Forget();
}

// Common course of both blasts. The rise comes before the wait, so pieces started together lift
// together and then burst in turn: with a wait of 0.2 s the burst comes about 0.7 s after the
// start. The sound controller must outlive the task, which its callers do not await.
engine::tasks::Task<> CellItem::RunBlast(float waitSeconds, bool lift, float scaleDurationTime,
                                         SoundController& soundController) {
    Handle<CellItem> self(this);
    if (lift) {
        auto rise = Tweens(scene())
                        .DOMoveY(transform(), transform().position().y + kLiftHeight, kLiftDuration)
                        .SetEase(Ease::Linear);
        co_await rise.AwaitCompletion();
        // Awaiting the tween is a wait like the delay: the piece may be gone when it returns.
        if (!self) co_return;
    }
    co_await Scheduler().Delay(waitSeconds);
    if (!self) co_return;
    soundController.PlaySound(SoundType::blast);
    PlayLinkBlastParticle();
    SetLinkActivation();
    // Not awaited, so the blast task ends while the pulse is still running.
    BlastPulse(scaleDurationTime);
}

// Grows the piece from its present scale and back, for example 1 to 1.85 to 1. It does not hide or
// destroy the piece afterwards.
void CellItem::BlastPulse(float scaleDurationTime) {
    Tweens(scene())
        .DOScale(transform(), transform().localScale().x + kBlastPulse, scaleDurationTime)
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Yoyo);
}

// The same up-and-back pulse with a smaller step, 1 to 1.2 to 1, started at once and without
// needing a model.
void CellItem::ScaleAnimation(float scaleDurationTime) {
    Tweens(scene())
        .DOScale(transform(), transform().localScale().x + kSmallPulse, scaleDurationTime)
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Yoyo);
}

}  // namespace kv::quill::gametemplate::level
