/*
 * Connects the settings sliders and quality toggles with the stored settings, the audio mixer and
 * the engine's quality level. Volume and quality changes take effect at once, while SaveData is
 * what writes them to the stored settings. CancelSettings can therefore undo unsaved changes by
 * running LoadData, which applies the stored values again.
 */
#include "ui/UiSettings.h"

#include "engine/audio/AudioMixer.h"
#include "engine/platform/QualitySettings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "framework/SO_Float.h"
#include "framework/SO_Int.h"
#include "framework/SO_MainManager.h"

namespace KorvelScripts {

float UiSettings::VolumeFill(float minimum, float value) {
    // A slider whose minimum is already 0 dB has no span to fill.
    if (minimum == 0.0f) {
        return 0.0f;
    }
    // Treats 0 dB as a full bar: a minimum of -80 and a value of -20 give (-80 + 20) / -80 = 0.75,
    // and the minimum itself gives 0.
    return (minimum - value) / minimum;
}

float UiSettings::RangeFill(float minimum, float maximum, float value) {
    // Equal bounds would mean a division by zero, so the bar stays empty.
    if (maximum == minimum) {
        return 0.0f;
    }
    // In a range from 1 to 5, the value 2 gives 1 / 4 = 0.25.
    return (value - minimum) / (maximum - minimum);
}

void UiSettings::Start() {
    // A mixer assigned beforehand is kept. The lookup has to come before LoadData, which sends the
    // stored volumes to the mixer.
    if (!mainAudioMixer) {
        if (SO_MainManager* state = SO_MainManager::Instance()) {
            mainAudioMixer = state->MainAudioMixer;
        }
    }
    LoadData();
}

void UiSettings::Volume(const engine::Ref<engine::Slider>& slider, const engine::Ref<engine::Image>& bar,
                        const char* parameter, float val) {
    if (bar) {
        // Without a slider the minimum counts as 0 and the bar is drawn empty; the mixer below
        // still gets the value.
        bar->SetFillAmount(VolumeFill(slider ? slider->minValue() : 0.0f, val));
    }
    if (mainAudioMixer) {
        mainAudioMixer->SetFloat(parameter, val);
    }
}

void UiSettings::MusicValue(float val) {
    Volume(sdrMusic, imgBarMusic, SO_MainManager::kMusicVolume, val);
}

void UiSettings::SfxGameValue(float val) {
    Volume(sdrSfxGame, imgBarSfxGame, SO_MainManager::kSfxGameVolume, val);
}

void UiSettings::SfxUiValue(float val) {
    Volume(sdrSfxUi, imgBarSfxUi, SO_MainManager::kSfxUiVolume, val);
}

void UiSettings::SfxValue(float val) {
    Volume(sdrSfx, imgBarSfx, SO_MainManager::kSfxVolume, val);
}

void UiSettings::SensitivityValue(float val) {
    // Only the bar follows the slider here; the sensitivity itself is stored by SaveData.
    if (imgBarSensitivity && sdrSensitivity) {
        imgBarSensitivity->SetFillAmount(
            RangeFill(sdrSensitivity->minValue(), sdrSensitivity->maxValue(), val));
    }
}

void UiSettings::UpdateQuality(int val) {
    // Recorded even when the engine already runs at this level, because SaveData stores this
    // field.
    qualityValue = val;
    if (engine::QualitySettings::GetQualityLevel() != val) {
        engine::QualitySettings::SetQualityLevel(val, false);
    }
}

void UiSettings::ApplySettings() {
    SaveData();
}

void UiSettings::CancelSettings() {
    LoadData();
}

void UiSettings::Load(const engine::Ref<SO_Float>& setting, const engine::Ref<engine::Slider>& slider,
                      void (UiSettings::*apply)(float)) {
    if (!setting || !slider) {
        return;
    }
    // The slider moves without raising its event and the effect is applied by the direct call, so
    // it happens once whether or not the value differs from the slider's old one.
    slider->SetValueWithoutNotify(setting->Value);
    (this->*apply)(setting->Value);
}

void UiSettings::LoadData() {
    Load(soMusic, sdrMusic, &UiSettings::MusicValue);
    Load(soSfxGame, sdrSfxGame, &UiSettings::SfxGameValue);
    Load(soSfxUi, sdrSfxUi, &UiSettings::SfxUiValue);
    Load(soSensitivity, sdrSensitivity, &UiSettings::SensitivityValue);
    if (!soQuality) {
        return;
    }
    qualityValue = soQuality->Value;
    if (engine::QualitySettings::GetQualityLevel() != qualityValue) {
        engine::QualitySettings::SetQualityLevel(qualityValue, false);
    }
    for (std::size_t i = 0; i < qualityTgls.size(); ++i) {
        // Toggles count from 1 here: a qualityValue of 2 switches on qualityTgls[1], and 0 matches
        // none.
        if (qualityTgls[i] && static_cast<int>(i) + 1 == qualityValue) {
            qualityTgls[i]->SetIsOn(true);
        }
    }
}

void UiSettings::SaveData() {
    // These are the same four pairs that LoadData restores; a setting added to one list needs
    // adding to the other, or it would not survive saving and loading.
    const std::pair<const engine::Ref<SO_Float>*, const engine::Ref<engine::Slider>*> pairs[] = {
        {&soMusic, &sdrMusic},
        {&soSfxGame, &sdrSfxGame},
        {&soSfxUi, &sdrSfxUi},
        {&soSensitivity, &sdrSensitivity}};
    for (const auto& [setting, slider] : pairs) {
        if (*setting && *slider) {
            (*setting)->ChangeValue((*slider)->value());
        }
    }
    if (soQuality) {
        soQuality->Value = qualityValue;
    }
}

} // namespace KorvelScripts
