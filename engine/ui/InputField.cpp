/*
 * Keeps an editable text as code points, with the UTF-8 string, caret and label derived from it,
 * and filters what enters it through one per-character check. Typed text comes in through
 * SubmitText, which sends line breaks and backspaces to ProcessKey and other characters to Insert;
 * both act only while the field is focused. Whole-text changes go through Replace, which feeds the
 * same check as if the text were typed from the start. Each edit updates the code points first,
 * then the string and label, and calls the listeners last, so they see a consistent field.
 * Focusing saves the text so that Escape can restore it.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

#include <algorithm>
#include <string_view>

namespace engine {
namespace {

bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

bool IsAsciiLetter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

// Letters beyond ASCII count as letters too (names in other alphabets).
bool IsLetter(char32_t c) {
    // From 0xC0 up everything passes except the multiplication and division signs, which sit among
    // the Latin-1 letters.
    return IsAsciiLetter(c) || (c >= 0xC0 && c != 0xD7 && c != 0xF7);
}

char32_t Upper(char32_t c) {
    return (c >= U'a' && c <= U'z') ? c - 32 : c;
}

char32_t Lower(char32_t c) {
    return (c >= U'A' && c <= U'Z') ? c + 32 : c;
}

bool Printable(char32_t c) {
    return c >= 0x20 && c != 0x7F;
}

// The character as the content type accepts it at `pos` of `text`, or 0 when it is refused.
char32_t Validate(InputField::ContentType type, const std::u32string& text, std::size_t pos, char32_t c,
                  bool newlines) {
    using Type = InputField::ContentType;
    // Tested before Printable, which would refuse a newline as a control character.
    if (c == U'\n') {
        bool free = type == Type::Standard || type == Type::Autocorrected || type == Type::Custom ||
                    type == Type::Password;
        return (newlines && free) ? c : 0;
    }
    if (!Printable(c)) {
        return 0;
    }
    // NUL stands for "no neighbour" at either end; Printable refuses it as input, so it cannot be
    // mistaken for an entered character.
    char32_t before = pos > 0 ? text[pos - 1] : U'\0';
    char32_t after = pos < text.size() ? text[pos] : U'\0';
    switch (type) {
    case Type::Standard:
    case Type::Autocorrected:
    case Type::Password:
    case Type::Custom:
        return c;
    case Type::IntegerNumber:
    case Type::Pin:
        if (IsDigit(c)) {
            // Nothing may go in front of a leading minus: with "-5" and the caret at 0, typing 3
            // is refused because "3-5" is no number.
            return (pos == 0 && after == U'-') ? 0 : c;
        }
        return (c == U'-' && pos == 0 && after != U'-') ? c : 0;
    case Type::DecimalNumber:
        if (IsDigit(c)) {
            return (pos == 0 && after == U'-') ? 0 : c;
        }
        if (c == U'-') {
            return (pos == 0 && after != U'-') ? c : 0;
        }
        if (c == U'.') {
            // The whole text is searched, not just the neighbours, since the caret may stand on
            // either side of an existing point.
            bool hasPoint = text.find(U'.') != std::u32string::npos;
            return (!hasPoint && !(pos == 0 && after == U'-')) ? c : 0;
        }
        return 0;
    case Type::Alphanumeric:
        return (IsAsciiLetter(c) || IsDigit(c)) ? c : 0;
    case Type::Name: {
        bool gapBefore = before == U' ' || before == U'\'';
        bool gapAfter = after == U' ' || after == U'\'';
        if (IsLetter(c)) {
            // Words start with a capital; the rest of a word is lower case (after an apostrophe either).
            if (pos == 0 || before == U' ') {
                return Upper(c);
            }
            // Typing "o'NEIL" gives "O'Neil": the N after the apostrophe keeps its case and the
            // letters after it are lowered. Lower changes ASCII only, so other alphabets keep the
            // case they were typed in.
            return before == U'\'' ? c : Lower(c);
        }
        if (c == U' ') {
            // Both sides are checked because a space inserted in the middle could otherwise double
            // one that follows the caret.
            return (pos > 0 && !gapBefore && !gapAfter) ? c : 0;
        }
        if (c == U'\'') {
            bool hasApostrophe = text.find(U'\'') != std::u32string::npos;
            return (pos > 0 && !hasApostrophe && !gapBefore && !gapAfter) ? c : 0;
        }
        return 0;
    }
    case Type::EmailAddress: {
        static constexpr std::u32string_view kSpecials = U"!#$%&'*+-/=?^_`{|}~";
        if (IsAsciiLetter(c) || IsDigit(c) || kSpecials.find(c) != std::u32string_view::npos) {
            return c;
        }
        if (c == U'@') {
            return text.find(U'@') == std::u32string::npos ? c : 0;
        }
        if (c == U'.') {
            return (before != U'.' && after != U'.') ? c : 0;
        }
        return 0;
    }
    }
    return 0;
}

} // namespace

InputField::InputField() = default;
InputField::~InputField() = default;

void InputField::SetText(std::string_view text) {
    Replace(Utf8::Decode(text), true);
}

void InputField::SetTextWithoutNotify(std::string_view text) {
    Replace(Utf8::Decode(text), false);
}

// Each character is checked against what has been accepted so far, so refused ones leave no gap:
// "12a-3" as an IntegerNumber becomes "123", the minus being refused at position 2. The limit
// counts accepted characters only. If the result equals the current text, the caret stays put and
// no listener runs.
void InputField::Replace(std::u32string text, bool notify) {
    std::u32string accepted;
    bool newlines = lineType_ == LineType::MultiLineNewline;
    for (char32_t c : text) {
        if (characterLimit_ > 0 && static_cast<int>(accepted.size()) >= characterLimit_) {
            break;
        }
        if (char32_t v = Validate(contentType_, accepted, accepted.size(), c, newlines)) {
            accepted.push_back(v);
        }
    }
    if (accepted == codePoints_) {
        return;
    }
    codePoints_ = std::move(accepted);
    text_ = Utf8::Encode(codePoints_);
    caret_ = static_cast<int>(codePoints_.size());
    UpdateLabel();
    if (notify) {
        onValueChanged_.Invoke(text_);
    }
}

// Returns false, with nothing changed, when the field is full or the character is refused.
// Otherwise the character, possibly with its case changed, goes in before the caret: "ac" with the
// caret at 1 and "b" typed gives "abc" with the caret at 2.
bool InputField::Insert(char32_t codePoint, bool notify) {
    if (characterLimit_ > 0 && static_cast<int>(codePoints_.size()) >= characterLimit_) {
        return false;
    }
    auto pos = static_cast<std::size_t>(std::clamp(caret_, 0, static_cast<int>(codePoints_.size())));
    char32_t accepted =
        Validate(contentType_, codePoints_, pos, codePoint, lineType_ == LineType::MultiLineNewline);
    if (accepted == 0) {
        return false;
    }
    codePoints_.insert(codePoints_.begin() + static_cast<std::ptrdiff_t>(pos), accepted);
    caret_ = static_cast<int>(pos) + 1;
    text_ = Utf8::Encode(codePoints_);
    UpdateLabel();
    if (notify) {
        onValueChanged_.Invoke(text_);
    }
    return true;
}

// A negative limit means no limit. The present text is filtered again, so a limit of 3 cuts
// "hello" to "hel" and tells the listeners.
void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = std::max(0, limit);
    Replace(codePoints_, true);
}

void InputField::SetContentType(ContentType type) {
    contentType_ = type;
    // These types force a single line, overriding an earlier SetLineType; a later SetLineType call
    // stands.
    if (type != ContentType::Standard && type != ContentType::Autocorrected && type != ContentType::Custom) {
        lineType_ = LineType::SingleLine;
    }
    UpdateLabel();
}

void InputField::SetLineType(LineType type) {
    lineType_ = type;
}

void InputField::SetTextComponent(Text* text) {
    textComponent_ = text;
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    placeholder_ = placeholder;
    UpdateLabel();
}

void InputField::SetCaretPosition(int position) {
    caret_ = std::clamp(position, 0, static_cast<int>(codePoints_.size()));
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent_.get()) {
        // One asterisk per code point, not per byte, so a two-byte "é" shows as one.
        bool hidden = contentType_ == ContentType::Password || contentType_ == ContentType::Pin;
        label->SetText(hidden ? std::string(codePoints_.size(), '*') : text_);
    }
    if (Graphic* placeholder = placeholder_.get()) {
        placeholder->SetEnabled(codePoints_.empty());
    }
}

void InputField::ActivateInputField() {
    if (focused_ || !IsActive() || !IsInteractable()) {
        return;
    }
    // Set before the selection changes: if selecting the object reports back through OnSelect, the
    // nested call returns at the focus test.
    focused_ = true;
    originalText_ = text_;
    caret_ = static_cast<int>(codePoints_.size());
    EventSystem* events = EventSystem::current();
    if (events->currentSelectedGameObject() != gameObject()) {
        events->SetSelectedGameObject(gameObject());
    }
}

void InputField::DeactivateInputField() {
    if (!focused_) {
        return;
    }
    // Cleared before the listeners run, so a listener, deselect or disable that calls this again
    // does not report the end twice. The event system's selection is not touched here.
    focused_ = false;
    onEndEdit_.Invoke(text_);
}

void InputField::SubmitText(std::string_view text) {
    if (!focused_) {
        return;
    }
    for (char32_t c : Utf8::Decode(text)) {
        // Checked for every character: on a single line, "hi\nyou" enters "hi", ends the edit at
        // the newline and drops "you".
        if (!focused_) {
            return; // a Return in the text ended the edit
        }
        // A carriage return takes the same path, so where newlines are allowed it is stored as
        // '\n'.
        if (c == U'\n' || c == U'\r') {
            ProcessKey(KeyCode::Return);
        } else if (c == U'\b') {
            ProcessKey(KeyCode::Backspace);
        } else {
            Insert(c, true);
        }
    }
}

void InputField::ProcessKey(KeyCode key) {
    if (!focused_) {
        return;
    }
    auto size = static_cast<int>(codePoints_.size());
    switch (key) {
    case KeyCode::Backspace:
        // With "abc" and the caret at 2, "b" goes and the caret moves to 1. At the start nothing
        // changes and no listener runs.
        if (caret_ > 0) {
            codePoints_.erase(static_cast<std::size_t>(caret_ - 1), 1);
            --caret_;
            text_ = Utf8::Encode(codePoints_);
            UpdateLabel();
            onValueChanged_.Invoke(text_);
        }
        break;
    case KeyCode::Delete:
        // The caret stays where it is, as the characters after it move up.
        if (caret_ < size) {
            codePoints_.erase(static_cast<std::size_t>(caret_), 1);
            text_ = Utf8::Encode(codePoints_);
            UpdateLabel();
            onValueChanged_.Invoke(text_);
        }
        break;
    case KeyCode::LeftArrow:
        caret_ = std::max(0, caret_ - 1);
        break;
    case KeyCode::RightArrow:
        caret_ = std::min(size, caret_ + 1);
        break;
    case KeyCode::Return:
        if (lineType_ == LineType::MultiLineNewline) {
            Insert(U'\n', true);
        } else {
            DeactivateInputField();
        }
        break;
    // If the text is still the original one, Replace returns early and only onEndEdit runs.
    case KeyCode::Escape:
        // Escape gives up the edit: the text goes back to what it was when the field was focused.
        Replace(Utf8::Decode(originalText_), true);
        DeactivateInputField();
        break;
    default:
        break;
    }
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button == PointerEventData::InputButton::Left) {
        ActivateInputField();
    }
}

void InputField::OnSelect(PointerEventData& eventData) {
    Selectable::OnSelect(eventData);
    ActivateInputField();
}

void InputField::OnDeselect(PointerEventData& eventData) {
    DeactivateInputField();
    Selectable::OnDeselect(eventData);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    // Ends the edit first, so onEndEdit listeners run before the base class handles the disabling.
    DeactivateInputField();
    Selectable::OnDisable();
}

} // namespace engine
