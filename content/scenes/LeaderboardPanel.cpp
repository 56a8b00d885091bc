/*
 * Builds two pieces of menu UI together with the component that runs each: the leaderboard list
 * with its DatabaseHandler, and the name popup with its AuthenticationManager. Each function first
 * lays out the widgets, then creates the component on a separate holder object and hands it
 * references to them. The holder stays inactive until those references are set, and the order of
 * these steps matters. The leaderboard also registers the prefab for its rows, which start with
 * empty labels.
 */
#include "content/scenes/LeaderboardPanel.h"

#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/sdk/LeaderboardRules.h"
#include "engine/sdk/SdkPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "services/AuthenticationManager.h"
#include "services/DatabaseHandler.h"

namespace hunt::content::scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::SdkPanel;
using engine::Vector2;

// Designer values of the panel and its rows.
constexpr float kRowWidth = 620.0f;
constexpr float kRowHeight = 46.0f;
constexpr float kRowGap = 6.0f;
constexpr int kRowFont = 24;
const Color kFrame(0.10f, 0.12f, 0.10f, 0.92f);
const Color kTitle(1.0f, 0.85f, 0.35f);
const Color kLabel(1.0f, 1.0f, 1.0f);
// Popup draws over the menu's other canvases.
constexpr int kPopupOrder = 500;

// One cell of a row: a box with its label (the row's images are its first three children).
void AddCell(engine::Transform* row, const char* name, float x, float width, engine::TextAnchor alignment) {
    // x is the cell's left edge while the box is placed by its centre: the Name cell with x 80 and
    // width 380 is centred at 270.
    engine::Image* box =
        SdkPanel::AddBox(row, name, {0, 0.5f}, {x + width * 0.5f, 0}, {width, kRowHeight}, Color());
    // The label is 16 narrower than its box, which keeps text 8 away from either side.
    engine::Text* label = SdkPanel::AddLabel(box->transform(), "Text", "", kRowFont, {0.5f, 0.5f}, {0, 0},
                                             {width - 16.0f, kRowHeight}, kLabel);
    label->SetAlignment(alignment);
}

GameObject* BuildSlot() {
    GameObject* row = GameObject::Create(kLeaderboardSlotPrefab);
    row->AddComponent<engine::RectTransform>()->SetSizeDelta({kRowWidth, kRowHeight});
    // The widths fill the row exactly, 80 + 380 + 160 = 620, and each x is the sum of the widths
    // before it. Keep the order Rank, Name, Score, since the cells are told apart by child
    // position.
    AddCell(row->transform(), "Rank", 0.0f, 80.0f, engine::TextAnchor::MiddleCenter);
    AddCell(row->transform(), "Name", 80.0f, 380.0f, engine::TextAnchor::MiddleLeft);
    AddCell(row->transform(), "Score", 460.0f, 160.0f, engine::TextAnchor::MiddleRight);
    return row;
}

} // namespace

DatabaseHandler* BuildLeaderboardPanel(engine::Transform* canvas) {
    // The check keeps a second call, for example when the scene is built again, from registering
    // the same name twice.
    if (!engine::Prefabs::Exists(kLeaderboardSlotPrefab)) {
        engine::Prefabs::Register(kLeaderboardSlotPrefab, BuildSlot);
    }
    // Room for ten rows and the nine gaps between them: 460 + 54 = 514.
    const float listHeight = 10 * kRowHeight + 9 * kRowGap;
    engine::Image* frame = SdkPanel::AddBox(canvas, "LeaderboardPanel", {0.5f, 0.5f}, {0, -10},
                                            {kRowWidth + 40.0f, listHeight + 110.0f}, kFrame);
    SdkPanel::AddLabel(frame->transform(), "Title", "Leaderboard", 40, {0.5f, 1.0f}, {0, -38},
                       {kRowWidth, 56}, kTitle);
    // Centred 277 above the frame's bottom edge, the list leaves 20 free below it and 90 above it
    // for the title.
    engine::Image* list =
        SdkPanel::AddBox(frame->transform(), "List", {0.5f, 0.0f}, {0, 20 + listHeight * 0.5f},
                         {kRowWidth, listHeight}, Color(0, 0, 0, 0));
    // Even a fully transparent image would catch pointer events, so the list is taken out of the
    // raycasts.
    list->SetRaycastTarget(false);
    auto* layout = list->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetSpacing(kRowGap);
    // The group only positions the rows; with size control off they keep the 620 by 46 set in
    // BuildSlot.
    layout->SetChildControlHeight(false);
    layout->SetChildControlWidth(false);
    layout->SetChildForceExpandHeight(false);
    layout->SetChildAlignment(engine::TextAnchor::UpperCenter);

    // Awake (the hand-over to a first instance) runs once the references are set.
    GameObject* holder = GameObject::Create("DatabaseHandler");
    holder->SetActive(false);
    auto* handler = holder->AddComponent<DatabaseHandler>();
    handler->leaderboardContainer = list->transform();
    handler->blackSlotPrefab = engine::Prefab(kLeaderboardSlotPrefab);
    holder->SetActive(true);
    return handler;
}

