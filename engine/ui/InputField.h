#pragma once
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace kv::engine::ui {

// A one-line text entry. A click focuses it; while focused, typed text is appended (filtered by the
// content type and the character limit) and backspace removes the last character; submitting or pressing
// elsewhere ends the edit (onEndEdit). Its text component shows the text; the placeholder shows while the
// text is empty. Setting the text from code notifies onValueChanged like typing does, unless told not to.
class InputField final : public ComponentT<InputField, Selectable> {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber };

    InputField() = default;
    // A copy starts unfocused: the focus belongs to the field the player tapped.
    InputField(const InputField& other);

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);

    Text* textComponent() const { return textComponent_.get(); }
    void SetTextComponent(Text* text);
    Graphic* placeholder() const { return placeholder_.get(); }
    void SetPlaceholder(Graphic* placeholder);
    // Characters (not bytes) the field holds at most; 0 for no limit.
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit) { characterLimit_ = limit; }
    ContentType contentType() const { return contentType_; }
    void SetContentType(ContentType type) { contentType_ = type; }

    bool isFocused() const { return focused_; }
    // Takes the focus (from any other field of the scene) when interactable.
    void ActivateInputField();
    // Ends the edit: loses the focus and raises onEndEdit with the text.
    void DeactivateInputField();
    // Keyboard input while focused (UTF-8).
    void TypeText(std::string_view typed);
    void Backspace();
    void Submit() { DeactivateInputField(); }

    UiEvent<const std::string&>& onValueChanged() { return onValueChanged_; }
    UiEvent<const std::string&>& onEndEdit() { return onEndEdit_; }

    void OnPointerClick() override { ActivateInputField(); }

protected:
    void OnEnable() override { Refresh(); }
    void OnDisable() override;

private:
    void Change(std::string text, bool notify);
    bool Accepts(char32_t c, const std::string& current) const;
    void Refresh() const;

    std::string text_;
    Handle<Text> textComponent_;
    Handle<Graphic> placeholder_;
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    bool focused_ = false;
    UiEvent<const std::string&> onValueChanged_;
    UiEvent<const std::string&> onEndEdit_;
};

}  // namespace kv::engine::ui
