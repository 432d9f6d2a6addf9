#pragma once
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Color.h"
#include "engine/ui/Image.h"

namespace kv::quill::game::scene {

// The small steps every UI template maker repeats.
class UiBuild {
public:
    // A child object with a rect of the given size at the given anchored position.
    static engine::GameObject& Rect(engine::Scene& scene, const std::string& name, engine::GameObject& parent,
                                    const glm::vec2& position, const glm::vec2& size);
    // An image of the sprite, tinted.
    static engine::ui::Image& Picture(engine::GameObject& object, const std::string& sprite,
                                      const engine::render::Color& color = engine::render::Color::White());
    // A child picture that only shows: presses go through it to what lies under it.
    static engine::ui::Image& Icon(engine::Scene& scene, const std::string& name, engine::GameObject& parent,
                                   const std::string& sprite, const engine::render::Color& color, const glm::vec2& position,
                                   const glm::vec2& size);
};

}  // namespace kv::quill::game::scene
