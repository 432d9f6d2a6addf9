#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Color.h"

namespace kv::engine::render {

// Colours by property name ("_BaseColor", "_Color", ...), kept in name order so walks are repeatable.
class ColorTable {
public:
    bool Has(std::string_view name) const { return values_.find(name) != values_.end(); }
    // The stored colour, or nothing when the name was never set.
    std::optional<Color> Find(std::string_view name) const;
    void Set(std::string_view name, const Color& color);
    void Remove(std::string_view name);
    void Clear() { values_.clear(); }
    bool empty() const { return values_.empty(); }
    const std::map<std::string, Color, std::less<>>& values() const { return values_; }

private:
    std::map<std::string, Color, std::less<>> values_;
};

}  // namespace kv::engine::render
