#pragma once
#include "engine/core/Disposable.h"

namespace kv::quill::corekit::menu {

// A screen's view as its presenter sees it: shown, hidden, placed and, for a destroy-on-close view, destroyed.
class IMenu : public engine::IDisposable {
public:
    using engine::IDisposable::Dispose;

    virtual void SetActive(bool active) = 0;
    // True when the view's object is active in the hierarchy, not just by its own flag.
    virtual bool ActiveSelf() const = 0;
    // True: closing the screen destroys the view and the next open makes a new one from the template.
    virtual bool DestroyWhenClosed() const = 0;
    // True: while shown, the view covers and blocks everything under it (a popup).
    virtual bool BlocksBelow() const = 0;
    // Puts a new view at its parent's origin, unscaled and unrotated in the world.
    virtual void InitializeView() = 0;
    // The same placement again, for a kept view that is shown again.
    virtual void UpdateView() = 0;
    virtual void Open() = 0;
    virtual void Close() = 0;
    // Hides the view; with disposing true, a destroy-on-close view is destroyed as well.
    virtual void Dispose(bool disposing) = 0;
};

}  // namespace kv::quill::corekit::menu
