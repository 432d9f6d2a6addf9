/*
 * Looks up, replaces and removes colours in the ordered map.
 */
#include "engine/render/ColorTable.h"

namespace kv::engine::render {

std::optional<Color> ColorTable::Find(std::string_view name) const {
    auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void ColorTable::Set(std::string_view name, const Color& color) {
    // The map's transparent comparison searches with the view directly, so a string is built only
    // when a new name is inserted.
    auto it = values_.find(name);
    if (it != values_.end())
        it->second = color;
    else
        values_.emplace(std::string(name), color);
}

void ColorTable::Remove(std::string_view name) {
    auto it = values_.find(name);
    if (it != values_.end()) values_.erase(it);
}

}  // namespace kv::engine::render
