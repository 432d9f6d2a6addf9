#pragma once
#include <array>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/backend/sdl/GlRenderBackend.h"
#include "engine/backend/sdl/SdlWindow.h"

namespace kv::engine::backend::sdl::test {

// A hidden window with its GL context and a renderer. Where no offscreen context can be made the test is
// skipped with the reason, rather than failed: the drawing tests need Mesa's EGL (SDL_VIDEODRIVER=offscreen).
class GlFixture : public ::testing::Test {
protected:
    void SetUp() override {
        try {
            SdlWindow::Options options = windowOptions_;
            options.hidden = true;
            window_ = std::make_unique<SdlWindow>(options);
            renderer_ = std::make_shared<GlRenderBackend>();
        } catch (const std::exception& e) {
            const char* driver = std::getenv("SDL_VIDEODRIVER");
            GTEST_SKIP() << "no OpenGL 3.3 context with SDL_VIDEODRIVER=" << (driver ? driver : "(unset)") << ": " << e.what();
        }
    }
    void TearDown() override {
        if (renderer_) renderer_->Release();
    }

    SdlWindow& window() { return *window_; }
    const std::shared_ptr<GlRenderBackend>& renderer() { return renderer_; }

    // The window a test asks for, set before SetUp (in the constructor); hidden whatever it says.
    SdlWindow::Options windowOptions_;

private:
    std::unique_ptr<SdlWindow> window_;
    std::shared_ptr<GlRenderBackend> renderer_;
};

using Rgb = std::array<int, 3>;

// Whether the pixel is within tolerance of the colour, channel by channel; the message says what it was.
inline ::testing::AssertionResult PixelNear(const RgbaImage& image, int x, int y, const Rgb& expected, int tolerance) {
    const auto px = image.At(x, y);
    for (int c = 0; c < 3; ++c)
        if (std::abs(px[static_cast<std::size_t>(c)] - expected[static_cast<std::size_t>(c)]) > tolerance) {
            std::ostringstream out;
            out << "pixel (" << x << ", " << y << ") is " << int(px[0]) << "," << int(px[1]) << "," << int(px[2])
                << ", expected " << expected[0] << "," << expected[1] << "," << expected[2] << " +- " << tolerance;
            return ::testing::AssertionFailure() << out.str();
        }
    return ::testing::AssertionSuccess();
}

inline Rgb ToRgb(float r, float g, float b) {
    return {static_cast<int>(r * 255.0f + 0.5f), static_cast<int>(g * 255.0f + 0.5f), static_cast<int>(b * 255.0f + 0.5f)};
}

}  // namespace kv::engine::backend::sdl::test
