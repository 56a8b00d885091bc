#pragma once

#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Selectable.h"

#include <string>
#include <string_view>

namespace engine {

class Graphic;
class Text;

// A one-line (or multi-line) text entry. A press on it focuses it; typed text arrives through
// SubmitText and editing keys through ProcessKey (the event system forwards both to the focused
// field). Characters the content type does not accept and characters past the limit are dropped.
// Leaving the field (Return on a single line, Escape, or a press elsewhere) ends the edit.
class InputField : public Selectable, public IPointerClickHandler {
public:
    // What the field accepts and how it shows it.
    enum class ContentType {
        Standard,      // anything printable
        Autocorrected, // the same (no autocorrection here)
        IntegerNumber, // digits, a leading minus
        DecimalNumber, // digits, a leading minus, one point
        Alphanumeric,  // ASCII letters and digits
        Name,          // letters, single spaces and one apostrophe; each word capitalised
        EmailAddress,  // the characters of an e-mail address, one @
        Password,      // anything printable, shown as asterisks
        Pin,           // digits, shown as asterisks
        Custom         // anything printable
    };
    // Whether Return ends the edit or starts a new line.
    enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };

    InputField();
    ~InputField() override;

    // The text entered.
    const std::string& text() const { return text_; }
    // Replaces the text (filtered like typing); `onValueChanged` runs when it changed.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);
    // Most characters accepted; 0 for no limit.
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);
    // What the field accepts.
    ContentType contentType() const { return contentType_; }
    void SetContentType(ContentType type);
    // Return's meaning.
    LineType lineType() const { return lineType_; }
    void SetLineType(LineType type);
    // The label that shows the text.
    Text* textComponent() const { return textComponent_.get(); }
    void SetTextComponent(Text* text);
    // Shown instead while the text is empty.
    Graphic* placeholder() const { return placeholder_.get(); }
    void SetPlaceholder(Graphic* placeholder);
    // Listeners called with the text after each change.
    EventList<std::string>& onValueChanged() { return onValueChanged_; }
    // Listeners called with the text when an edit ends.
    EventList<std::string>& onEndEdit() { return onEndEdit_; }

    // Whether the field takes typing now.
    bool isFocused() const { return focused_; }
    // Insertion point, in characters from the start.
    int caretPosition() const { return caret_; }
    void SetCaretPosition(int position);
    // Focuses the field (when interactable).
    void ActivateInputField();
    // Ends the edit: `onEndEdit` runs.
    void DeactivateInputField();

    // Typed text (UTF-8) inserted at the caret; "\n" acts as Return and "\b" as Backspace.
    void SubmitText(std::string_view text);
    // An editing key: Backspace, Delete, LeftArrow, RightArrow, Return, Escape.
    void ProcessKey(KeyCode key);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSelect(PointerEventData& eventData) override;
    void OnDeselect(PointerEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;

private:
    bool Insert(char32_t codePoint, bool notify);
    void Replace(std::u32string text, bool notify);
    void UpdateLabel();

    std::string text_;
    std::u32string codePoints_;
    std::string originalText_;
    EventList<std::string> onValueChanged_;
    EventList<std::string> onEndEdit_;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    ContentType contentType_ = ContentType::Standard;
    LineType lineType_ = LineType::SingleLine;
    int characterLimit_ = 0;
    int caret_ = 0;
    bool focused_ = false;
};

} // namespace engine
