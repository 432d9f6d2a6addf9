/*
 * Packs shapes, rounded corners and text lines into shared texture pages and hands out their uv
 * regions. A lookup that misses reserves space through Place; shapes are queued in pending_ for
 * Rasterise to draw, while text pixels are uploaded on the spot. A frame therefore asks for its
 * regions, calls Rasterise, draws with them and calls EndFrame, which ages the entries. Regions
 * should be asked for again each frame, because that refreshes lastUsed and because a page whose
 * entries have gone is packed anew.
 */
#include "engine/backend/sdl/GlSpriteAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/backend/sdl/GlShapeRenderer.h"
#include "engine/backend/sdl/GlTextCache.h"

namespace kv::engine::backend::sdl {
namespace {
// Negative first members of a Key, kept apart from the SpriteShape numbers that fill the same
// place.
constexpr int kCornerKey = -1, kSolidKey = -2;
constexpr int kPadding = 1;  // texels between entries, so sampling one never reaches its neighbour
// At 1024 by 1024 texels of four bytes a page takes 4 MiB, so the atlas stops at 32 MiB. Beyond
// that, requests that fit nowhere return none until a page empties.
constexpr std::size_t kMaxPages = 8;
// An uncovered texel: white (red 1, shading nothing) and transparent, as bytes in memory order.
constexpr std::uint32_t kClear = 0x00ffffffu;
}  // namespace

GlSpriteAtlas::GlSpriteAtlas(GlShapeRenderer& shapes) : shapes_(&shapes) { glGenFramebuffers(1, &framebuffer_); }

GlSpriteAtlas::~GlSpriteAtlas() {
    for (auto& page : pages_) glDeleteTextures(1, &page.texture);
    glDeleteFramebuffers(1, &framebuffer_);
}

// The padding is left out: an entry at x = 256 that is 128 wide spans u from 0.25 to 0.375.
GlSpriteAtlas::Region GlSpriteAtlas::RegionOf(const Entry& entry) const {
    const float page = static_cast<float>(kPageSize);
    return {pages_[entry.page].texture, glm::vec2(entry.origin) / page, glm::vec2(entry.origin + entry.size) / page, entry.size};
}

// Shelf packing: entries go left to right along a shelf, and a new shelf opens when the row is
// full. With the cursor at 950, an entry 100 wide needs 101 texels, passes 1024 and starts the
// next shelf. Because padding counts, the largest entry is 1023 texels a side.
std::optional<std::pair<std::size_t, glm::ivec2>> GlSpriteAtlas::Place(glm::ivec2 size) {
    const glm::ivec2 padded = size + kPadding;
    if (padded.x > kPageSize || padded.y > kPageSize) return std::nullopt;
    const auto fit = [&](Page& page) -> std::optional<glm::ivec2> {
        if (page.cursorX + padded.x > kPageSize) {
            // The next shelf starts above the tallest entry of this one.
            page.shelfY += page.shelfHeight;
            page.shelfHeight = 0;
            page.cursorX = 0;
        }
        if (page.shelfY + padded.y > kPageSize) return std::nullopt;
        const glm::ivec2 origin(page.cursorX, page.shelfY);
        page.cursorX += padded.x;
        page.shelfHeight = std::max(page.shelfHeight, padded.y);
        return origin;
    };
    for (std::size_t i = 0; i < pages_.size(); ++i)
        if (auto origin = fit(pages_[i])) return std::make_pair(i, *origin);
    if (pages_.size() >= kMaxPages) return std::nullopt;
    Page page;
    glGenTextures(1, &page.texture);
    glBindTexture(GL_TEXTURE_2D, page.texture);
    // White where nothing covers, so sampling past a shape's edge does not darken its shading.
    const std::vector<std::uint32_t> clear(static_cast<std::size_t>(kPageSize) * kPageSize, kClear);
    // Pixel store state is global to the context, so it is set here instead of relying on what an
    // earlier upload left.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kPageSize, kPageSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
    // The default minifying filter expects mipmaps, and without them the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    pages_.push_back(page);
    // Cannot fail: the page is empty and the size was checked against a whole page at the top.
    auto origin = fit(pages_.back());
    return std::make_pair(pages_.size() - 1, *origin);
}

// On a miss the region is returned before its texels exist; they appear when Rasterise runs. Even
// a hit writes to the entry, as lastUsed is what keeps it alive.
std::optional<GlSpriteAtlas::Region> GlSpriteAtlas::Find(const Key& key, glm::ivec2 size) {
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame_;
        return RegionOf(it->second);
    }
    const auto placed = Place(size);
    if (!placed) return std::nullopt;
    const Entry entry{placed->first, placed->second, size, frame_};
    // Paired with the decrement in EndFrame; a page starts over when this count reaches zero.
    ++pages_[entry.page].live;
    entries_.emplace(key, entry);
    pending_.push_back({key, entry.page, entry.origin, size});
    return RegionOf(entry);
}

std::optional<GlSpriteAtlas::Region> GlSpriteAtlas::Shape(SpriteShape shape, glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0) return std::nullopt;
    return Find({static_cast<int>(shape), size.x, size.y}, size);
}

// The radius is keyed in sixteenths of a pixel, so 6.5 and 6.53 both become 104 and share an
// entry. The negated comparison turns away NaN as well as zero and negative radii.
std::optional<GlSpriteAtlas::Region> GlSpriteAtlas::Corner(float radius, int texels) {
    if (texels <= 0 || !(radius > 0.0f)) return std::nullopt;
    return Find({kCornerKey, static_cast<int>(std::lround(radius * 16.0f)), texels}, {texels, texels});
}

