/*
 * Assembles the level flow's canvases from UiKit parts and stores each one in a field of the hud's
 * uiCanvases. Every Build method starts from a hidden canvas and leaves it hidden; showing it is
 * up to the holder of that field. Button clicks go back to the same UiGamePlay. The methods keep
 * no state and do not depend on one another, so they may be called in any order.
 */
#include "content/scenes/HudPanels.h"

#include "content/scenes/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/SO_MainManager.h"
#include "ui/UiGamePlay.h"

#include <string>

namespace hunt::content::scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::TextAnchor;
using KorvelScripts::UiGamePlay;

// Sorting orders: the panels above the HUD (0) and briefing (10), the loading cover above all.
constexpr int kPanelOrder = 20;
// A prompt has to stay readable over an open pause or banner, hence the higher order.
constexpr int kPromptOrder = 25;
constexpr int kLoadingOrder = 40;
const Color kFail(0.82f, 0.22f, 0.16f, 1.0f);

// A wide band across the upper middle of the screen with a large caption and a smaller line.
engine::Canvas* Banner(const std::string& name, const std::string& caption, const std::string& line,
                       const Color& color) {
    engine::Canvas* canvas = UiKit::HiddenCanvas(name, kPanelOrder);
    engine::Transform* t = canvas->transform();
    RectTransform* band = UiKit::Place("Band", t, {0.5f, 0.5f}, {0, 120}, {1400, 150});
    UiKit::Picture(band, UiKit::kPanel);
    // Edges, caption and line are anchored to the band's top or bottom, so they follow their edge
    // if its height changes.
    UiKit::Picture(UiKit::Place("Edge Top", band->transform(), {0.5f, 1.0f}, {0, 0}, {1400, 4}), color);
    UiKit::Picture(UiKit::Place("Edge Bottom", band->transform(), {0.5f, 0.0f}, {0, 0}, {1400, 4}), color);
    // The colour marks the outcome on edges and caption; the smaller line keeps the label's
    // default colour.
    UiKit::Label(UiKit::Place("Caption", band->transform(), {0.5f, 1.0f}, {0, -16}, {1000, 74}), caption, 60,
                 TextAnchor::MiddleCenter, color);
    UiKit::Label(UiKit::Place("Line", band->transform(), {0.5f, 0.0f}, {0, 14}, {1000, 40}), line, 26,
                 TextAnchor::MiddleCenter);
    return canvas;
}

} // namespace

void HudPanels::BuildPause(UiGamePlay& hud) {
    engine::Canvas* canvas = UiKit::HiddenCanvas("Pause Canvas", kPanelOrder);
    RectTransform* panel = UiKit::Dialog(canvas->transform(), {520, 420}, "PAUSED");
    // Clicks come long after this method has returned, so they hold a tested Ref by value; once
    // the controller is gone they do nothing.
    engine::Ref<UiGamePlay> self(&hud);
    // The name serves as both object name and caption. This helper captures locals by reference
    // and must not be kept beyond this method. Its y counts from the panel's top: -120, -210 and
    // -300 leave 20 between buttons 70 high.
    auto button = [&](const std::string& name, float y, std::function<void()> click) {
        UiKit::MakeButton(UiKit::Place(name, panel->transform(), {0.5f, 1.0f}, {0, y}, {320, 70}), name, 30,
                          std::move(click));
    };
    button("RESUME", -120, [self] {
        if (self) {
            self->ResumeBtn();
        }
    });
    // Leaving from the pause gives the game its time and sound back first.
    button("RESTART", -210, [self] {
        if (self) {
            self->ResumeBtn();
            self->RestartLevelBtn();
        }
    });
    // ResumeBtn must stay ahead of MainMenuBtn, or the next scene would start with the game still
    // paused.
    button("HOME", -300, [self] {
        if (self) {
            self->ResumeBtn();
            self->MainMenuBtn();
        }
    });
    hud.uiCanvases.Pause = canvas;
}

