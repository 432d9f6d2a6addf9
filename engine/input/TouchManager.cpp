/*
 * Turns queued pointer events into down, update and up reports of fingers in the input phase. A
 * down is offered to the UI filter first, and the pointer's role then decides where its moves and
 * its up go. Apply updates the state and notes a world down or up in Changes; Dispatch calls the
 * finger handlers afterwards. pointers_ tracks every press, whoever has it, while fingers_ holds
 * only those reported to the world.
 */
#include "engine/input/TouchManager.h"

#include <algorithm>

#include "engine/core/Guard.h"
#include "engine/core/Scene.h"

namespace kv::engine::input {

TouchManager::TouchManager(std::shared_ptr<PointerSource> source) : source_(std::move(source)) {
    if (!source_) source_ = std::make_shared<PointerSource>();
}

void TouchManager::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (enabled) return;
    // The new epoch stops a dispatch in progress. World pointers stay listed as ignored, so
    // switching input back on does not revive them: each needs an up and a new down.
    ++epoch_;
    fingers_.clear();
    for (auto& p : pointers_)
        if (p.role == Role::World) p.role = Role::Ignored;
}

void TouchManager::OnPhase(FramePhase phase, Scene& scene) {
    if (phase == FramePhase::Input) Process(scene.app().multiTouchEnabled());
}

void TouchManager::OnShutdown(Scene&) {
    queue_.clear();
    pointers_.clear();
    fingers_.clear();
    uiFilter_.reset();
    screenToWorld_.reset();
}

Finger* TouchManager::FindFinger(int index) {
    for (auto& f : fingers_)
        if (f.index == index) return &f;
    return nullptr;
}

Finger TouchManager::Report(const Finger& f) const {
    Finger r = f;
    if (screenToWorld_) {
        r.worldPosition = screenToWorld_->ScreenToAimPlane(r.screenPosition);
        r.lastWorldPosition = screenToWorld_->ScreenToAimPlane(r.lastScreenPosition);
    }
    return r;
}

void TouchManager::Process(bool multiTouch) {
    for (const auto& e : source_->Drain()) queue_.push_back(e);
    Changes changes;
    bool changed = false;
    while (!queue_.empty()) {
        const PointerEvent e = queue_.front();
        if (e.phase != PointerPhase::Move) {
            // One down or up is taken per frame, with the moves around it. If a down, a move and
            // an up are queued together, the up waits for the next frame, so a quick tap still
            // gets its down and update first.
            if (changed) break;
            changed = true;
        }
        queue_.pop_front();
        Apply(e, multiTouch, changes);
    }
    Dispatch(changes);
}

void TouchManager::Apply(const PointerEvent& e, bool multiTouch, Changes& changes) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(),
                           [&](const Pointer& p) { return p.kind == e.kind && p.id == e.pointerId; });
    switch (e.phase) {
        case PointerPhase::Down: {
            if (it != pointers_.end()) return;  // already down: a repeated down changes nothing
            auto filter = uiFilter_;
            bool ui = false;
            if (filter) Guarded("UI press test", [&] { ui = filter->TakesPress(e.screen); });
            if (ui) {
                pointers_.push_back({e.kind, e.pointerId, Role::Ui, -1});
                Guarded("UI press down", [&] { filter->PressDown(e); });
                return;
            }
            Pointer p{e.kind, e.pointerId, Role::Ignored, -1};
            // Without multi-touch a press is accepted only when no other pointer is down, and UI
            // or ignored ones count too.
            if (enabled_ && (multiTouch || pointers_.empty())) {
                p.role = Role::World;
                p.finger = nextFinger_++;
                Finger f;
                f.index = p.finger;
                f.kind = e.kind;
                f.pointerId = e.pointerId;
                f.startScreenPosition = f.lastScreenPosition = f.screenPosition = e.screen;
                fingers_.push_back(f);
                changes.down = p.finger;
            }
            pointers_.push_back(p);
            return;
        }
        case PointerPhase::Move: {
            if (it == pointers_.end()) return;
            if (it->role == Role::Ui) {
                if (auto filter = uiFilter_) Guarded("UI press move", [&] { filter->PressMove(e); });
            } else if (it->role == Role::World) {
                if (Finger* f = FindFinger(it->finger)) f->screenPosition = e.screen;
            }
            return;
        }
        case PointerPhase::Up: {
            if (it == pointers_.end()) return;
            // Copied because erase invalidates the iterator.
            const Pointer p = *it;
            pointers_.erase(it);
            if (p.role == Role::Ui) {
                if (auto filter = uiFilter_) Guarded("UI press up", [&] { filter->PressUp(e); });
            } else if (p.role == Role::World) {
                if (Finger* f = FindFinger(p.finger)) {
                    f->screenPosition = e.screen;
                    changes.up = p.finger;
                }
            }
            return;
        }
    }
}

void TouchManager::Dispatch(const Changes& changes) {
    const std::uint64_t epoch = epoch_;
    // The epoch also catches a handler that switches input off and on again, which leaves enabled_
    // true but the fingers cleared.
    const auto live = [&] { return enabled_ && epoch_ == epoch; };
    const auto publish = [&](messaging::HandlerList<Finger>& list, const Finger& finger) {
        list.Dispatch([&](const std::function<void(const Finger&)>& handler) {
            if (!live()) return false;
            Guarded("finger handler", [&] { handler(finger); });
            return live();
        });
    };

    if (changes.down && live()) {
        if (const Finger* f = FindFinger(*changes.down)) {
            Finger r = *f;
            // The down is reported where the press began. Pressed at x 10 and moved to 14 in the
            // same frame, it says 10, and the update then says 10 to 14.
            r.screenPosition = r.lastScreenPosition = r.startScreenPosition;
            publish(fingerDown_, Report(r));
        }
    }

    std::vector<int> held;
    // Indices are collected first because a handler that switches input off clears fingers_, which
    // would break a loop over it.
    for (const auto& f : fingers_) held.push_back(f.index);
    for (const int index : held) {
        if (!live()) break;
        const Finger* f = FindFinger(index);
        if (!f) continue;
        const Finger r = Report(*f);
        publish(fingerUpdate_, r);
        if (Finger* after = FindFinger(index)) after->lastScreenPosition = r.screenPosition;
    }

    if (changes.up) {
        if (const Finger* f = FindFinger(*changes.up); f && live()) {
            // The update above has already brought the last position up to the current one, so the
            // screen delta here is zero and no movement is counted twice.
            Finger r = Report(*f);
            r.up = true;
            publish(fingerUp_, r);
        }
        std::erase_if(fingers_, [&](const Finger& f) { return f.index == *changes.up; });
    }
}

}  // namespace kv::engine::input
