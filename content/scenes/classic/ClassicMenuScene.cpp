/*
 * Builds the classic menu from code when the scene manager runs the registered builder. One
 * MenuManager is shared by the build functions: each creates its objects, stores the ones the
 * manager needs in its public fields, and wires clicks back to it through Ref handles that are
 * tested before use. The stage has to come before the weapons, because the gun models are parented
 * to the object it stores in GunsParents. The main panel is left showing, while the weapons,
 * levels, settings and loading panels are switched off once filled. The manager's own object stays
 * inactive until all of this is in place.
 */
#include "content/scenes/classic/ClassicMenuScene.h"

#include "classic/LevelIconController.h"
#include "classic/Loadiing.h"
#include "classic/MenuManager.h"
#include "classic/PurchaseFadeOut.h"
#include "classic/UnlockWeapons.h"
#include "classic/loadingText.h"
#include "content/scenes/classic/ClassicHuntScene.h"
#include "content/scenes/classic/ClassicUi.h"
#include "engine/assets/Prefab.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_Weapon.h"
#include "framework/SO_Weapons.h"

#include <string>
#include <vector>

namespace hunt::content::scenes {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Prices of the weapon slots in classic coins; the first is free.
constexpr int kSlotPrices[] = {0, 800, 1000, 1500, 2500, 3000, 4000, 5000, 6000};
// Must not exceed the number of entries in kSlotPrices, since a slot's index is used directly to
// look up its price. Raising it means adding prices first.
constexpr int kMaxSlots = 9;

// Puts the text on the box itself and returns the box rather than the Text, so callers can switch
// the whole caption on and off. Those that need to change the wording fetch the Text component
// from it.
GameObject* Caption(engine::Transform* parent, const std::string& name, const Vector2& anchor,
                    const Vector2& position, const Vector2& size, const std::string& text, int fontSize) {
    GameObject* box = ClassicUi::Box(name, parent, anchor, position, size);
    ClassicUi::Label(box, text, fontSize);
    return box;
}

// Sets up the 3-D side of the menu and stores the parent for the gun models, which BuildWeapons
// reads later.
void BuildStage(MenuManager& menu) {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform()->SetPosition({0.0f, 1.2f, -3.0f});
    auto* view = camera->AddComponent<engine::Camera>();
    view->SetClearFlags(engine::CameraClearFlags::SolidColor);
    view->SetBackgroundColor(engine::Color(0.2f, 0.24f, 0.16f, 1.0f));
    GameObject* sun = GameObject::Create("Directional Light");
    sun->transform()->SetRotation(engine::Quaternion::Euler(30.0f, -40.0f, 0.0f));
    engine::RenderSettings::SetSun(sun->AddComponent<engine::Light>());
    sun->AddComponent<engine::AudioSource>()->playOnAwake = false;
    GameObject* parents = GameObject::Create("GunsParents");
    // The guns hang 1.8 units along z from the camera (-1.2 against -3.0) and 0.05 above its
    // height. The parent starts inactive, so a model stays hidden until both it and this parent
    // are switched on.
    parents->transform()->SetPosition({0.0f, 1.25f, -1.2f});
    parents->SetActive(false);
    menu.GunsParents = parents;
}

// Collects the weapons that get a slot, as plain pointers that carry no ownership. The list is
// empty when there is no manager instance or no weapon list, and the panel is then built without
// slots.
std::vector<KorvelScripts::SO_Weapon*> ClassicWeapons() {
    std::vector<KorvelScripts::SO_Weapon*> weapons;
    KorvelScripts::SO_MainManager* state = KorvelScripts::SO_MainManager::Instance();
    if (state != nullptr && state->SOs.Weapons) {
        for (const auto& weapon : state->SOs.Weapons->SoWeapons) {
            // Null entries are skipped without leaving a gap, so a price follows the position in
            // this filtered list. If the second entry were null, the third would take slot 2 at
            // 800 coins. The size check stops the list at nine, within the price table.
            if (weapon && static_cast<int>(weapons.size()) < kMaxSlots) {
                weapons.push_back(weapon.get());
            }
        }
    }
    return weapons;
}

// Creates one gun model and one slot per weapon in the same pass, so menu.guns[i] and the slot
// named i + 1 belong together. The arrows need a second pass, because a slot's neighbours must
// exist before they can be captured.
void BuildWeapons(MenuManager& menu, engine::Transform* canvas) {
    engine::Ref<MenuManager> self(&menu);
    GameObject* panel = ClassicUi::Box("Weapons", canvas, {0.5f, 0.5f}, {}, {});
    menu.weaponsPanel = panel;
    std::vector<KorvelScripts::SO_Weapon*> weapons = ClassicWeapons();
    std::vector<GameObject*> slots;
    for (std::size_t i = 0; i < weapons.size(); ++i) {
        GameObject* model =
            engine::Object::Instantiate(weapons[i]->GoStoreWeapon, menu.GunsParents->transform());
        if (model == nullptr) {
            model = GameObject::Create("Gun", menu.GunsParents->transform());
        }
        model->transform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
        model->SetActive(false);
        menu.guns.emplace_back(model);
        GameObject* slot = ClassicUi::Box(std::to_string(i + 1), panel->transform(), {0.5f, 0.0f},
                                          {0.0f, 30.0f}, {700.0f, 200.0f});
        ClassicUi::Panel(slot, ClassicUi::kPanel);
        Caption(slot->transform(), "Name", {0.5f, 1.0f}, {0.0f, -10.0f}, {660.0f, 50.0f}, weapons[i]->Name,
                34);
        int price = kSlotPrices[i];
        // Created with an empty click handler because the real one needs a handle to this very
        // button, which exists only after the call returns.
        GameObject* select = ClassicUi::Button("SELECT", slot->transform(), {1.0f, 0.0f}, {-20.0f, 20.0f},
                                               {180.0f, 60.0f}, [] {});
        engine::Ref<GameObject> selectRef(select);
        // The button's image doubles as the flag for whether the weapon may be selected. It starts
        // enabled for the free slot alone, and the handler below ignores clicks while it is
        // disabled.
        select->GetComponent<engine::Image>()->SetEnabled(price == 0);
        select->SetName("Select");
        select->GetComponent<engine::Button>()->onClick().AddListener([self, selectRef] {
            if (self && selectRef && selectRef->GetComponent<engine::Image>()->enabled()) {
                self->SelectWeapon(selectRef.get());
            }
        });
        // The first slot costs 0, so it gets no price, buy button or lock.
        if (price > 0) {
            GameObject* priceBox =
                ClassicUi::Box("GunPrice", slot->transform(), {0.0f, 0.0f}, {20.0f, 90.0f}, {200.0f, 44.0f});
            ClassicUi::Label(ClassicUi::Box("Amount", priceBox->transform(), {0.5f, 0.5f}, {}, {}),
                             std::to_string(price), 30);
            GameObject* buy = ClassicUi::Button("BUY", slot->transform(), {0.0f, 0.0f}, {20.0f, 20.0f},
                                                {180.0f, 60.0f}, [] {});
            engine::Ref<GameObject> buyRef(buy);
            buy->GetComponent<engine::Button>()->onClick().AddListener([self, buyRef] {
                if (self && buyRef) {
                    self->BuyWeapon(buyRef.get());
                }
            });
            GameObject* lock =
                ClassicUi::Box("Lock", slot->transform(), {1.0f, 1.0f}, {-20.0f, -20.0f}, {40.0f, 40.0f});
            ClassicUi::Panel(lock, engine::Color(0.6f, 0.1f, 0.1f, 1.0f));
            // The lock is handed the slot's select button, which ties the two together. It has to
            // be created after that button.
            lock->AddComponent<UnlockWeapons>()->select = select;
        }
        // The first slot is the one on show when the panel opens; the rest wait for the arrows.
        slot->SetActive(i == 0);
        slots.push_back(slot);
    }
    // Links the slots into a ring. With nine slots, index 8 leads on to (8 + 1) % 9 = 0, and index
    // 0 leads back to (0 + 9 - 1) % 9 = 8. The size is added before subtracting because the index
    // is unsigned and 0 - 1 would wrap to a huge value. A single slot is its own neighbour on both
    // sides.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        engine::Ref<GameObject> here(slots[i]);
        engine::Ref<GameObject> next(slots[(i + 1) % slots.size()]);
        engine::Ref<GameObject> prev(slots[(i + slots.size() - 1) % slots.size()]);
        ClassicUi::Button(">", slots[i]->transform(), {1.0f, 0.5f}, {-20.0f, 10.0f}, {60.0f, 60.0f},
                          [self, here, next] {
                              // The slot being left is passed first and its neighbour second; both
                              // arrows keep this order.
                              if (self) {
                                  self->thisWeapon(here.get());
                                  self->NextWeapon(next.get());
                              }
                          });
        ClassicUi::Button("<", slots[i]->transform(), {0.0f, 0.5f}, {20.0f, 10.0f}, {60.0f, 60.0f},
                          [self, here, prev] {
                              if (self) {
                                  self->thisWeapon(here.get());
                                  self->PrevWeapon(prev.get());
                              }
                          });
    }
    // Both purchase messages belong to the panel rather than to a slot, so they do not depend on
    // which slot is active. They share one position and would overlap if shown together.
    GameObject* shortText = Caption(panel->transform(), "UnsuffiecentBalance", {0.5f, 1.0f}, {0.0f, -100.0f},
                                    {600.0f, 50.0f}, "Not enough coins", 32);
    shortText->SetActive(false);
    menu.UnsuffiecentBalance = shortText;
    GameObject* bought = Caption(panel->transform(), "PurchaseSuccesfully", {0.5f, 1.0f}, {0.0f, -100.0f},
                                 {600.0f, 50.0f}, "Purchased!", 32);
    bought->AddComponent<PurchaseFadeOut>();
    bought->SetActive(false);
    menu.PurchaseSuccesfully = bought;
    panel->SetActive(false);
}

