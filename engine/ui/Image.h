#pragma once
#include <string>

#include "engine/render/UiFill.h"
#include "engine/ui/Graphic.h"

namespace kv::engine::ui {

// A picture over its rect: a sprite id the backend resolves ("" is a plain rectangle) in its colour.
// A Filled image shows only fillAmount of itself, by its fill method (see render::UiFill); presses
// land anywhere on the rect whatever the fill.
class Image final : public ComponentT<Image, Graphic> {
public:
    enum class Type { Simple, Filled };
    using FillMethod = render::UiFill::Method;

    const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }
    Type type() const { return type_; }
    void SetType(Type type) { type_ = type; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool on) { fillClockwise_ = on; }
    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);

    void AppendDraws(std::vector<render::UiDraw>& out) const override;

private:
    std::string sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    float fillAmount_ = 1.0f;
};

}  // namespace kv::engine::ui
