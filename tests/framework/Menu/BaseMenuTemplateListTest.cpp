#include "framework/Menu/BaseMenuTemplateList.h"

#include <gtest/gtest.h>

#include "tests/framework/Menu/MenuFixture.h"

using namespace kv::testing::menu;
using kv::quill::corekit::menu::BaseMenuList;
using kv::quill::corekit::menu::BaseMenuTemplateList;

namespace {
class BaseMenuTemplateListTest : public MenuFixture {};
}  // namespace

// A designer's table names each screen's template; a row starts at the name of value 0 with no template,
// and a template destroyed later reads as none rather than as a dead view.
TEST_F(BaseMenuTemplateListTest, RowsPairANameWithATemplateHeldByHandle) {
    BaseMenuTemplateList<Screen> table;
    BaseMenuList<Screen> blank;
    EXPECT_EQ(blank.MenuName, Screen::Main);
    EXPECT_FALSE(blank.Template);

    BaseMenuList<Screen> settingsRow;
    settingsRow.MenuName = Screen::Settings;
    settingsRow.Template = settingsTemplate;
    BaseMenuList<Screen> popupRow;
    popupRow.MenuName = Screen::Popup;
    popupRow.Template = popupTemplate;
    table.MenuList = {settingsRow, popupRow};

    ASSERT_EQ(table.MenuList.size(), 2u);
    EXPECT_EQ(table.MenuList[1].MenuName, Screen::Popup);
    EXPECT_EQ(table.MenuList[1].Template.get(), popupTemplate);
    w.scene.Destroy(popupTemplate->gameObject());
    w.Step();
    EXPECT_FALSE(table.MenuList[1].Template);
    EXPECT_EQ(table.MenuList[0].Template.get(), settingsTemplate);
}
