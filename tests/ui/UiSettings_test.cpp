/*
 * Tests the settings screen: how slider values become bar fills, mixer levels and saved settings,
 * and how applying, cancelling and restarting treat them. The fixture wires a screen to the game's
 * own setting objects and runs one frame, in which the screen loads the saved values. Tests then
 * call the slider handlers directly and compare three places that can differ: the slider, the
 * mixer and the stored setting.
 */
#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/platform/QualitySettings.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "framework/SO_Float.h"
#include "framework/SO_Int.h"
#include "framework/SO_MainManager.h"
#include "tests/framework/FrameworkFixture.h"
#include "ui/UiSettings.h"

#include <cmath>

namespace {

using namespace KorvelScripts;
using engine::GameObject;

class SettingsTest : public hunt::test::FrameworkFixture {
protected:
    // A settings screen over the game's settings, its volume sliders from -80 to 0 dB.
    UiSettings& Make() {
        SO_MainManager& state = *SO_MainManager::Instance();
        auto* screen = GameObject::Create("Settings")->AddComponent<UiSettings>();
        screen->soMusic = state.SOs.Music;
        screen->soSfxGame = state.SOs.SfxOther;
        screen->soSfxUi = state.SOs.SfxUi;
        screen->soSensitivity = state.SOs.Sensitivity;
        screen->soQuality = state.SOs.Quality;
        // Creates a slider and its separate fill image and stores them through the two reference
        // parameters, which are fields of the screen. The limits are set here, before the screen's
        // first frame puts saved values into the sliders.
        auto slider = [](float min, float max, engine::Ref<engine::Slider>& to,
                         engine::Ref<engine::Image>& fill) {
            GameObject* go = GameObject::Create("Slider");
            go->AddComponent<engine::RectTransform>();
            to = go->AddComponent<engine::Slider>();
            to->SetMinValue(min);
            to->SetMaxValue(max);
            fill = GameObject::Create("Fill")->AddComponent<engine::Image>();
            fill->SetType(engine::Image::Type::Filled);
        };
        slider(-80.0f, 0.0f, screen->sdrMusic, screen->imgBarMusic);
        slider(-80.0f, 0.0f, screen->sdrSfxGame, screen->imgBarSfxGame);
        slider(-80.0f, 0.0f, screen->sdrSfxUi, screen->imgBarSfxUi);
        slider(-80.0f, 0.0f, screen->sdrSfx, screen->imgBarSfx);
        slider(0.2f, 3.0f, screen->sdrSensitivity, screen->imgBarSensitivity);
        // Quality levels count from 1 and toggles from 0, so level 3 lights the toggle at index 2.
        // They start off without notifying, so that a lit toggle can only come from the screen
        // itself.
        for (int i = 0; i < 3; ++i) {
            screen->qualityTgls.push_back(GameObject::Create("Toggle")->AddComponent<engine::Toggle>());
            screen->qualityTgls.back()->SetIsOnWithoutNotify(false);
        }
        // The screen loads its values in this frame, so every reference above must be set by now,
        // and a test that wants another saved value must write it before calling Make.
        Frames(1);
        return *screen;
    }
    static float Mixer(const char* parameter) {
        // NaN equals nothing, so a lookup that leaves `db` unwritten fails the comparison instead
        // of passing on a leftover number.
        float db = NAN;
        SO_MainManager::Instance()->MainAudioMixer->GetFloat(parameter, db);
        return db;
    }
};

TEST_F(SettingsTest, FillsFollowTheSlidersRangeAndAnEmptyRangeShowsNoFill) {
    struct Case {
        float minimum;
        float maximum;
        float value;
        bool volume;
        float fill;
    };
    // A volume fill is measured from the minimum: (-80 + 40) / -80 = 0.5. The range fill divides
    // by the width: (1.6 - 0.2) / (3 - 0.2) = 0.5. A minimum of 0 or a range of 1 to 1 would
    // divide by zero, and the expected answer is an empty bar.
    const Case cases[] = {{-80, 0, -40, true, 0.5f}, {-80, 0, -80, true, 0.0f},    {-80, 0, 0, true, 1.0f},
                          {0, 0, 0, true, 0.0f},     {0.2f, 3, 1.6f, false, 0.5f}, {1, 1, 1, false, 0.0f}};
    for (const Case& c : cases) {
        float fill = c.volume ? UiSettings::VolumeFill(c.minimum, c.value)
                              : UiSettings::RangeFill(c.minimum, c.maximum, c.value);
        EXPECT_FLOAT_EQ(fill, c.fill) << c.minimum << ".." << c.maximum << " at " << c.value;
        EXPECT_FALSE(std::isnan(fill));
    }
}

TEST_F(SettingsTest, MovingTheMusicSliderDrivesTheMixerAndCancelRestoresIt) {
    UiSettings& screen = Make();
    const float saved = SO_MainManager::Instance()->SOs.Music->Value;
    EXPECT_FLOAT_EQ(screen.sdrMusic->value(), saved);
    // The handler gets the value as an argument and updates the bar and the mixer at once, while
    // the stored setting waits for apply.
    screen.MusicValue(-40.0f);
    EXPECT_FLOAT_EQ(screen.imgBarMusic->fillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(Mixer("MusicVolume"), -40.0f);
    EXPECT_FLOAT_EQ(SO_MainManager::Instance()->SOs.Music->Value, saved) << "nothing is kept before apply";
    // Calling the handler did not move the slider, so it is moved here; otherwise it would still
    // hold the saved value and the check after cancelling would prove nothing.
    screen.sdrMusic->SetValueWithoutNotify(-40.0f);
    screen.CancelSettings();
    EXPECT_FLOAT_EQ(screen.sdrMusic->value(), saved);
    EXPECT_FLOAT_EQ(Mixer("MusicVolume"), saved);
    EXPECT_FLOAT_EQ(screen.imgBarMusic->fillAmount(), (-80.0f - saved) / -80.0f);
}

TEST_F(SettingsTest, TheEffectsSliderIsNeitherLoadedNorSaved) {
    UiSettings& screen = Make();
    // This slider has no setting object behind it in Make, so cancelling has nothing to restore:
    // both the slider and the mixer stay at -30.
    screen.sdrSfx->SetValueWithoutNotify(-30.0f);
    screen.SfxValue(-30.0f);
    EXPECT_FLOAT_EQ(Mixer("SfxVolume"), -30.0f);
    screen.CancelSettings();
    EXPECT_FLOAT_EQ(screen.sdrSfx->value(), -30.0f);
    EXPECT_FLOAT_EQ(Mixer("SfxVolume"), -30.0f);
}

TEST_F(SettingsTest, ApplyClampsIntoTheSettingAndTheValuesSurviveARestart) {
    UiSettings& screen = Make();
    screen.sdrMusic->SetValueWithoutNotify(-70.0f); // below the music setting's own -40
    screen.sdrSensitivity->SetValueWithoutNotify(2.5f);
    // The quality level takes effect at once, before apply; apply is what puts it into the setting
    // that gets saved.
    screen.UpdateQuality(3);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 3);
    screen.ApplySettings();
    SO_MainManager& state = *SO_MainManager::Instance();
    EXPECT_FLOAT_EQ(state.SOs.Music->Value, state.SOs.Music->ValueRange.MinLimit);
    EXPECT_FLOAT_EQ(screen.sdrMusic->value(), -70.0f) << "the slider keeps its own value until the next load";
    state.FncSaveData();

    // Relaunch stands for a new run of the game, so the code after it fetches the state again and
    // makes a new screen instead of using the earlier references.
    Relaunch();
    SO_MainManager::Instance()->FncLoadData();
    UiSettings& again = Make();
    EXPECT_FLOAT_EQ(again.sdrMusic->value(), SO_MainManager::Instance()->SOs.Music->ValueRange.MinLimit);
    EXPECT_FLOAT_EQ(again.sdrSensitivity->value(), 2.5f);
    EXPECT_EQ(again.qualityValue, 3);
    EXPECT_TRUE(again.qualityTgls[2]->isOn());
    EXPECT_FALSE(again.qualityTgls[1]->isOn());
}

TEST_F(SettingsTest, ASavedQualityOfZeroSwitchesNoToggleOn) {
    struct Case {
        int saved;
        int on; // -1: none
    };
    // The lit toggle is the saved level minus one: 2 lights index 1, and 0 gives -1, which must
    // light none rather than index out of range.
    for (Case c : {Case{0, -1}, Case{2, 1}}) {
        SO_MainManager::Instance()->SOs.Quality->Value = c.saved;
        UiSettings& screen = Make();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(screen.qualityTgls[static_cast<std::size_t>(i)]->isOn(), i == c.on)
                << c.saved << " " << i;
        }
        // Removes this case's screen so that the next Make does not run beside it.
        engine::Object::DestroyImmediate(screen.gameObject());
    }
}

} // namespace
