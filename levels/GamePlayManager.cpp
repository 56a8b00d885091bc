#include "levels/GamePlayManager.h"

#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/scenes/SceneManager.h"
#include "engine/sdk/Analytics.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "framework/CoinArithmetic.h"
#include "framework/SO_Levels.h"
#include "framework/SO_MainManager.h"
#include "levels/LevelsManager.h"
#include "levels/TextTyper.h"
#include "levels/Timer.h"
#include "levels/TurnManager.h"
#include "player/Gun.h"
#include "player/GunHanddle.h"
#include "player/SelfDamage.h"
#include "player/machinegun.h"
#include "services/FirebaseManager.h"
#include "ui/UiGamePlay.h"

#include <fmt/format.h>

namespace KorvelScripts {

namespace {

// The global state; reaching through it throws engine::MissingReference when the asset is missing.
engine::Ref<SO_MainManager> GlobalState() {
    return SO_MainManager::Instance();
}

} // namespace

void GamePlayManager::Awake() {
    instance = this;
}

void GamePlayManager::Start() {
    // An exception in these three steps ends the start: the engine logs it and nothing below runs.
    GlobalState()->TempData.GameplaySceneIndex = engine::SceneManager::GetActiveScene().buildIndex();
    LogLevelEvent("{0}_{1}_Start");
    engine::PlayerPrefs::SetInt("FirstOpen", 1);

    GlobalState()->TempData.IsActionBulletOn = false;
    // The killed count is the level's own: it starts at zero here, before the rig and its guns exist,
    // and a gun taken later in the level (the rewarded crossbow) keeps it.
    GlobalState()->TempData.TargetsKilled = 0;
    try {
        LevelsManager::instance->FncStart();
        OwnSetUp();
        Scripts.TextTyper->FncStart();
        Scripts.Timer->FncStart();
    } catch (...) {
        // A missing part of the level skips the parts after it; the level keeps what was started.
    }
    GlobalState()->ResumeGame();
    engine::Time::SetFixedDeltaTime(0.02f);
}

void GamePlayManager::OwnSetUp() {
    try {
        sLevelsManager = LevelsManager::instance;
        engine::Ref<engine::Transform> rig = sLevelsManager->GetPlayerTransform();
        if (Gun* gun = rig->GetComponentInChildren<Gun>()) {
            PlayerGun = gun;
        } else {
            PlayerMachineGun = rig->GetComponentInChildren<machinegun>();
        }
        if (PlayerGun) {
            int maxZoom = static_cast<int>(PlayerGun->ZoomFOVLists.size()) - 1;
            zoomSlider->SetMaxValue(static_cast<float>(maxZoom));
            if (maxZoom <= 0) {
                zoomSlider->SetInteractable(false);
            }
        }
        SelfDamage::gameOver = false;
        timer->SetActive(sLevelsManager->show_Health_Timer_Bar);
        selectedSoLevels = GlobalState()->SelectedSoLevels;
        isMultiplayer = engine::PlayerPrefs::GetString("GameType", "single") == "multi";
        if (isMultiplayer) {
            engine::Ref<TurnManager> turnManager = engine::FindObjectOfType<TurnManager>();
            if (!turnManager) {
                engine::GameObject* holder = engine::GameObject::Create("Turn Manager");
                holder->transform()->SetPosition(engine::Vector3{});
                turnManager = holder->AddComponent<TurnManager>();
            }
            turnManager->player = rig->gameObject();
        }
    } catch (...) {
        // A missing scene reference skips the rest of the set-up.
    }
}

void GamePlayManager::DisableRigGuns() {
    if (GunHanddle* switcher = PlayerGunHandle.get()) {
        for (const engine::Ref<Gun>& gun : switcher->Guns) {
            if (gun) {
                gun->SetEnabled(false);
            }
        }
    } else if (Gun* gun = PlayerGun.get()) {
        gun->SetEnabled(false);
    } else if (Gun::Instance) {
        Gun::Instance->SetEnabled(false);
    }
}

bool GamePlayManager::EndLevelOnce() {
    if (isLevelEnded) {
        return false;
    }
    isLevelEnded = true;
    return true;
}

void GamePlayManager::LevelPassed(int levelReward, int totalHunts, int singleAnimalHuntReward) {
    if (!EndLevelOnce()) {
        return; // the level has already ended: no payment, no event
    }
    try {
        DisableRigGuns();
        totalReward = levelReward + totalHunts * singleAnimalHuntReward;
        AddRewardToMoneyInBank();
        SO_MainManager::ClsTemporaryData& temp = GlobalState()->TempData;
        temp.LevelReward = levelReward;
        temp.TotalHunts = totalHunts;
        temp.SingleAnimalHuntReward = singleAnimalHuntReward;
        temp.TotalReward = totalReward;
        Scripts.UiGamePlay->FncLevelCompleted(levelReward, totalHunts, singleAnimalHuntReward);
        Scripts.UiGamePlay->FncLevelPassed(true);
        zoomSlider->gameObject()->SetActive(false);
        timer->SetActive(false);
        LogLevelEvent("{0}_{1}_Clear");
    } catch (...) {
        // A missing scene reference skips the rest of the pass; what was paid stays paid.
    }
}

void GamePlayManager::AddRewardToMoneyInBank() {
    GlobalState()->MoneyInBank = AddCoins(GlobalState()->MoneyInBank, totalReward);
}

void GamePlayManager::LevelFailed(const std::string& reason) {
    (void)reason; // every fail leads to the same screen and the same event
    if (!EndLevelOnce()) {
        return; // the level has already ended: a late fail changes nothing
    }
    try {
        DisableRigGuns();
        if (PlayerGun) {
            PlayerGun->Zooming = false;
            PlayerGun->SetEnabled(false);
        }
        Scripts.UiGamePlay->FncLevelPassed(false);
        LogLevelEvent("{0}_{1}_Fail");
    } catch (...) {
        // A missing scene reference skips the rest of the fail.
    }
}

void GamePlayManager::EnableDisableObj(bool isOn) {
    try {
        for (const engine::Ref<engine::GameObject>& entry : GosWhichYouWantTo_Disable) {
            engine::GameObject* go = entry.get();
            if (go == nullptr) {
                continue;
            }
            if (go->name() == "HUD Navigation Canvas") {
                engine::Ref<engine::Canvas> canvas = go->GetComponent<engine::Canvas>();
                canvas->SetEnabled(isOn);
                go->SetActive(isOn);
            } else if (engine::CanvasGroup* group = go->GetComponent<engine::CanvasGroup>()) {
                group->SetAlpha(isOn ? 1.0f : 0.0f);
            } else {
                go->SetActive(isOn);
            }
        }
    } catch (...) {
        // A broken entry ends the pass; the later entries keep their state.
    }
}

void GamePlayManager::ChangeZoom(float slider) {
    try {
        PlayerGun->IndexZoom = engine::Mathf::RoundToInt(slider);
    } catch (...) {
        // No live gun (a machine-gun rig, or the gun is gone): nothing to zoom.
    }
}

void GamePlayManager::SwitchToUiCamera(bool isOn) {
    if (FpsCamera) {
        FpsCamera->SetEnabled(!isOn);
    }
    if (GunCamera) {
        GunCamera->SetEnabled(!isOn);
    }
    if (UiCamera) {
        UiCamera->SetEnabled(isOn);
    }
}

void GamePlayManager::ToggleFpsAndGunCamera(bool isOn) {
    if (FpsCamera) {
        FpsCamera->SetEnabled(isOn);
    }
    if (GunCamera) {
        GunCamera->SetEnabled(isOn);
    }
}

void GamePlayManager::OnRewardCrossbowWatched() {
    PlayerGunHandle->SwitchToCrossBow();
    UiGamePlay::isCrossbowEnabled = true;
    if (UiGamePlay::instance) {
        UiGamePlay::instance->CheckCrosbowBtnAvailabality();
    }
    if (FirebaseManager* firebase = FirebaseManager::Instance()) {
        firebase->LogEvent("Crossbow_Reward");
    }
}

void GamePlayManager::OnRewardGunWatched() {
    PlayerGunHandle->SwitchToGun();
    UiGamePlay::isCrossbowEnabled = false;
    if (UiGamePlay::instance) {
        UiGamePlay::instance->CheckCrosbowBtnAvailabality();
    }
}

void GamePlayManager::InstructionPlay() {
    GlobalState()->ResumeGame();
}

void GamePlayManager::closePanel(engine::GameObject* ths) {
    if (ths != nullptr) {
        ths->SetActive(false);
    }
}

void GamePlayManager::LogLevelEvent(const char* format) {
    engine::Ref<SO_Levels> levels = GlobalState()->SelectedSoLevels;
    engine::Analytics::LogEvent(
        fmt::format(fmt::runtime(format), levels->Name, levels->CheckedSelectedLevelIndex() + 1));
}

} // namespace KorvelScripts
