/*
 * Runs the on-screen interface of a playable level and of the result scene, picking its role in
 * Start from the active scene's build index. In a level it shows the HUD, pause, offline prompt
 * and reward skins, then FncLevelPassed schedules the end panel, an interstitial and the load of
 * the result scene. Data crosses that scene change in SO_MainManager's TempData, because the
 * screen's own fields belong to one scene. In the result scene the same FncLevelPassed and
 * LevelPassed run again, this time to open the result panel and fill its rows. The buttons there
 * choose the next scene through LoadScene or SceneLoader.
 */
#include "ui/UiGamePlay.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Cursor.h"
#include "engine/render/Material.h"
#include "engine/scenes/SceneManager.h"
#include "engine/sdk/Analytics.h"
#include "engine/time/RoutineRunner.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "framework/SO_Animal.h"
#include "framework/SO_Level.h"
#include "framework/SO_Levels.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_Scene.h"
#include "framework/SO_Scenes.h"
#include "framework/SO_Skin.h"
#include "framework/SO_URL.h"
#include "framework/SO_Weapon.h"
#include "framework/SO_Weapons.h"
#include "framework/SceneLoader.h"
#include "levels/GamePlayManager.h"
#include "levels/Timer.h"
#include "player/DemoShooting.h"
#include "services/AdsManager.h"
#include "services/FirebaseManager.h"
#include "ui/UiCounterEffect.h"
#include "ui/UiResultStars.h"
#include "ui/UiScoreEntity.h"

#include <algorithm>
#include <array>
#include <string>

namespace KorvelScripts {
namespace {

// These two strings are compared with the name of the weapon set in use. A set whose name matches
// neither is handled as the machine gun set by RewardSkinList and SkinRewardEvent, so renaming a
// set means changing the string here as well.
constexpr const char* kSnipers = "SO_Weapons_Snipers";
constexpr const char* kShotguns = "SO_Weapons_Shotguns";
// The main menu's build index, and the day gameplay scene's (its loads show no loading canvas).
constexpr int kMainMenuIndex = 1;
constexpr int kGameplayDayIndex = 3;
// After a pre-panel opens, the loading canvas and the interstitial follow this much later.
constexpr float kInterstitialAfterPanel = 0.85f;
// The result routine's wait before it shows the pass or fail panel.
constexpr float kResultPanelDelay = 0.2f;
// Every passed level earns the full row of stars.
constexpr int kStarsOfAPass = 3;
// Real seconds before the next-level button shows.
constexpr float kNextButtonDelay = 5.0f;
// How long the ad-break panel stays.
constexpr float kAdBreakSeconds = 2.0f;
// The first wait of the rewarded-skin list's scrolling, and how long it holds each position.
constexpr float kScrollFirstWait = 2.0f;
constexpr float kScrollHold = 2.0f;

// Skips a reference that is not set, so one routine can run over canvases that a given scene does
// not fill in. Methods that call SetEnabled on a canvas directly need that reference to be set.
void EnableCanvas(const engine::Ref<engine::Canvas>& canvas, bool isOn) {
    if (engine::Canvas* set = canvas.get()) {
        set->SetEnabled(isOn);
    }
}

void ActivateObject(const engine::Ref<engine::GameObject>& go, bool isOn) {
    if (engine::GameObject* set = go.get()) {
        set->SetActive(isOn);
    }
}

void LogToFirebase(const char* eventName) {
    if (FirebaseManager* firebase = FirebaseManager::Instance()) {
        firebase->LogEvent(eventName);
    }
}

// Scrollbar positions of the rewarded-skin list for the buttons still offered.
std::vector<float> ScrollPositions(int offered) {
    // The positions split the 0 to 1 range evenly, one stop per button: four buttons give steps of
    // a third. More than five buttons still get five stops, while zero or a negative count gives
    // an empty list, which UpdateScrollView has to handle.
    switch (std::min(offered, 5)) {
    case 5:
        return {0.0f, 0.25f, 0.5f, 0.75f, 0.99f};
    case 4:
        return {0.0f, 0.33333f, 0.666666f, 0.999999f};
    case 3:
        return {0.0f, 0.49999f, 0.9999f};
    case 2:
        return {0.0f, 0.999f};
    case 1:
        return {0.0f};
    default:
        return {};
    }
}

// The analytics event of reward skin `skin` of weapon `weapon` in the set named `set`; empty when
// that skin has none.
std::string SkinRewardEvent(const std::string& set, int weapon, int skin) {
    static const std::array<const char*, 5> kSniper0 = {
        "Sniper_1_Joker", "Sniper_1_Dragon", "Sniper_1_Skelton", "Sniper_1_Orange", "Sniper_1_Green"};
    static const std::array<const char*, 5> kShotgun0 = {
        "Shotgun_1_Skelton", "Shotgun_1_Lips", "Shotgun_1_Green", "Shotgun_1_Red", "Shotgun_1_Blue"};
    static const std::array<const char*, 4> kMachineGun = {"Machinegun_1_Spider", "Machinegun_1_Glacier",
                                                           "Machinegun_1_Havoleen", "Machinegun_1_Army"};
    // Turns an index outside the table into an empty string, so a weapon with more skins than
    // listed events reports nothing instead of reading past the array.
    auto pick = [skin](const auto& names) -> std::string {
        return skin >= 0 && skin < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(skin)]
                                                                  : "";
    };
    if (set == kSnipers || set == kShotguns) {
        bool snipers = set == kSnipers;
        if (weapon == 0) {
            return snipers ? pick(kSniper0) : pick(kShotgun0);
        }
        // Weapon 1 reports the same event whatever `skin` is, and sniper or shotgun weapons from 2
        // up have no event.
        if (weapon == 1) {
            return snipers ? "Sniper_2_Skelton" : "Shotgun_2_Dollar";
        }
        return "";
    }
    // Reached for every set that is neither snipers nor shotguns. The weapon index plays no part
    // here, only the skin index.
    return pick(kMachineGun);
}

} // namespace

