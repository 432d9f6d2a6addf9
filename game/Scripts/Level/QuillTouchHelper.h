#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Disposable.h"
#include "engine/core/Handle.h"
#include "engine/input/ChaseFollow.h"
#include "engine/input/DragTranslate.h"
#include "engine/input/Finger.h"
#include "engine/input/TouchManager.h"
#include "engine/ui/UiEvent.h"
#include "game/Scripts/Objects/TargetObject.h"
#include "game/Scripts/Objects/TrajectoryController.h"

namespace kv::quill::gametemplate::level {

// The bridge between the touch manager and the input manager: three plain callbacks for a finger going
// down, moving and lifting, and on the first aim-plane position of each press it snaps the crosshair
// (and the chase follower moving it) to the finger.
class QuillTouchHelper final : public engine::ComponentT<QuillTouchHelper> {
public:
    // What the scene wires.
    struct SceneRefs {
        engine::Handle<engine::input::ChaseFollow> chaseFollower;
        engine::Handle<engine::input::DragTranslate> dragTranslate;  // held only
        engine::Handle<Objects::TargetObject> targetObject;
        engine::Handle<Objects::TrajectoryController> trajectoryController;
    };

    QuillTouchHelper() = default;
    // A copy starts with no listeners and no callbacks added by code.
    QuillTouchHelper(const QuillTouchHelper& other) : ComponentT(other), refs_(other.refs_) {}

    void Construct(engine::input::TouchManager& touchManager, engine::Application& app);
    void SetSceneRefs(SceneRefs refs) { refs_ = std::move(refs); }

    engine::ui::UiEvent<> onFingerDown;
    engine::ui::UiEvent<const glm::vec3&> onFingerDownWorld;  // nothing raises it
    engine::ui::UiEvent<> onFingerUp;
    engine::ui::UiEvent<> onFingerUpdate;

    // Adds (true) or removes (false) the four touch listeners.
    void TouchActivate(bool isActive);

    void OnFingerDown(const engine::input::Finger& finger);
    void OnFingerUpdate(const engine::input::Finger& finger);
    void OnFingerUp(const engine::input::Finger& finger);
    // Snaps the crosshair once per press.
    void OnFingerDownWorld(const glm::vec3& point);

    engine::input::TouchManager* TouchManager() const { return _touchManager; }
    Objects::TrajectoryController* TrajectoryController() const { return refs_.trajectoryController.get(); }

protected:
    // One finger is all the game reads, so other fingers must not take over the press.
    void Start() override;
    void OnDestroy() override;

private:
    engine::input::TouchManager* _touchManager = nullptr;
    engine::Application* app_ = nullptr;
    SceneRefs refs_;
    std::vector<engine::Disposable> listeners_;
    bool _isFingerDown = false;
    bool _isSetPos = false;
};

}  // namespace kv::quill::gametemplate::level
