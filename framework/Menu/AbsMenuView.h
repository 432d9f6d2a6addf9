#pragma once
#include "engine/core/Component.h"
#include "framework/Menu/IMenu.h"

namespace kv::quill::corekit::menu {

// The scene half of a screen. Its two settings belong to the view's template; a view knows nothing of its
// presenter and receives its widget references in the template. Derived views override none of this.
class AbsMenuView : public engine::Component, public IMenu {
public:
    AbsMenuView() = default;

    void SetActive(bool active) final;
    bool ActiveSelf() const final;
    bool DestroyWhenClosed() const final { return _destroyWhenClosed; }
    bool BlocksBelow() const final { return _blocksBelow; }
    void InitializeView() final;
    void UpdateView() final;
    void Open() final;
    void Close() final;
    void Dispose(bool disposing) final;
    void Dispose() final;

    // Template settings, for whoever builds the screen templates.
    void SetDestroyWhenClosed(bool value) { _destroyWhenClosed = value; }
    void SetBlocksBelow(bool value) { _blocksBelow = value; }

protected:
    AbsMenuView(const AbsMenuView&) = default;

private:
    // Placement shared by a new view and a view shown again.
    void ResetPlacement();

    bool _destroyWhenClosed = false;
    bool _blocksBelow = false;
};

}  // namespace kv::quill::corekit::menu
