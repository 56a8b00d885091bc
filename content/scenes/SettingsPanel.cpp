/*
 * Builds the settings canvas from the menu widgets and ties the controls to one UiSettings
 * component on that canvas. The saved settings go from the main manager into the component first,
 * because the slider rows then take their ranges from them. Moving a slider or picking a quality
 * calls the component through a Ref. Apply and Cancel call it too, while a BtnHandler on the same
 * button lists the canvas to be switched off.
 */
#include "content/scenes/SettingsPanel.h"

#include "content/scenes/MenuWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "framework/SO_Float.h"
#include "framework/SO_Int.h"
#include "framework/SO_MainManager.h"
#include "ui/BtnHandler.h"
#include "ui/UiSettings.h"

#include <string>

namespace hunt::content::scenes {
namespace {

using engine::GameObject;
using engine::Ref;
using KorvelScripts::UiSettings;
using namespace menu;

// A labelled slider row at height `y`, its range taken from the setting.
engine::Slider* Row(engine::Transform* panel, float y, const std::string& title,
                    KorvelScripts::SO_Float* setting, engine::Image*& fill, Ref<UiSettings> screen,
                    void (UiSettings::*onMove)(float)) {
    auto* label = Caption(Box(title, panel, {0.5f, 0.5f}, {-300.0f, y}, {260.0f, 50.0f}), title, 30);
    label->SetAlignment(engine::TextAnchor::MiddleRight);
    // Without a setting the slider runs from 0 to 1.
    const float minimum = setting ? setting->ValueRange.MinLimit : 0.0f;
    const float maximum = setting ? setting->ValueRange.MaxLimit : 1.0f;
    engine::Slider* slider = NewSlider(title + " Slider", panel, {110.0f, y}, minimum, maximum, fill);
    // The listener joins after the slider has been made with its range, so building a row reports
    // no value to the screen.
    slider->onValueChanged().AddListener([screen, onMove](float value) {
        // The Ref is tested at the time of the event, since the slider's listener may outlast the
        // screen component.
        if (screen) {
            (screen.get()->*onMove)(value);
        }
    });
    return slider;
}

} // namespace

GameObject* BuildSettingsPanel() {
    GameObject* canvas = NewCanvas("Settings", 4, false);
    Shade(canvas);
    engine::RectTransform* rect =
        Box("Panel", canvas->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 640.0f});
    Paint(rect, kPanel);
    engine::Transform* panel = rect->transform();
    Caption(Box("Title", panel, {0.5f, 1.0f}, {0.0f, -20.0f}, {800.0f, 70.0f}), "Settings", 50, kAccent);

    auto* screen = canvas->AddComponent<UiSettings>();
    Ref<UiSettings> self(screen);
    KorvelScripts::SO_MainManager* state = KorvelScripts::SO_MainManager::Instance();
    // With no manager the screen keeps its initial fields, and a row whose setting is missing
    // falls back to the 0 to 1 range.
    if (state != nullptr) {
        screen->soMusic = state->SOs.Music;
        screen->soSfx = state->SOs.Sfx;
        screen->soSfxGame = state->SOs.SfxOther;
        screen->soSfxUi = state->SOs.SfxUi;
        screen->soSensitivity = state->SOs.Sensitivity;
        screen->soQuality = state->SOs.Quality;
    }
    // One variable serves the four rows: Row overwrites it, so it must be stored in the matching
    // imgBar field before the next call.
    engine::Image* fill = nullptr;
    screen->sdrMusic =
        Row(panel, 170.0f, "Music", screen->soMusic.get(), fill, self, &UiSettings::MusicValue);
    screen->imgBarMusic = fill;
    screen->sdrSfxGame =
        Row(panel, 90.0f, "Game sounds", screen->soSfxGame.get(), fill, self, &UiSettings::SfxGameValue);
    screen->imgBarSfxGame = fill;
    screen->sdrSfxUi =
        Row(panel, 10.0f, "Menu sounds", screen->soSfxUi.get(), fill, self, &UiSettings::SfxUiValue);
    screen->imgBarSfxUi = fill;
    screen->sdrSensitivity = Row(panel, -70.0f, "Sensitivity", screen->soSensitivity.get(), fill, self,
                                 &UiSettings::SensitivityValue);
    screen->imgBarSensitivity = fill;

    auto* qualityLabel =
        Caption(Box("Quality", panel, {0.5f, 0.5f}, {-300.0f, -160.0f}, {260.0f, 50.0f}), "Quality", 30);
    qualityLabel->SetAlignment(engine::TextAnchor::MiddleRight);
    // The group sits on the panel and joins the three toggles, so choosing one level releases the
    // one chosen before.
    auto* group = rect->gameObject()->AddComponent<engine::ToggleGroup>();
    const char* levels[] = {"Low", "Medium", "High"};
    for (int i = 0; i < 3; ++i) {
        // The faces start at -30, 110 and 250; with a width of 130 that leaves 10 units between
        // neighbours.
        engine::Button* face = NewButton(std::string("Quality ") + levels[i], panel, {0.5f, 0.5f},
                                         {-30.0f + 140.0f * static_cast<float>(i), -160.0f}, {130.0f, 60.0f},
                                         levels[i], kQuiet, 26);
        // The object is fetched while the button component still exists, as `face` must not be
        // used once it is destroyed.
        GameObject* go = face->gameObject();
        // The toggle takes the place of the button: only its face and caption stay.
        engine::Object::DestroyImmediate(face);
        auto* check =
            Paint(Box("Checkmark", go->transform(), {0.5f, 0.0f}, {0.0f, 4.0f}, {110.0f, 8.0f}), kAccent);
        auto* toggle = go->AddComponent<engine::Toggle>();
        toggle->SetGraphic(check);
        toggle->SetGroup(group);
        // The toggles start off and raise no event; nothing here picks the one that matches the
        // saved quality.
        toggle->SetIsOnWithoutNotify(false);
        // A change of level raises two events, one for the toggle going off and one for the toggle
        // coming on, and the `on` test lets just the second through. The level is captured by
        // value as i + 1, so Low sends 1, Medium 2 and High 3.
        toggle->onValueChanged().AddListener([self, level = i + 1](bool on) {
            if (self && on) {
                self->UpdateQuality(level);
            }
        });
        // The list keeps the order of the levels, so index 0 belongs to level 1.
        screen->qualityTgls.push_back(toggle);
    }
    engine::Button* apply =
        NewButton("Apply", panel, {0.5f, 0.0f}, {130.0f, 36.0f}, {220.0f, 80.0f}, "Apply", kButton, 34);
    apply->onClick().AddListener([self] {
        if (self) {
            self->ApplySettings();
        }
    });
    // The pair names the canvas and the state it gets, so closing needs no code in the click
    // listener above.
    apply->gameObject()->AddComponent<KorvelScripts::BtnHandler>()->sttEnableDisableGos = {{canvas, false}};
    // Cancel mirrors Apply about the panel's middle: their places are 260 units apart and each is
    // 220 wide, which leaves a gap of 40.
    engine::Button* cancel =
        NewButton("Cancel", panel, {0.5f, 0.0f}, {-130.0f, 36.0f}, {220.0f, 80.0f}, "Cancel", kQuiet, 34);
    cancel->onClick().AddListener([self] {
        if (self) {
            self->CancelSettings();
        }
    });
    cancel->gameObject()->AddComponent<KorvelScripts::BtnHandler>()->sttEnableDisableGos = {{canvas, false}};
    return canvas;
}

} // namespace hunt::content::scenes
