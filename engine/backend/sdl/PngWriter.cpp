/*
 * Repacks a bottom-up RGBA picture as top-down RGB and has stb_image_write encode it to a file.
 */
#include "engine/backend/sdl/PngWriter.h"

#include <vector>

// stb_image_write is header-only: its code is compiled here and nowhere else.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wpedantic"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace kv::engine::backend::sdl {

bool PngWriter::Write(const std::filesystem::path& path, const RgbaImage& image) {
    if (image.empty()) return false;
    const int w = image.width(), h = image.height();
    // Three bytes a pixel: alpha is dropped, so whatever the screen held there cannot make the PNG
    // see-through.
    std::vector<unsigned char> rgb(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Turns the rows over: in an image 720 high, output row 0 reads row 719.
            const auto px = image.At(x, h - 1 - y);
            unsigned char* out = &rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 3];
            out[0] = px[0];
            out[1] = px[1];
            out[2] = px[2];
        }
    // The rows are packed without padding, hence a stride of w * 3. stb returns 0 on failure.
    return stbi_write_png(path.c_str(), w, h, 3, rgb.data(), w * 3) != 0;
}

}  // namespace kv::engine::backend::sdl
