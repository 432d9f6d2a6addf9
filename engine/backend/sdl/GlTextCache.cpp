/*
 * Turns lines of text into coverage bitmaps and single-channel GL textures, and measures them,
 * opening the font at each pixel size on first need. Requests go through Font, which stamps its
 * entry with the frame counter, except where a cached texture or width answers first. EndFrame
 * advances that counter and releases entries whose stamp is too old. Line and the destructor make
 * GL calls, and so does EndFrame when it drops a texture, so they need the GL context current.
 */
#include "engine/backend/sdl/GlTextCache.h"


#include "engine/core/Log.h"

namespace kv::engine::backend::sdl {
namespace {
constexpr std::int64_t kTextureFrames = 90;  // frames a text texture outlives its last draw
constexpr std::int64_t kFontFrames = 600;
}  // namespace

GlTextCache::GlTextCache(std::filesystem::path fontPath) : fontPath_(std::move(fontPath)) {
    if (TTF_Init() != 0) {
        Log::Always(std::string("text: SDL_ttf does not start: ") + TTF_GetError());
        available_ = false;
        return;
    }
    ttfStarted_ = true;
}

// Fonts are closed before TTF_Quit, which must come last because it shuts down the library that
// owns them.
GlTextCache::~GlTextCache() {
    for (auto& [key, entry] : textures_) glDeleteTextures(1, &entry.texture.id);
    for (auto& [size, entry] : fonts_) TTF_CloseFont(entry.font);
    if (ttfStarted_) TTF_Quit();
}

TTF_Font* GlTextCache::Font(int pixelSize) {
    if (!available_) return nullptr;
    auto it = fonts_.find(pixelSize);
    if (it == fonts_.end()) {
        TTF_Font* font = TTF_OpenFont(fontPath_.c_str(), pixelSize);
        if (!font) {
            Log::Always("text: font " + fontPath_.string() + " does not open (" + TTF_GetError() + "); texts are not drawn");
            // One failed size turns text off for every size, and nothing sets the flag back.
            // Cached textures and widths are still served, since their lookups come before the
            // call to Font.
            available_ = false;
            return nullptr;
        }
        it = fonts_.emplace(pixelSize, FontEntry{font, frame_}).first;
    }
    it->second.lastUsed = frame_;
    return it->second.font;
}

float GlTextCache::LineHeight(int pixelSize) {
    TTF_Font* font = Font(pixelSize);
    // Without a font the pixel size stands in, so a layout still gets a usable line advance.
    return font ? static_cast<float>(TTF_FontLineSkip(font)) : static_cast<float>(pixelSize);
}

float GlTextCache::Width(std::string_view text, int pixelSize) {
    if (text.empty()) return 0.0f;
    std::pair<std::string, int> key(text, pixelSize);
    if (const auto it = widths_.find(key); it != widths_.end()) return it->second;
    TTF_Font* font = Font(pixelSize);
    if (!font) return 0.0f;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, key.first.c_str(), &w, &h) != 0) return 0.0f;
    // The whole map is dropped rather than its oldest entries, as widths carry no frame stamp.
    // Failed measurements are not stored.
    if (widths_.size() >= kMostWidths) widths_.clear();
    widths_.emplace(std::move(key), static_cast<float>(w));
    return static_cast<float>(w);
}

std::optional<GlTextCache::Coverage> GlTextCache::Rasterise(const std::string& text, int pixelSize) {
    if (text.empty()) return std::nullopt;
    TTF_Font* font = Font(pixelSize);
    if (!font) return std::nullopt;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return std::nullopt;

    // The glyphs are white: only their coverage matters.
    Coverage out{rgba->w, rgba->h, std::vector<unsigned char>(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h))};
    SDL_LockSurface(rgba);
    const auto* pixels = static_cast<const unsigned char*>(rgba->pixels);
    // Rows are stepped by the surface's pitch, which may exceed width * 4. RGBA32 fixes the byte
    // order, so alpha is byte 3 of a pixel on any platform.
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            out.alpha[static_cast<std::size_t>(y * out.width + x)] = pixels[y * rgba->pitch + x * 4 + 3];
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

// The pointer stays good while other lines are added, because map nodes do not move, but an
// EndFrame that drops the entry ends it. A hit refreshes the texture and not its font, which may
// close meanwhile and is reopened for the next new line.
const GlTextCache::Texture* GlTextCache::Line(const std::string& text, int pixelSize) {
    if (text.empty()) return nullptr;
    auto key = std::make_pair(text, pixelSize);
    if (auto it = textures_.find(key); it != textures_.end()) {
        it->second.lastUsed = frame_;
        return &it->second.texture;
    }
    const auto coverage = Rasterise(text, pixelSize);
    if (!coverage) return nullptr;

    // One channel uploads on any GL.
    Texture texture{0, coverage->width, coverage->height};
    glGenTextures(1, &texture.id);
    glBindTexture(GL_TEXTURE_2D, texture.id);
    // Coverage rows are packed without padding. Under GL's default alignment of 4, a row 13 bytes
    // wide would be read as 16 and the image would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, texture.width, texture.height, 0, GL_RED, GL_UNSIGNED_BYTE, coverage->alpha.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    auto it = textures_.emplace(std::move(key), TextureEntry{texture, frame_}).first;
    return &it->second.texture;
}

void GlTextCache::EndFrame() {
    ++frame_;
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A texture last used in frame 10 is kept at frame 100 and deleted at 101.
        if (frame_ - it->second.lastUsed > kTextureFrames) {
            glDeleteTextures(1, &it->second.texture.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = fonts_.begin(); it != fonts_.end();) {
        if (frame_ - it->second.lastUsed > kFontFrames) {
            TTF_CloseFont(it->second.font);
            it = fonts_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace kv::engine::backend::sdl