// Lays out the twenty mission buttons and gives each its lock, number and icon controller. The
// level number is captured by value, so a button keeps its own after the loop moves on.
void BuildLevels(MenuManager& menu, engine::Transform* canvas) {
    engine::Ref<MenuManager> self(&menu);
    GameObject* panel = ClassicUi::Box("Levels", canvas, {0.5f, 0.5f}, {}, {});
    ClassicUi::Panel(panel, ClassicUi::kPanel);
    Caption(panel->transform(), "Title", {0.5f, 1.0f}, {0.0f, -20.0f}, {600.0f, 60.0f}, "CHOOSE A MISSION",
            40);
    for (int level = 1; level <= 20; ++level) {
        // Five buttons to a row, counted from zero. Level 13 gives column 2 and row 2, so x is
        // -360 + 360 = 0 and y is -110 - 260 = -370; level 20 ends the grid at x 360, y -500.
        int column = (level - 1) % 5;
        int row = (level - 1) / 5;
        GameObject* button = ClassicUi::Button(
            "", panel->transform(), {0.5f, 1.0f},
            {-360.0f + 180.0f * static_cast<float>(column), -110.0f - 130.0f * static_cast<float>(row)},
            {140.0f, 110.0f}, [self, level] {
                if (self) {
                    self->PlayLevel(level);
                }
            });
        button->SetName("Level " + std::to_string(level));
        // ClassicUi::Button has made just one child so far, the caption, so index 0 is certain to
        // be it. Fetching it after the lock is added and moved to the front would return the lock
        // instead.
        engine::Transform* caption = button->transform()->GetChild(0);
        caption->SetSiblingIndex(1);
        GameObject* lock = ClassicUi::Box("Lock", button->transform(), {0.5f, 0.5f}, {}, {});
        // The lock is stretched over the whole button, so it is kept out of raycasts and the
        // button's face stays the click target.
        ClassicUi::Panel(lock, engine::Color(0.25f, 0.25f, 0.25f, 1.0f))->SetRaycastTarget(false);
        ClassicUi::Label(ClassicUi::Box("Locked", lock->transform(), {0.5f, 0.5f}, {}, {}), "LOCKED", 22);
        // Leaves the lock as child 0 and the number as child 1. Keep this order when adding
        // children.
        lock->transform()->SetAsFirstSibling();
        caption->GetComponent<engine::Text>()->SetText(std::to_string(level));
        caption->GetComponent<engine::Text>()->SetFontSize(44);
        // A button starts in its locked look, with the lock showing and the number hidden.
        caption->gameObject()->SetActive(false);
        button->AddComponent<LevelIconController>()->level = level;
    }
    panel->SetActive(false);
    menu.levelSelectionPanel = panel;
}

