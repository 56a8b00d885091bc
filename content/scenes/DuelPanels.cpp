/*
 * Builds the duel's user interface in code and hands it to the HUD: the opponent search, the turn
 * banners, the score pop-up, the two end panels and the score bar. `Build` runs one builder per
 * panel and stores each root in the `UiGamePlay` field that the game logic reads. Much of that
 * logic finds its texts by child index, not by name, so the order in which children are created is
 * part of the contract. Adding, removing or reordering a sibling can send a value to the wrong
 * object.
 */
#include "content/scenes/DuelPanels.h"

#include "content/scenes/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "levels/MatchmakingScroller.h"
#include "ui/UiGamePlay.h"

#include <array>
#include <string>

namespace hunt::content::scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Transform;
using engine::Vector2;

// Above the HUD (0) and the briefing (10); the end panels above the banners.
constexpr int kMatchmakingOrder = 15;
// A higher order draws on top, so a turn banner at 18 covers a score pop-up at 17 that is still
// showing, and an end panel at 20 covers both.
constexpr int kScoreOrder = 17;
constexpr int kTurnOrder = 18;
constexpr int kEndOrder = 20;

// One colour for each side, used for its banner, board column and part of the score bar, so that a
// side looks the same wherever it appears.
const Color kRival(0.78f, 0.24f, 0.18f, 1.0f);
const Color kPlayer(0.36f, 0.68f, 0.32f, 1.0f);
const Color kSlot(0.12f, 0.15f, 0.13f, 0.95f);

// The reel's geometry: the slot height and gap the scroller is told, and a window three slots high.
constexpr float kItemHeight = 120.0f;
constexpr float kSpacing = 20.0f;
// Three slots with two gaps take 3 * 120 + 2 * 20 = 400, so a window of 380 trims 10 off the outer
// edges of the upper and lower slot when the middle one is centred.
const Vector2 kWindow{420.0f, 380.0f};
const Vector2 kReelAt{200.0f, -30.0f};
// The end panels' backdrop: the reference height, wide enough for any phone.
const Vector2 kScreen{3200.0f, 720.0f};

struct Rival {
    const char* name;
    const char* rank;
    Color badge;
};

// The hunters the search may meet.
const std::array<Rival, 10> kRivals{{
    {"Hawkeye Hal", "Rank 12", Color(0.80f, 0.45f, 0.20f, 1.0f)},
    {"Marta Stone", "Rank 7", Color(0.30f, 0.55f, 0.75f, 1.0f)},
    {"Old Jakob", "Rank 21", Color(0.60f, 0.60f, 0.30f, 1.0f)},
    {"Silent Ivo", "Rank 3", Color(0.55f, 0.30f, 0.65f, 1.0f)},
    {"Rosa Finch", "Rank 15", Color(0.85f, 0.35f, 0.45f, 1.0f)},
    {"Big Tomas", "Rank 9", Color(0.35f, 0.65f, 0.45f, 1.0f)},
    {"Lena Frost", "Rank 5", Color(0.55f, 0.75f, 0.85f, 1.0f)},
    {"Gus Marsh", "Rank 30", Color(0.50f, 0.40f, 0.30f, 1.0f)},
    {"Nadia Reed", "Rank 11", Color(0.90f, 0.70f, 0.25f, 1.0f)},
    {"Viktor Ash", "Rank 2", Color(0.70f, 0.25f, 0.25f, 1.0f)},
}};

// A slot whose first child carries its text, as the turn logic writes it.
GameObject* ValueSlot(const std::string& name, Transform* parent, const Vector2& anchor, const Vector2& at,
                      const Vector2& size, int fontSize, const Color& color) {
    RectTransform* slot = UiKit::Place(name, parent, anchor, at, size);
    UiKit::Label(UiKit::Fill("Text", slot->transform()), "-", fontSize, TextAnchor::MiddleCenter, color);
    return slot->gameObject();
}

// Draws an outline from four strips, each centred on its edge, so half of `edge` lies outside
// `size`. For a height of 128 and an edge of 4 the top strip is centred at 64 and covers 62 to 66.
void Frame(Transform* parent, const Vector2& size, float edge, const Color& color) {
    UiKit::Picture(UiKit::Place("Top", parent, {0.5f, 0.5f}, {0, size.y * 0.5f}, {size.x, edge}), color);
    UiKit::Picture(UiKit::Place("Bottom", parent, {0.5f, 0.5f}, {0, -size.y * 0.5f}, {size.x, edge}), color);
    UiKit::Picture(UiKit::Place("Left", parent, {0.5f, 0.5f}, {-size.x * 0.5f, 0}, {edge, size.y}), color);
    UiKit::Picture(UiKit::Place("Right", parent, {0.5f, 0.5f}, {size.x * 0.5f, 0}, {edge, size.y}), color);
}

