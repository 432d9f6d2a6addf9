/*
 * Shows, hides and places a screen's view by acting on its own game object. Opening and closing
 * only switch the active flag, so a closed view keeps its object.
 */
#include "framework/Menu/AbsMenuView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace kv::quill::corekit::menu {

void AbsMenuView::SetActive(bool active) { gameObject().SetActive(active); }

bool AbsMenuView::ActiveSelf() const { return gameObject().activeInHierarchy(); }

void AbsMenuView::InitializeView() { ResetPlacement(); }

void AbsMenuView::UpdateView() { ResetPlacement(); }

void AbsMenuView::ResetPlacement() {
    auto& t = transform();
    t.SetLocalPosition({0.0f, 0.0f, 0.0f});
    t.SetLocalScale({1.0f, 1.0f, 1.0f});
    // glm takes w first, so this is the identity rotation.
    t.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void AbsMenuView::Open() { SetActive(true); }

void AbsMenuView::Close() { SetActive(false); }

void AbsMenuView::Dispose() { SetActive(false); }

void AbsMenuView::Dispose(bool disposing) {
    SetActive(false);
    // A view without _destroyWhenClosed is only hidden, even with disposing true.
    if (disposing && _destroyWhenClosed) scene().Destroy(gameObject());
}

}  // namespace kv::quill::corekit::menu