engine::Ref<UiGamePlay> UiGamePlay::instance;
bool UiGamePlay::isCrossbowEnabled = false;

void UiGamePlay::Awake() {
    instance = this;
}

// The build index has to be read before InResultScene() is asked: the field starts at 0, which
// would make the result scene look like a level.
void UiGamePlay::Start() {
    engine::Cursor::SetLockState(engine::CursorLockMode::None);
    soMainManager = SO_MainManager::Instance();
    activeSceneBuildIndex = engine::SceneManager::GetActiveScene().buildIndex();
    if (InResultScene()) {
        StartInResultScene();
    } else {
        StartInLevel();
    }
}

// Shows the touch controls that the selected level set allows, swaps the pause-style banner for
// the top-right one and then sets up the reward buttons. The crossbow check must come before the
// skin check, because the skin check may hide the crossbow button again for the machine gun.
void UiGamePlay::StartInLevel() {
    if (const SO_Levels* set = soMainManager ? soMainManager->SelectedSoLevels.get() : nullptr) {
        ActivateObject(clsPlayerUiSets.PlayerMovable, set->CanPlayerMove);
        ActivateObject(clsPlayerUiSets.PlayerStatic, set->CanPlayerZoom);
        ActivateObject(clsPlayerUiSets.PlayerMachine, set->MachineGunPlayer);
    }
    // The game runs without an ad manager too; the rest of the set-up does not depend on one.
    if (AdsManager* ads = AdsManager::Instance.get()) {
        ads->HideRectBanner();
        ads->ShowBannerTopRight();
    }
    EnableCanvas(uiCanvases.Loading, false);
    CheckCrosbowBtnAvailabality();
    CheckRewardBtnAvailabality();
}

// The enabled state of the pause canvas serves as the paused flag, so Escape closes a pause
// whichever of the two pause methods opened it. In the result scene the method returns at once and
// Escape does nothing.
void UiGamePlay::Update() {
    if (InResultScene()) {
        return;
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        if (uiCanvases.Pause && uiCanvases.Pause->enabled()) {
            ResumeBtn();
        } else {
            PauseBtnEscape();
        }
    }
    MoneyCountUpStep();
    engine::Cursor::SetLockState(engine::CursorLockMode::None);
}

void UiGamePlay::DrawCrosshair(bool isOn) {
    uiImages.Crosshair->SetEnabled(isOn);
}

void UiGamePlay::ShowScope(bool isOn) {
    uiImages.Scope->gameObject()->SetActive(isOn);
    GosDependentOnZoom->SetActive(isOn);
}

void UiGamePlay::ShowTargetInScope(bool isOn) {
    uiImages.TargetInScope->gameObject()->SetActive(isOn);
}

void UiGamePlay::ShowTouchControlsCanvas(bool isOn) {
    uiCanvases.TouchControlsUi->SetEnabled(isOn);
}

void UiGamePlay::ShowGamePlayCanvas(bool isOn) {
    uiCanvases.GamePlay->SetEnabled(isOn);
}

void UiGamePlay::FncSetPlayerHealth(float val) {
    uiImages.BarPlayerHealth->SetFillAmount(val);
}

void UiGamePlay::FncTargetKilled(int targetRemaining, int totalTargets) {
    uiTexts.TargetsRemaining->SetText(std::to_string(targetRemaining) + " / " + std::to_string(totalTargets));
}

