#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Listeners.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine::ui {

// A one-line text entry. A tap focuses it; the window feeds typed UTF-8 text and backspaces
// to the focused field; Enter, a tap elsewhere or deactivation ends the edit.
class InputField : public Component {
public:
    Ref<Text> textComponent;  // shows the entered text
    Ref<Text> placeholder;    // shown while the text is empty
    size_t characterLimit = 0;  // code points; 0 = no limit
    bool interactable = true;

    const std::string& GetText() const { return text_; }
    void SetText(std::string_view text);  // cut to the character limit
    void AddEndEditListener(std::function<void(const std::string&)> handler) { onEndEdit_.Add(std::move(handler)); }

    void Focus();
    void EndEdit();  // runs the end-edit handlers if the field was focused
    bool IsFocused() const { return Focused() == this; }

    // The window side: where typed text goes, and whether to collect it at all.
    static InputField* Focused();
    static void FeedText(std::string_view utf8);
    static void FeedBackspace();
    static void FeedSubmit();

    void OnStart() override { Refresh(); }
    void OnDisable() override { EndEdit(); }

private:
    void Append(std::string_view utf8);
    void Refresh();
    std::string text_;
    Listeners<const std::string&> onEndEdit_;
};

}  // namespace engine::ui
