/*
 * Tracks each pointer's press from down to up, turns it into a click, and keeps the one focused
 * text field. PointerDown hit-tests and records the press; PointerUp looks it up, hit-tests again
 * and clicks only if both tests lead to the same widget. Widgets are held through handles, so one
 * destroyed between the two calls is found null instead of dangling.
 */
#include "engine/ui/UiPointerRouter.h"

#include "engine/core/Guard.h"
#include "engine/core/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiHitTest.h"

namespace kv::engine::ui {

UiPointerRouter& UiPointerRouter::Install(Scene& scene) {
    if (auto* r = scene.GetSystem<UiPointerRouter>()) return *r;
    auto r = std::make_shared<UiPointerRouter>(scene);
    UiPointerRouter& ref = *r;
    scene.AddSystem(std::move(r));
    return ref;
}

bool UiPointerRouter::IsOverUi(const glm::vec2& screenPoint) const { return UiHitTest::Raycast(*scene_, screenPoint) != nullptr; }

bool UiPointerRouter::PointerDown(int pointerId, const glm::vec2& screenPoint) {
    Graphic* hit = UiHitTest::Raycast(*scene_, screenPoint);
    Selectable* target = hit ? UiHitTest::ClickTargetOf(*hit) : nullptr;
    // A press anywhere but on the focused field ends its edit.
    if (InputField* field = focused_.get(); field && static_cast<Selectable*>(field) != target)
        Guarded("end of text edit", [&] { field->DeactivateInputField(); });
    if (!hit) return false;
    if (target && target->IsInteractable()) target->SetPressed(true);
    // Stored even with no target or one that is not interactable, so that the release is still
    // recognised as the UI's.
    presses_[pointerId] = Press{Handle<Selectable>(target)};
    return true;
}

bool UiPointerRouter::PointerUp(int pointerId, const glm::vec2& screenPoint) {
    auto it = presses_.find(pointerId);
    if (it == presses_.end()) return false;
    Handle<Selectable> pressed = it->second.target;
    // The entry goes before any widget code runs, so a click handler already finds the pointer
    // released.
    presses_.erase(it);
    Selectable* target = pressed.get();
    if (!target) return true;
    target->SetPressed(false);
    Graphic* hit = UiHitTest::Raycast(*scene_, screenPoint);
    if (hit && UiHitTest::ClickTargetOf(*hit) == target && target->IsInteractable())
        Guarded("click", [&] { target->OnPointerClick(); });
    return true;
}

void UiPointerRouter::TypeText(std::string_view text) {
    if (InputField* f = focused_.get()) f->TypeText(text);
}

void UiPointerRouter::Backspace() {
    if (InputField* f = focused_.get()) f->Backspace();
}

void UiPointerRouter::Submit() {
    if (InputField* f = focused_.get()) f->Submit();
}

void UiPointerRouter::SetFocused(InputField* field) {
    InputField* previous = focused_.get();
    // Stored before the old field is deactivated: should that lead to ClearFocus(previous), it no
    // longer matches and the new focus stays.
    focused_ = field;
    if (previous && previous != field) Guarded("end of text edit", [&] { previous->DeactivateInputField(); });
}

void UiPointerRouter::ClearFocus(InputField* field) {
    if (focused_.get() == field) focused_.Reset();
}

void UiPointerRouter::OnShutdown(Scene&) {
    presses_.clear();
    focused_.Reset();
}

}  // namespace kv::engine::ui
