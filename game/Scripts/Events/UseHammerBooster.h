#pragma once
#include "engine/core/Handle.h"

namespace kv::quill::gametemplate::level {
class CellItem;
}  // namespace kv::quill::gametemplate::level

namespace kv::quill::gametemplate::events {

// A piece; nothing sends or handles it.
class UseHammerBooster {
public:
    UseHammerBooster() = default;
    // Assigned in the body: copy-constructing a handle needs its target type complete, and this
    // header is also read where that type is only declared.
    explicit UseHammerBooster(const engine::Handle<level::CellItem>& cellItem) { cellItem_ = cellItem; }

    const engine::Handle<level::CellItem>& CellItem() const { return cellItem_; }
    void SetCellItem(const engine::Handle<level::CellItem>& value) { cellItem_ = value; }

private:
    engine::Handle<level::CellItem> cellItem_;
};

}  // namespace kv::quill::gametemplate::events
