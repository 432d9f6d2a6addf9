/*
 * Opens and closes presenters directly, without going through the manager, and checks the life of
 * their views. A first open has the factory copy the template under the menu root, resets the
 * copy's placement, runs the show hook and only then activates the view. Closing runs the hide
 * hook and hides the view, which is kept for the next open unless its template asks for
 * destruction. Templates and root are prepared before Build where a test needs them changed, and
 * the shared journal records hooks and view activations in one sequence.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/framework/Menu/MenuFixture.h"

using namespace kv::engine;
using namespace kv::testing::menu;
using Lines = std::vector<std::string>;

namespace {
class AbsMenuPresenterTest : public MenuFixture {};

// A quaternion and its negative are the same rotation, hence the absolute value. For unit
// quaternions the dot product is the cosine of half the angle between them, so 0.9999 lets through
// about 1.6 degrees.
bool Near(const glm::quat& a, const glm::quat& b) { return std::abs(glm::dot(a, b)) > 0.9999f; }
}  // namespace

TEST_F(AbsMenuPresenterTest, AFirstOpenMakesOneUninjectedViewUnderTheRootAtItsOriginAndShowsItAfterOnShow) {
    // A template placed, scaled and turned, under a turned root: the view still sits at the root's origin,
    // unscaled and unrotated in the world.
    mainTemplate->transform().SetLocalPosition({3, 4, 5});
    mainTemplate->transform().SetLocalScale({2, 2, 2});
    mainTemplate->transform().SetLocalEulerAngles({0, 30, 0});
    mainTemplate->gameObject().SetActive(false);  // a new view is hidden whatever the template says
    root->transform().SetLocalEulerAngles({0, 90, 0});
    Build();

    main->Open(Data(7));
    auto* view = main->View();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->injected()) << "views receive nothing from the container";
    EXPECT_EQ(view->gameObject().parent(), root);
    EXPECT_EQ(view->transform().localPosition(), glm::vec3(0, 0, 0));
    EXPECT_EQ(view->transform().localScale(), glm::vec3(1, 1, 1));
    // With the root's 90 degree turn left in, the dot product would be cos 45, about 0.71, and the
    // check would fail.
    EXPECT_TRUE(Near(view->transform().rotation(), glm::quat(1, 0, 0, 0)));
    EXPECT_TRUE(main->IsAlreadyOpened());
    // The copy of an inactive template does not wake, so no on and off pair comes before the show
    // line.
    EXPECT_EQ(journal.Take(), (Lines{"main.show open=0 active=0 data=7", "view main.on"}));

    // Kept view: placed again, and the factory is not asked again.
    view->transform().SetLocalPosition({1, 1, 1});
    // The view was moved just above, so the zero position after reopening shows that placement is
    // reset on each open and not only on creation.
    main->Close();
    main->Open(Data(8));
    EXPECT_EQ(main->View(), view);
    EXPECT_EQ(view->transform().localPosition(), glm::vec3(0, 0, 0));
    EXPECT_EQ(LiveViews(), 1);
}

TEST_F(AbsMenuPresenterTest, HooksAndViewRunInTheOrderScreensRelyOn) {
    Build();
    main->Open(Data(1));
    // The copy of an active template wakes active, then is hidden until OnShow has run.
    EXPECT_EQ(journal.Take(), (Lines{"view main.on", "view main.off", "main.show open=0 active=0 data=1",
                                     "view main.on"}));
    main->Close();
    EXPECT_EQ(journal.Take(), (Lines{"main.hide", "view main.off"}));
    main->Open(Data(2));
    EXPECT_EQ(journal.Take(), (Lines{"main.update", "main.show open=0 active=0 data=2", "view main.on"}));
    main->Open(Data(3));  // already open: shown again with no hide before it
    EXPECT_EQ(journal.Take(), (Lines{"main.update", "main.show open=1 active=1 data=3"}));
    main->Close();
    main->Close();  // closed, view kept: only the hook runs
    EXPECT_EQ(journal.Take(), (Lines{"main.hide", "view main.off", "main.hide"}));

    // Closing without a view still runs the hide hook, while DestroyView without one writes
    // nothing. The single live view counted below is Main's.
    settings->Close();  // never opened
    settings->DestroyView();
    EXPECT_EQ(journal.Take(), (Lines{"settings.hide"}));
    EXPECT_EQ(LiveViews(), 1);
}

TEST_F(AbsMenuPresenterTest, ADestroyOnCloseViewIsMadeAfreshFromItsTemplateOnEveryOpen) {
    // Set on the template before Build, so the copies made from it carry the setting.
    mainTemplate->SetDestroyWhenClosed(true);
    Build();
    main->Open(Data(1));
    // A handle and not a raw pointer, because the test later asks whether the view is gone, which
    // a raw pointer cannot tell.
    Handle<MainPresenter::ViewType> first(main->View());
    first->widget->SetActive(false);  // what a screen might switch off while it is shown
    journal.Take();

    main->Close();
    // With destruction on close the hide hook runs a second time after the view goes off, so a
    // hide hook has to cope with being called twice.
    EXPECT_EQ(journal.Take(), (Lines{"main.hide", "view main.off", "main.hide"}));
    EXPECT_EQ(main->View(), nullptr);
    EXPECT_FALSE(main->IsAlreadyOpened());

    // Reopened in the same frame: the old view is on its way out, so a new one is made.
    main->Open(Data(2));
    Handle<MainPresenter::ViewType> second(main->View());
    ASSERT_TRUE(second);
    // The first view still exists until the step below, so differing addresses prove a second
    // object and cannot be upset by reused memory.
    EXPECT_NE(second.get(), first.get());
    EXPECT_TRUE(second->widget->activeSelf()) << "the widget is back as the template has it";
    w.Step();
    EXPECT_FALSE(first);
    EXPECT_EQ(root->children().size(), 1u);

    // A view destroyed by anything else also counts as gone.
    w.scene.Destroy(second->gameObject());
    // No step has run since Destroy: a view counts as gone as soon as its destruction is
    // requested.
    EXPECT_FALSE(main->IsAlreadyOpened());
    main->Open(Data(3));
    EXPECT_NE(main->View(), second.get());
    EXPECT_TRUE(main->IsAlreadyOpened());
}

TEST_F(AbsMenuPresenterTest, ShowAttachesToTheViewAndHideDetachesAndASecondOpenAttachesTwice) {
    Build();
    settings->Open(nullptr);
    auto* view = settings->View();
    EXPECT_EQ(view->onClicked.size(), 1u);
    view->onClicked.Invoke();
    EXPECT_EQ(settings->clicks, 1);
    settings->Close();
    // The hide hook has to undo what the show hook attached; a handler left on a kept view would
    // add up with each reopening.
    EXPECT_EQ(view->onClicked.size(), 0u);

    settings->Open(nullptr);
    settings->Open(nullptr);  // open over itself: OnShow again, no OnHide between
    EXPECT_EQ(view->onClicked.size(), 2u);
    view->onClicked.Invoke();
    // One click from the first round plus two from this one, as both attached handlers ran.
    EXPECT_EQ(settings->clicks, 3) << "one click handled twice";
}

TEST_F(AbsMenuPresenterTest, DataOfAnotherTypeReachesOnShowAsNone) {
    Build();
    // Unrelated data and null look the same to the show hook, so a screen cannot tell a wrong type
    // from no data. MoreProbeData still arrives with its value.
    const std::vector<std::pair<kv::quill::corekit::menu::MenuDataPtr, std::string>> cases = {
        {Data(4), "data=4"},
        {std::make_shared<const MoreProbeData>(5), "data=5"},
        {std::make_shared<const OtherData>(), "data=none"},
        {nullptr, "data=none"},
    };
    for (const auto& [data, expected] : cases) {
        popup->Open(data);
        const auto lines = journal.Take();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The show line has to be looked up because the first open also logs view
        // activations, and later ones run over an open popup.
        auto show = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("popup.show", 0) == 0; });
        ASSERT_NE(show, lines.end());
        EXPECT_NE(show->find(expected), std::string::npos) << *show;
    }
}

TEST_F(AbsMenuPresenterTest, GetViewAnswersOnlyForTheViewsOwnTypeAndBaseDefaultsAreNameZeroAdditive) {
    Build();
    // Before the first open there is no view, so even the right type gets null.
    EXPECT_EQ(main->GetView<MainPresenter::ViewType>(), nullptr);
    main->Open(nullptr);
    EXPECT_EQ(main->GetView<MainPresenter::ViewType>(), main->View());
    EXPECT_EQ(main->GetView<kv::quill::corekit::menu::BaseMenuView>(), main->View());
    EXPECT_EQ(main->GetView<SettingsPresenter::ViewType>(), nullptr);

    // Overrides neither name nor mode, so both answers come from the base. Screen::Main is
    // expected because its value is 0.
    class Plain final : public kv::quill::corekit::menu::BaseMenuPresenter<Screen, ProbeData, ProbeView<"plain">> {};
    Plain plain;
    EXPECT_EQ(plain.MenuName(), Screen::Main);
    EXPECT_EQ(plain.MenuMode(), MenuMode::Additive);
}

TEST_F(AbsMenuPresenterTest, AViewUnderAnInactiveRootCountsAsClosed) {
    Build();
    root->SetActive(false);
    // The view is switched on itself but stays inactive in the hierarchy, and the open state
    // follows the hierarchy. Activating the root is enough to make the screen count as open, with
    // no second Open.
    settings->Open(nullptr);
    ASSERT_NE(settings->View(), nullptr);
    EXPECT_TRUE(settings->View()->gameObject().activeSelf());
    EXPECT_FALSE(settings->IsAlreadyOpened());
    root->SetActive(true);
    EXPECT_TRUE(settings->IsAlreadyOpened());
}

TEST_F(AbsMenuPresenterTest, AFailedFirstShowKeepsTheNewViewHiddenAndTheNextOpenReusesIt) {
    Build();
    popup->failOnShow = true;
    // The view is created before the show hook runs, so it outlives the exception but is not yet
    // activated.
    EXPECT_THROW(popup->Open(nullptr), std::runtime_error);
    ASSERT_NE(popup->View(), nullptr);
    EXPECT_FALSE(popup->IsAlreadyOpened());
    auto* kept = popup->View();

    popup->failOnShow = false;
    popup->Open(nullptr);
    EXPECT_EQ(popup->View(), kept);
    EXPECT_TRUE(popup->IsAlreadyOpened());
    // One live view shows that the retry did not ask the factory for another copy.
    EXPECT_EQ(LiveViews(), 1);
}

TEST_F(AbsMenuPresenterTest, ABlockingViewBlocksOnlyWhileItsScreenIsOpen) {
    popupTemplate->SetBlocksBelow(true);
    Build();
    // The template blocks, but a presenter with no open view must still answer false.
    EXPECT_FALSE(popup->IsBlocking());
    popup->Open(nullptr);
    EXPECT_TRUE(popup->View()->BlocksBelow());
    EXPECT_TRUE(popup->IsBlocking());
    settings->Open(nullptr);
    EXPECT_FALSE(settings->IsBlocking()) << "views do not block unless their template says so";
    popup->Close();
    EXPECT_FALSE(popup->IsBlocking());
}

TEST_F(AbsMenuPresenterTest, WithItsTemplateGoneAnOpenFailsAndLeavesNoView) {
    Build();
    w.scene.Destroy(mainTemplate->gameObject());
    // Completes the destruction, so that the factory meets a template that is really gone.
    w.Step();
    EXPECT_THROW(main->Open(nullptr), std::logic_error);
    EXPECT_EQ(main->View(), nullptr);
    EXPECT_EQ(LiveViews(), 0);
}
