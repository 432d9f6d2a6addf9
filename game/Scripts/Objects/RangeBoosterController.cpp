/*
 * Maps a board width to a position in the two area lists and leaves on only the areas at that
 * position. The position is kept between calls, so a width of 13 gives 2 and a following width of
 * 10 still gives 2.
 */
#include "game/Scripts/Objects/RangeBoosterController.h"

#include "engine/core/GameObject.h"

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
    // Everything goes off first, since an earlier board may have left another width's areas on.
    for (const auto& c : refs_.rangeLow) SetObjectActive(c, false);
    for (const auto& c : refs_.rangeHigh) SetObjectActive(c, false);
    _column = column;
    const auto index = static_cast<std::size_t>(GetIndex());
    // A scene with fewer areas than widths simply has none to switch on for the missing ones.
    const auto low = index < refs_.rangeLow.size() ? refs_.rangeLow[index] : engine::Handle<engine::physics::Collider>();
    // With no low area for this index, an empty handle replaces the previous board's area.
    if (auto* constrain = refs_.constrainToCollider.get()) constrain->SetCollider(low);
    SetObjectActive(low, true);
    if (index < refs_.rangeHigh.size()) SetObjectActive(refs_.rangeHigh[index], true);
}

}  // namespace kv::quill::gametemplate::Objects
