#include <gtest/gtest.h>

#include <vector>

#include "support/game/BoardWorld.h"

namespace {

using kv::testing::BoardWorld;

TEST(RangeBoosterController, WidthIndexKeepsTheLastSupportedWidth) {
    struct Case {
        std::vector<int> columns;
        int index;
    };
    const Case cases[] = {{{11}, 1}, {{11, 12}, 1}, {{10}, 0}, {{15, 9}, 0}, {{13, 14}, 2}};
    for (const auto& c : cases) {
        BoardWorld world(false);
        for (int column : c.columns) world.rangeBooster->SetRangeItems(column);
        EXPECT_EQ(world.rangeBooster->GetIndex(), c.index) << c.columns.back();
        // Only that width's two areas are on, and the crosshair is bound to its low area.
        const auto& refs = world.rangeBooster->sceneRefs();
        for (std::size_t i = 0; i < refs.rangeLow.size(); ++i) {
            const bool current = static_cast<int>(i) == c.index;
            EXPECT_EQ(refs.rangeLow[i]->gameObject().activeSelf(), current);
            EXPECT_EQ(refs.rangeHigh[i]->gameObject().activeSelf(), current);
        }
        EXPECT_EQ(world.crosshair->collider().get(), refs.rangeLow[static_cast<std::size_t>(c.index)].get());
    }
}

TEST(RangeBoosterController, PlatformTweensStartAtTheirFixedEnds) {
    BoardWorld world;  // injected: the tweens come from the scope
    auto& range = *world.rangeBooster;
    range.SetRangeItems(11);
    auto& platform = *range.sceneRefs().rangePlatforms[1];
    const float frame = 0.02f;  // game seconds per frame at time scale 1
    world.scene.time().SetTimeScale(1.0f);

    range.SetActive();
    world.Step(25);  // half of the 1 s rise
    EXPECT_NEAR(platform.GetBlendShapeWeight(0), 80.0f * 25 * frame, 2.0f);
    world.Step(30);
    EXPECT_FLOAT_EQ(platform.GetBlendShapeWeight(0), 80.0f);
    // Raising a raised platform replays the rise from 0.
    range.SetActive();
    world.Step(5);
    EXPECT_LT(platform.GetBlendShapeWeight(0), 20.0f);
    world.Step(55);

    // Lowering at once reaches 0 on the next update; the crosshair goes back to the low area.
    range.SetDeActive(true);
    EXPECT_EQ(world.crosshair->collider().get(), range.sceneRefs().rangeLow[1].get());
    world.Step();
    EXPECT_FLOAT_EQ(platform.GetBlendShapeWeight(0), 0.0f);
    // Lowering a lowered one jumps to 80 and sinks over 1 s.
    range.SetRangeBoosterActive(false);
    world.Step(2);
    EXPECT_GT(platform.GetBlendShapeWeight(0), 70.0f);
    world.Step(60);
    EXPECT_FLOAT_EQ(platform.GetBlendShapeWeight(0), 0.0f);
    // Other widths' platforms never moved.
    EXPECT_FLOAT_EQ(range.sceneRefs().rangePlatforms[0]->GetBlendShapeWeight(0), 0.0f);
}

TEST(RangeBoosterController, ArmedTheCrosshairReachesARowItCannotReachUnarmed) {
    BoardWorld world;
    std::vector<int> ids(9 * 12, 1);
    ASSERT_TRUE(world.Controller().CreateBoard(9, 12, ids, {}));
    world.Step();
    // Row 10 lies beyond the low area and inside the high one.
    const glm::vec3 high = world.Controller().SlotOf(10 * 9 + 4)->transform().position();
    auto& root = world.aim.root->transform();

    root.SetPosition(high);
    world.crosshair->Apply();
    EXPECT_LT(root.position().z, high.z - 1.0f);

    world.rangeBooster->SetActive();
    root.SetPosition(high);
    world.crosshair->Apply();
    EXPECT_NEAR(root.position().z, high.z, 1e-4f);
    EXPECT_NEAR(root.position().x, high.x, 1e-4f);
}

}  // namespace
