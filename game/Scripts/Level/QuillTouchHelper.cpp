#include "game/Scripts/Level/QuillTouchHelper.h"

namespace kv::quill::gametemplate::level {

void QuillTouchHelper::Construct(engine::input::TouchManager& touchManager, engine::Application& app) {
    _touchManager = &touchManager;
    app_ = &app;
}

void QuillTouchHelper::Start() {
    if (app_) app_->SetMultiTouchEnabled(false);
    TouchActivate(true);
}

void QuillTouchHelper::OnDestroy() { TouchActivate(false); }

void QuillTouchHelper::TouchActivate(bool isActive) {
    if (!isActive) {
        for (auto& l : listeners_) l->Dispose();
        listeners_.clear();
        return;
    }
    if (!_touchManager || !listeners_.empty()) return;
    // The handle keeps a listener quiet once this component is gone.
    engine::Handle<QuillTouchHelper> self(this);
    listeners_.push_back(_touchManager->onFingerDown().Add([self](const engine::input::Finger& f) {
        if (auto* me = self.get()) me->OnFingerDown(f);
    }));
    listeners_.push_back(_touchManager->onFingerUp().Add([self](const engine::input::Finger& f) {
        if (auto* me = self.get()) me->OnFingerUp(f);
    }));
    // The first world position snaps the crosshair before the update is passed on, so the first update of a
    // press already aims from where the finger is.
    listeners_.push_back(_touchManager->onFingerUpdate().Add([self](const engine::input::Finger& f) {
        if (auto* me = self.get())
            if (f.worldPosition) me->OnFingerDownWorld(*f.worldPosition);
    }));
    listeners_.push_back(_touchManager->onFingerUpdate().Add([self](const engine::input::Finger& f) {
        if (auto* me = self.get()) me->OnFingerUpdate(f);
    }));
}

void QuillTouchHelper::OnFingerDown(const engine::input::Finger&) {
    _isFingerDown = true;
    _isSetPos = false;
    onFingerDown.Invoke();
}

void QuillTouchHelper::OnFingerUpdate(const engine::input::Finger&) {
    if (!_isFingerDown) return;
    // The finger point has moved with this update already; the crosshair lands on it and reads the slot
    // there before the aim line, the cannon and a release look at it. Waiting for the update and physics
    // steps would leave them all a frame or more behind a quick drag.
    if (auto* chase = refs_.chaseFollower.get()) chase->Snap();
    if (auto* target = refs_.targetObject.get()) target->RefreshCurrentContainerItem();
    onFingerUpdate.Invoke();
}

void QuillTouchHelper::OnFingerUp(const engine::input::Finger&) {
    _isSetPos = false;
    _isFingerDown = false;
    onFingerUp.Invoke();
}

void QuillTouchHelper::OnFingerDownWorld(const glm::vec3& point) {
    if (_isSetPos) return;
    if (auto* target = refs_.targetObject.get())
        if (auto* root = target->Root()) root->SetPosition(point);
    if (auto* chase = refs_.chaseFollower.get()) chase->SetPosition(point);
    _isSetPos = true;
}

}  // namespace kv::quill::gametemplate::level
