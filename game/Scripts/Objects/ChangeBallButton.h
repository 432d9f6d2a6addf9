#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"

namespace kv::quill::gametemplate::Objects {

// The swap button by the cannon: its animator pulses it while a swap is on offer, and the board side adds
// its swap handler to the button's click.
class ChangeBallButton final : public engine::ComponentT<ChangeBallButton> {
public:
    static constexpr const char* kPlayTrigger = "Play";
    static constexpr const char* kStopTrigger = "Stop";

    void SetButtonAnim(engine::render::Animator* animator) { ButtonAnim = animator; }
    void SetChangeBallBtn(engine::ui::Button* button) { ChangeBallBtn = button; }
    engine::render::Animator* buttonAnim() const { return ButtonAnim.get(); }
    // The button itself, or nullptr when the scene gave none.
    engine::ui::Button* changeBallBtn() const { return ChangeBallBtn.get(); }

    void PlayAnimation();
    void StopAnimation();
    // The button's interactable state; nothing without a button.
    void SetInteractable(bool isInteractable);

private:
    engine::Handle<engine::render::Animator> ButtonAnim;
    engine::Handle<engine::ui::Button> ChangeBallBtn;
};

}  // namespace kv::quill::gametemplate::Objects