// Fills the HUD for the level about to be played. `soLevel` must not be null and a level set must
// be selected, while the objective and level number labels may be unset.
void UiGamePlay::FncShowObjectiveGameplayUI(SO_Level* soLevel) {
    engine::Ref<SO_Level> level = soLevel;
    SO_MainManager& state = *SO_MainManager::Instance();
    int total = level->TotalAnimalsCount();
    if (engine::Text* objective = uiTexts.Objective.get()) {
        // Kept as a lambda so the first target is read only by the two modes that print an animal
        // name. In those modes the level needs at least one target, and a level with several kinds
        // of animal shows just the first one's name.
        auto animal = [&level] { return level->Targets.at(0).SoAnimal->name(); };
        switch (enmObjectiveDisplayMethod) {
        case EnmObjectiveDisplayMethods::Objective:
            objective->SetText(level->ObjectiveNew());
            break;
        case EnmObjectiveDisplayMethods::Hunt_TotalAnimals_AnimalName:
            objective->SetText("Hunt " + std::to_string(total) + " " + animal());
            break;
        case EnmObjectiveDisplayMethods::Hunt_AnimalName_TotalAnimals:
            objective->SetText("Hunt " + animal() + ": " + std::to_string(total));
            break;
        case EnmObjectiveDisplayMethods::Objective_TotalAnimals:
            objective->SetText(level->ObjectiveNew() + " " + std::to_string(total));
            break;
        }
    }
    SO_Levels& set = *state.SelectedSoLevels;
    // The index counts from 0 and the label from 1, so index 4 shows as 5. The same zero-based
    // index goes to IsInternetRequired below.
    const int played = set.CheckedSelectedLevelIndex();
    if (engine::Text* number = uiTexts.LevelIndex.get()) {
        number->SetText(std::to_string(played + 1));
    }
    // Nothing has been hit yet, so both numbers are the total: a level of 5 animals starts at "5 /
    // 5".
    FncTargetKilled(total, total);
    EnableCanvas(uiCanvases.GamePlay, true);
    if (!AdsManager::isLowEndDevice && IsInternetRequired(&set, played)) {
        CheckInternetStatus();
    }
}

// The first two sets count by level number and the adventure set by index, so the patterns differ.
// Club and dino levels 3, 6, 9 (indexes 2, 5, 8) need a connection, and so do adventure levels 2,
// 4, 6 (indexes 1, 3, 5). The machine gun set needs it on every level, and any other set on none.
bool UiGamePlay::IsInternetRequired(const SO_Levels* set, int index) const {
    int number = index + 1;
    if (ModesToLoad::Is(set, ModesLevels.ClubHuntLevels) ||
        ModesToLoad::Is(set, ModesLevels.DinoHuntLevels)) {
        return number % 3 == 0;
    }
    if (ModesToLoad::Is(set, ModesLevels.AdventureLevels)) {
        return index % 2 == 1;
    }
    return ModesToLoad::Is(set, ModesLevels.MachineGunLevel);
}

// Does nothing when there is no ad manager, since the connection state comes from it. Otherwise
// the prompt opens and the countdown stops together, so that the player loses no time while
// offline; BackOnline reverses both.
void UiGamePlay::CheckInternetStatus() {
    AdsManager* ads = AdsManager::Instance.get();
    if (ads == nullptr || ads->iConnected) {
        return;
    }
    EnableCanvas(uiCanvases.EnableWifi, true);
    if (Timer* countdown = timerScript.get()) {
        countdown->isStopped = true;
    }
    ads->internetUrgentCheck = true;
    LogToFirebase("Kindly_Enable_Wifi");
}

void UiGamePlay::BackOnline() {
    EnableCanvas(uiCanvases.EnableWifi, false);
    if (Timer* countdown = timerScript.get()) {
        countdown->isStopped = false;
    }
    LogToFirebase("User_Back_Online");
}

// Walks a list of pointers to the canvas references, so no reference is copied. Canvases that this
// scene leaves unset are skipped by EnableCanvas. A new canvas that should vanish when a level
// ends has to be added to this list.
void UiGamePlay::HideAllUI() {
    for (const engine::Ref<engine::Canvas>* canvas :
         {&uiCanvases.GamePlay, &uiCanvases.TouchControlsUi, &uiCanvases.Pause, &uiCanvases.PreLevelPass,
          &uiCanvases.LevelPass, &uiCanvases.PreLevelFail, &uiCanvases.LevelFail, &uiCanvases.RateUs,
          &uiCanvases.RewardReceivedPopup, &uiCanvases.Loading, &uiCanvases.EnableWifi}) {
        EnableCanvas(*canvas, false);
    }
}

void UiGamePlay::CheckCrosbowBtnAvailabality() {
    ActivateObject(uiButtons.CrossbowBtn, !isCrossbowEnabled);
}

