/*
 * Looks up colour and light materials by colour id, answering null or zero where a list is empty
 * or too short. Problem checks the whole asset up front; the lookups do not rely on it having run.
 */
#include "game/Scripts/AllMaterialWrapper.h"

namespace kv::quill::gametemplate::Config {

namespace {
std::shared_ptr<engine::render::Material> At(const std::vector<std::shared_ptr<engine::render::Material>>& list,
                                             int id) {
    // The size is cast to int to keep the comparison signed. With 4 materials, ids 0 to 3 are
    // found, while -1 and 4 give null.
    if (id < 0 || id >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(id)];
}
}  // namespace

int AllMaterialWrapper::ColorCount() const {
    return MaterialWrappers.empty() ? 0 : static_cast<int>(MaterialWrappers[0].Materials.size());
}

std::shared_ptr<engine::render::Material> AllMaterialWrapper::MaterialOf(int colorId) const {
    return MaterialWrappers.empty() ? nullptr : At(MaterialWrappers[0].Materials, colorId);
}

std::shared_ptr<engine::render::Material> AllMaterialWrapper::LightMaterialOf(int colorId) const {
    return LightMaterialWrappers.empty() ? nullptr : At(LightMaterialWrappers[0].LightMaterials, colorId);
}

std::optional<std::string> AllMaterialWrapper::Problem() const {
    // The emptiness checks come first because the later ones index entry 0.
    if (MaterialWrappers.empty() || MaterialWrappers[0].Materials.empty()) return "there are no colour materials";
    if (LightMaterialWrappers.empty()) return "there are no light materials";
    const auto lights = LightMaterialWrappers[0].LightMaterials.size();
    // Spare lights are allowed: 5 lights for 4 colours pass, 3 do not.
    if (lights < MaterialWrappers[0].Materials.size())
        return "only " + std::to_string(lights) + " light materials for " +
               std::to_string(MaterialWrappers[0].Materials.size()) + " colours";
    for (const auto& m : MaterialWrappers[0].Materials)
        if (!m) return "a colour material is missing";
    // Spare lights are checked for null too.
    for (const auto& m : LightMaterialWrappers[0].LightMaterials)
        if (!m) return "a light material is missing";
    return std::nullopt;
}

}  // namespace kv::quill::gametemplate::Config
