#pragma once
#include <filesystem>

#include "engine/backend/sdl/RgbaImage.h"

namespace kv::engine::backend::sdl {

// Writes screenshots as PNG files (opaque RGB, top row first as viewers expect).
class PngWriter {
public:
    // False when the image is empty or the file cannot be written.
    static bool Write(const std::filesystem::path& path, const RgbaImage& image);
};

}  // namespace kv::engine::backend::sdl