// Text skips the pending queue because its pixels come from the CPU, so the cache is consulted
// only on a miss.
std::optional<GlSpriteAtlas::Region> GlSpriteAtlas::Text(const std::string& line, int pixelSize, GlTextCache& cache) {
    auto key = std::make_pair(line, pixelSize);
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.lastUsed = frame_;
        return RegionOf(it->second);
    }
    const auto coverage = cache.Rasterise(line, pixelSize);
    if (!coverage) return std::nullopt;
    const glm::ivec2 size(coverage->width, coverage->height);
    const auto placed = Place(size);
    if (!placed) return std::nullopt;
    const Entry entry{placed->first, placed->second, size, frame_};
    ++pages_[entry.page].live;
    // Bottom row first like the pages, with the padding beside and above it cleared for its neighbours.
    const glm::ivec2 padded = size + kPadding;
    std::vector<std::uint32_t> texels(static_cast<std::size_t>(padded.x) * static_cast<std::size_t>(padded.y), kClear);
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            // Flips the rows: with a height of 10, row 0 of the page reads row 9 of the coverage.
            const std::uint32_t a = coverage->alpha[static_cast<std::size_t>((size.y - 1 - y) * size.x + x)];
            // Coverage goes into the top byte, which is alpha in little-endian memory: 0x80 gives
            // 0x80ffffff.
            texels[static_cast<std::size_t>(y * padded.x + x)] = kClear | (a << 24);
        }
    glBindTexture(GL_TEXTURE_2D, pages_[entry.page].texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, entry.origin.x, entry.origin.y, padded.x, padded.y, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    texts_.emplace(std::move(key), entry);
    return RegionOf(entry);
}

GlSpriteAtlas::Region GlSpriteAtlas::Solid() {
    auto region = Find({kSolidKey, 0, 0}, {3, 3});
    // Only the middle texel: bilinear sampling there reads no edge.
    const glm::vec2 middle = (region->uv0 + region->uv1) * 0.5f;
    // Both uv corners are the same point, so a quad of whatever size samples one spot. For an
    // entry at x = 10 that is 11.5, the centre of texel 11.
    return {region->texture, middle, middle, {1, 1}};
}

// Draws the queued entries in one pass, saving the viewport, scissor and framebuffer binding first
// and putting them back at the end.
void GlSpriteAtlas::Rasterise() {
    if (pending_.empty()) return;
    GLint viewport[4] = {0, 0, 0, 0}, box[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_SCISSOR_BOX, box);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, kPageSize, kPageSize);
    glDisable(GL_DEPTH_TEST);
    // With blending on, coverage would be mixed with the cleared texels instead of stored as it
    // is.
    glDisable(GL_BLEND);
    // glClear ignores the viewport but obeys the scissor, which is what confines the clears below
    // to one entry.
    glEnable(GL_SCISSOR_TEST);
    const glm::mat4 toClip = glm::ortho(0.0f, static_cast<float>(kPageSize), 0.0f, static_cast<float>(kPageSize), -1.0f, 1.0f);
    // An index no page has, so the first entry always attaches its texture.
    std::size_t bound = pages_.size();
    for (const Pending& p : pending_) {
        const Page& page = pages_[p.page];
        if (bound != p.page) {
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, page.texture, 0);
            bound = p.page;
        }
        // The entry and its padding start uncovered: a page starting over holds what it had before.
        glScissor(p.origin.x, p.origin.y, p.size.x + kPadding, p.size.y + kPadding);
        glClearColor(1.0f, 1.0f, 1.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        // Also crops corners: their quad is four radii wide and usually reaches past the texels
        // reserved for it.
        glScissor(p.origin.x, p.origin.y, p.size.x, p.size.y);
        const glm::vec3 o(glm::vec2(p.origin), 0.0f);
        const auto [kind, a, b] = p.key;
        if (kind == kSolidKey) {
            glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            continue;
        }
        glm::vec2 size(p.size);
        SpriteShape shape = static_cast<SpriteShape>(kind);
        if (kind == kCornerKey) {
            // The corner of a square four radii wide, whose rounded-rectangle corners have that radius.
            size = glm::vec2(4.0f * static_cast<float>(a) / 16.0f);
            shape = SpriteShape::Rounded;
        }
        // White leaves the shader's shade alone in the colour channels, so tinting is left to
        // whoever samples the page.
        shapes_->Draw({o, o + glm::vec3(0, size.y, 0), o + glm::vec3(size, 0), o + glm::vec3(size.x, 0, 0)}, shape,
                      render::Color::White(), {}, toClip);
    }
    pending_.clear();
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glScissor(box[0], box[1], box[2], box[3]);
    if (!scissor) glDisable(GL_SCISSOR_TEST);
}

// An entry last used in frame 10 survives until the end of frame 100, when the counter becomes 101
// and the difference of 91 exceeds kKeepFrames.
void GlSpriteAtlas::EndFrame() {
    ++frame_;
    const auto drop = [&](auto& entries) {
        for (auto it = entries.begin(); it != entries.end();) {
            if (frame_ - it->second.lastUsed > kKeepFrames) {
                --pages_[it->second.page].live;
                it = entries.erase(it);
            } else {
                ++it;
            }
        }
    };
    drop(entries_);
    drop(texts_);
    // Space is reclaimed by whole pages only; the texture stays allocated, and its old texels are
    // overwritten as new entries arrive.
    for (auto& page : pages_)
        if (page.live == 0) page.shelfY = page.shelfHeight = page.cursorX = 0;
}

}  // namespace kv::engine::backend::sdl