SO_Weapon* UiGamePlay::EquippedWeapon() const {
    SO_Weapons& weapons = *SO_MainManager::Instance()->SOs.Weapons;
    return weapons.SoWeapons.at(static_cast<std::size_t>(weapons.PrimaryWeaponId())).get();
}

// Returns a pointer into uiButtons, not a copy, so callers can change the buttons and compare the
// address to learn which list they got. The result is null only for sniper or shotgun weapons
// other than 0 and 1.
std::vector<engine::Ref<engine::Button>>* UiGamePlay::RewardSkinList() {
    SO_Weapons& weapons = *SO_MainManager::Instance()->SOs.Weapons;
    int weapon = weapons.PrimaryWeaponId();
    if (weapons.name() == kSnipers) {
        return weapon == 0   ? &uiButtons.SkinRewardSniper0
               : weapon == 1 ? &uiButtons.SkinRewardSniper1
                             : nullptr;
    }
    if (weapons.name() == kShotguns) {
        return weapon == 0   ? &uiButtons.SkinRewardShrtGun0
               : weapon == 1 ? &uiButtons.SkinRewardShrtGun1
                             : nullptr;
    }
    return &uiButtons.SkinRewardMchGun;
}

// Shows every button of the equipped weapon's list, then takes away the one for the skin it
// already wears. With 5 buttons and one skin worn, DummyCounter ends at 4 and the list scrolls
// through four stops. A weapon without reward skins hides the whole holder instead.
void UiGamePlay::CheckRewardBtnAvailabality() {
    SO_Weapon& weapon = *EquippedWeapon();
    if (!weapon.gunWithSkinReward) {
        ActivateObject(uiButtons.SkinRewardHolder, false);
        return;
    }
    std::vector<engine::Ref<engine::Button>>* list = RewardSkinList();
    if (list == nullptr) {
        return;
    }
    for (const engine::Ref<engine::Button>& button : *list) {
        button->gameObject()->SetActive(true);
    }
    DummyCounter = static_cast<int>(list->size());
    if (weapon.isRewardedSkin) {
        --DummyCounter;
        // `at` throws if the stored skin index has no button, so the list must be at least as long
        // as the weapon's highest reward index plus one.
        list->at(static_cast<std::size_t>(weapon.skinIndexRward))->gameObject()->SetActive(false);
    }
    StartScrolling();
    if (list == &uiButtons.SkinRewardMchGun) {
        ActivateObject(uiButtons.CrossbowBtn, false);
    }
}

// Applies the skin by putting its main texture on the weapon's current material. The choice is
// also stored on the weapon, where CheckRewardBtnAvailabality reads it the next time a level
// starts. `skinNUmber` must be a valid index into SoSkin_Reward.
void UiGamePlay::ChangeActiveGunSkinOnReward(int skinNUmber) {
    --DummyCounter;
    // The running routine may be partway through positions computed for the old button count.
    // Stopping it here and starting it again at the end makes the scroll stops match the reduced
    // count and prevents two routines from moving the same bar.
    StopCoroutine(scrolling_);
    SO_Weapon& weapon = *EquippedWeapon();
    weapon.skinIndexRward = skinNUmber;
    engine::Material& skin = *weapon.SoSkin_Reward.at(static_cast<std::size_t>(skinNUmber))->SkinMaterial;
    weapon.CurrentMaterial_Main->SetMainTexture(skin.mainTexture());
    weapon.isRewardedSkin = true;
    // From the next shot on, the weapon's shots show the new skin's effect.
    if (DemoShooting* effects = DemoShooting::myInstance.get()) {
        effects->isRewardedSkin = true;
        effects->SetEffectsPrefabValue(skinNUmber);
    }

    SO_Weapons& weapons = *SO_MainManager::Instance()->SOs.Weapons;
    std::string event = SkinRewardEvent(weapons.name(), weapons.PrimaryWeaponId(), skinNUmber);
    if (!event.empty()) {
        engine::Analytics::LogEvent(event);
    }
    std::vector<engine::Ref<engine::Button>>* list = RewardSkinList();
    if (list != nullptr && skinNUmber >= 0 && skinNUmber < static_cast<int>(list->size())) {
        list->at(static_cast<std::size_t>(skinNUmber))->gameObject()->SetActive(false);
    }
    StartScrolling();
}

void UiGamePlay::StartScrolling() {
    scrolling_ = StartCoroutine(UpdateScrollView(kScrollFirstWait));
}

