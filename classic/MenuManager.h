#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

#include <string>
#include <vector>

namespace engine {
class AudioSource;
class Image;
class Text;
class Toggle;
} // namespace engine

// The classic menu: browse the classic weapons in 3-D, buy them with coins, pick one and a mission, set
// the quality and the music. Its choices reach the hunt through the preference store ("Sniper",
// "StartDeerlevel").
class MenuManager : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> mainMenuPanel;
    engine::Ref<engine::GameObject> weaponsPanel;
    engine::Ref<engine::GameObject> levelSelectionPanel;
    engine::Ref<engine::GameObject> settingsPanel;
    engine::Ref<engine::GameObject> LoadingPanel;
    // The coin label.
    engine::Ref<engine::Text> coins;
    // The music icons on the music button.
    engine::Ref<engine::GameObject> musicOff;
    engine::Ref<engine::GameObject> musicOn;
    engine::Ref<engine::GameObject> musicButton;
    // Shown when the coins are short.
    engine::Ref<engine::GameObject> UnsuffiecentBalance;
    // Shown after a purchase.
    engine::Ref<engine::GameObject> PurchaseSuccesfully;
    engine::Ref<engine::GameObject> selectbutton;
    // The 3-D weapon models, one per slot.
    std::vector<engine::Ref<engine::GameObject>> guns;
    engine::Ref<engine::GameObject> GunsParents;
    engine::Ref<engine::GameObject> notAvailableTxt;
    engine::Ref<engine::Toggle> lowGraphics;
    engine::Ref<engine::Toggle> midGraphics;
    engine::Ref<engine::Toggle> highGraphics;
    // The toggle looks for on and off.
    engine::Color toggleOn{0.82f, 0.45f, 0.12f, 1.0f};
    engine::Color toggleOff{0.3f, 0.3f, 0.3f, 1.0f};
    engine::Ref<engine::GameObject> ResultImage;
    bool music = false;
    // The store pages opened by the link buttons.
    std::string developerPageUrl;
    std::string storePageUrl;
    std::string otherGameUrl;
    // The click sound: the audio source of "Directional Light".
    inline static engine::Ref<engine::AudioSource> bClick;

    MenuManager();

    void Play();
    void Settings();
    void CloseSettings();
    void NextWeapon(engine::GameObject* next);
    void PrevWeapon(engine::GameObject* prev);
    void thisWeapon(engine::GameObject* th);
    void SelectWeapon(engine::GameObject* button);
    void DeactivateMenu(engine::GameObject* panel);
    void ActivateMenu(engine::GameObject* panel);
    void PlayLevel(int n);
    void MusicToggle();
    void ToggleHighGraphics(bool value);
    void ToggleMidGraphics(bool value);
    void ToggleLowGraphics(bool value);
    void BuyWeapon(engine::GameObject* buyButton);
    void CloseBonusPanel();
    void MoreGames();
    void RateUs();
    void militaryAdd();
    void Quit();
    void Setoff();
    // Blinks the not-available text (nothing starts it).
    engine::Routine NotAvailAbleText();

    void Start() override;
    void Update() override;

private:
    void Click() const;
    void Quality(engine::Toggle* chosen, int level, const char* name);
    void ShowActiveSlotGuns();
    void ShowGun(int slot, bool on);
    void ShowMusic();
};