void RivalSlot(Transform* column, const Rival& rival, int index) {
    // Slots are 140 apart, counted down from one place above the middle: index 0 sits at 140,
    // index 1 at 0, index 2 at -140 and index 9 at -1120. The search thus opens with the second
    // rival in the frame.
    float y = (kItemHeight + kSpacing) * (1.0f - static_cast<float>(index));
    RectTransform* slot = UiKit::Place(rival.name, column, {0.5f, 0.5f}, {0, y}, {400, kItemHeight});
    UiKit::Picture(slot, kSlot);
    RectTransform* face = UiKit::Place("Badge", slot->transform(), {0.0f, 0.5f}, {16, 0}, {88, 88});
    UiKit::Picture(face, rival.badge);
    // Takes the first byte of the name, so a name has to start with a single-byte character; a
    // multi-byte letter would be cut apart.
    UiKit::Label(UiKit::Fill("Initial", face->transform()), std::string(1, rival.name[0]), 48,
                 TextAnchor::MiddleCenter);
    UiKit::Label(UiKit::Place("Name", slot->transform(), {0.0f, 0.5f}, {124, 14}, {260, 44}), rival.name, 32,
                 TextAnchor::MiddleLeft);
    UiKit::Label(UiKit::Place("Rank", slot->transform(), {0.0f, 0.5f}, {124, -26}, {260, 30}), rival.rank, 22,
                 TextAnchor::MiddleLeft, UiKit::kAccent);
}

} // namespace

// The search: the player's card, "VS" and the reel of rivals; the countdown is the panel's header
// (its child 1), three levels above the column.
GameObject* DuelPanels::BuildMatchmaking() {
    GameObject* root = UiKit::CanvasObject("Matchmaking Panel", kMatchmakingOrder);
    root->SetActive(false); // the level builder opens it for a duel, once it is wired
    auto* scroller = root->AddComponent<KorvelScripts::MatchmakingScroller>();

    // The reel has to be the root's first child, since the header made further down must come out
    // as child 1. Everything else in the search goes under the reel and leaves the root's indexes
    // alone.
    RectTransform* reel = UiKit::Fill("Reel", root->transform());
    UiKit::Picture(reel, Color(0.03f, 0.05f, 0.04f, 0.96f));
    Transform* r = reel->transform();
    UiKit::Picture(UiKit::Place("Reel Face", r, {0.5f, 0.5f}, kReelAt, kWindow + Vector2{40, 40}),
                   UiKit::kPanel);
    RectTransform* window = UiKit::Place("Window", r, {0.5f, 0.5f}, kReelAt, kWindow);
    // Clips the column to the window; without the mask all ten slots would show, running far below
    // the reel's face.
    window->gameObject()->AddComponent<engine::RectMask2D>();
    // The column needs no height of its own, because the slots are anchored to its middle and
    // placed by offset. Its parents are the window, the reel and the root, and a further level
    // between them would break the climb to the header.
    RectTransform* column =
        UiKit::Place("Content", window->transform(), {0.5f, 0.5f}, {0, 0}, {kWindow.x, 0});
    for (int i = 0; i < static_cast<int>(kRivals.size()); ++i) {
        RivalSlot(column->transform(), kRivals[static_cast<std::size_t>(i)], i);
    }
    // Larger than a slot of 400 by 120, so the outline leaves 6 at each side and 4 above and
    // below. It is a sibling of the window, not a child, and so stays in place while the column
    // moves.
    RectTransform* frame = UiKit::Place("Selection Frame", r, {0.5f, 0.5f}, kReelAt, {412, kItemHeight + 8});
    Frame(frame->transform(), {412, kItemHeight + 8}, 4, UiKit::kAccent);

    RectTransform* you = UiKit::Place("Player Card", r, {0.5f, 0.5f}, {-300, -30}, {300, 200});
    UiKit::Picture(you, UiKit::kPanel);
    UiKit::Picture(UiKit::Place("Badge", you->transform(), {0.5f, 1.0f}, {0, -20}, {96, 96}), kPlayer);
    UiKit::Label(UiKit::Place("Name", you->transform(), {0.5f, 0.0f}, {0, 24}, {280, 50}), "YOU", 40,
                 TextAnchor::MiddleCenter);
    UiKit::Label(UiKit::Place("Versus", r, {0.5f, 0.5f}, {-75, -30}, {120, 90}), "VS", 64,
                 TextAnchor::MiddleCenter, UiKit::kAccent);
    UiKit::Label(UiKit::Place("Title", r, {0.5f, 1.0f}, {0, -40}, {900, 60}), "FINDING AN OPPONENT", 44,
                 TextAnchor::MiddleCenter, UiKit::kAccent);

    UiKit::Label(UiKit::Place("Header", root->transform(), {0.5f, 1.0f}, {0, -104}, {300, 50}), "00:05", 38,
                 TextAnchor::MiddleCenter);

    // The scroller gets the same height and gap that `RivalSlot` used to place the slots. Were the
    // two to differ, its steps would no longer match the pitch of 140 and a rival would stop off
    // the frame's centre.
    scroller->content = column;
    scroller->maskArea = window;
    scroller->itemHeight = kItemHeight;
    scroller->spacing = kSpacing;
    return root;
}

