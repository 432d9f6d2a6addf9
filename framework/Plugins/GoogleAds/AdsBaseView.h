#pragma once
#include <concepts>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Disposable.h"
#include "framework/Plugins/GoogleAds/AdsItemModel.h"
#include "framework/Plugins/GoogleAds/Events/AdsEvent.h"
#include "framework/Plugins/GoogleAds/Events/AdsEventStatus.h"

namespace kv::quill::corekit::plugins::googleads {

// Base of one view per ad kind: T is the SDK's ad object, TModel the unit's settings. Every operation
// does nothing here; a view over a real SDK overrides what it needs.
template <class T, std::derived_from<googleads::AdsItemModel> TModel>
class AdsBaseView : public engine::IDisposable {
public:
    // How the view reports what its ad did.
    std::function<void(const events::AdsEventPtr&, events::AdsEventStatus)> onResponseAdEvent;

    // The SDK's ad object; none until a view makes one.
    const std::shared_ptr<T>& AdsItem() const { return adsItem_; }
    const std::shared_ptr<TModel>& AdsItemModel() const { return adsItemModel_; }

    virtual bool IsLoaded() const { return isLoaded_; }
    virtual void LoadAd() {}
    virtual void RequestAd() {}
    virtual void ShowAd() {}
    virtual void HideAd() {}
    virtual void DestroyAd() {}
    virtual void AddListeners() {}
    virtual void RemoveListeners() {}
    void Dispose() override {}

protected:
    explicit AdsBaseView(std::shared_ptr<TModel> adsItemModel) : adsItemModel_(std::move(adsItemModel)) {}

    virtual void SetIsLoaded(bool isLoaded) { isLoaded_ = isLoaded; }
    void SetAdsItem(std::shared_ptr<T> adsItem) { adsItem_ = std::move(adsItem); }

private:
    std::shared_ptr<T> adsItem_;
    std::shared_ptr<TModel> adsItemModel_;
    bool isLoaded_ = false;
};

}  // namespace kv::quill::corekit::plugins::googleads
