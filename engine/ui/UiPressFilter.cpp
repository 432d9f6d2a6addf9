/*
 * Sits between touch input and the pointer router, translating a pointer kind and id into the
 * router's single int id. TakesPress only decides whose press it is; PressDown registers it and
 * PressUp releases it. The map entry made by PressDown lives until the matching PressUp.
 */
#include "engine/ui/UiPressFilter.h"

#include <limits>

#include "engine/core/Scene.h"
#include "engine/ui/UiPointerRouter.h"

namespace kv::engine::ui {
namespace {
// Presses that miss the UI are shown to the router under an id no real press holds.
constexpr int kMissedPressId = -1;
}  // namespace

bool UiPressFilter::TakesPress(const glm::vec2& screen) {
    auto* router = scene_->GetSystem<UiPointerRouter>();
    if (!router) return false;
    if (router->IsOverUi(screen)) return true;
    router->PointerDown(kMissedPressId, screen);
    return false;
}

int UiPressFilter::RouterId(const input::PointerEvent& event, bool assign) {
    const auto key = std::make_pair(event.kind, event.pointerId);
    if (auto it = ids_.find(key); it != ids_.end()) return it->second;
    if (!assign) return kMissedPressId;
    const int id = nextId_;
    // Wraps to 0 rather than overflowing, which also keeps assigned ids clear of -1.
    nextId_ = nextId_ == std::numeric_limits<int>::max() ? 0 : nextId_ + 1;
    ids_[key] = id;
    return id;
}

void UiPressFilter::PressDown(const input::PointerEvent& event) {
    const int id = RouterId(event, true);
    if (auto* router = scene_->GetSystem<UiPointerRouter>()) router->PointerDown(id, event.screen);
}

void UiPressFilter::PressUp(const input::PointerEvent& event) {
    // Looked up before the erase; an unknown pointer yields -1, for which the router holds no
    // press.
    const int id = RouterId(event, false);
    ids_.erase(std::make_pair(event.kind, event.pointerId));
    if (auto* router = scene_->GetSystem<UiPointerRouter>()) router->PointerUp(id, event.screen);
}

}  // namespace kv::engine::ui