void HudPanels::BuildPrePanels(UiGamePlay& hud) {
    // Both banners take the same place and sorting order, so they would cover each other if shown
    // together.
    hud.uiCanvases.PreLevelPass = Banner("PreLevelPass Canvas", "MISSION COMPLETE",
                                         "Every target is down. Well hunted!", UiKit::kAccent);
    hud.uiCanvases.PreLevelFail = Banner("PreLevelFail Canvas", "MISSION FAILED", "The hunt is over.", kFail);
}

void HudPanels::BuildEnableWifi(UiGamePlay& hud) {
    // This prompt has no button, so the player cannot close it; it stays until code hides the
    // canvas.
    engine::Canvas* canvas = UiKit::HiddenCanvas("EnableWifi Canvas", kPromptOrder);
    RectTransform* panel = UiKit::Dialog(canvas->transform(), {640, 320}, "NO CONNECTION");
    engine::Text* line = UiKit::Label(
        UiKit::Place("Message", panel->transform(), {0.5f, 0.0f}, {0, 40}, {560, 170}),
        "This mission needs the internet. Turn on Wi-Fi or mobile data and the hunt starts by itself.", 28,
        TextAnchor::MiddleCenter);
    // The sentence is far longer than one line of the 560 wide box at this font size, so without
    // wrapping it would run out of the dialog.
    line->SetHorizontalOverflow(engine::Text::HorizontalWrapMode::Wrap);
    hud.uiCanvases.EnableWifi = canvas;
}

void HudPanels::BuildRateUs(UiGamePlay& hud) {
    engine::Canvas* canvas = UiKit::HiddenCanvas("RateUs Canvas", kPromptOrder);
    RectTransform* panel = UiKit::Dialog(canvas->transform(), {640, 340}, "ENJOYING THE HUNT?");
    UiKit::Label(UiKit::Place("Message", panel->transform(), {0.5f, 1.0f}, {0, -100}, {560, 80}),
                 "Tell other hunters: rate the game.", 28, TextAnchor::MiddleCenter);
    engine::Ref<UiGamePlay> self(&hud);
    // Two buttons 240 wide, centred at -140 and 140, leave a gap of 40 in the middle.
    UiKit::MakeButton(UiKit::Place("RATE NOW", panel->transform(), {0.5f, 0.0f}, {-140, 36}, {240, 70}),
                      "RATE NOW", 28, [self] {
                          if (self) {
                              self->RateUsBtn();
                          }
                      });
    UiKit::MakeButton(
        UiKit::Place("LATER", panel->transform(), {0.5f, 0.0f}, {140, 36}, {240, 70}), "LATER", 28,
        [self] {
            if (self) {
                self->CloseRateUsBtn();
            }
        },
        UiKit::kSecondary);
    hud.uiCanvases.RateUs = canvas;
}

void HudPanels::BuildLoading(UiGamePlay& hud) {
    engine::Canvas* canvas = UiKit::HiddenCanvas("Loading Canvas", kLoadingOrder);
    // The cover is fully opaque, so nothing of the scene change shows through. It is added before
    // the caption, because later siblings are drawn on top.
    UiKit::Picture(UiKit::Fill("Cover", canvas->transform()), Color(0.04f, 0.06f, 0.05f, 1.0f));
    UiKit::Label(UiKit::Place("Caption", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {800, 80}), "LOADING...",
                 52, TextAnchor::MiddleCenter, UiKit::kAccent);
    hud.uiCanvases.Loading = canvas;
}

KorvelScripts::ModesToLoad HudPanels::ModesOf(const KorvelScripts::SO_MainManager& state) {
    // Filled by position, so the order must follow the fields of ModesToLoad. IntroShowcase::Build
    // lists the same seven sets in the same order; change both together.
    const auto& sos = state.SOs;
    return {sos.ClubHuntLevels, sos.AdventureLevels,  sos.DinoHuntLevels,     sos.BirdHuntLevels,
            sos.ProHuntLevels,  sos.MachineGunLevels, sos.ChristmisHuntLevels};
}

} // namespace hunt::content::scenes
