/*
 * Follows the consent flow from the status request to the form and the game's time scale. When
 * consent is required the form opens and time stops at 0 until Accept is clicked, and a later run
 * with stored consent shows no form. Each test sets a time scale or failure switches, steps a few
 * frames so the flow can run, then reads the consent status, the form, the log and the time scale.
 * Odd scales such as 0.25 and 0.5 serve as marks that reveal whether the script touched time.
 */
#include "engine/core/GameObject.h"
#include "engine/sdk/ConsentInformation.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "services/GDPRscript.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <vector>

using engine::ConsentInformation;
using engine::ConsentStatus;
using engine::LogLevel;

namespace {

class GDPRscriptTest : public hunt::test::EngineFixture {
protected:
    // The consent component, with this device listed as a test device when `testDevice`.
    GDPRscript& MakeConsent(bool testDevice = false) {
        auto* script = engine::GameObject::Create("GDPR")->AddComponent<GDPRscript>();
        if (testDevice) {
            // Assigned before any frame is stepped, so the list is in place when the flow runs in
            // the frames that follow.
            script->testDeviceHashedIds = {ConsentInformation::Settings().deviceHashedId};
        }
        return *script;
    }
    // Clicks the form's Accept button with the mouse.
    void ClickAccept() {
        engine::ConsentForm* form = engine::ConsentForm::showing();
        ASSERT_NE(form, nullptr);
        // Corners 0 and 2 lie diagonally opposite, so their average is the button's centre: (100,
        // 50) and (300, 110) give (200, 80).
        auto corners = engine::RectTransform::Of(form->acceptButton())->GetWorldCorners();
        engine::Vector2 centre{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
        auto* events = engine::EventSystem::current();
        // Press and release go to the same point, because a click needs both on the same button.
        events->InjectPointer(-1, centre, engine::PointerAction::Down);
        events->InjectPointer(-1, centre, engine::PointerAction::Up);
        Frames(1);
    }
    // Counts how often the time scale is set to 1 from another value.
    struct ScaleWatch : engine::Behaviour {
        // Reads the scale late in the frame, after the Update calls. A sequence of 1, 0, 0, 1
        // counts one release, and since the last value starts at 1, a game that begins at normal
        // speed counts none.
        void LateUpdate() override {
            float now = engine::Time::timeScale();
            if (now == 1.0f && last != 1.0f) {
                ++releases;
            }
            last = now;
        }
        float last = 1.0f;
        int releases = 0;
    };
};

} // namespace

TEST_F(GDPRscriptTest, RequiredConsentStopsTheGameUntilAcceptedAndIsRememberedNextRun) {
    auto* watch = engine::GameObject::Create("Watch")->AddComponent<ScaleWatch>();
    MakeConsent(/*testDevice=*/true);
    Frames(3);
    ASSERT_NE(engine::ConsentForm::showing(), nullptr);
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Required);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    Frames(10);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "held while the form waits";

    ClickAccept();
    Frames(5);
    EXPECT_EQ(engine::ConsentForm::showing(), nullptr);
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Obtained);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(watch->releases, 1);
    EXPECT_EQ(GDPRscript::timedelay, 6.0f);
    EXPECT_EQ(log_.Count(LogLevel::Info, "Consent aa gya !!!"), 1);

    // The engine starts again, but the stored consent has to outlive the restart for the rest of
    // this test to hold.
    Restart();
    MakeConsent(true);
    // Half speed differs from both frozen and normal, so a later value of 1 can only come from a
    // release.
    engine::Time::SetTimeScale(0.5f);
    Frames(5);
    EXPECT_EQ(engine::ConsentForm::showing(), nullptr) << "the next run shows no form";
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "a returning user gets time released at once";
}

TEST_F(GDPRscriptTest, OutsideTheConsentRegionNothingShowsAndTimeIsLeftAlone) {
    MakeConsent(false);
    engine::Time::SetTimeScale(0.25f);
    Frames(5);
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::NotRequired);
    EXPECT_EQ(engine::ConsentForm::showing(), nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 0.25f);
}

TEST_F(GDPRscriptTest, ConsentErrorsAreLoggedAndNeverLeaveTheGameFrozen) {
    struct Case {
        const char* name;
        bool failUpdate, failLoad, failShow;
    };
    const std::vector<Case> cases = {
        {"update fails", true, false, false},
        {"form load fails", false, true, false},
        {"form show fails after time was stopped", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        auto& settings = ConsentInformation::Settings();
        // No test device is listed here, so the region is forced on. Without it consent would not
        // be required and the form steps that should fail would not be reached.
        settings.inConsentRegion = true;
        settings.failUpdate = c.failUpdate;
        settings.failLoad = c.failLoad;
        settings.failShow = c.failShow;
        engine::Time::SetTimeScale(0.5f);
        MakeConsent();
        Frames(5);
        EXPECT_EQ(log_.Count(LogLevel::Error, "consent: "), 1);
        EXPECT_EQ(engine::ConsentForm::showing(), nullptr);
        // A failed update or load happens before time is stopped, so the 0.5 set above remains. A
        // failed show comes after the stop, and the release sets 1 instead of going back to 0.5.
        EXPECT_EQ(engine::Time::timeScale(), c.failShow ? 1.0f : 0.5f)
            << "only a stop made for the form is undone";
        log_.Clear();
    }
}
