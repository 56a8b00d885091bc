/*
 * Drives an InputField with clicks, typed text and keys, and checks its text, what the label shows
 * and the callbacks it fires. The fixture's listeners append the reported texts to `changes` and
 * `ends`, so a test can check their number and order. The 240 x 40 box sits in the middle of an
 * 800 x 600 screen, so a click at (400, 300) gives it focus and one at (50, 50) takes it away.
 */
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// A name field in the screen's middle with a label and a placeholder.
class InputFieldTests : public hunt::test::UiFixture {
protected:
    void SetUp() override {
        Canvas* canvas = MakeCanvas();
        Image* box = MakeImage("NameInput", canvas, {0, 0}, {240, 40});
        label = MakeRect("Text", box, {0, 0}, {1, 1}, {0, 0}, {0, 0})->gameObject()->AddComponent<Text>();
        placeholder =
            MakeRect("Placeholder", box, {0, 0}, {1, 1}, {0, 0}, {0, 0})->gameObject()->AddComponent<Text>();
        placeholder->SetText("Enter a name...");
        field = box->gameObject()->AddComponent<InputField>();
        field->SetTextComponent(label);
        field->SetPlaceholder(placeholder);
        field->onValueChanged().AddListener([this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit().AddListener([this](const std::string& t) { ends.push_back(t); });
    }

    InputField* field = nullptr;
    Text* label = nullptr;
    Text* placeholder = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> ends;
};

} // namespace

TEST_F(InputFieldTests, AClickFocusesTheFieldForTypingAndReturnEndsTheEdit) {
    // Nothing has focus yet, so this text must reach no field.
    events().SubmitText("ignored");
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(placeholder->enabled());
    Click({400, 300});
    ASSERT_TRUE(field->isFocused());
    events().SubmitText("Hunt");
    events().SubmitText("er");
    EXPECT_EQ(field->text(), "Hunter");
    EXPECT_EQ(label->text(), "Hunter");
    EXPECT_FALSE(placeholder->enabled());
    // Listeners hear about each character, although the text came in two pieces: four calls for
    // "Hunt" and two for "er".
    EXPECT_EQ(changes, (std::vector<std::string>{"H", "Hu", "Hun", "Hunt", "Hunte", "Hunter"}));
    events().ProcessKey(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"Hunter"});
}

TEST_F(InputFieldTests, APressElsewhereEndsTheEdit) {
    Click({400, 300});
    events().SubmitText("Ann");
    Click({50, 50});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"Ann"});
    EXPECT_EQ(events().currentSelectedGameObject(), nullptr);
}

TEST_F(InputFieldTests, EscapeGivesTheEditUp) {
    // Set before the click, because Escape goes back to the text the field held when the edit
    // began. The end-edit callback then reports that restored text.
    field->SetText("Old");
    Click({400, 300});
    events().SubmitText("er");
    events().ProcessKey(KeyCode::Escape);
    EXPECT_EQ(field->text(), "Old");
    EXPECT_EQ(ends, std::vector<std::string>{"Old"});
}

TEST_F(InputFieldTests, EditingKeysMoveTheCaretAndDelete) {
    Click({400, 300});
    // With | as the caret: abcd| becomes abc| on Backspace, ab|c on the left arrow and ab| on
    // Delete. Another left arrow gives a|b, and typing X gives aX|b with the caret at 2.
    events().SubmitText("abcd");
    events().ProcessKey(KeyCode::Backspace);
    events().ProcessKey(KeyCode::LeftArrow);
    events().ProcessKey(KeyCode::Delete);
    EXPECT_EQ(field->text(), "ab");
    events().ProcessKey(KeyCode::LeftArrow);
    events().SubmitText("X");
    EXPECT_EQ(field->text(), "aXb");
    EXPECT_EQ(field->caretPosition(), 2);
}

TEST_F(InputFieldTests, TheLimitAndTheContentTypeFilterWhatIsTyped) {
    struct Case {
        InputField::ContentType type;
        int limit;
        std::string typed;
        std::string kept;
        std::string shown;
    };
    using T = InputField::ContentType;
    // A limit of 0 means no limit. A character that does not fit is dropped and the rest goes on:
    // in "-12a-3" the letter and the second minus fall out, leaving "-123". Pin and Password
    // change only what the label shows; text() keeps the real characters.
    std::vector<Case> cases = {
        {T::Standard, 4, "abcdef", "abcd", "abcd"},
        {T::Standard, 0, "h\xC3\xA9llo w\xC3\xB6rld", "h\xC3\xA9llo w\xC3\xB6rld",
         "h\xC3\xA9llo w\xC3\xB6rld"},
        {T::IntegerNumber, 0, "-12a-3", "-123", "-123"},
        {T::DecimalNumber, 0, "1.2.3x", "1.23", "1.23"},
        {T::Alphanumeric, 0, "ab_c 9!", "abc9", "abc9"},
        {T::Name, 0, "john  o'neil's", "John O'neils", "John O'neils"},
        {T::EmailAddress, 0, "a@b@c..d", "a@bc.d", "a@bc.d"},
        {T::Pin, 0, "12ab34", "1234", "****"},
        {T::Password, 3, "secret", "sec", "***"},
    };
    for (const Case& c : cases) {
        // Empties the field first, so text kept from the previous case cannot use up this one's
        // limit.
        field->SetTextWithoutNotify("");
        field->SetContentType(c.type);
        field->SetCharacterLimit(c.limit);
        field->ActivateInputField();
        field->SubmitText(c.typed);
        EXPECT_EQ(field->text(), c.kept) << c.typed;
        EXPECT_EQ(label->text(), c.shown) << c.typed;
        field->DeactivateInputField();
    }
}

TEST_F(InputFieldTests, ANonInteractableFieldCannotBeFocused) {
    field->SetInteractable(false);
    Click({400, 300});
    EXPECT_FALSE(field->isFocused());
    events().SubmitText("x");
    EXPECT_EQ(field->text(), "");
}
