/*
 * Builds small colour and light lists to pin two things: how ids resolve to materials, and when
 * the start-up check Problem() reports a missing list.
 */
#include "game/Scripts/AllMaterialWrapper.h"

#include <gtest/gtest.h>

using namespace kv::quill::gametemplate::Config;
using kv::engine::render::Color;
using kv::engine::render::Material;

namespace {
MaterialWrapper Colours(int n) {
    MaterialWrapper w;
    for (int i = 0; i < n; ++i) w.Materials.push_back(Material::Create("c" + std::to_string(i), Color::White()));
    return w;
}
LightMaterialWrapper Lights(int n) {
    LightMaterialWrapper w;
    for (int i = 0; i < n; ++i) w.LightMaterials.push_back(Material::Create("l" + std::to_string(i), Color::White()));
    return w;
}
}  // namespace

TEST(AllMaterialWrapper, OnlyEntryZeroIsReadAndIdsOutsideTheListsReadNothing) {
    // The second wrappers hold nine entries, so id 8 would resolve if any wrapper but the first
    // were consulted. Id 5 is the first one past the end.
    AllMaterialWrapper all{{Colours(5), Colours(9)}, {Lights(5), Lights(9)}};
    EXPECT_EQ(all.ColorCount(), 5);
    EXPECT_EQ(all.MaterialOf(4)->name(), "c4");
    EXPECT_EQ(all.LightMaterialOf(0)->name(), "l0");
    for (int id : {-1, 5, 8}) {
        EXPECT_EQ(all.MaterialOf(id), nullptr) << id;
        EXPECT_EQ(all.LightMaterialOf(id), nullptr) << id;
    }
    EXPECT_FALSE(all.Problem());
}

TEST(AllMaterialWrapper, TheStartUpCheckNamesWhatIsMissing) {
    EXPECT_TRUE(AllMaterialWrapper{}.Problem());
    EXPECT_TRUE((AllMaterialWrapper{{Colours(3)}, {}}).Problem());
    // Two lights leave colour id 2 without a partner. The next case has one light to spare and
    // passes.
    EXPECT_TRUE((AllMaterialWrapper{{Colours(3)}, {Lights(2)}}).Problem());
    EXPECT_FALSE((AllMaterialWrapper{{Colours(3)}, {Lights(4)}}).Problem());
    AllMaterialWrapper empty;
    EXPECT_EQ(empty.MaterialOf(0), nullptr);
    EXPECT_EQ(empty.ColorCount(), 0);
}