AuthenticationManager* BuildNamePopup(engine::Transform* canvas) {
    // Far larger than the card, so that the dimming reaches past the screen's edges.
    GameObject* popup = SdkPanel::AddBox(canvas, "NamePopup", {0.5f, 0.5f}, {0, 0}, {4000, 4000},
                                         Color(0.0f, 0.0f, 0.0f, 0.6f))
                            ->gameObject();
    // With a canvas of its own the popup can be hidden by disabling that canvas, while its object
    // stays active.
    auto* popupCanvas = popup->AddComponent<engine::Canvas>();
    popupCanvas->SetSortingOrder(kPopupOrder);
    engine::Image* card = SdkPanel::AddBox(popup->transform(), "Card", {0.5f, 0.5f}, {0, 0}, {620, 300},
                                           Color(0.14f, 0.17f, 0.13f));
    SdkPanel::AddLabel(card->transform(), "Title", "Choose your hunter name", 34, {0.5f, 1.0f}, {0, -50},
                       {580, 50}, kTitle);

    engine::Image* field = SdkPanel::AddBox(card->transform(), "NameInput", {0.5f, 0.5f}, {0, 5}, {520, 64},
                                            Color(0.95f, 0.95f, 0.92f));
    engine::Text* typed = SdkPanel::AddLabel(field->transform(), "Text", "", 30, {0.5f, 0.5f}, {0, 0},
                                             {490, 60}, Color(0.08f, 0.08f, 0.08f));
    typed->SetAlignment(engine::TextAnchor::MiddleLeft);
    engine::Text* hint = SdkPanel::AddLabel(field->transform(), "Placeholder", "Your name", 30, {0.5f, 0.5f},
                                            {0, 0}, {490, 60}, Color(0.45f, 0.45f, 0.45f));
    hint->SetAlignment(engine::TextAnchor::MiddleLeft);
    auto* input = field->gameObject()->AddComponent<engine::InputField>();
    input->SetTextComponent(typed);
    input->SetPlaceholder(hint);
    // Typing stops at the limit the leaderboard rules set, so a longer name cannot be entered
    // here.
    input->SetCharacterLimit(engine::LeaderboardRules::kMaxNameLength);
    input->SetLineType(engine::InputField::LineType::SingleLine);

    engine::Button* confirm = SdkPanel::AddButton(card->transform(), "ConfirmButton", "Confirm", {0.5f, 0.0f},
                                                  {0, 60}, {240, 64}, Color(0.20f, 0.55f, 0.25f));

    GameObject* holder = GameObject::Create("AuthenticationManager");
    // Inactive for the same reason as the holder in BuildLeaderboardPanel: the manager must not
    // wake before popup, input and button are assigned.
    holder->SetActive(false);
    auto* manager = holder->AddComponent<AuthenticationManager>();
    manager->namePopup = popup;
    manager->nameInput = input;
    manager->confirmButton = confirm;
    engine::Ref<AuthenticationManager> target(manager);
    confirm->onClick().AddListener([target] {
        // The first manager holds the popup once a later copy handed it over.
        if (AuthenticationManager* first = AuthenticationManager::authenticationManagerInstance.get()) {
            first->ConfirmNameFromPopup();
        } else if (target) {
            target->ConfirmNameFromPopup();
        }
    });
    // Must come before the holder is activated: if the manager opens the popup as it wakes,
    // disabling the canvas afterwards would hide it again.
    popupCanvas->SetEnabled(false);
    holder->SetActive(true);
    return manager;
}

} // namespace hunt::content::scenes
