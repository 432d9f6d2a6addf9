/*
 * Builds and clones materials, and numbers their changes from one atomic counter shared by all of
 * them.
 */
#include "engine/render/Material.h"

#include <atomic>

namespace kv::engine::render {

namespace {
std::atomic<std::uint64_t> latest{0};
}

std::uint64_t Material::NextVersion() { return ++latest; }
std::uint64_t Material::latestVersion() { return latest.load(std::memory_order_relaxed); }

std::shared_ptr<Material> Material::Create(std::string name, const Color& baseColor) {
    auto m = std::make_shared<Material>(std::move(name));
    m->SetColor(kBaseColor, baseColor);
    return m;
}

std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>(*this);
    copy->name_ = name_ + " (Instance)";
    // The copy constructor took over the source's version; a fresh one keeps the two apart when
    // either changes.
    copy->version_ = NextVersion();
    return copy;
}

}  // namespace kv::engine::render
