/*
 * Counts a goal down and plays its ending. Setup resets the widget and picks the accepted ids;
 * later reports go through AddToCount, which filters by id, changes the real or the shown tally
 * and captions it. When that tally reaches 0, Complete swaps caption for mark and starts a delayed
 * shrink.
 */
#include "game/Scripts/Objects/GoalObjects.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Scene.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace kv::quill::gametemplate::Objects {

// Groups 0 to 4 accept just their own number, group 5 accepts each of 0 to 4, and group 6 accepts
// only id 10.
GoalObjects::GoalObjects() : _goalIds{{0}, {1}, {2}, {3}, {4}, {0, 1, 2, 3, 4}, {10}} {}

void GoalObjects::Setup(int id, int count, std::string sprite) {
    Setup(id, count);
    SetSprite(std::move(sprite));
}

void GoalObjects::Setup(int id, int count) {
    _count = 0;
    if (auto* caption = _countText.get()) caption->gameObject().SetActive(true);
    if (auto* mark = _complateImg.get()) mark->SetActive(false);
    _isCollect = false;
    SetID(id);
    _count = _fakeCount = count;
    SetCountText(count);
}

void GoalObjects::SetID(int id) {
    if (id < 0 || id >= static_cast<int>(_goalIds.size()))
        throw std::out_of_range("there is no goal group " + std::to_string(id));
    _id = _goalIds[static_cast<std::size_t>(id)];
}

void GoalObjects::SetCount(int count) { _count = _fakeCount = count; }

void GoalObjects::SetCountText(int count) {
    _count = count;
    ShowCount(count);
}

void GoalObjects::SetSprite(std::string sprite) {
    if (auto* image = gameObject().GetComponent<engine::ui::Image>()) image->SetSprite(std::move(sprite));
}

bool GoalObjects::ControlId(int id) const { return std::find(_id.begin(), _id.end(), id) != _id.end(); }

// The caller chooses the tally by reference and both share one caption, so the latest update is
// what shows. With 3 left, a count of -5 gives -2, which is raised to 0 and completes.
void GoalObjects::AddToCount(int& counter, int count, int id) {
    if (!ControlId(id)) return;
    counter += count;
    if (counter <= 0) {
        counter = 0;
        Complete();
    }
    ShowCount(counter);
}

void GoalObjects::Complete() {
    if (auto* caption = _countText.get()) caption->gameObject().SetActive(false);
    if (auto* mark = _complateImg.get()) mark->SetActive(true);
    // The widget may be destroyed during the wait or the shrink, so both callbacks look it up
    // again through the handle.
    engine::Handle<GoalObjects> self(this);
    engine::tween::Tweens(scene()).DelayedCall(
        2.0f,
        [self] {
            auto* me = self.get();
            if (!me) return;
            engine::tween::Tweens(me->scene()).DOScale(me->transform(), 0.0f, 0.5f).OnComplete([self] {
                if (auto* widget = self.get()) widget->gameObject().SetActive(false);
            });
        },
        true, this);
}

void GoalObjects::StartAnimation() {
    engine::tween::Tweens(scene()).DOScale(transform(), 1.0f, 0.5f).SetEase(engine::tween::Ease::OutBack);
}

void GoalObjects::PlayStarEffect() {
    if (auto* effect = _starEffect.get()) effect->Play();
}

void GoalObjects::ShowCount(int count) {
    if (auto* caption = _countText.get()) caption->SetText(std::to_string(count));
}

}  // namespace kv::quill::gametemplate::Objects
