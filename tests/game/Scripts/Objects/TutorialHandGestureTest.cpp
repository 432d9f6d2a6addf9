#include "game/Scripts/Objects/TutorialHandGesture.h"

#include <gtest/gtest.h>

#include "engine/prefs/InMemoryPlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "game/Scene/WidgetTemplates.h"
#include "support/LogCapture.h"
#include "support/framework/ScopeWorld.h"

using namespace kv::engine;
using kv::quill::gametemplate::Objects::TutorialHandGesture;
using kv::quill::game::scene::WidgetTemplates;

namespace {
struct Hands : kv::testing::ScopeWorld {
    kv::testing::LogCapture log;
    std::shared_ptr<prefs::InMemoryPlayerPrefs> prefs = std::make_shared<prefs::InMemoryPlayerPrefs>();
    TutorialHandGesture* hands;
    Hands(int level, int count) {
        prefs->SetInt("Level", level);
        scene.services().ProvideAs<prefs::InMemoryPlayerPrefs, prefs::IPlayerPrefs>(prefs);
        auto& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<ui::Canvas>();
        hands = &WidgetTemplates::MakeTutorialHandGesture(scene, canvas, count);
        Build([this](di::ContainerBuilder& b, const kv::testing::TestScope::Options&) { b.RegisterComponent(*hands); });
    }
    std::vector<bool> Shown() const {
        std::vector<bool> out;
        for (const auto& h : hands->handGestureList()) out.push_back(h->activeSelf());
        return out;
    }
    void ShowAll() {
        hands->handGestureNew()->SetActive(true);
        for (const auto& h : hands->handGestureList()) h->SetActive(true);
    }
};
}  // namespace

TEST(TutorialHandGesture, ShowsOneHandOnTheTutorialLevelsWithinItsBounds) {
    {
        Hands w(0, 2);
        w.ShowAll();
        w.hands->ShowHandGesture(3);  // past the count: nothing changes
        EXPECT_TRUE(w.hands->handGestureNew()->activeSelf());
        EXPECT_EQ(w.Shown(), (std::vector<bool>{true, true}));
        w.hands->ShowHandGesture(2);  // equal to the count: all hidden
        EXPECT_FALSE(w.hands->handGestureNew()->activeSelf());
        EXPECT_EQ(w.Shown(), (std::vector<bool>{false, false}));
    }
    {
        Hands w(3, 3);
        w.ShowAll();
        w.hands->ShowHandGesture(2);  // not a tutorial level: only the extra hand goes
        EXPECT_FALSE(w.hands->handGestureNew()->activeSelf());
        EXPECT_EQ(w.Shown(), (std::vector<bool>{true, true, true}));
    }
    for (int level : {1, 5}) {
        Hands w(level, 3);
        w.ShowAll();
        w.hands->ShowHandGesture(1);
        EXPECT_EQ(w.Shown(), (std::vector<bool>{false, true, false})) << level;
        w.hands->CloseHandGestures();
        EXPECT_EQ(w.Shown(), (std::vector<bool>{false, false, false})) << level;
        EXPECT_FALSE(w.hands->handGestureNew()->activeSelf());
    }
}