namespace {

// Both banners fill the same holder and would lie over each other, so each starts inactive and is
// to be shown one at a time.
void TurnBanner(const std::string& name, Transform* parent, const std::string& caption,
                const std::string& line, const Color& color) {
    RectTransform* banner = UiKit::Fill(name, parent);
    UiKit::Picture(banner, UiKit::kPanel);
    UiKit::Picture(UiKit::Place("Edge", banner->transform(), {0.5f, 0.0f}, {0, 0}, {900, 4}), color);
    UiKit::Label(UiKit::Place("Caption", banner->transform(), {0.5f, 1.0f}, {0, -10}, {860, 70}), caption, 56,
                 TextAnchor::MiddleCenter, color);
    UiKit::Label(UiKit::Place("Line", banner->transform(), {0.5f, 0.0f}, {0, 12}, {860, 36}), line, 26,
                 TextAnchor::MiddleCenter);
    banner->gameObject()->SetActive(false);
}

// Child 0 of child 0 holds two banners: 0 after the rival's turn, 1 after the player's.
GameObject* BuildTurnBanner() {
    engine::Canvas* canvas = UiKit::HiddenCanvas("Turn Change Canvas", kTurnOrder);
    RectTransform* holder =
        UiKit::Place("Turn Banner", canvas->transform(), {0.5f, 0.5f}, {0, 150}, {900, 130});
    RectTransform* banners = UiKit::Fill("Banners", holder->transform());
    // The order of these calls sets the indexes: banner 0 announces the player's turn because it
    // follows the rival's, and banner 1 announces the rival's.
    TurnBanner("Your Turn", banners->transform(), "YOUR TURN", "Find a target and take your shot", kPlayer);
    TurnBanner("Rival Turn", banners->transform(), "RIVAL'S TURN", "The rival hunter takes aim", kRival);
    return canvas->gameObject();
}

// The score text is made first and so is child 0, with the ribbon after it. It stays empty until a
// score is written, and the badge is inactive until then.
void Badge(const std::string& name, Transform* parent, const std::string& caption, const Color& color) {
    RectTransform* badge = UiKit::Fill(name, parent);
    UiKit::Label(UiKit::Place("Score", badge->transform(), {0.5f, 0.5f}, {0, 30}, {300, 130}), "", 80,
                 TextAnchor::MiddleCenter, color);
    RectTransform* ribbon = UiKit::Place("Ribbon", badge->transform(), {0.5f, 0.0f}, {0, 0}, {300, 52});
    UiKit::Picture(ribbon, color);
    UiKit::Label(UiKit::Fill("Caption", ribbon->transform()), caption, 32, TextAnchor::MiddleCenter,
                 Color(0.08f, 0.06f, 0.02f, 1.0f));
    badge->gameObject()->SetActive(false);
}

// Under child 0: the plain score (child 0) and the badges (child 1) for 90 and more and for 60 to 89.
GameObject* BuildScorePopUp() {
    engine::Canvas* canvas = UiKit::HiddenCanvas("Score Canvas", kScoreOrder);
    RectTransform* holder =
        UiKit::Place("Score Holder", canvas->transform(), {0.5f, 0.5f}, {0, -20}, {320, 200});
    engine::Text* plain =
        UiKit::Label(UiKit::Fill("Score Text", holder->transform()), "", 96, TextAnchor::MiddleCenter);
    plain->gameObject()->SetActive(false);
    // The plain text comes before this group and the great badge before the good one, which fixes
    // their indexes. A score of 95 belongs to badge 0, one of 72 to badge 1, and one of 45 to the
    // plain text.
    RectTransform* badges = UiKit::Fill("Badges", holder->transform());
    Badge("Great Shot", badges->transform(), "GREAT SHOT", UiKit::kAccent);
    Badge("Good Shot", badges->transform(), "GOOD SHOT", Color(0.75f, 0.78f, 0.80f, 1.0f));
    return canvas->gameObject();
}

// Child 0 -> child 2 -> child 1 is the board: totals at child 2, the turn pairs' rows at child 3.
GameObject* BuildPassPanel() {
    engine::Canvas* canvas = UiKit::HiddenCanvas("Duel Passed Canvas", kEndOrder);
    RectTransform* victory = UiKit::Place("Victory", canvas->transform(), {0.5f, 0.5f}, {0, 0}, kScreen);
    UiKit::Picture(victory, UiKit::kDim);
    Transform* v = victory->transform();
    // The glow and the ribbon take places 0 and 1 under the backdrop, which makes the card child
    // 2. Decoration added later belongs after the card, or the path to the board breaks.
    UiKit::Picture(UiKit::Place("Glow", v, {0.5f, 0.5f}, {0, 0}, {700, 520}),
                   Color(UiKit::kAccent.r, UiKit::kAccent.g, UiKit::kAccent.b, 0.25f));
    UiKit::Label(UiKit::Place("Ribbon", v, {0.5f, 1.0f}, {0, -20}, {900, 90}), "VICTORY", 56,
                 TextAnchor::MiddleCenter, UiKit::kAccent);
    RectTransform* card = UiKit::Place("Card", v, {0.5f, 0.5f}, {0, -20}, {640, 460});
    UiKit::Picture(card, UiKit::kPanel);
    // This rule is child 0 of the card and so puts the board at 1, even though it is only
    // decoration.
    UiKit::Picture(UiKit::Place("Card Rule", card->transform(), {0.5f, 1.0f}, {0, -70}, {580, 2}),
                   UiKit::kAccent);
    RectTransform* board = UiKit::Fill("Board", card->transform());
    Transform* b = board->transform();
    // The title and the names fill places 0 and 1 of the board, ahead of the totals and the
    // rounds.
    UiKit::Label(UiKit::Place("Title", b, {0.5f, 1.0f}, {0, -14}, {600, 50}), "YOU WON THE DUEL", 36,
                 TextAnchor::MiddleCenter);
    RectTransform* names = UiKit::Place("Names", b, {0.5f, 1.0f}, {0, -84}, {600, 40});
    UiKit::Label(UiKit::Place("You", names->transform(), {0.0f, 0.5f}, {40, 0}, {200, 40}), "YOU", 28,
                 TextAnchor::MiddleCenter, kPlayer);
    UiKit::Label(UiKit::Place("Rival", names->transform(), {1.0f, 0.5f}, {-40, 0}, {200, 40}), "RIVAL", 28,
                 TextAnchor::MiddleCenter, kRival);
    RectTransform* totals = UiKit::Place("Totals", b, {0.5f, 1.0f}, {0, -128}, {600, 80});
    ValueSlot("Player Total", totals->transform(), {0.0f, 0.5f}, {40, 0}, {200, 80}, 64, Color::white);
    ValueSlot("Rival Total", totals->transform(), {1.0f, 0.5f}, {-40, 0}, {200, 80}, 64, Color::white);
    RectTransform* rounds = UiKit::Place("Rounds", b, {0.5f, 0.0f}, {0, 30}, {600, 210});
    // Rows of 62 at a pitch of 70 leave gaps of 8, and three of them take 2 * 70 + 62 = 202 of the
    // 210 available. A fourth row would not fit.
    for (int pair = 0; pair < 3; ++pair) {
        RectTransform* row = UiKit::Place("Round " + std::to_string(pair + 1), rounds->transform(),
                                          {0.5f, 1.0f}, {0, -70.0f * static_cast<float>(pair)}, {600, 62});
        UiKit::Picture(row, UiKit::kShade);
        // The round's caption stands between the two values, so the rival's slot is child 2 in a
        // row, while in the totals it is child 1.
        ValueSlot("Player", row->transform(), {0.0f, 0.5f}, {40, 0}, {200, 56}, 34, kPlayer);
        UiKit::Label(UiKit::Place("Round", row->transform(), {0.5f, 0.5f}, {0, 0}, {160, 56}),
                     "ROUND " + std::to_string(pair + 1), 24, TextAnchor::MiddleCenter, UiKit::kAccent);
        ValueSlot("Rival", row->transform(), {1.0f, 0.5f}, {-40, 0}, {200, 56}, 34, kRival);
    }
    UiKit::Label(UiKit::Place("Leaving", v, {0.5f, 0.0f}, {0, 24}, {900, 36}),
                 "Your win goes to the leaderboard", 26, TextAnchor::MiddleCenter);
    return canvas->gameObject();
}

// The counterpart of the victory panel, with fixed texts and no value slots, so its child order
// carries no scores.
GameObject* BuildFailPanel() {
    engine::Canvas* canvas = UiKit::HiddenCanvas("Duel Failed Canvas", kEndOrder);
    RectTransform* defeat = UiKit::Place("Defeat", canvas->transform(), {0.5f, 0.5f}, {0, 0}, kScreen);
    UiKit::Picture(defeat, UiKit::kDim);
    RectTransform* band = UiKit::Place("Band", defeat->transform(), {0.5f, 0.5f}, {0, 60}, {1400, 170});
    UiKit::Picture(band, UiKit::kPanel);
    UiKit::Picture(UiKit::Place("Edge", band->transform(), {0.5f, 0.0f}, {0, 0}, {1400, 4}), kRival);
    UiKit::Label(UiKit::Place("Caption", band->transform(), {0.5f, 1.0f}, {0, -16}, {1000, 90}), "DEFEAT", 56,
                 TextAnchor::MiddleCenter, kRival);
    UiKit::Label(UiKit::Place("Line", band->transform(), {0.5f, 0.0f}, {0, 20}, {1000, 40}),
                 "The rival hunter takes the duel", 28, TextAnchor::MiddleCenter);
    return canvas->gameObject();
}

// Top middle of the HUD: the player's share of the points and the turn's time left.
GameObject* BuildScoreBar(KorvelScripts::UiGamePlay& hud, Transform* hudCanvas) {
    RectTransform* bar = UiKit::Place("Score Slider", hudCanvas, {0.5f, 1.0f}, {0, -96}, {420, 20});
    // The bar itself has the rival's colour and the fill has the player's, so whatever the fill
    // leaves uncovered reads as the rival's share. At 0.7 the player's colour takes 70 percent of
    // the width.
    UiKit::Picture(bar, kRival);
    RectTransform* fillArea = UiKit::Fill("Fill Area", bar->transform());
    RectTransform* fill = UiKit::Fill("Fill", fillArea->transform());
    UiKit::Picture(fill, kPlayer);
    auto* slider = bar->gameObject()->AddComponent<engine::Slider>();
    slider->SetMinValue(0.0f);
    slider->SetMaxValue(1.0f);
    slider->SetFillRect(fill);
    // The slider only displays the share; a touch must not drag it.
    slider->SetInteractable(false);
    // An even split, as neither side has points yet.
    slider->SetValue(0.5f);
    UiKit::Label(UiKit::Place("You", bar->transform(), {0.0f, 0.5f}, {-84, 0}, {80, 30}), "YOU", 22,
                 TextAnchor::MiddleRight, kPlayer);
    UiKit::Label(UiKit::Place("Rival", bar->transform(), {1.0f, 0.5f}, {84, 0}, {80, 30}), "RIVAL", 22,
                 TextAnchor::MiddleLeft, kRival);
    // The countdown goes straight into the HUD because the function's return value is the bar. As
    // a child of the bar it is shown and hidden along with it.
    hud.turnCountdown =
        UiKit::Label(UiKit::Place("Turn Countdown", bar->transform(), {0.5f, 0.0f}, {0, -44}, {200, 40}),
                     "00:30", 32, TextAnchor::MiddleCenter, UiKit::kAccent);
    bar->gameObject()->SetActive(false); // shown when the first turn starts
    return bar->gameObject();
}

} // namespace

// Overwrites six panel fields, and the countdown through `BuildScoreBar`, so a second call would
// make a second set of panels and drop the references to the first. Only the score bar is placed
// under `hudCanvas`; the other panels bring canvases of their own, which lets them be sorted above
// the HUD.
void DuelPanels::Build(KorvelScripts::UiGamePlay& hud, Transform* hudCanvas) {
    hud.matchMakingPanel = BuildMatchmaking();
    hud.turnChangeCanvas = BuildTurnBanner();
    hud.multiplayerScore = BuildScorePopUp();
    hud.multiplayerLevelPassed = BuildPassPanel();
    hud.multiplayerLevelFailed = BuildFailPanel();
    hud.scoreSlider = BuildScoreBar(hud, hudCanvas);
}

} // namespace hunt::content::scenes
