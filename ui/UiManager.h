#pragma once

#include "engine/core/Ref.h"
#include "framework/Singleton.h"

#include <string>
#include <vector>

namespace engine {
class Canvas;
class Text;
} // namespace engine

namespace KorvelScripts {

class SO_URL;
class UiCounterEffect;

// The screens' UI singleton: the one operation that changes the player's coins from a screen and
// shows the new total, canvas switches and link opening.
class UiManager : public Singleton<UiManager> {
public:
    // The default coin label.
    engine::Ref<engine::Text> txtMoneyInBank;
    // Read by no operation.
    engine::Ref<UiCounterEffect> moneyInBankUiCounterEffect;
    // Coins before the last change.
    int previousMoneyInBank = 0;
    // Coins after it.
    int moneyInBank = 0;
    // The store page of the dinosaur-hunting game (a setting).
    engine::Ref<SO_URL> FangmoorUrl;

    // Adds `moneyToAdd` to the coins (held within the int range), writes the total on `txtTarget`
    // (the own label when `txtTarget` is missing or blank) and rolls its counter when asked.
    void ChangeMoneyInBank(engine::Text* txtTarget, int moneyToAdd, bool showCounterEffect);
    // Rolls `counter` from the coins before the last change up to the coins after it.
    void ShowMoneyCounterEffect(UiCounterEffect& counter);
    // Enables `canvas`.
    static void ShowCanvas(engine::Canvas* canvas);
    // Disables every canvas of `canvsesToHide` in order, then enables `cnv`.
    static void ShowCanvasOnly(const std::vector<engine::Ref<engine::Canvas>>& canvsesToHide,
                               engine::Canvas* cnv);
    // Opens `url` with the platform.
    static void OpenUrl(const std::string& url);
    // Opens the dinosaur-hunting game's store page.
    void OpenFangmoorUrl();

    // Releases the cursor and drops the rewarded crossbow.
    void Start() override;
};

} // namespace KorvelScripts
