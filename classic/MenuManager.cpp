/*
 * Drives the menu by switching panels and weapon models on and off and writing the player's
 * choices to PlayerPrefs. Start restores the stored settings and finds the click sound, which the
 * handlers then share through the static bClick. Weapon handlers take the slot number from object
 * names and pass it to ShowGun, so the names in the scene are part of the logic. SelectWeapon
 * leads on to level selection, and PlayLevel from there to the loading panel, where Loadiing picks
 * up the stored mission.
 */
#include "classic/MenuManager.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/QualitySettings.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <charconv>
#include <string>

namespace {

// An unassigned reference is skipped, so the handlers can switch panels without checking each one.
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) {
        go->SetActive(on);
    }
}

// The whole text as an integer; false when it holds anything else.
bool ParseInt(const std::string& text, int& value) {
    // from_chars stops at the first character that does not fit, so the end check is what rejects
    // "12a", although value already holds 12 by then. Leading spaces and a plus sign are rejected
    // too. Callers must use value only when the result is true.
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && ptr == end && !text.empty();
}

// Accepts null because BuyWeapon passes the result of a lookup by name straight in.
void SetImageEnabled(engine::GameObject* go, bool on) {
    if (go != nullptr) {
        if (auto* image = go->GetComponent<engine::Image>()) {
            image->SetEnabled(on);
        }
    }
}

} // namespace

MenuManager::MenuManager() = default;

void MenuManager::Click() const {
    if (bClick) {
        bClick->Play();
    }
}

// Exactly one of the two icons is on afterwards, following the music flag.
void MenuManager::ShowMusic() {
    Show(musicOff, !music);
    Show(musicOn, music);
}

void MenuManager::Start() {
    engine::PlayerPrefs::SetInt("Coins", 1000);
    int volume = engine::PlayerPrefs::GetInt("Volume", 0);
    auto* own = GetComponent<engine::AudioSource>();
    bool stored = volume == 1 || volume == 0;
    Show(musicOff, stored);
    Show(musicOn, !stored);
    if (own != nullptr) {
        own->mute = stored;
    }
    engine::AudioListener::SetVolume(stored ? 1.0f : 0.0f);
    music = true;
    if (coins) {
        coins->SetText(std::to_string(engine::PlayerPrefs::GetInt("Coins", 0)));
    }
    // This has to come before the quality is restored below, since the toggle handlers already use
    // the click sound. If the object is not found, bClick keeps its earlier value.
    if (engine::GameObject* light = engine::GameObject::Find("Directional Light")) {
        bClick = light->GetComponent<engine::AudioSource>();
    }
    // Overrides a slowed or paused time scale that was set before the menu opened.
    engine::Time::SetTimeScale(1.0f);
    // The stored name goes through the same handlers the toggles use, so the toggle looks, the
    // engine's level and the stored value end up in agreement. Any text other than "high" or "low"
    // ends in the middle setting.
    std::string quality = engine::PlayerPrefs::GetString("qualitylevel", "");
    if (quality == "high") {
        ToggleHighGraphics(true);
    } else if (quality == "low") {
        ToggleLowGraphics(true);
    } else {
        ToggleMidGraphics(true);
    }
    Show(ResultImage, false);
}

void MenuManager::Update() {
    // Escape quits from whichever panel is open; it does not step back through the menu.
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        engine::Application::Quit();
    }
}

// Makes the three toggles act as a radio group: the chosen one is on and coloured toggleOn, the
// others are off. The level is applied at once and its name stored for the next Start.
void MenuManager::Quality(engine::Toggle* chosen, int level, const char* name) {
    for (engine::Toggle* toggle : {highGraphics.get(), midGraphics.get(), lowGraphics.get()}) {
        if (toggle == nullptr) {
            continue;
        }
        // Set without notification, because a notifying change could call the toggle handlers
        // again from inside this loop.
        toggle->SetIsOnWithoutNotify(toggle == chosen);
        if (auto* image = toggle->GetComponent<engine::Image>()) {
            image->SetColor(toggle == chosen ? toggleOn : toggleOff);
        }
    }
    engine::QualitySettings::SetQualityLevel(level, true);
    engine::PlayerPrefs::SetString("qualitylevel", name);
}