// Builds one quality choice and returns its Toggle for the manager to keep. The handler receives
// the new value, so it has to cope with being switched off as well as on. No toggle group is set
// up here.
engine::Toggle* QualityToggle(engine::Transform* parent, const char* caption, float x,
                              std::function<void(bool)> set) {
    GameObject* box = ClassicUi::Box(caption, parent, {0.5f, 0.5f}, {x, 40.0f}, {180.0f, 60.0f});
    ClassicUi::Panel(box, engine::Color(0.3f, 0.3f, 0.3f, 1.0f));
    ClassicUi::Label(ClassicUi::Box("Caption", box->transform(), {0.5f, 0.5f}, {}, {}), caption, 26);
    auto* toggle = box->AddComponent<engine::Toggle>();
    toggle->onValueChanged().AddListener(std::move(set));
    return toggle;
}

// Fills the settings panel. The three toggles are 180 wide and sit 220 apart, which leaves gaps of
// 40 within the 720-wide panel.
void BuildSettings(MenuManager& menu, engine::Transform* canvas) {
    engine::Ref<MenuManager> self(&menu);
    GameObject* panel = ClassicUi::Box("Settings", canvas, {0.5f, 0.5f}, {}, {720.0f, 360.0f});
    ClassicUi::Panel(panel, ClassicUi::kPanel);
    Caption(panel->transform(), "Title", {0.5f, 1.0f}, {0.0f, -16.0f}, {600.0f, 60.0f}, "SETTINGS", 40);
    engine::Transform* t = panel->transform();
    menu.lowGraphics = QualityToggle(t, "LOW", -220.0f, [self](bool on) {
        if (self)
            self->ToggleLowGraphics(on);
    });
    menu.midGraphics = QualityToggle(t, "MID", 0.0f, [self](bool on) {
        if (self)
            self->ToggleMidGraphics(on);
    });
    menu.highGraphics = QualityToggle(t, "HIGH", 220.0f, [self](bool on) {
        if (self)
            self->ToggleHighGraphics(on);
    });
    GameObject* musicButton =
        ClassicUi::Button("MUSIC", t, {0.5f, 0.0f}, {-130.0f, 40.0f}, {200.0f, 64.0f}, [self] {
            if (self) {
                self->MusicToggle();
            }
        });
    menu.musicButton = musicButton;
    // The two state captions have the same position and size on the music button, so they are
    // meant to be shown one at a time.
    menu.musicOn =
        Caption(musicButton->transform(), "On", {1.0f, 1.0f}, {0.0f, 22.0f}, {80.0f, 24.0f}, "ON", 18);
    menu.musicOff =
        Caption(musicButton->transform(), "Off", {1.0f, 1.0f}, {0.0f, 22.0f}, {80.0f, 24.0f}, "OFF", 18);
    ClassicUi::Button("CLOSE", t, {0.5f, 0.0f}, {130.0f, 40.0f}, {200.0f, 64.0f}, [self] {
        if (self) {
            self->CloseSettings();
        }
    });
    panel->SetActive(false);
    menu.settingsPanel = panel;
}

