#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/SceneSystem.h"
#include "engine/input/Finger.h"
#include "engine/input/IScreenToWorld.h"
#include "engine/input/IUiPressFilter.h"
#include "engine/input/PointerSource.h"
#include "engine/messaging/HandlerList.h"

namespace kv::engine::input {

// Turns the pointer stream into finger reports for the world, once per frame on the input phase.
//
// Each frame it applies the queued events in order, but at most one down or up: the next down or up
// and everything after it wait for the next frame. A down is first offered to the UI filter; a press
// the UI takes is the UI's until it lifts and the world never hears of it. Any other down becomes a
// finger when the manager is enabled and, with multi-touch off, no other pointer is down; otherwise
// that pointer is ignored until it lifts. Then it reports, in this order: the down of a new finger
// (at its down position), an update of every held finger (the new one and a lifting one included),
// and the up of a lifting finger.
//
// Switching the manager off drops the held fingers without an up and skips the rest of a dispatch in
// progress, even when a handler switches it back on; fingers still down when it comes back stay
// ignored until they lift. The UI filter is asked either way: it does not depend on this switch.
class TouchManager final : public ISceneSystem {
public:
    explicit TouchManager(std::shared_ptr<PointerSource> source = std::make_shared<PointerSource>());

    // Where the platform or a test script feeds events.
    PointerSource& source() { return *source_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    // Gives fingers their aim-plane positions; without it they have none.
    void SetScreenToWorld(std::shared_ptr<IScreenToWorld> mapper) { screenToWorld_ = std::move(mapper); }
    void SetUiPressFilter(std::shared_ptr<IUiPressFilter> filter) { uiFilter_ = std::move(filter); }

    messaging::HandlerList<Finger>& onFingerDown() { return fingerDown_; }
    messaging::HandlerList<Finger>& onFingerUpdate() { return fingerUpdate_; }
    messaging::HandlerList<Finger>& onFingerUp() { return fingerUp_; }

    // The fingers held now, oldest first.
    const std::vector<Finger>& fingers() const { return fingers_; }

    // One frame of input; the input phase calls it with the app's multi-touch setting.
    void Process(bool multiTouch);

    void OnPhase(FramePhase phase, Scene& scene) override;
    void OnShutdown(Scene&) override;

private:
    enum class Role { Ui, World, Ignored };
    struct Pointer {
        PointerKind kind;
        std::int64_t id;
        Role role;
        int finger;  // index of its Finger when role is World
    };
    struct Changes {
        std::optional<int> down, up;
    };

    void Apply(const PointerEvent& e, bool multiTouch, Changes& changes);
    void Dispatch(const Changes& changes);
    Finger* FindFinger(int index);
    Finger Report(const Finger& f) const;

    std::shared_ptr<PointerSource> source_;
    std::shared_ptr<IScreenToWorld> screenToWorld_;
    std::shared_ptr<IUiPressFilter> uiFilter_;
    messaging::HandlerList<Finger> fingerDown_, fingerUpdate_, fingerUp_;
    std::deque<PointerEvent> queue_;
    std::vector<Pointer> pointers_;  // every pointer physically down
    std::vector<Finger> fingers_;
    int nextFinger_ = 0;
    bool enabled_ = true;
    std::uint64_t epoch_ = 0;  // moves on every switch-off, so a dispatch can tell it was interrupted
};

}  // namespace kv::engine::input