// Loops over the stops for as long as the object is active. The count is read again at the start
// of each pass and the active state is tested only there, so a change during a pass takes effect
// after its last stop. Five stops of 2 seconds make a pass of 10 seconds.
engine::Routine UiGamePlay::UpdateScrollView(float t) {
    co_await engine::Wait(t);
    while (gameObject()->activeInHierarchy()) {
        std::vector<float> positions = ScrollPositions(DummyCounter);
        if (positions.empty()) {
            // With no buttons left there is no stop to wait at. Giving up the frame here keeps the
            // loop from spinning forever without returning control to the engine.
            co_await engine::NextFrame();
            continue;
        }
        for (float position : positions) {
            uiButtons.verticalScroll->SetValue(position);
            co_await engine::Wait(kScrollHold);
        }
    }
}

// Unlike PauseBtn, this also swaps the banners, asks for an interstitial and sets the time scale
// to 0. Waits that run on game time therefore stand still, while those made with WaitRealtime go
// on.
void UiGamePlay::PauseBtnEscape() {
    uiCanvases.Pause->SetEnabled(true);
    SO_MainManager& state = *SO_MainManager::Instance();
    state.PauseGame(true);
    state.TempData.IsCrossHairOn = false;
    if (AdsManager* ads = AdsManager::Instance.get()) {
        ads->ShowRectBanner();
        ads->ShowInterstitial();
        ads->HideBannerTopRight();
    }
    if (GamePlayManager* orchestrator = GamePlayManager::Instance()) {
        orchestrator->SwitchToUiCamera(true);
    }
    engine::Time::SetTimeScale(0.0f);
}

void UiGamePlay::PauseBtn() {
    uiCanvases.Pause->SetEnabled(true);
    SO_MainManager& state = *SO_MainManager::Instance();
    state.PauseGame(true);
    state.TempData.IsCrossHairOn = false;
    if (GamePlayManager* orchestrator = GamePlayManager::Instance()) {
        orchestrator->SwitchToUiCamera(true);
    }
}

// Closes the pause opened by either PauseBtn or PauseBtnEscape. The banner swap is made in both
// cases, although only the Escape pause showed the rectangular banner.
void UiGamePlay::ResumeBtn() {
    SO_MainManager& state = *SO_MainManager::Instance();
    state.ResumeGame();
    state.PauseGame(false);
    state.TempData.IsCrossHairOn = true;
    if (AdsManager* ads = AdsManager::Instance.get()) {
        ads->HideRectBanner();
        ads->ShowBannerTopRight();
    }
    uiCanvases.Pause->SetEnabled(false);
    if (GamePlayManager* orchestrator = GamePlayManager::Instance()) {
        orchestrator->SwitchToUiCamera(false);
    }
}

// Adds a fixed step per call, so the speed of the count follows the frame rate. The last step is
// cut to the target: with a target of 600 and a step of 5, 598 becomes 600 rather than 603, and
// the flag is cleared so that later frames return early.
void UiGamePlay::MoneyCountUpStep() {
    if (!showMoneyIncrementEffect || currentMoney >= targetMoney) {
        return;
    }
    currentMoney += incrementSpeed;
    if (currentMoney >= targetMoney) {
        currentMoney = targetMoney;
        showMoneyIncrementEffect = false;
    }
    if (engine::Text* total = uiTexts.TotalReward.get()) {
        total->SetText(std::to_string(currentMoney));
    }
}

void UiGamePlay::ShowMoneyIncrementEffect() {
    showMoneyIncrementEffect = true;
}

void UiGamePlay::FncShowRateUsCanvas(bool isOn) {
    uiCanvases.RateUs->SetEnabled(isOn);
}

// --- the end flow and the result scene ---

void UiGamePlay::StartInResultScene() {
    // Routines of the gameplay scene end here, wherever they were started.
    engine::RoutineRunner::KillAll();
    // TempData carries the outcome over from the gameplay scene. The three values are copied
    // before FncLevelPassed because the routine it starts leads to LevelCompleted, which computes
    // the totals from these fields.
    SO_MainManager::ClsTemporaryData& temp = soMainManager->TempData;
    levelReward = temp.LevelReward;
    totalHunts = temp.TotalHunts;
    singleAnimalHuntReward = temp.SingleAnimalHuntReward;
    FncLevelPassed(temp.IsLevelPassed);
    // LevelCompleted turns this button back on after its 5 second wait. That routine runs only for
    // a pass, so after a fail the button stays hidden.
    uiButtons.NextlevelBtn->SetActive(false);
}

void UiGamePlay::FncLevelCompleted(int lvlReward, int hunts, int singleReward) {
    levelReward = lvlReward;
    totalHunts = hunts;
    singleAnimalHuntReward = singleReward;
}

