#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/backend/sdl/GlHeaders.h"
#include "engine/backend/sdl/SpriteShape.h"

namespace kv::engine::backend::sdl {

class GlShapeRenderer;
class GlTextCache;

// Sprite shapes rasterised once, at the pixel size they are drawn, and lines of UI text, in pages of one
// texture each, kept while they are drawn (dropped after going unused for a while). A texel holds the
// coverage in alpha and the shading (the coin's rim; 1 for text) in red, so a whole UI can be drawn from
// one texture. Entries are asked for before anything is drawn on screen in a frame: texts are copied in
// at once, and Rasterise() then draws the new shapes into their pages, so the software rasterizer never
// switches framebuffers or textures under the picture.
class GlSpriteAtlas {
public:
    static constexpr int kPageSize = 1024;
    // Frames an entry outlives its last use.
    static constexpr std::int64_t kKeepFrames = 90;

    // Texels of a page, their texture and their bottom-left and top-right corners in uv.
    struct Region {
        GLuint texture = 0;
        glm::vec2 uv0{0.0f}, uv1{0.0f};
        glm::ivec2 size{0};
    };

    explicit GlSpriteAtlas(GlShapeRenderer& shapes);
    ~GlSpriteAtlas();
    GlSpriteAtlas(const GlSpriteAtlas&) = delete;
    GlSpriteAtlas& operator=(const GlSpriteAtlas&) = delete;

    // A shape filling size texels; none when it is larger than a page.
    std::optional<Region> Shape(SpriteShape shape, glm::ivec2 size);
    // The bottom-left corner, `texels` square, of a rectangle whose corners are rounded with that radius in
    // pixels: the other three corners are the same texels mirrored.
    std::optional<Region> Corner(float radius, int texels);
    // One fully covered texel's middle, for flat quads that go with shaded ones.
    Region Solid();
    // A line of text as the cache rasterises it; none when it is larger than a page or cannot be drawn.
    std::optional<Region> Text(const std::string& line, int pixelSize, GlTextCache& cache);

    // Draws what was asked for since the last call into the pages. Leaves the default framebuffer bound
    // with the viewport it found.
    void Rasterise();
    // Ends a frame: entries unused long enough are dropped, and pages left empty start over.
    void EndFrame();

    std::size_t entryCount() const { return entries_.size() + texts_.size(); }
    std::size_t pageCount() const { return pages_.size(); }

private:
    // (shape, width, height) for shapes; (-1, radius in 1/16 pixels, texels) for corners.
    using Key = std::tuple<int, int, int>;
    struct Page {
        GLuint texture = 0;
        int shelfY = 0, shelfHeight = 0, cursorX = 0;
        int live = 0;  // entries placed and not dropped
    };
    struct Entry {
        std::size_t page;
        glm::ivec2 origin, size;
        std::int64_t lastUsed;
    };
    struct Pending {
        Key key;
        std::size_t page;
        glm::ivec2 origin, size;
    };

    std::optional<Region> Find(const Key& key, glm::ivec2 size);
    std::optional<std::pair<std::size_t, glm::ivec2>> Place(glm::ivec2 size);
    Region RegionOf(const Entry& entry) const;

    GlShapeRenderer* shapes_;
    GLuint framebuffer_ = 0;
    std::vector<Page> pages_;
    std::map<Key, Entry> entries_;
    std::map<std::pair<std::string, int>, Entry> texts_;
    std::vector<Pending> pending_;
    std::int64_t frame_ = 0;
};

}  // namespace kv::engine::backend::sdl
