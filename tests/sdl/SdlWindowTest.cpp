/*
 * Checks how a window tells CPU rasterizers by their renderer name, and how many multisamples it
 * then opens with. The first test needs no window; the second skips where none can be opened or a
 * GPU draws.
 */
#include <gtest/gtest.h>

#include <exception>
#include <memory>

#include "engine/backend/sdl/SdlWindow.h"

using kv::engine::backend::sdl::SdlWindow;

TEST(SdlWindow, KnowsTheRasterizersThatRunOnTheCpu) {
    struct Case {
        const char* renderer;
        bool software;
    };
    // The second GPU's name also contains "LLVM", so that word alone must not count as software.
    // An empty name counts as hardware.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Google SwiftShader", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(SdlWindow::IsSoftwareRenderer(c.renderer), c.software) << c.renderer;
}

// Every sample costs a software rasterizer a whole pixel's work: by default it gets none; asked for, it
// gets what the driver has.
TEST(SdlWindow, ASoftwareRasterizerDrawsWithoutMultisamplingUnlessAsked) {
    std::unique_ptr<SdlWindow> window;
    try {
        SdlWindow::Options options;
        options.hidden = true;
        window = std::make_unique<SdlWindow>(options);
    } catch (const std::exception& e) {
        GTEST_SKIP() << "no OpenGL window: " << e.what();
    }
    EXPECT_FALSE(window->rendererName().empty());
    if (!window->softwareRenderer()) GTEST_SKIP() << "a GPU draws here: " << window->rendererName();
    EXPECT_EQ(window->multisamples(), 0);
    // Closes the first window before the second is opened.
    window.reset();

    SdlWindow::Options asked;
    asked.hidden = true;
    asked.multisamples = 4;
    SdlWindow multisampled(asked);
    // The driver may have no multisampled format at all, so 0 is accepted besides the 4 asked for.
    EXPECT_TRUE(multisampled.multisamples() == 0 || multisampled.multisamples() == 4) << multisampled.multisamples();
}
