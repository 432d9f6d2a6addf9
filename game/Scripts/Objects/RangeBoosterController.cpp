#include "game/Scripts/Objects/RangeBoosterController.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace kv::quill::gametemplate::Objects {

int RangeBoosterController::GetIndex() {
    switch (_column) {
        case 9: _columnToIndex = 0; break;
        case 11: _columnToIndex = 1; break;
        case 13: _columnToIndex = 2; break;
        case 15: _columnToIndex = 3; break;
        default: break;
    }
    return _columnToIndex;
}

void RangeBoosterController::SetObjectActive(const engine::Handle<engine::physics::Collider>& collider, bool on) {
    if (auto* c = collider.get()) c->gameObject().SetActive(on);
}

void RangeBoosterController::SetRangeItems(int column) {
    for (const auto& c : refs_.rangeLow) SetObjectActive(c, false);
    for (const auto& c : refs_.rangeHigh) SetObjectActive(c, false);
    _column = column;
    const auto index = static_cast<std::size_t>(GetIndex());
    // A scene with fewer areas than widths simply has none to switch on for the missing ones.
    const auto low = index < refs_.rangeLow.size() ? refs_.rangeLow[index] : engine::Handle<engine::physics::Collider>();
    if (auto* constrain = refs_.constrainToCollider.get()) constrain->SetCollider(low);
    SetObjectActive(low, true);
    if (index < refs_.rangeHigh.size()) SetObjectActive(refs_.rangeHigh[index], true);
}

}  // namespace kv::quill::gametemplate::Objects

namespace kv::quill::gametemplate::Objects {

engine::Handle<engine::physics::Collider> RangeBoosterController::AreaAt(
    const std::vector<engine::Handle<engine::physics::Collider>>& list) {
    const auto index = static_cast<std::size_t>(GetIndex());
    return index < list.size() ? list[index] : engine::Handle<engine::physics::Collider>();
}

void RangeBoosterController::BindConstrain(const engine::Handle<engine::physics::Collider>& area) {
    if (auto* constrain = refs_.constrainToCollider.get()) constrain->SetCollider(area);
}

void RangeBoosterController::TweenPlatform(float from, float to, float duration) {
    if (!tweens_) return;
    engine::tween::Tweens tweens(*tweens_);
    // The getter answers the fixed start, so every tween replays its whole range whatever the weight is now.
    engine::Handle<RangeBoosterController> self(this);
    lastTween_ = tweens
                     .To<float>([from] { return from; },
                                [self](const float& weight) {
                                    auto* me = self.get();
                                    if (!me) return;
                                    const auto index = static_cast<std::size_t>(me->GetIndex());
                                    if (index >= me->refs_.rangePlatforms.size()) return;
                                    if (auto* platform = me->refs_.rangePlatforms[index].get())
                                        platform->SetBlendShapeWeight(0, weight);
                                },
                                to, duration, this)
                     .SetEase(engine::tween::Ease::Linear);
}

void RangeBoosterController::SetActive() {
    TweenPlatform(kPlatformStartKey, kPlatformEndKey, kPlatformDuration);
    BindConstrain(AreaAt(refs_.rangeHigh));
    ++activationCount_;
}

void RangeBoosterController::SetDeActive(bool isImmediate) {
    TweenPlatform(kPlatformEndKey, kPlatformStartKey, isImmediate ? 0.0f : kPlatformDuration);
    BindConstrain(AreaAt(refs_.rangeLow));
}

void RangeBoosterController::SetRangeBoosterActive(bool isActive) {
    if (isActive)
        SetActive();
    else
        SetDeActive(false);
}

}  // namespace kv::quill::gametemplate::Objects
