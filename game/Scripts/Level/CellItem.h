#pragma once
#include <memory>

#include "engine/core/Handle.h"
#include "engine/input/SelectableBehaviour.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tasks/Task.h"
#include "framework/Spawner/ISpawnItem.h"
#include "game/Scripts/AllMaterialWrapper.h"
#include "game/Scripts/Level/CellItemModel.h"
#include "game/Scripts/Level/NeighbourType.h"

namespace kv::engine::tasks {
class TaskScheduler;
}

namespace kv::quill::gametemplate::level {

class ContainerItem;
class SoundController;

// The coloured piece in a live slot: its body and three link pieces show its colour, it shows the previews
// and highlights the throw handling asks for, and it plays the recolour, blast, fall and side-lamp
// animations. It decides nothing; callers pass every number. Times are game time.
//
// Routines that wait end quietly when the piece is gone by the time they go on (a new board was built).
class CellItem final : public engine::ComponentT<CellItem, engine::input::SelectableBehaviour>,
                       public corekit::spawner::ISpawnItem<std::shared_ptr<CellItemModel>> {
public:
    using Material = std::shared_ptr<engine::render::Material>;

    // What the piece template wires in the scene. The uid label and the particles are made in a piece only
    // when it first uses them (most pieces never do); until then they refer to the template's.
    struct SceneRefs {
        engine::Handle<engine::render::Renderer> leftRenderer;    // link piece towards the LeftUp neighbour
        engine::Handle<engine::render::Renderer> middleRenderer;  // towards the Up neighbour
        engine::Handle<engine::render::Renderer> rightRenderer;   // towards the RightUp neighbour
        engine::Handle<engine::render::Renderer> renderer;        // the body
        engine::Handle<engine::physics::Rigidbody> rigidbody;
        engine::Handle<engine::render::TextMesh> uidText;
        engine::Handle<engine::render::ParticleSystem> linkBlastParticle;
        // Its renderer's material takes the body colour at the link blast.
        engine::Handle<engine::render::ParticleSystem> linkBlastParticle2;
        engine::Handle<engine::render::ParticleSystem> selectedParticle;
        engine::Handle<engine::render::ParticleSystem> paintParticle;
        engine::Handle<engine::render::ParticleSystem> tutorialHighlightParticle;
        engine::Handle<engine::render::ParticleSystem> sameColorSelectedParticle;
    };

    CellItem() = default;
    // A copy keeps the scene wiring, never the bound model.
    CellItem(const CellItem& other);

    void Construct(std::shared_ptr<Config::AllMaterialWrapper> allMaterialWrapper);
    void SetSceneRefs(SceneRefs refs) { refs_ = std::move(refs); }
    // Every part of the piece, the effect objects made first.
    const SceneRefs& sceneRefs();

    // Binding and state.
    std::shared_ptr<CellItemModel> ItemModel() const override { return _itemModel; }
    void SetItemModel(std::shared_ptr<CellItemModel> model) override { _itemModel = std::move(model); }
    // Switching off also clears the model's IsFalling.
    void SetActive(bool isActive) override;
    // Binds the model (and the model to this piece), moves to its position and shows its uid.
    void ReInitialize(std::shared_ptr<CellItemModel> itemModel) override;
    void Dispose() override {}
    // World position = the model's Position.
    void SetPosition();
    void SetUidText();
    void SetColorId(int value);
    int GetColorId() const;
    bool IsFalling() const;

    // Look.
    // Body and links take the material, which becomes the piece's own; any preview ends.
    void Setup(Material mat);
    // The selection preview: the body in mat and the selected particle on; off puts the own material back.
    void ChangeSelected(bool isChange, Material mat);
    // The same-colour marker.
    void ActiveSameColorSelected(bool isActive);
    void ChangeColor(Material mat);
    void SetCurrentMaterial();
    const Material& CurrentMaterial() const { return _currentMat; }
    void OpenTutorialHighlight();
    void CloseTutorialHighlight();
    // Colour overrides on body and links through the piece's property block.
    void SetupBaseColor(const engine::render::Color& color);
    void SetupSpecularColor(const engine::render::Color& color);
    void SetupShadowColor(const engine::render::Color& color);
    // Hides one link piece when its neighbour is missing or destroyed; a link piece is never shown again.
    // A wall piece keeps its outer link.
    void SetupLinkActivation(const engine::Handle<ContainerItem>& neighbour, NeighbourType type, bool isLeft,
                             bool isRight);
    // All three link pieces off.
    void SetLinkActivation();

    // Release and effects.
    // Onto the layer "FallObject".
    void SetLayer();
    // Leaves the slot, keeping its world position.
    void SetParentNull();
    // After 0.15 s: gravity on, collider solid, drifting towards the player. Returns at once.
    void SetOpenGravity(int column);
    void PlayLinkBlastParticle();
    void PlayPaintParticle();
    // Lights the side lamp the piece's left (right) ray meets first, in the light of the piece's colour.
    void PlaySideBlockParticle(bool isLeft, bool isRight);

    // Animations.
    // The recolour: the colour id at once, then after scaleWaitTime per column between `uid` and this
    // piece: the sound, the new look, the paint burst and a pulse. Ends when the pulse ends.
    engine::tasks::Task<> ColoredAnimationWithUid(float scaleWaitTime, float scaleDurationTime, int column, int uid,
                                                  SoundController& soundController, int colorId, Material mat);
    // The blast: a lift, then after scaleWaitTime per column to the nearer wall the sound, the link burst,
    // the links off and a big pulse. Returns at once; `uid` does not enter it.
    void MatchAnimation(float scaleWaitTime, float scaleDurationTime, int column, int uid,
                        SoundController& soundController);
    // The blast without the lift, delayed by the column distance to `uid`. Returns at once.
    void ScaleAnimationWithUid(float scaleWaitTime, float scaleDurationTime, int column, int uid,
                               SoundController& soundController);
    // One small pulse, not awaited.
    void ScaleAnimation(float scaleDurationTime);

private:
    engine::tasks::TaskScheduler& Scheduler() const;
    engine::tasks::Task<> RunBlast(float waitSeconds, bool lift, float scaleDurationTime,
                                   SoundController& soundController);
    engine::tasks::Task<> RunOpenGravity();
    // The big pulse that ends a blast.
    void BlastPulse(float scaleDurationTime);
    void ApplyPropertyBlock();
    // Whether the part `ref` points at belongs to this piece rather than to the template.
    template <class T>
    bool IsOwn(const engine::Handle<T>& ref) const;
    // The piece's own copy of an effect part, made from the template's on first use.
    template <class T>
    T* Made(engine::Handle<T>& ref);
    // Shows or hides an effect part, making it only when it is to show.
    template <class T>
    void SetMadeActive(engine::Handle<T>& ref, bool on);
    // The uid label, made on first use and showing the bound model's uid.
    engine::render::TextMesh* UidLabel();

    std::shared_ptr<Config::AllMaterialWrapper> _allMaterialWrapper;
    std::shared_ptr<CellItemModel> _itemModel;
    SceneRefs refs_;
    Material _currentMat;
    engine::render::MaterialPropertyBlock _propertyBlock;
};

}  // namespace kv::quill::gametemplate::level
