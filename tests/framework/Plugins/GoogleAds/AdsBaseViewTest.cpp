/*
 * Checks the base of the ad views through two small subclasses. One overrides nothing and shows
 * that the base calls leave the view without an ad and not loaded; the other overrides loading and
 * shows that the protected setters feed the public getters.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/Plugins/GoogleAds/AdsBaseView.h"
#include "framework/Plugins/GoogleAds/InterstitialAdsItemModel.h"

using namespace kv::quill::corekit::plugins::googleads;

namespace {
// Empty on purpose: the base is a template over the ad type, and only the pointer's presence is
// tested.
struct FakeAd {};

// The least a view over an SDK would do: load makes an ad and marks it loaded.
class LoadingView final : public AdsBaseView<FakeAd, InterstitialAdsItemModel> {
public:
    explicit LoadingView(std::shared_ptr<InterstitialAdsItemModel> model) : AdsBaseView(std::move(model)) {}
    void LoadAd() override {
        SetAdsItem(std::make_shared<FakeAd>());
        SetIsLoaded(true);
    }
};
class PlainView final : public AdsBaseView<FakeAd, InterstitialAdsItemModel> {
public:
    explicit PlainView(std::shared_ptr<InterstitialAdsItemModel> model) : AdsBaseView(std::move(model)) {}
};
}  // namespace

TEST(AdsBaseView, KeepsItsUnitAndDoesNothingUntilAViewOverridesIt) {
    auto model = std::make_shared<InterstitialAdsItemModel>();
    model->AdsType = AdsType::Interstitial;
    model->AdsId = "unit";
    model->UseAutoShow = true;

    // Each call below lands in the base class.
    PlainView plain(model);
    plain.LoadAd();
    plain.RequestAd();
    plain.ShowAd();
    plain.HideAd();
    plain.DestroyAd();
    plain.AddListeners();
    plain.RemoveListeners();
    plain.Dispose();
    EXPECT_FALSE(plain.IsLoaded());
    EXPECT_EQ(plain.AdsItem(), nullptr);
    // Compares pointers: the view keeps the caller's model object and not a copy.
    EXPECT_EQ(plain.AdsItemModel(), model);
    EXPECT_TRUE(plain.AdsItemModel()->UseAutoShow);

    LoadingView loading(model);
    EXPECT_FALSE(loading.IsLoaded());
    loading.LoadAd();
    EXPECT_TRUE(loading.IsLoaded());
    EXPECT_NE(loading.AdsItem(), nullptr);
}
