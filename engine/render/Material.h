#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/ColorTable.h"

namespace kv::engine::render {

// A surface description shared by every renderer that uses it: a name and named colour properties.
// Writing a shared material changes it for all its users; a renderer's material() is its own copy.
class Material {
public:
    static constexpr std::string_view kBaseColor = "_BaseColor";
    static constexpr std::string_view kColor = "_Color";
    static constexpr std::string_view kSpecularColor = "_SpecularColor";
    static constexpr std::string_view kShadowColor = "_ShadowColor";

    explicit Material(std::string name = "Material") : name_(std::move(name)) {}
    Material(const Material&) = default;
    // Taking another's values is a change like any other.
    Material& operator=(const Material& other) {
        name_ = other.name_;
        colors_ = other.colors_;
        version_ = NextVersion();
        return *this;
    }
    static std::shared_ptr<Material> Create(std::string name, const Color& baseColor);

    const std::string& name() const { return name_; }
    void SetName(std::string name) {
        name_ = std::move(name);
        version_ = NextVersion();
    }

    bool HasColor(std::string_view property) const { return colors_.Has(property); }
    // The property's colour; a property never set reads as transparent black, as engines answer.
    Color GetColor(std::string_view property) const { return colors_.Find(property).value_or(Color::Clear()); }
    void SetColor(std::string_view property, const Color& color) {
        colors_.Set(property, color);
        version_ = NextVersion();
    }
    const ColorTable& colors() const { return colors_; }
    // A new number at every change of the name or a colour, unique among all materials, so renderers can
    // keep what they resolved.
    std::uint64_t version() const { return version_; }
    // The newest version any material has had: while it stands, no material has changed.
    static std::uint64_t latestVersion();

    // A separate copy named "<name> (Instance)".
    std::shared_ptr<Material> Clone() const;

private:
    std::string name_;
    ColorTable colors_;
    static std::uint64_t NextVersion();
    std::uint64_t version_ = NextVersion();
};

}  // namespace kv::engine::render