// Builds the loading screen and gives its two scripts the widgets they drive. Both scripts sit on
// the panel itself, which is switched off at the end.
void BuildLoading(MenuManager& menu, engine::Transform* canvas) {
    GameObject* panel = ClassicUi::Box("Loading", canvas, {0.5f, 0.5f}, {}, {});
    ClassicUi::Panel(panel, engine::Color(0.08f, 0.1f, 0.06f, 1.0f));
    Caption(panel->transform(), "Title", {0.5f, 0.5f}, {0.0f, 120.0f}, {900.0f, 80.0f}, "DEER HUNTING", 56);
    GameObject* track =
        ClassicUi::Box("Track", panel->transform(), {0.5f, 0.5f}, {0.0f, -40.0f}, {800.0f, 36.0f});
    ClassicUi::Panel(track, engine::Color(0.25f, 0.25f, 0.2f, 1.0f));
    GameObject* fill = ClassicUi::Box("Bar", track->transform(), {0.5f, 0.5f}, {}, {});
    engine::Image* bar = ClassicUi::Panel(fill, ClassicUi::kButton);
    // The bar covers the whole track and is revealed by its fill amount, not by resizing: 0.25
    // would show 200 of the 800 units. It starts empty to match the 0% text.
    bar->SetType(engine::Image::Type::Filled);
    bar->SetFillMethod(engine::Image::FillMethod::Horizontal);
    bar->SetFillAmount(0.0f);
    auto* loader = panel->AddComponent<Loadiing>();
    loader->loading = bar;
    loader->speed = 1.0f;
    GameObject* percent =
        Caption(panel->transform(), "Percent", {0.5f, 0.5f}, {0.0f, -100.0f}, {300.0f, 50.0f}, "0%", 34);
    loader->loadTxt = percent->GetComponent<engine::Text>();
    GameObject* caption =
        Caption(panel->transform(), "Caption", {0.5f, 0.5f}, {0.0f, 30.0f}, {400.0f, 50.0f}, "Loading", 32);
    auto* dots = panel->AddComponent<loadingText>();
    dots->loading = caption->GetComponent<engine::Text>();
    dots->TextArray = {"Loading", "Loading.", "Loading..", "Loading..."};
    panel->SetActive(false);
    menu.LoadingPanel = panel;
}