// Serves both scenes. In a level it records the outcome and schedules the end sequence; in the
// result scene it goes straight to LevelPassed.
void UiGamePlay::FncLevelPassed(bool isPassed) {
    HideAllUI();
    SO_MainManager::ClsTemporaryData& temp = SO_MainManager::Instance()->TempData;
    // The result scene is exempt from this test because IsLevelPlaying was already cleared when
    // the level ended. HideAllUI has run by this point, so even a call that is turned away here
    // clears the screen.
    if (!InResultScene() && !temp.IsLevelPlaying) {
        return; // a level ends only once, and never before its briefing closed
    }
    temp.IsLevelPlaying = false;
    temp.IsLevelPassed = isPassed;
    if (InResultScene()) {
        StartCoroutine(LevelPassed(isPassed));
        return;
    }
    engine::Ref<UiGamePlay> self(this);
    float panelDelay = isPassed ? preLevelPassUiDelay : preLevelFailUiDelay;
    float resultDelay = isPassed ? levelPassUiDelay : levelFailUiDelay;
    // With the default delays a pass shows its panel at 1.5 s, the loading canvas and interstitial
    // at 2.35 s, and starts LevelPassed at 3 s. A fail does so at 0.5 s, 1.35 s and 3.5 s. If the
    // delays are changed, the result delay must stay later than the panel delay plus 0.85 s to
    // keep this order.
    engine::RoutineRunner::CallDelayed(
        panelDelay,
        [self, isPassed] {
            // The screen can be gone by the time the delay ends, so the reference is tested when
            // the callback runs, not when it is scheduled.
            if (self) {
                isPassed ? self->ShowPreLevelPass(true) : self->ShowPreLevelFail(true);
            }
        },
        engine::Segment::Update, gameObject());
    engine::RoutineRunner::CallDelayed(
        resultDelay,
        [self, isPassed] {
            if (self) {
                self->StartCoroutine(self->LevelPassed(isPassed));
            }
        },
        engine::Segment::Update, gameObject());
}

void UiGamePlay::ShowPreLevelPass(bool isOn) {
    EnableCanvas(uiCanvases.PreLevelPass, isOn);
    if (isOn) {
        engine::RoutineRunner::Run(ShowInterstitialAfterPanel(), engine::Segment::Update, gameObject());
    }
}

void UiGamePlay::ShowPreLevelFail(bool isOn) {
    EnableCanvas(uiCanvases.PreLevelFail, isOn);
    if (isOn) {
        engine::RoutineRunner::Run(ShowInterstitialAfterPanel(), engine::Segment::Update, gameObject());
    }
}

engine::Routine UiGamePlay::ShowInterstitialAfterPanel() {
    co_await engine::Wait(kInterstitialAfterPanel);
    EnableCanvas(uiCanvases.Loading, true);
    // The flag is set even when there is no ad manager, so a second panel in the same scene brings
    // back the loading canvas but makes no further ad request.
    if (!isInterstitialAdShown) {
        if (AdsManager* ads = AdsManager::Instance.get()) {
            ads->ShowInterstitialWithFallback();
        }
        adOnce = true;
        isInterstitialAdShown = true;
    }
}

// Runs once on each side of the scene change. From a level it first asks for the result scene; in
// the result scene that step is skipped, otherwise the scene would keep loading itself. What
// follows the wait is the same for both, except for the ads.
engine::Routine UiGamePlay::LevelPassed(bool isPassed) {
    if (!InResultScene()) {
        LoadScene(kResultSceneIndex);
    }
    co_await engine::Wait(kResultPanelDelay);
    if (isPassed) {
        ShowPreLevelPass(false);
        EnableCanvas(uiCanvases.LevelPass, true);
        if (engine::Image* panel = uiCanvases.Level_Complete_Panel.get()) {
            panel->gameObject()->SetActive(true);
        }
        StartCoroutine(LevelCompleted());
    } else {
        ShowPreLevelFail(false);
        EnableCanvas(uiCanvases.LevelFail, true);
        uiCanvases.Level_Fail_Panel->gameObject()->SetActive(true);
    }
    if (GamePlayManager* orchestrator = GamePlayManager::Instance()) {
        orchestrator->SwitchToUiCamera(true);
    }
    // Asked again after the wait, and LoadScene refreshes the index that InResultScene() compares,
    // so the answer may differ from the one at the top of the routine.
    if (InResultScene()) {
        if (AdsManager* ads = AdsManager::Instance.get()) {
            ads->ShowRectBanner();
            ads->HideBannerTopRight();
        }
    }
}

std::string UiGamePlay::HuntsText(int hunts, int singleReward) {
    return std::to_string(hunts) + " x " + std::to_string(singleReward);
}

