/*
 * Checks the consent flow: an update decides the status, a form can then be loaded and shown, and
 * accepting it is remembered. Both requests answer through callbacks, so the fixture's helpers
 * start one, step a frame and hand back what the callback received. Settings must be made before
 * the step they influence, and they are made again after a restart. An empty error means success
 * throughout.
 */
#include "engine/sdk/ConsentInformation.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace engine;

namespace {

class ConsentTest : public hunt::test::EngineFixture {
protected:
    // Updates the consent information and steps until it answered.
    std::optional<FormError> Update(const ConsentRequestParameters& request = {}) {
        // The callback fills these locals, so it must run during the frame below; the check on
        // done tells a missing answer from a successful one.
        std::optional<FormError> error;
        bool done = false;
        ConsentInformation::Update(request, [&](std::optional<FormError> e) {
            error = e;
            done = true;
        });
        Frames(1);
        EXPECT_TRUE(done);
        return error;
    }
    // Loads the form and steps until it answered.
    std::shared_ptr<ConsentForm> LoadForm(std::optional<FormError>* error = nullptr) {
        std::shared_ptr<ConsentForm> form;
        ConsentForm::Load([&](std::shared_ptr<ConsentForm> f, std::optional<FormError> e) {
            form = f;
            if (error != nullptr) {
                *error = e;
            }
        });
        Frames(1);
        return form;
    }
};

} // namespace

TEST_F(ConsentTest, TheRegionAndTheDebugGeographyOfListedTestDevicesDecide) {
    struct Case {
        const char* name;
        bool inRegion;
        DebugGeography geography;
        bool listed;
        ConsentStatus status;
    };
    const std::vector<Case> cases = {
        {"outside", false, DebugGeography::Disabled, false, ConsentStatus::NotRequired},
        {"inside", true, DebugGeography::Disabled, false, ConsentStatus::Required},
        {"test device pretending EEA", false, DebugGeography::EEA, true, ConsentStatus::Required},
        {"unlisted device ignores the debug region", false, DebugGeography::EEA, false,
         ConsentStatus::NotRequired},
        {"test device pretending outside", true, DebugGeography::NotEEA, true, ConsentStatus::NotRequired},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives each row a fresh start. The status is Unknown again although the previous row
        // ended as Required or NotRequired, so neither of those outlasts a restart.
        Restart();
        EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Unknown);
        ConsentInformation::Settings().inConsentRegion = c.inRegion;
        ConsentRequestParameters request;
        request.debugSettings.geography = c.geography;
        if (c.listed) {
            // The debug geography counts only if the request lists this device's own ID. The row
            // "unlisted device" asks for EEA without it and stays NotRequired.
            request.debugSettings.testDeviceHashedIds = {ConsentInformation::Settings().deviceHashedId};
        }
        EXPECT_FALSE(Update(request).has_value());
        EXPECT_EQ(ConsentInformation::GetConsentStatus(), c.status);
        // A form is available after any successful update, even where consent isn't required.
        EXPECT_TRUE(ConsentInformation::IsConsentFormAvailable());
    }
}

TEST_F(ConsentTest, AcceptingTheFormObtainsConsentForLaterRuns) {
    ConsentInformation::Settings().inConsentRegion = true;
    Update();
    auto form = LoadForm();
    ASSERT_TRUE(form);
    int answers = 0;
    form->Show([&](std::optional<FormError> e) {
        EXPECT_FALSE(e.has_value());
        ++answers;
    });
    ASSERT_EQ(ConsentForm::showing(), form.get());
    form.reset(); // the panel keeps the form while it waits
    // Stands in for the player pressing the button. The form is reached through showing(), as the
    // test has given up its own pointer.
    ConsentForm::showing()->Accept();
    Frames(1);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(ConsentForm::showing(), nullptr);
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Obtained);

    Restart();
    ConsentInformation::Settings().inConsentRegion = true;
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Obtained);
    // The region setting alone would make this Required, but a stored answer wins and the status
    // stays Obtained.
    Update();
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Obtained) << "an answer given is kept";
    ConsentInformation::Reset();
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Unknown);
}

TEST_F(ConsentTest, EachStepCanFailBySetting) {
    ConsentInformation::Settings().failUpdate = true;
    EXPECT_TRUE(Update().has_value());
    EXPECT_FALSE(ConsentInformation::IsConsentFormAvailable());
    std::optional<FormError> error;
    // Loading relies on an earlier successful update, so the failed one above is enough to make it
    // report an error.
    EXPECT_FALSE(LoadForm(&error));
    EXPECT_TRUE(error.has_value()) << "no form before a successful update";

    ConsentInformation::Settings().failUpdate = false;
    // Affects showing alone: the update and the load below still succeed.
    ConsentInformation::Settings().failShow = true;
    Update();
    auto form = LoadForm();
    ASSERT_TRUE(form);
    std::optional<FormError> shown;
    form->Show([&](std::optional<FormError> e) { shown = e; });
    Frames(1);
    // A failed show reports through the same callback as an answer and leaves no panel open.
    EXPECT_TRUE(shown.has_value());
    EXPECT_EQ(ConsentForm::showing(), nullptr);
}
