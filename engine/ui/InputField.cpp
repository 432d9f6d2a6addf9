/*
 * Edits a line of UTF-8 text and mirrors it into a Text and a placeholder. Typing, backspace and
 * code all go through Change, which stores the text, refreshes the display and then notifies, so
 * listeners find the field already updated. The focus is recorded twice, in focused_ and in the
 * scene's UiPointerRouter, and activating, deactivating and disabling the field update both.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPointerRouter.h"

namespace kv::engine::ui {
namespace {
// Length in bytes of the UTF-8 sequence a lead byte starts (1 for stray continuation bytes).
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

int CountCharacters(const std::string& s) {
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
}  // namespace

InputField::InputField(const InputField& other)
    : ComponentT(other),
      text_(other.text_),
      textComponent_(other.textComponent_),
      placeholder_(other.placeholder_),
      characterLimit_(other.characterLimit_),
      contentType_(other.contentType_),
      onValueChanged_(other.onValueChanged_),
      onEndEdit_(other.onEndEdit_) {}

void InputField::SetText(std::string text) { Change(std::move(text), true); }
void InputField::SetTextWithoutNotify(std::string text) { Change(std::move(text), false); }

void InputField::SetTextComponent(Text* text) {
    textComponent_ = text;
    Refresh();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    placeholder_ = placeholder;
    Refresh();
}

void InputField::Change(std::string text, bool notify) {
    // An equal text raises no event, so a listener that sets the same text again does not recurse.
    if (text == text_) return;
    text_ = std::move(text);
    Refresh();
    if (notify) onValueChanged_.Invoke(text_);
}

void InputField::Refresh() const {
    if (Text* t = textComponent_.get()) t->SetText(text_);
    if (Graphic* p = placeholder_.get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    if (auto* router = scene().GetSystem<UiPointerRouter>()) router->SetFocused(this);
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the calls below, so a listener that deactivates the field again returns at
    // once and does not raise a second onEndEdit.
    focused_ = false;
    if (auto* router = scene().GetSystem<UiPointerRouter>()) router->ClearFocus(this);
    onEndEdit_.Invoke(text_);
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // Hidden mid-edit: the focus goes quietly, as nobody could have finished typing.
    if (!focused_) return;
    focused_ = false;
    if (auto* router = scene().GetSystem<UiPointerRouter>()) router->ClearFocus(this);
}

bool InputField::Accepts(char32_t c, const std::string& current) const {
    switch (contentType_) {
        case ContentType::Standard:
            return c >= 0x20 && c != 0x7F;  // no control characters in a one-line field
        case ContentType::IntegerNumber:
            return (c >= '0' && c <= '9') || (c == '-' && current.empty());
        case ContentType::DecimalNumber:
            return (c >= '0' && c <= '9') || (c == '-' && current.empty()) ||
                   (c == '.' && current.find('.') == std::string::npos);
    }
    return false;
}

void InputField::TypeText(std::string_view typed) {
    if (!focused_ || !IsInteractable()) return;
    // Works on a copy, so one call raises at most one change event however many characters it
    // brings.
    std::string next = text_;
    std::size_t i = 0;
    while (i < typed.size()) {
        const std::size_t len = std::min(SequenceLength(static_cast<unsigned char>(typed[i])), typed.size() - i);
        // Only ASCII needs a value for the filters; every multi-byte character is ordinary text.
        const char32_t c = len == 1 ? static_cast<unsigned char>(typed[i]) : 0x100;
        // Counts next rather than text_, so characters accepted earlier in this call use up the
        // limit too: with a limit of 3 and "ab" in the field, typing "cd" gives "abc".
        if (characterLimit_ > 0 && CountCharacters(next) >= characterLimit_) break;
        // A refused character is skipped and the rest still tried: "1-2" typed into an empty
        // IntegerNumber field gives "12".
        if (Accepts(c, next)) next.append(typed.substr(i, len));
        i += len;
    }
    Change(std::move(next), true);
}

void InputField::Backspace() {
    if (!focused_ || !IsInteractable() || text_.empty()) return;
    // Backs up over continuation bytes to the lead byte so a character goes whole: with bytes 61
    // C3 A9, cut moves from 2 to 1 and only 61 stays.
    std::size_t cut = text_.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80) --cut;
    Change(text_.substr(0, cut), true);
}

}  // namespace kv::engine::ui
