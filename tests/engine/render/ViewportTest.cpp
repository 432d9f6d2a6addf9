#include <gtest/gtest.h>

#include "engine/render/Viewport.h"

using kv::engine::render::Viewport;

// A portrait picture in windows of every shape: pillar-boxed in landscape, bars above and below in a narrow
// window, the whole window when the shapes agree.
TEST(Viewport, APortraitPictureFitsEveryWindowCentred) {
    const glm::ivec2 portrait{540, 960};
    struct Case {
        glm::ivec2 window;
        Viewport expected;
    };
    for (const Case& c : {Case{{540, 960}, {0, 0, 540, 960}}, Case{{1080, 1920}, {0, 0, 1080, 1920}},
                          Case{{960, 540}, {328, 0, 304, 540}}, Case{{300, 900}, {0, 183, 300, 533}},
                          Case{{200, 900}, {0, 272, 200, 356}}, Case{{540, 900}, {17, 0, 506, 900}},
                          Case{{1, 1}, {0, 0, 1, 1}}, Case{{0, -5}, {0, 0, 1, 1}}}) {
        SCOPED_TRACE(testing::Message() << c.window.x << "x" << c.window.y);
        EXPECT_EQ(Viewport::Letterbox(c.window, portrait), c.expected);
    }
    EXPECT_EQ(Viewport::Letterbox({800, 600}, {0, 0}), (Viewport{0, 0, 800, 600})) << "no shape: the whole window";
}

TEST(Viewport, SurfacePointsAreTakenIntoThePicture) {
    const Viewport v{328, 0, 304, 540};
    EXPECT_EQ(v.FromSurface({328.0f, 10.0f}), glm::vec2(0.0f, 10.0f));
    EXPECT_TRUE(v.Contains({328.0f, 0.0f}));
    EXPECT_TRUE(v.Contains({631.5f, 539.5f}));
    EXPECT_FALSE(v.Contains({327.9f, 10.0f}));
    EXPECT_FALSE(v.Contains({632.0f, 10.0f}));
}