// Static and fed only by its arguments, so it depends on no screen state. A level reward of 500
// with 3 hunts at 100 shows "3 x 100" and returns 800. All row references and the stars must be
// set.
int UiGamePlay::FillResultRows(const ClassResultScores& rows, const ClassScripts& scripts, int lvlReward,
                               int hunts, int singleReward) {
    rows.LevelReward->FncEnable(lvlReward);
    rows.AnimalsHunted->FncEnable(HuntsText(hunts, singleReward));
    int total = lvlReward + hunts * singleReward;
    rows.GrandTotal->FncEnable(total);
    scripts.UiResultStars->StarsReceived(kStarsOfAPass);
    return total;
}

// Sets the range for the double-reward count-up before anything waits: a grand total of 800 gives
// a count from 800 to 1600. The button delay uses real time, so a time scale of 0 cannot hold it
// up.
engine::Routine UiGamePlay::LevelCompleted() {
    grandTotal = levelReward + totalHunts * singleAnimalHuntReward;
    currentMoney = grandTotal;
    targetMoney = 2 * grandTotal;
    FillResultRows(clsResultScores, clsScripts, levelReward, totalHunts, singleAnimalHuntReward);
    co_await engine::WaitRealtime(kNextButtonDelay);
    uiButtons.NextlevelBtn->SetActive(true);
}

engine::Routine UiGamePlay::ShowResultIncrementaly(int lvlReward, int hunts, int singleReward) {
    clsResultScores.LevelReward->FncEnable(lvlReward);
    co_await engine::WaitRealtime(ResultShowDelay);
    clsResultScores.AnimalsHunted->FncEnable(HuntsText(hunts, singleReward));
    co_await engine::WaitRealtime(ResultShowDelay);
    grandTotal = lvlReward + hunts * singleReward;
    currentMoney = grandTotal;
    targetMoney = 2 * grandTotal;
    clsResultScores.GrandTotal->FncEnable(grandTotal);
}

engine::Routine UiGamePlay::AdBreakPanel() {
    uiCanvases.AdBreak->SetEnabled(true);
    co_await engine::Wait(kAdBreakSeconds);
    uiCanvases.AdBreak->SetEnabled(false);
    isInterstitialAdShown = true;
}

// Moves to the next level, going over to another level set when the last level of the current one
// was just played.
void UiGamePlay::NextLevelBtn() {
    SO_MainManager& state = *SO_MainManager::Instance();
    SO_Levels& finished = *state.SelectedSoLevels;
    struct Crossing {
        const engine::Ref<SO_Levels>* from;
        int lastIndex;
        const engine::Ref<SO_Levels>* to;
        bool shotguns;
    };
    const ModesToLoad& m = ModesLevels;
    const std::array<Crossing, 7> crossings = {{
        {&m.ClubHuntLevels, 29, &m.AdventureLevels, true},
        {&m.AdventureLevels, 19, &m.DinoHuntLevels, false},
        {&m.DinoHuntLevels, 24, &m.BirdHuntLevels, true},
        {&m.BirdHuntLevels, 19, &m.ProHuntLevels, false},
        {&m.ProHuntLevels, 19, &m.ClubHuntLevels, false},
        {&m.MachineGunLevel, 19, &m.MachineGunLevel, false},
        {&m.ChristmasHuntLevel, 19, &m.ChristmasHuntLevel, false},
    }};
    // `finished` was bound before the loop and goes on naming the old set after SelectedSoLevels
    // is replaced. The index reset therefore rewinds the set just completed, not the one being
    // entered. From here on, `next` is whichever set is selected now.
    for (const Crossing& crossing : crossings) {
        if (ModesToLoad::Is(&finished, *crossing.from) && finished.selectedLevelIndex == crossing.lastIndex) {
            state.SelectedSoLevels = *crossing.to;
            state.SOs.Weapons =
                crossing.shotguns ? state.SoWeaponsCollection.Shotguns : state.SoWeaponsCollection.Snipers;
            finished.SetSelectedLevelIndex(0);
            break;
        }
    }
    SO_Levels& next = *state.SelectedSoLevels;
    int count = static_cast<int>(next.SoLevels.size());
    state.OpenFromLevelSelection =
        (state.SOs.ProHuntLevels && state.SOs.ProHuntLevels->IsUnlocked()) || next.levelsPassed != count;
    AdsManager* ads = AdsManager::Instance.get();
    int i = next.selectedLevelIndex;
    // Only an index below the last one has a level to move on to; from the last index the main
    // menu opens instead.
    if (i < count - 1) {
        // A set with no passed level keeps its current index, so a newly entered set begins there
        // instead of skipping a level. Otherwise the index moves on by one, with an interstitial
        // before it on even indexes from 2: index 4 asks for an ad and selects 5, while index 3
        // selects 4 without one.
        if (next.levelsPassed != 0) {
            if (i >= 2 && i % 2 == 0 && ads != nullptr) {
                ads->ShowInterstitialWithFallback();
            }
            next.SetSelectedLevelIndex(i + 1);
        }
        SceneLoader::Instance()->FncLoadTargetScene(false, false);
    } else {
        LoadScene(kMainMenuIndex);
    }
    if (AdsManager* stillThere = AdsManager::Instance.get()) {
        stillThere->HideRectBanner();
    }
}

