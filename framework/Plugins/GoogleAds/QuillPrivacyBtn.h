#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"

namespace kv::quill::corekit::plugins::googleads {

// The player's privacy-choices button. No consent SDK exists here, so a click only runs the button's own
// handling; without a button on its object the component is inert.
class QuillPrivacyBtn final : public engine::ComponentT<QuillPrivacyBtn> {
public:
    QuillPrivacyBtn() = default;
    QuillPrivacyBtn(const QuillPrivacyBtn& other) : engine::ComponentT<QuillPrivacyBtn>(other) {}

    // The source of the current click run, for tests; none before the first click.
    const engine::tasks::CancellationTokenSource* clickSource() const { return _cts.get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::tasks::Task<> OnClick(engine::tasks::CancellationToken token);
    void CancelRun();

    engine::Handle<engine::ui::Button> _btn;
    std::unique_ptr<engine::tasks::CancellationTokenSource> _cts;
};

}  // namespace kv::quill::corekit::plugins::googleads
