/*
 * Ties the privacy button's click to a short run with its own cancellation source. Awake finds the
 * button, OnEnable adds the click listener, and OnDisable cancels the last run and clears the
 * listeners.
 */
#include "framework/Plugins/GoogleAds/QuillPrivacyBtn.h"

#include "engine/core/GameObject.h"
#include "engine/tasks/TaskUtils.h"

namespace kv::quill::corekit::plugins::googleads {

void QuillPrivacyBtn::Awake() {
    _btn = engine::Handle<engine::ui::Button>(gameObject().GetComponent<engine::ui::Button>());
    if (!_btn) return;
    gameObject().SetActive(true);
    _btn->SetInteractable(true);
}

void QuillPrivacyBtn::CancelRun() {
    if (_cts) _cts->Cancel();
}

void QuillPrivacyBtn::OnEnable() {
    CancelRun();
    if (!_btn) return;
    // The listener holds a handle rather than a bare pointer, so a click that outlives the
    // component returns early.
    engine::Handle<QuillPrivacyBtn> self(this);
    _btn->onClick().AddListener([self] {
        auto* me = self.get();
        if (!me) return;
        me->_cts = std::make_unique<engine::tasks::CancellationTokenSource>();
        engine::tasks::SuppressCancellationThrow(me->OnClick(me->_cts->Token())).Forget();
    });
}

void QuillPrivacyBtn::OnDisable() {
    CancelRun();
    // Without this, each re-enable would add another listener and one click would start several
    // runs.
    if (_btn) _btn->onClick().RemoveAllListeners();
}

engine::tasks::Task<> QuillPrivacyBtn::OnClick(engine::tasks::CancellationToken /*token*/) {
    if (auto* b = _btn.get()) {
        b->SetInteractable(false);
        gameObject().SetActive(true);
        b->SetInteractable(true);
    }
    CancelRun();
    co_return;
}

}  // namespace kv::quill::corekit::plugins::googleads