// Builds the opening panel, which is the one left active, and the coin display.
void BuildMain(MenuManager& menu, engine::Transform* canvas) {
    engine::Ref<MenuManager> self(&menu);
    GameObject* panel = ClassicUi::Box("Main", canvas, {0.5f, 0.5f}, {}, {});
    Caption(panel->transform(), "Title", {0.5f, 1.0f}, {0.0f, -80.0f}, {1000.0f, 100.0f},
            "CLASSIC DEER HUNTER", 64);
    ClassicUi::Button("PLAY", panel->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {320.0f, 80.0f}, [self] {
        if (self) {
            self->Play();
        }
    });
    ClassicUi::Button("SETTINGS", panel->transform(), {0.5f, 0.5f}, {0.0f, -110.0f}, {320.0f, 80.0f}, [self] {
        if (self) {
            self->Settings();
        }
    });
    ClassicUi::Button("QUIT", panel->transform(), {0.5f, 0.5f}, {0.0f, -220.0f}, {320.0f, 80.0f}, [self] {
        if (self) {
            self->Quit();
        }
    });
    menu.mainMenuPanel = panel;
    // The purse hangs on the canvas instead of the main panel, so it stays visible when that panel
    // is switched off.
    GameObject* purse = ClassicUi::Box("Coins", canvas, {1.0f, 1.0f}, {-30.0f, -24.0f}, {240.0f, 56.0f});
    ClassicUi::Panel(purse, ClassicUi::kPanel);
    menu.coins =
        ClassicUi::Label(ClassicUi::Box("Amount", purse->transform(), {0.5f, 0.5f}, {}, {}), "0", 34);
}

// Runs the build steps in the order they depend on each other. The classic state comes first,
// because BuildWeapons reads the weapon list from the shared manager.
void BuildClassicMenu() {
    BuildClassicState();
    GameObject* holder = GameObject::Create("MenuManager");
    holder->SetActive(false);
    holder->AddComponent<engine::AudioSource>()->playOnAwake = false;
    auto* menu = holder->AddComponent<MenuManager>();
    BuildStage(*menu);
    GameObject* canvas = ClassicUi::Canvas("Menu Canvas", 0);
    BuildMain(*menu, canvas->transform());
    BuildWeapons(*menu, canvas->transform());
    BuildLevels(*menu, canvas->transform());
    BuildSettings(*menu, canvas->transform());
    BuildLoading(*menu, canvas->transform());
    // The coins label sits in the Amount box, whose parent is the purse. This has to follow the
    // last panel, as a panel added later would be drawn over it.
    menu->coins->transform()->parent()->SetAsLastSibling(); // the purse stays above every panel
    // Activated last, when the panels and fields the manager works with have been filled in.
    holder->SetActive(true);
}

} // namespace

// Stores the builder under the scene's index and name. No menu object is created until the scene
// manager calls it.
void RegisterClassicMenuScene() {
    engine::SceneManager::RegisterBuildScene(kClassicMenuIndex, kClassicMenuName, [] { BuildClassicMenu(); });
}

} // namespace hunt::content::scenes
