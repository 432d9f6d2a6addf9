#pragma once
#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "framework/Menu/BaseMenuPresenter.h"
#include "framework/Menu/BaseMenuView.h"
#include "framework/Menu/MenuData.h"
#include "framework/Menu/MenuMode.h"

namespace kv::testing::menu {

// What presenters and views did, in order.
struct MenuJournal {
    std::vector<std::string> lines;
    void Add(std::string line) { lines.push_back(std::move(line)); }
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

// A view's parameterless callback, as a screen's button would raise it. A copy (a view made from its
// template) starts with no listeners.
class ViewCallback {
public:
    using Id = int;
    ViewCallback() = default;
    ViewCallback(const ViewCallback&) {}
    ViewCallback& operator=(const ViewCallback&) = delete;

    Id Attach(std::function<void()> f) {
        listeners_.emplace_back(++next_, std::move(f));
        return next_;
    }
    void Detach(Id id) {
        auto it = std::find_if(listeners_.begin(), listeners_.end(), [&](const auto& l) { return l.first == id; });
        if (it != listeners_.end()) listeners_.erase(it);
    }
    void Invoke() {
        auto snapshot = listeners_;
        for (auto& l : snapshot) l.second();
    }
    std::size_t size() const { return listeners_.size(); }

private:
    std::vector<std::pair<Id, std::function<void()>>> listeners_;
    Id next_ = 0;
};

// A name fixed at compile time, so every probe screen is its own presenter and view type.
template <std::size_t N>
struct Label {
    char text[N];
    constexpr Label(const char (&s)[N]) { std::copy_n(s, N, text); }
};

struct ProbeData : quill::corekit::menu::MenuData {
    explicit ProbeData(int v) : value(v) {}
    int value;
};
struct MoreProbeData final : ProbeData {
    using ProbeData::ProbeData;
};
struct OtherData final : quill::corekit::menu::MenuData {};

// A screen view with one callback and one widget child, noting when it is shown and hidden in the journal
// its template was given, as a screen's widgets come from its template. It would take an injection if
// offered one, so a test can tell whether the container reached it.
template <Label L>
class ProbeView final : public engine::ComponentT<ProbeView<L>, quill::corekit::menu::BaseMenuView> {
public:
    void Construct(MenuJournal&) { injected_ = true; }

    ViewCallback onClicked;
    engine::Handle<engine::GameObject> widget;
    std::shared_ptr<MenuJournal> journal;
    bool injected() const { return injected_; }

protected:
    void OnEnable() override { Note(".on"); }
    void OnDisable() override { Note(".off"); }

private:
    void Note(const char* what) {
        if (journal) journal->Add(std::string("view ") + L.text + what);
    }
    bool injected_ = false;
};

// A screen presenter that notes its hooks, attaches to its view's callback on show and detaches on hide,
// and can be told to fail in a hook.
template <class TName, TName Name, quill::corekit::menu::MenuMode Mode, Label L>
class ProbePresenter final : public quill::corekit::menu::BaseMenuPresenter<TName, ProbeData, ProbeView<L>> {
    using Base = quill::corekit::menu::BaseMenuPresenter<TName, ProbeData, ProbeView<L>>;

public:
    using InjectBase = Base;
    using ViewType = ProbeView<L>;

    void Construct(MenuJournal& journal) { journal_ = &journal; }

    TName MenuName() const override { return Name; }
    quill::corekit::menu::MenuMode MenuMode() const override { return Mode; }

    int clicks = 0;
    bool failOnShow = false;
    bool failOnHide = false;
    // Runs at the end of OnShow, with the view (nested opens and closes).
    std::function<void()> afterShow;

protected:
    void UpdatePresenter() override { journal_->Add(std::string(L.text) + ".update"); }
    void OnShow(const typename Base::DataPtr& data) override {
        ViewType* view = this->View();
        journal_->Add(std::string(L.text) + ".show open=" + std::to_string(this->IsAlreadyOpened()) +
                      " active=" + std::to_string(view && view->gameObject().activeSelf()) +
                      " data=" + (data ? std::to_string(data->value) : std::string("none")));
        if (failOnShow) throw std::runtime_error(std::string(L.text) + " failed to show");
        if (view) attached_ = view->onClicked.Attach([this] { ++clicks; });
        if (afterShow) afterShow();
    }
    void OnHide() override {
        journal_->Add(std::string(L.text) + ".hide");
        if (failOnHide) throw std::runtime_error(std::string(L.text) + " failed to hide");
        if (ViewType* view = this->View()) view->onClicked.Detach(attached_);
    }

private:
    MenuJournal* journal_ = nullptr;
    ViewCallback::Id attached_ = 0;
};

}  // namespace kv::testing::menu
