#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

using namespace kv::engine;

TEST(Scene, HandleReadsNoneAfterEndOfFrameDestroy) {
    Scene scene;
    auto& obj = scene.CreateObject("a");
    Handle<GameObject> h(obj);
    scene.Destroy(obj);
    EXPECT_TRUE(h);  // still there until the frame ends
    scene.Destroy(obj);
    scene.FrameSeconds(0.016);
    EXPECT_FALSE(h);
    EXPECT_EQ(h.get(), nullptr);
}
