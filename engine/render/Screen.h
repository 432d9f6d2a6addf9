#pragma once

namespace kv::engine {
class Scene;
}

namespace kv::engine::render {

// The size of the drawing surface in pixels. Screen coordinates everywhere in the engine are pixels with
// the origin at the bottom-left corner and y going up (platform events with a top-left origin are flipped
// by the input layer). The backend sets the size; headless scenes keep the portrait default.
class Screen {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    int width() const { return width_; }
    int height() const { return height_; }
    float aspect() const { return static_cast<float>(width_) / static_cast<float>(height_); }
    // Sizes below one pixel are raised to one.
    void SetSize(int width, int height);

    // The screen of a scene: its render system's, or the default size when it has none.
    static Screen Of(const Scene& scene);

private:
    int width_ = kDefaultWidth;
    int height_ = kDefaultHeight;
};

}  // namespace kv::engine::render