void MenuManager::ToggleHighGraphics(bool value) {
    Click();
    // A toggle being switched off only clicks; the quality changes through the one being switched
    // on.
    if (value) {
        Quality(highGraphics.get(), 3, "high");
    }
}

void MenuManager::ToggleMidGraphics(bool value) {
    Click();
    if (value) {
        Quality(midGraphics.get(), 1, "mid");
    }
}

void MenuManager::ToggleLowGraphics(bool value) {
    Click();
    if (value) {
        Quality(lowGraphics.get(), 0, "low");
    }
}

void MenuManager::ShowGun(int slot, bool on) {
    // Slots count from 1 and the list from 0, so slot 3 is guns[2]. The lower bound is tested
    // before the cast, as slot 0 would otherwise wrap to a huge index. Slots out of range or
    // without a model are ignored.
    if (slot >= 1 && slot <= static_cast<int>(guns.size()) && guns[static_cast<std::size_t>(slot - 1)]) {
        guns[static_cast<std::size_t>(slot - 1)]->SetActive(on);
    }
}

void MenuManager::ShowActiveSlotGuns() {
    if (!weaponsPanel) {
        return;
    }
    engine::Transform* panel = weaponsPanel->transform();
    for (int p = 0; p < panel->childCount(); ++p) {
        engine::GameObject* child = panel->GetChild(p)->gameObject();
        // A one-character name marks a child as a weapon slot, but the model is chosen by the
        // child's position: the third child shows gun 3 whatever its digit. The slots must
        // therefore be the panel's first children, in order.
        if (child->name().size() == 1 && child->activeSelf()) {
            ShowGun(p + 1, true);
        }
    }
}

void MenuManager::Play() {
    Click();
    Show(GunsParents, true);
    Show(mainMenuPanel, false);
    Show(weaponsPanel, true);
    // The models are separate from the panel, so showing the panel alone would not bring back the
    // gun of the slot that was left open.
    ShowActiveSlotGuns();
    Show(levelSelectionPanel, false);
    Show(settingsPanel, false);
    Show(LoadingPanel, false);
}

void MenuManager::ActivateMenu(engine::GameObject* panel) {
    Click();
    Show(GunsParents, true);
    if (panel != nullptr) {
        panel->SetActive(true);
        // The panel is recognised by its object name, so renaming it in the scene would leave the
        // models hidden here.
        if (panel->name() == "Weapons") {
            ShowActiveSlotGuns();
        }
    }
}

void MenuManager::DeactivateMenu(engine::GameObject* panel) {
    Click();
    // All models are hidden whichever panel closes, even when panel is null.
    for (int slot = 1; slot <= static_cast<int>(guns.size()); ++slot) {
        ShowGun(slot, false);
    }
    if (panel != nullptr) {
        panel->SetActive(false);
    }
}

void MenuManager::NextWeapon(engine::GameObject* next) {
    Click();
    int slot = 0;
    // The object's name must be the bare slot number; with any other name neither the slot nor its
    // model is shown.
    if (next != nullptr && ParseInt(next->name(), slot)) {
        next->SetActive(true);
        ShowGun(slot, true);
    }
}

void MenuManager::PrevWeapon(engine::GameObject* prev) {
    // Both directions work alike, since the button hands over the slot to show.
    NextWeapon(prev);
}

// The counterpart of NextWeapon: hides the slot being left together with its model.
void MenuManager::thisWeapon(engine::GameObject* th) {
    Click();
    int slot = 0;
    if (th != nullptr && ParseInt(th->name(), slot)) {
        th->SetActive(false);
        ShowGun(slot, false);
    }
}

void MenuManager::SelectWeapon(engine::GameObject* button) {
    Click();
    int slot = 0;
    // The button's parent is the weapon slot, and its name is the number stored as "Sniper". The
    // check comes before any panel changes, so a misplaced button leaves the menu as it was.
    engine::Transform* parent = button != nullptr ? button->transform()->parent() : nullptr;
    if (parent == nullptr || !ParseInt(parent->gameObject()->name(), slot)) {
        engine::Log::Error("MenuManager: a select button outside a numbered weapon slot");
        return;
    }
    Show(GunsParents, false);
    engine::PlayerPrefs::SetInt("Sniper", slot);
    Show(weaponsPanel, false);
    Show(levelSelectionPanel, true);
    Show(settingsPanel, false);
    Show(LoadingPanel, false);
    for (int s = 1; s <= static_cast<int>(guns.size()); ++s) {
        ShowGun(s, false);
    }
}

