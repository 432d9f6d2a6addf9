/*
 * Writes the home screen's coins and level numbers and runs its progress animation as a chain in
 * which a finished tween starts the next stage. FillStick fills the bar, then the background;
 * after that the play button grows, the marker pulses and the strip slides together, and the fade
 * follows the slide. A missing bar, background or strip ends its branch there. ResetHomeScreen
 * prepares the bar and button for a run.
 */
#include "game/Scripts/Views/HomePanelView.h"

#include <string>

#include "engine/tween/Tweens.h"

namespace kv::quill::game::Menu {

using engine::tween::Ease;
using engine::tween::Tweens;

namespace {
// Fades a widget's alpha to 0 in 0.5 s; the tween dies with the widget.
void FadeOut(Tweens& tweens, engine::ui::Graphic& graphic) {
    // The tween's callbacks hold a handle, not the reference, so a widget that is gone is skipped.
    engine::Handle<engine::ui::Graphic> h(graphic);
    tweens
        .To<float>([h] { return h ? h->alpha() : 0.0f; },
                   [h](const float& a) {
                       if (auto* g = h.get()) g->SetAlpha(a);
                   },
                   0.0f, 0.5f, &graphic)
        .SetEase(Ease::Linear);
}
}  // namespace

void HomePanelView::Start() {
    if (auto* b = refs_.PlayButton.get()) b->onClick().AddListener([this] { OnPlayButtonClick.Invoke(); });
    if (auto* b = refs_.SettingsButton.get()) b->onClick().AddListener([this] { OnSettingsButtonClick.Invoke(); });
}

void HomePanelView::UpdateCoinText(int coin) {
    if (auto* t = refs_.CoinText.get()) t->SetText(std::to_string(coin));
}

void HomePanelView::UpdateLevelTexts(int level) {
    const bool first = level == 1;
    // Level 1 has no level before it, so the previous item and the bar are hidden.
    if (auto* o = refs_.FirstLevelObject.get()) o->SetActive(!first);
    if (auto* bar = refs_.FillStickImage.get()) bar->gameObject().SetActive(!first);
    for (std::size_t i = 0; i < refs_.LevelTexts.size(); ++i) {
        auto* text = refs_.LevelTexts[i].get();
        if (!text || (first && i == 0)) continue;
        // Level 7 gives 6, 7, 8 from position 0 on; level 1 skips position 0 and gives 1, 2.
        const int shown = first ? static_cast<int>(i) : level - 1 + static_cast<int>(i);
        text->SetText(std::to_string(shown));
    }
}

void HomePanelView::ScalePlayButton(float scale) {
    // OutBack runs a little past the target before it settles, which gives the button a pop as it
    // grows.
    if (auto* b = refs_.PlayButton.get()) Tweens(scene()).DOScale(b->transform(), scale, 0.5f).SetEase(Ease::OutBack);
}

void HomePanelView::FillStick() {
    auto* bar = refs_.FillStickImage.get();
    if (!bar) return;
    engine::Handle<HomePanelView> self(*this);
    Tweens(scene()).DOFillAmount(*bar, kFillStickImageFillAmount, 0.5f).SetEase(Ease::Linear).OnComplete([self] {
        if (auto* v = self.get()) v->FillLevelBackground();
    });
}

void HomePanelView::ResetFillStick() {
    // Set at once rather than tweened, so the next FillStick sweeps from 0 up to 0.6.
    if (auto* bar = refs_.FillStickImage.get()) bar->SetFillAmount(0.0f);
}

void HomePanelView::ResetHomeScreen() {
    ResetFillStick();
    ScalePlayButton(0.0f);
}

void HomePanelView::PlayCutoffAnim() {
    if (cutoff_.IsActive()) return;
    if (auto* o = refs_.CloseCutoffObj.get()) o->SetActive(true);
    engine::Handle<HomePanelView> self(*this);
    // Owned by the view: a screen closed before the wait ends raises nothing.
    cutoff_ = Tweens(scene()).DelayedCall(
        kCutoffSeconds,
        [self] {
            if (auto* v = self.get()) v->OnCutOffSceneEnd.Invoke();
        },
        true, this);
}

void HomePanelView::FillLevelBackground() {
    auto* background = refs_.FillLevelImage.get();
    if (!background) return;
    engine::Handle<HomePanelView> self(*this);
    Tweens(scene()).DOFillAmount(*background, 1.0f, 0.5f).SetEase(Ease::Linear).OnComplete([self] {
        auto* v = self.get();
        if (!v) return;
        // Reached about 1 s after FillStick, 0.5 s each for bar and background; this brings back
        // the button that ResetHomeScreen shrank to 0.
        v->ScalePlayButton(1.0f);
        if (auto* marker = v->refs_.NextStageImage.get()) marker->SetSprite(v->refs_.StageCompleteSprite);
        if (auto* shadow = v->refs_.NextStageShadow.get()) shadow->SetActive(false);
        v->ScaleNextStageImage();
        v->MoveLevelImages();
    });
}

void HomePanelView::ScaleNextStageImage() {
    auto* marker = refs_.NextStageObject.get();
    if (!marker) return;
    // The callback needs just the particle, so it holds that handle instead of the view's.
    engine::Handle<engine::ui::UiParticleBurst> shine = refs_.ShineEffect;
    // Two yoyo loops go up to 1.2 and back in 0.5 s each, so the marker ends at its starting scale
    // before the shine plays.
    Tweens(scene())
        .DOScale(marker->transform(), 1.2f, 0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(2, engine::tween::LoopType::Yoyo)
        .OnComplete([shine] {
            if (auto* s = shine.get()) s->Play();
        });
}

void HomePanelView::MoveLevelImages() {
    auto* strip = refs_.LevelImagesParent.get();
    if (!strip) return;
    engine::Handle<HomePanelView> self(*this);
    Tweens(scene()).DOAnchorPos(*strip, {0.0f, 0.0f}, 0.5f).SetEase(Ease::Linear).OnComplete([self] {
        if (auto* v = self.get()) v->FadeFirstItem();
    });
}

void HomePanelView::FadeFirstItem() {
    Tweens tweens(scene());
    if (auto* bar = refs_.FillStickImage.get()) FadeOut(tweens, *bar);
    if (auto* image = refs_.FirstLevelImage.get()) FadeOut(tweens, *image);
    // front() on an empty vector is undefined, hence the check.
    if (!refs_.LevelTexts.empty())
        if (auto* text = refs_.LevelTexts.front().get()) FadeOut(tweens, *text);
}

}  // namespace kv::quill::game::Menu
