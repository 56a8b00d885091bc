#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class AudioMixer;
class Image;
class Slider;
class Toggle;
} // namespace engine

namespace KorvelScripts {

class SO_Float;
class SO_Int;

// The settings screen: volume sliders in decibels that drive the mixer while they move, the look
// sensitivity, and quality toggles; apply keeps the values in their settings, cancel restores them.
class UiSettings : public engine::Behaviour {
public:
    engine::Ref<SO_Float> soMusic;
    engine::Ref<engine::Slider> sdrMusic;
    engine::Ref<engine::Image> imgBarMusic;
    // Read by no operation: the "SfxVolume" slider is neither loaded nor saved.
    engine::Ref<SO_Float> soSfx;
    engine::Ref<engine::Slider> sdrSfx;
    engine::Ref<engine::Image> imgBarSfx;
    engine::Ref<SO_Float> soSfxGame;
    engine::Ref<engine::Slider> sdrSfxGame;
    engine::Ref<engine::Image> imgBarSfxGame;
    engine::Ref<SO_Float> soSfxUi;
    engine::Ref<engine::Slider> sdrSfxUi;
    engine::Ref<engine::Image> imgBarSfxUi;
    engine::Ref<SO_Float> soSensitivity;
    engine::Ref<engine::Slider> sdrSensitivity;
    engine::Ref<engine::Image> imgBarSensitivity;
    engine::Ref<SO_Int> soQuality;
    // Toggle i stands for quality level i + 1.
    std::vector<engine::Ref<engine::Toggle>> qualityTgls;
    // The global mixer when unset.
    engine::Ref<engine::AudioMixer> mainAudioMixer;
    // The quality level chosen on the screen.
    int qualityValue = 0;

    // A volume slider's fill: 0 at its minimum, 1 at 0 dB (empty when the minimum is 0).
    static float VolumeFill(float minimum, float value);
    // A plain slider's fill over its range (empty when the range is empty).
    static float RangeFill(float minimum, float maximum, float value);

    void MusicValue(float val);
    void SfxGameValue(float val);
    void SfxUiValue(float val);
    void SfxValue(float val);
    void SensitivityValue(float val);
    void UpdateQuality(int val);
    void ApplySettings();
    void CancelSettings();
    void LoadData();
    void SaveData();

    void Start() override;

private:
    // The fill of a volume slider and its mixer parameter.
    void Volume(const engine::Ref<engine::Slider>& slider, const engine::Ref<engine::Image>& bar,
                const char* parameter, float val);
    // Puts `setting`'s value on `slider` and runs `apply` with it.
    void Load(const engine::Ref<SO_Float>& setting, const engine::Ref<engine::Slider>& slider,
              void (UiSettings::*apply)(float));
};

} // namespace KorvelScripts