// The gameplay scene's index comes from TempData because this button is used after that scene has
// been replaced by the result scene.
void UiGamePlay::RestartLevelBtn() {
    if (AdsManager* ads = AdsManager::Instance.get()) {
        ads->HideRectBanner();
    }
    EnableCanvas(uiCanvases.Loading, true);
    LoadScene(SO_MainManager::Instance()->TempData.GameplaySceneIndex);
}

void UiGamePlay::MainMenuBtn() {
    if (AdsManager* ads = AdsManager::Instance.get()) {
        ads->HideRectBanner();
        ads->ShowInterstitialWithFallback();
    }
    EnableCanvas(uiCanvases.Loading, true);
    LoadScene(kMainMenuIndex);
}

void UiGamePlay::DoubleRewardBtn() {
    // The gameplay scene and its orchestrator are gone by now: the pass recorded the same value.
    SO_MainManager& state = *SO_MainManager::Instance();
    state.MoneyInBank += state.TempData.TotalReward;
}

// Affects only the display, counting between the two values LevelCompleted stored, so that routine
// must have run first. The money itself is added by DoubleRewardBtn.
void UiGamePlay::DoubleRewardReceived() {
    uiCounterEffect->ShowCounterEffect(currentMoney, targetMoney);
    LogToFirebase("Complete_2x_Reward");
}

void UiGamePlay::ShowRateUsPnl() {
    SO_MainManager& state = *SO_MainManager::Instance();
    // These are zero-based indexes, so the prompt comes up for levels 5, 8, 11, 14, 17 and 20, and
    // only until IsAppRated is set.
    static constexpr std::array<int, 6> kRateUsLevels = {4, 7, 10, 13, 16, 19};
    int index = state.SelectedSoLevels->selectedLevelIndex;
    if (!state.SavedData.IsAppRated &&
        std::find(kRateUsLevels.begin(), kRateUsLevels.end(), index) != kRateUsLevels.end()) {
        uiCanvases.RateUs->SetEnabled(true);
    }
}

void UiGamePlay::RateUsBtn() {
    EnableCanvas(uiCanvases.RateUs, false);
    // Pressing the button counts as having rated, whatever the player then does on the page, and
    // ShowRateUsPnl stops asking. Closing the prompt leaves the flag alone, so it can return at a
    // later listed level.
    SO_MainManager::Instance()->SavedData.IsAppRated = true;
    if (SO_URL* page = soRateUsUrl.get()) {
        page->OpenURL();
    }
}

void UiGamePlay::CloseRateUsBtn() {
    EnableCanvas(uiCanvases.RateUs, false);
}

// `scnId` is a position in the scene table, and `at` throws when it lies outside. An empty entry,
// or a scene whose name has no build index, falls back to entry 0, which must therefore be filled
// in.
void UiGamePlay::LoadScene(int scnId) {
    SO_Scenes& scenes = *SO_MainManager::Instance()->SOs.Scenes;
    SO_Scene* scene = scenes.SoScenesList.at(static_cast<std::size_t>(scnId)).get();
    if (scene == nullptr || engine::SceneManager::GetBuildIndexByName(scene->Name) < 0) {
        // A screen that is not built yet: the game starts over from its first scene.
        engine::Log::Warningf("UiGamePlay: scene {} is not in the build list; opening the start scene",
                              scnId);
        scene = scenes.SoScenesList.at(0).get();
    }
    SceneLoader::Instance()->FncLoadScene(scene, true, false);
    // InResultScene() relies on this field, so refreshing it here also affects the checks made by
    // routines still running on this screen. The loading canvas test below looks at the active
    // scene, not at `scnId`.
    activeSceneBuildIndex = engine::SceneManager::GetActiveScene().buildIndex();
    if (activeSceneBuildIndex != kGameplayDayIndex) {
        EnableCanvas(uiCanvases.Loading, true);
    }
}

// Passes the name straight to the scene manager. Unlike the overload above, it has no fallback
// scene, leaves activeSceneBuildIndex as it was and shows the loading canvas in every case.
void UiGamePlay::LoadScene(const std::string& scnName) {
    engine::SceneManager::LoadSceneAsync(scnName);
    EnableCanvas(uiCanvases.Loading, true);
}

} // namespace KorvelScripts
