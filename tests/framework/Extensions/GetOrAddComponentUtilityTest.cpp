/*
 * Takes one scene object through adding, finding and removing a component. Removal only marks the
 * component, and running a frame completes it, so the checks come both before and after that
 * frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "framework/Extensions/GetOrAddComponentUtility.h"

using kv::quill::corekit::extensions::GetOrAddComponentUtility;

namespace {
struct Marker final : kv::engine::ComponentT<Marker> {
    int id = 0;
};
}  // namespace

TEST(GetOrAddComponentUtility, AddsOnlyWhenMissingAndRemovesAtTheEndOfTheFrame) {
    kv::engine::Scene scene;
    auto& object = scene.CreateObject("holder");

    Marker& added = GetOrAddComponentUtility::GetOrAddComponent<Marker>(object);
    added.id = 7;
    // Compares addresses, so a second Marker would fail here even if its fields were equal.
    EXPECT_EQ(&GetOrAddComponentUtility::GetOrAddComponent<Marker>(object), &added);
    EXPECT_EQ(object.GetComponents<Marker>().size(), 1u);

    GetOrAddComponentUtility::RemoveComponent<Marker>(object);
    EXPECT_TRUE(added.IsDestroyPending());
    EXPECT_FALSE(added.IsDestroyed());  // the engine's destroy waits for the end of the frame
    // From here on the test asks the object for its Marker and no longer uses the reference added,
    // whose component this frame destroys.
    scene.Frame(1);
    EXPECT_EQ(object.GetComponent<Marker>(), nullptr);

    GetOrAddComponentUtility::RemoveComponent<Marker>(object);  // none left: nothing happens
    scene.Frame(1);
    EXPECT_EQ(object.GetComponent<Marker>(), nullptr);
}
