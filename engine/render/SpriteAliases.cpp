/*
 * Maps sprite names to shape ids in one process-wide table, created on first use; setting a name
 * again replaces its shape.
 */
#include "engine/render/SpriteAliases.h"

#include <map>

namespace kv::engine::render {
namespace {
std::map<std::string, std::string, std::less<>>& Table() {
    static std::map<std::string, std::string, std::less<>> table;
    return table;
}
}  // namespace

void SpriteAliases::Set(std::string name, std::string shapeId) { Table()[std::move(name)] = std::move(shapeId); }

// The view points into the table or at the caller's own characters, so it must not outlive them.
std::string_view SpriteAliases::Resolve(std::string_view name) {
    const auto& table = Table();
    auto it = table.find(name);
    return it == table.end() ? name : std::string_view(it->second);
}

}  // namespace kv::engine::render
