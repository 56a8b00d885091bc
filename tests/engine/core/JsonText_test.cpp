#include "engine/core/JsonText.h"

#include <gtest/gtest.h>

#include <string>

using engine::JsonText;

TEST(JsonText, ANumberTooLargeToHoldSpoilsOnlyItsOwnValue) {
    struct Case {
        const char* text;
        const char* expected; // the document read, or "" when the text is not JSON
    };
    const Case cases[] = {
        {R"({"a": 1e400, "b": 2})", R"({"a":null,"b":2})"},
        {R"([-1E+999, 0.5, 12])", R"([null,0.5,12])"},
        {R"({"kind": "record", "value": {"Coins": 4321, "PlayerId": 1e400}})",
         R"({"kind":"record","value":{"Coins":4321,"PlayerId":null}})"},
        // Text that looks like a number inside a string stays text.
        {R"({"note": "1e400 \"2e999\"", "n": 3e400})", R"({"n":null,"note":"1e400 \"2e999\""})"},
        // Very small numbers and huge integers are numbers a double can hold.
        {R"([1e-400, 123456789012345678901234567890])", R"([0.0,1.2345678901234568e+29])"},
        {R"({"a": 1e400)", ""},
        {"not json", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        nlohmann::json document = JsonText::Parse(c.text);
        if (std::string(c.expected).empty()) {
            EXPECT_TRUE(document.is_discarded());
        } else {
            ASSERT_FALSE(document.is_discarded());
            EXPECT_EQ(document.dump(), c.expected);
        }
    }
}
