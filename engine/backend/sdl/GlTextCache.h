#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <SDL_ttf.h>

#include "engine/backend/sdl/GlHeaders.h"

namespace kv::engine::backend::sdl {

// Text rasterised by SDL_ttf into GPU textures, one per line of text and pixel size, kept while they are
// drawn and dropped after going unused for a while (a score that changes every frame leaves no pile
// behind). Fonts are opened per pixel size the same way. A font that does not open is reported once and
// then nothing is drawn.
class GlTextCache {
public:
    // Pixel coverage of white glyphs, in the red channel.
    struct Texture {
        GLuint id = 0;
        int width = 0, height = 0;
    };

    explicit GlTextCache(std::filesystem::path fontPath);
    ~GlTextCache();
    GlTextCache(const GlTextCache&) = delete;
    GlTextCache& operator=(const GlTextCache&) = delete;

    // A line as rasterised: the coverage of its glyphs, rows from the top.
    struct Coverage {
        int width = 0, height = 0;
        std::vector<unsigned char> alpha;
    };

    bool available() const { return available_; }
    // A line rasterised anew; none for an empty line or when the font is missing.
    std::optional<Coverage> Rasterise(const std::string& text, int pixelSize);
    // The texture of one line; nullptr for an empty line or when the font is missing.
    const Texture* Line(const std::string& text, int pixelSize);
    // Line advance and text width at a pixel size.
    float LineHeight(int pixelSize);
    float Width(std::string_view text, int pixelSize);

    // Ends a frame: what went unused long enough is released.
    void EndFrame();
    std::size_t textureCount() const { return textures_.size(); }

private:
    struct FontEntry {
        TTF_Font* font = nullptr;
        std::int64_t lastUsed = 0;
    };
    struct TextureEntry {
        Texture texture;
        std::int64_t lastUsed = 0;
    };
    TTF_Font* Font(int pixelSize);

    std::filesystem::path fontPath_;
    bool ttfStarted_ = false;
    bool available_ = true;
    std::int64_t frame_ = 0;
    std::map<int, FontEntry> fonts_;
    std::map<std::pair<std::string, int>, TextureEntry> textures_;
    // Widths measured: shaping a line is dear and a frame asks the same ones again. Emptied when full.
    std::map<std::pair<std::string, int>, float> widths_;
    static constexpr std::size_t kMostWidths = 4096;
};

}  // namespace kv::engine::backend::sdl
