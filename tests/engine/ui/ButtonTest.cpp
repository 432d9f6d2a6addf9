/*
 * Checks which listeners a button click reaches, and when a click is ignored. Persistent listeners
 * stand for those set up with the scene: they run first, survive RemoveAllListeners and are
 * carried into copies. Listeners added from code can be removed by id or all at once, and a copy
 * starts without them. Click is called directly, so no pointer input is involved.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "tests/engine/ui/UiFixture.h"

using namespace kv::engine;
using namespace kv::engine::ui;
using kv::engine::ui::test::UiFixture;

TEST(Button, RemoveAllListenersKeepsTheSceneListeners) {
    UiFixture f;
    auto& button = f.Rect("Retry", {0, 0}, {100, 100}).AddComponent<Button>();
    std::vector<std::string> calls;
    button.onClick().AddListener([&] { calls.push_back("code"); });
    button.onClick().AddPersistentListener([&] { calls.push_back("scene"); });
    const auto id = button.onClick().AddListener([&] { calls.push_back("removed"); });
    button.onClick().RemoveListener(id);

    button.Click();
    // The persistent listener runs first although it was added second.
    EXPECT_EQ(calls, (std::vector<std::string>{"scene", "code"}));

    button.onClick().RemoveAllListeners();
    calls.clear();
    button.Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"scene"}));
    EXPECT_EQ(button.onClick().persistentListenerCount(), 1);
    EXPECT_EQ(button.onClick().listenerCount(), 0);
}

TEST(Button, AThrowingListenerDoesNotStopTheOthersAndRemovalDuringAClickIsHonoured) {
    UiFixture f;
    auto& button = f.Rect("Play", {0, 0}, {100, 100}).AddComponent<Button>();
    int later = 0, added = 0;
    // The first listener needs the id of one added after it, so it captures this variable by
    // reference and reads it at click time.
    UiEvent<>::ListenerId laterId = 0;
    button.onClick().AddListener([&] {
        button.onClick().RemoveListener(laterId);
        button.onClick().AddListener([&] { ++added; });
        // Thrown last, so the removal and the addition have already happened when the listener
        // fails.
        throw std::runtime_error("boom");
    });
    laterId = button.onClick().AddListener([&] { ++later; });
    int survivor = 0;
    button.onClick().AddListener([&] { ++survivor; });

    button.Click();
    EXPECT_EQ(later, 0);     // removed during the click: skipped
    EXPECT_EQ(added, 0);     // added during the click: waits for the next
    EXPECT_EQ(survivor, 1);  // after the throwing one: still called
    button.Click();
    // The second click runs the listener added by the first and queues another, so the count is 1
    // and not 2. It also removes an id that is already gone, which must do no harm.
    EXPECT_EQ(added, 1);
}

TEST(Button, ClickNeedsAnInteractableButtonActiveInTheHierarchy) {
    UiFixture f;
    auto& panel = f.Rect("Panel", {0, 0}, {300, 300});
    auto& button = f.Rect("Next", {0, 0}, {100, 100}, &panel).AddComponent<Button>();
    int clicks = 0;
    button.onClick().AddListener([&] { ++clicks; });

    button.SetInteractable(false);
    button.Click();
    // Each obstacle is lifted before the next is set, so a click is blocked by one cause at a
    // time: not interactable, inactive parent, then disabled component.
    button.SetInteractable(true);
    panel.SetActive(false);
    button.Click();
    panel.SetActive(true);
    button.SetEnabled(false);
    button.Click();
    EXPECT_EQ(clicks, 0);
    button.SetEnabled(true);
    button.Click();
    EXPECT_EQ(clicks, 1);
}

TEST(Button, ACopyKeepsSceneListenersPointedAtItsOwnPartsAndDropsCodeListeners) {
    UiFixture f;
    auto& tpl = f.scene.CreateTemplate("Row");
    tpl.AddComponent<RectTransform>();
    auto& badge = f.scene.CreateObject("Badge", &tpl);
    auto& button = tpl.AddComponent<Button>();
    std::vector<const GameObject*> hidden;
    // The listener holds a handle to the template's badge. In the copy that handle must lead to
    // the copy's own badge, or clicking a copied row would hide a part of the template.
    Handle<GameObject> badgeHandle(badge);
    button.onClick().AddPersistentListener([badgeHandle, &hidden] {
        badgeHandle->SetActive(false);
        hidden.push_back(badgeHandle.get());
    });
    int codeCalls = 0;
    button.onClick().AddListener([&] { ++codeCalls; });

    auto& copy = f.scene.Instantiate(tpl, f.canvasObject);
    copy.GetComponent<Button>()->Click();
    // Stops the test here if the listener did not run, since the next line reads the first
    // element.
    ASSERT_EQ(hidden.size(), 1u);
    EXPECT_EQ(hidden[0], copy.Find("Badge"));
    EXPECT_FALSE(copy.Find("Badge")->activeSelf());
    EXPECT_TRUE(badge.activeSelf());
    EXPECT_EQ(codeCalls, 0);
}
