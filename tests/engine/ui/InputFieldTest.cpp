/*
 * Drives a text field through the UI router as a user would, with taps, typed text, backspace and
 * submit. Focus is the shared state: the router sends text to the focused field only, and a press
 * elsewhere or a submit ends the edit and reports the text once. The form records change and end
 * notices in order, so the tests can also tell when a notice is missing or repeated.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace kv::engine;
using namespace kv::engine::ui;
using kv::engine::ui::test::UiFixture;

namespace {
struct Form : UiFixture {
    InputField* field;
    Text* shown;
    Text* placeholder;
    std::vector<std::string> changes, ends;
    Form() {
        auto& obj = ImageAt("Column", {0, 0}, {400, 100}).gameObject();
        field = &obj.AddComponent<InputField>();
        shown = &Rect("Text", {0, 0}, {400, 100}, &obj).AddComponent<Text>();
        placeholder = &Rect("Hint", {0, 0}, {400, 100}, &obj).AddComponent<Text>();
        // The labels lie over the field, so they are left out of raycasts and a tap in the middle
        // hits the column's image.
        shown->SetRaycastTarget(false);
        placeholder->SetRaycastTarget(false);
        field->SetTextComponent(shown);
        field->SetPlaceholder(placeholder);
        // These listeners capture this, so a Form must stay at one address while its field can
        // still raise events.
        field->onValueChanged().AddListener([this](const std::string& s) { changes.push_back(s); });
        field->onEndEdit().AddListener([this](const std::string& s) { ends.push_back(s); });
        // A second target 400 units lower, clear of the field's 100-unit height, for presses meant
        // to land outside it.
        ImageAt("Elsewhere", {0, -400}, {400, 100});
    }
    void Tap(glm::vec2 at) {
        // Both calls use pointer 0 and the same point, so together they make one tap; Px turns
        // canvas units into pixels.
        router().PointerDown(0, Px(at));
        router().PointerUp(0, Px(at));
    }
};
}  // namespace

TEST(InputField, ClickFocusesTypingEditsAndAPressElsewhereEndsTheEdit) {
    Form f;
    f.router().TypeText("x");  // nothing focused: dropped
    EXPECT_EQ(f.field->text(), "");
    EXPECT_TRUE(f.placeholder->enabled());

    f.Tap({0, 0});
    ASSERT_TRUE(f.field->isFocused());
    EXPECT_EQ(f.router().focusedField(), f.field);
    f.router().TypeText("12");
    f.router().TypeText("é");
    f.router().Backspace();  // a whole character, not half of its bytes
    EXPECT_EQ(f.field->text(), "12");
    EXPECT_EQ(f.shown->text(), "12");
    EXPECT_FALSE(f.placeholder->enabled());
    // One notice comes per edit and not per character, so typing "12" in one call adds a single
    // entry.
    EXPECT_EQ(f.changes, (std::vector<std::string>{"12", "12é", "12"}));

    f.Tap({0, -400});
    EXPECT_FALSE(f.field->isFocused());
    EXPECT_EQ(f.ends, (std::vector<std::string>{"12"}));
    f.router().TypeText("3");
    EXPECT_EQ(f.field->text(), "12");
}

TEST(InputField, SetTextNotifiesUnlessToldNotToAndSubmitEndsOnce) {
    Form f;
    f.field->SetText("7");
    // The shown text still follows; only the notice is left out.
    f.field->SetTextWithoutNotify("8");
    f.field->SetText("8");  // no change: no notice
    EXPECT_EQ(f.changes, (std::vector<std::string>{"7"}));
    EXPECT_EQ(f.shown->text(), "8");

    f.field->ActivateInputField();
    f.router().Submit();
    // The first submit has already dropped the focus, so this one finds no edit to end.
    f.router().Submit();
    EXPECT_EQ(f.ends, (std::vector<std::string>{"8"}));
}

TEST(InputField, ContentTypeAndLimitFilterTypedText) {
    struct Case {
        InputField::ContentType type;
        int limit;
        const char* typed;
        const char* expected;
    };
    // A minus counts only at the front and a decimal point only once. A limit of 0 means no limit,
    // and limits count characters: two accented letters pass a limit of 2 although they take four
    // bytes in UTF-8. Line breaks and tabs are dropped from a standard field.
    const Case cases[] = {
        {InputField::ContentType::IntegerNumber, 0, "-1a2-3", "-123"},
        {InputField::ContentType::DecimalNumber, 0, "1.2.5", "1.25"},
        {InputField::ContentType::Standard, 3, "abcdef", "abc"},
        {InputField::ContentType::Standard, 2, "éèà", "éè"},
        {InputField::ContentType::Standard, 0, "a\nb\tc", "abc"},
    };
    for (const Case& c : cases) {
        Form f;
        f.field->SetContentType(c.type);
        f.field->SetCharacterLimit(c.limit);
        f.field->ActivateInputField();
        f.router().TypeText(c.typed);
        EXPECT_EQ(f.field->text(), c.expected) << c.typed;
    }
}

TEST(InputField, NonInteractableFieldTakesNoFocus) {
    Form f;
    f.field->SetInteractable(false);
    f.Tap({0, 0});
    EXPECT_FALSE(f.field->isFocused());
    f.field->SetInteractable(true);
    f.field->ActivateInputField();
    auto& copy = f.scene.Instantiate(f.field->gameObject(), f.canvasObject);
    // The source is focused when it is copied, yet the copy must start unfocused and leave the
    // router pointing at the source.
    EXPECT_FALSE(copy.GetComponent<InputField>()->isFocused());
    EXPECT_EQ(f.router().focusedField(), f.field);
    f.field->gameObject().SetActive(false);  // hidden mid-edit: focus goes quietly
    EXPECT_FALSE(f.field->isFocused());
    EXPECT_EQ(f.router().focusedField(), nullptr);
    // Hiding the field ends the edit without an end notice, unlike a submit or a press elsewhere.
    EXPECT_TRUE(f.ends.empty());
}

TEST(InputField, OnlyTheFocusedFieldsTextAsksForACaret) {
    Form f;
    // The recorder shows what a frame drew, so each change of focus needs a new frame before the
    // caret is read.
    f.Frame();
    ASSERT_NE(f.recorder->FindUi("Text"), nullptr);
    EXPECT_FALSE(f.recorder->FindUi("Text")->caret);
    f.field->ActivateInputField();
    f.Frame();
    EXPECT_TRUE(f.recorder->FindUi("Text")->caret);
    // The field is still empty, so the hint is drawn as well, and it must not get the caret.
    EXPECT_FALSE(f.recorder->FindUi("Hint")->caret);
    f.router().Submit();
    f.Frame();
    EXPECT_FALSE(f.recorder->FindUi("Text")->caret);
}
