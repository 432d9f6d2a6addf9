#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Scene/GameSprites.h"
#include "game/Scene/ScreenTemplates.h"

namespace {

using kv::engine::render::Color;
using kv::quill::game::scene::ScreenTemplates;

// Relative luminance and contrast as the web's guidelines define them (1:1 to 21:1).
double Luminance(const Color& c) {
    auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}
double Contrast(const Color& a, const Color& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

// Every caption that sits on a button or badge of its own reads on it at arm's length (4.5:1 at least):
// the screens' Next, Play, Retry, Restart, On and +5 Moves buttons as much as the boosters' badges.
TEST(ScreenTemplates, EveryCaptionReadsOnTheButtonOrBadgeUnderIt) {
    kv::quill::game::scene::GameSprites::Register();
    kv::engine::Scene scene;
    kv::engine::InstallRuntimeSystems(scene);
    const std::vector<kv::engine::GameObject*> screens = {
        &ScreenTemplates::MakeGamePlayView(scene).gameObject(), &ScreenTemplates::MakeSuccessView(scene).gameObject(),
        &ScreenTemplates::MakeToggleSettingsView(scene).gameObject(),
        &ScreenTemplates::MakeHomePanelView(scene).gameObject()};
    int checked = 0;
    for (auto* screen : screens)
        for (auto* text : screen->GetComponentsInChildren<kv::engine::ui::Text>(true)) {
            auto* parent = text->gameObject().parent();
            auto* under = parent ? parent->GetComponent<kv::engine::ui::Image>() : nullptr;
            if (!under || under->color().a < 0.99f || text->text().empty()) continue;
            ++checked;
            EXPECT_GE(Contrast(text->color(), under->color()), 4.5)
                << screen->name() << ": \"" << text->text() << "\" on " << parent->name();
        }
    EXPECT_GE(checked, 8);
    scene.Shutdown();
}
