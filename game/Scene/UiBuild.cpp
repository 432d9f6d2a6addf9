/*
 * Builds UI objects in steps that stack: Rect makes the child and its RectTransform, Picture adds
 * a tinted image to an object that already exists, and Icon chains the two.
 */
#include "game/Scene/UiBuild.h"

#include "engine/ui/RectTransform.h"

namespace kv::quill::game::scene {

engine::GameObject& UiBuild::Rect(engine::Scene& scene, const std::string& name, engine::GameObject& parent,
                                  const glm::vec2& position, const glm::vec2& size) {
    auto& object = scene.CreateObject(name, &parent);
    auto& rect = object.AddComponent<engine::ui::RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return object;
}

engine::ui::Image& UiBuild::Picture(engine::GameObject& object, const std::string& sprite,
                                    const engine::render::Color& color) {
    auto& image = object.AddComponent<engine::ui::Image>();
    image.SetSprite(sprite);
    image.SetColor(color);
    return image;
}

engine::ui::Image& UiBuild::Icon(engine::Scene& scene, const std::string& name, engine::GameObject& parent,
                                 const std::string& sprite, const engine::render::Color& color, const glm::vec2& position,
                                 const glm::vec2& size) {
    auto& image = Picture(Rect(scene, name, parent, position, size), sprite, color);
    // Picture leaves the raycast setting alone, so a caller that builds an image without Icon and
    // wants presses to pass through must clear it itself, as the tutorial hands do.
    image.SetRaycastTarget(false);
    return image;
}

}  // namespace kv::quill::game::scene
