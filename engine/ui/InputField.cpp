/*
 * Edits one line of text and tracks which field has the keyboard through a single reference held
 * in the engine's services. The static Feed functions forward typed input to that field, and each
 * change ends in Refresh, which updates the shown text and the placeholder.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Engine.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Utf8.h"

namespace engine::ui {
namespace {
// The engine's field that has the keyboard.
struct Focus {
    Ref<InputField> field;
};
Ref<InputField>& FocusedRef() { return Engine::Get().services().Get<Focus>().field; }
}  // namespace

InputField* InputField::Focused() { return FocusedRef().Get(); }

void InputField::SetText(std::string_view text) {
    text_.clear();
    Append(text);
}

void InputField::Append(std::string_view utf8) {
    // Counts code points rather than bytes, so an accented letter uses one place of the limit.
    size_t count = CodePointCount(text_);
    for (size_t i = 0; i < utf8.size();) {
        const char32_t cp = NextCodePoint(utf8, i);
        if (cp < 0x20 || cp == 0x7F) continue;  // one line: no control characters
        if (characterLimit > 0 && count >= characterLimit) break;
        AppendUtf8(text_, cp);
        ++count;
    }
    Refresh();
}

void InputField::Focus() {
    if (!interactable || !IsActiveAndEnabled() || IsFocused()) return;
    // The previous field's handlers run before this one takes the focus.
    if (InputField* other = Focused()) other->EndEdit();
    FocusedRef() = Ref<InputField>(this);
    Refresh();
}

void InputField::EndEdit() {
    if (!IsFocused()) return;
    // Focus is dropped before the handlers run, so a nested EndEdit returns at once and does not
    // invoke them twice.
    FocusedRef().Reset();
    Refresh();
    const std::string text = text_;  // handlers may change the field
    onEndEdit_.Invoke(text);
}

void InputField::FeedText(std::string_view utf8) {
    if (InputField* field = Focused()) field->Append(utf8);
}

void InputField::FeedBackspace() {
    if (InputField* field = Focused()) {
        PopCodePoint(field->text_);
        field->Refresh();
    }
}

void InputField::FeedSubmit() {
    if (InputField* field = Focused()) field->EndEdit();
}

void InputField::Refresh() {
    if (Text* text = textComponent.Get()) {
        text->SetRichText(false);  // typed angle brackets are text, not tags
        // The bar is a cursor for display only; text_ never receives it from here.
        text->SetText(IsFocused() ? text_ + "|" : text_);
    }
    if (Text* hint = placeholder.Get()) hint->gameObject().SetActive(text_.empty() && !IsFocused());
}

}  // namespace engine::ui