void MenuManager::BuyWeapon(engine::GameObject* buyButton) {
    engine::GameObject* priceObject = engine::GameObject::Find("GunPrice");
    engine::Text* label =
        priceObject != nullptr ? priceObject->GetComponentInChildren<engine::Text>() : nullptr;
    int price = 0;
    engine::Transform* slot = buyButton != nullptr ? buyButton->transform()->parent() : nullptr;
    // Everything is checked before coins are touched, so a failed lookup costs nothing.
    if (label == nullptr || !ParseInt(label->text(), price) || slot == nullptr) {
        engine::Log::Error("MenuManager: the weapon's price or slot is missing");
        return;
    }
    int balance = engine::PlayerPrefs::GetInt("Coins", 0);
    // A balance equal to the price is enough: 500 coins buy a 500-coin weapon and leave 0.
    if (balance < price) {
        Show(UnsuffiecentBalance, true);
        return;
    }
    engine::PlayerPrefs::SetInt("Coins", balance - price);
    // The slot's object name is the key, and UnlockWeapons reads the same key and compares it with
    // the exact text "Unlocked". Changing either side alone would leave bought weapons locked.
    engine::PlayerPrefs::SetString(slot->gameObject()->name(), "Unlocked");
    if (coins) {
        coins->SetText(std::to_string(balance - price));
    }
    Show(PurchaseSuccesfully, true);
    buyButton->SetActive(false);
    SetImageEnabled(engine::GameObject::Find("Select"), true);
}

void MenuManager::PlayLevel(int n) {
    Click();
    Show(levelSelectionPanel, false);
    Show(LoadingPanel, true);
    // Loadiing reads this key in its Start, with 1 as the default.
    engine::PlayerPrefs::SetInt("StartDeerlevel", n);
}

void MenuManager::MusicToggle() {
    Click();
    music = !music;
    ShowMusic();
    if (auto* own = GetComponent<engine::AudioSource>()) {
        // Only this object's own source is muted, so the click sound on the light's source is
        // still heard.
        own->mute = !music;
    }
    engine::PlayerPrefs::SetInt("Volume", music ? 1 : 0);
}

void MenuManager::Settings() {
    Click();
    Show(settingsPanel, true);
    if (settingsPanel) {
        if (auto* animator = settingsPanel->GetComponent<engine::Animator>()) {
            // Clears the flag that CloseSettings sets, so the animator does not reopen in its
            // closing state.
            animator->SetBool("PauseMenuOff", false);
        }
    }
}

void MenuManager::CloseSettings() {
    if (settingsPanel) {
        if (auto* animator = settingsPanel->GetComponent<engine::Animator>()) {
            animator->SetBool("PauseMenuOff", true);
        }
        settingsPanel->SetActive(false);
    }
}

void MenuManager::CloseBonusPanel() {
    Click();
    Show(GunsParents, true);
}

void MenuManager::MoreGames() {
    Click();
    engine::Application::OpenURL(developerPageUrl);
}

void MenuManager::RateUs() {
    Click();
    engine::Application::OpenURL(storePageUrl);
}

void MenuManager::militaryAdd() {
    Click();
    engine::Application::OpenURL(otherGameUrl);
}

void MenuManager::Quit() {
    Click();
    engine::Application::Quit();
}

void MenuManager::Setoff() {
    Click();
    Show(ResultImage, false);
}

// Four showings of 1 second with three gaps of 0.5 seconds make 5.5 seconds in all. The last round
// skips the gap and ends with the text hidden.
engine::Routine MenuManager::NotAvailAbleText() {
    for (int blink = 0; blink < 4; ++blink) {
        Show(notAvailableTxt, true);
        co_await engine::Wait(1.0f);
        Show(notAvailableTxt, false);
        if (blink < 3) {
            co_await engine::Wait(0.5f);
        }
    }
}
