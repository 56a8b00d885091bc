/*
 * Assembles the first scene in a fixed order: services, then the manager of the saved progress,
 * then the splash canvas. The widgets on that canvas are built here but driven by one
 * USplashScreenUI component, which receives them through its fields. RegisterStartScene just hands
 * the builder to the scene manager under the scene's index and name, so the objects are made when
 * the builder runs, not at registration.
 */
#include "content/scenes/StartScene.h"

#include "content/scenes/MenuWidgets.h"
#include "content/scenes/SceneManagers.h"
#include "content/scenes/ServiceObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scenes/SceneManager.h"
#include "engine/sdk/LoadingEffect.h"
#include "engine/sdk/SplashPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/SO_MainManager.h"
#include "ui/USplashScreenUI.h"

#include <string>

namespace hunt::content::scenes {
namespace {

using engine::GameObject;
using engine::Vector2;
using namespace menu;

// One splash panel: a full-screen card with a big line and a small one, faded by its animator.
GameObject* Panel(engine::Transform* canvas, const std::string& name, const engine::Color& card,
                  const std::string& title, const std::string& subtitle) {
    // The card covers the canvas, with the title 40 units above its middle and the subtitle 60
    // below.
    engine::RectTransform* rect = Cover(name, canvas);
    Paint(rect, card);
    Caption(Box("Title", rect->transform(), {0.5f, 0.5f}, {0.0f, 40.0f}, {1100.0f, 120.0f}), title, 84,
            kAccent);
    Caption(Box("Subtitle", rect->transform(), {0.5f, 0.5f}, {0.0f, -60.0f}, {1100.0f, 60.0f}), subtitle, 34);
    rect->gameObject()->AddComponent<engine::SplashPanel>();
    return rect->gameObject();
}

void BuildSplash() {
    // The ad, probe and consent services live from the first scene on; the ad manager decides the
    // device class when it wakes, before the splash reads it.
    BuildServiceObjects();
    // The manager comes after the services and before the first splash widget, so the splash
    // component is created with both in place.
    BuildMainManager(KorvelScripts::SO_MainManager::Instance());

    GameObject* canvas = NewCanvas("Splash Canvas", 0);
    engine::Transform* root = canvas->transform();
    Paint(Cover("Backdrop", root), engine::Color(0.02f, 0.03f, 0.02f, 1.0f));
    auto* splash = canvas->AddComponent<KorvelScripts::USplashScreenUI>();
    // The list keeps the order of these calls, so the studio panel stands before the title panel.
    splash->m_SplashScreens.push_back(
        {Panel(root, "Studio Panel", kBackdrop, "KORVEL GAMES", "presents"), 2.0f, 1.0f});
    splash->m_SplashScreens.push_back({Panel(root, "Title Panel", engine::Color(0.12f, 0.09f, 0.05f, 1.0f),
                                             kGameTitle, "Hunt wild game in open country"),
                                       2.0f, 1.0f});

    GameObject* notice = Box("Ad May Load", root, {0.5f, 0.0f}, {0.0f, 30.0f}, {700.0f, 40.0f})->gameObject();
    Caption(notice->GetComponent<engine::RectTransform>(), "An ad may appear", 24, kQuiet);
    // The notice is switched off once it is complete; the splash component gets the object itself
    // and can switch it on.
    notice->SetActive(false);
    splash->admayLoad = notice;

    engine::Button* skip = NewButton("Skip", root, {1.0f, 0.0f}, {-30.0f, 30.0f}, {160.0f, 60.0f}, "Skip");
    splash->SkipUI = skip->gameObject();
    // NewSlider hands back its fill image through a reference and so needs a variable, though the
    // splash takes just the slider.
    engine::Image* unused = nullptr;
    // The range of 0 to 1 lets the bar take progress as a fraction, so 0.5 stands for half.
    splash->ProgreesSlider = NewSlider("Progress", root, {0.0f, -300.0f}, 0.0f, 1.0f, unused);
    auto* spinner = Box("Loading", root, {1.0f, 0.0f}, {-40.0f, 40.0f}, {36.0f, 36.0f});
    Paint(spinner, kAccent);
    splash->Loading = spinner->gameObject()->AddComponent<engine::LoadingEffect>();

    // The cover is created after the other children of the canvas and starts with an alpha of 0,
    // so it hides nothing until its alpha is raised.
    engine::Image* black = Paint(Cover("Black", root), engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    splash->Black = black;
}

} // namespace

void RegisterStartScene() {
    engine::SceneManager::RegisterBuildScene(kSplashIndex, kSplashName, BuildSplash);
}

} // namespace hunt::content::scenes
