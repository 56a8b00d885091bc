/*
 * Finds an animal's infrared objects by child position instead of by name. The stored mission
 * number selects the level object and a table row, each row gives slot ranges with a path set, and
 * Walk follows the paths down. Reordering children in a level object therefore breaks the lookup
 * without an error. Toggle drives the effect, these displays and the skins together.
 */
#include "classic/InfraredView.h"

#include "classic/LevelManager.h"
#include "classic/MaterialScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"

#include <initializer_list>
#include <vector>

namespace {

// Child paths, from an animal's slot, of its two infrared display objects.
struct PathSet {
    std::vector<int> first;
    std::vector<int> second;
};
// Each number is a child index, one level deeper each time: {1, 0, 0} means the slot's child 1,
// then its child 0, then that one's child 0.
const PathSet kSetA{{1, 0, 0, 2, 0}, {1, 0, 0, 2, 1, 1, 0, 1}};
const PathSet kSetB{{1, 0, 0}, {1, 0, 1, 2, 0, 0, 1, 0, 0, 1}};

// Both ends of the range are included, so 0 to 2 covers three animals.
struct Slots {
    const PathSet* set;
    int from;
    int to;
};

// The display slots of each mission number.
std::vector<Slots> RowOf(int v) {
    switch (v) {
    case 2:
        return {{&kSetA, 0, 1}};
    case 3:
        return {{&kSetA, 0, 3}};
    case 4:
    case 5:
    case 8:
        return {{&kSetB, 0, 2}};
    case 7:
    case 9:
    case 12:
        return {{&kSetA, 0, 2}};
    case 11:
        return {{&kSetB, 0, 3}};
    case 13:
    case 16:
        // Mixed missions use one entry per animal layout: slots 0 to 2 follow set B and slots 3
        // and 4 follow set A.
        return {{&kSetB, 0, 2}, {&kSetA, 3, 4}};
    case 14:
    case 17:
    case 19:
        return {{&kSetA, 0, 5}};
    case 15:
    case 18:
    case 20:
        return {{&kSetB, 0, 2}, {&kSetA, 3, 5}};
    default:
        // Missions without a row, such as 1, 6 and 10, switch no display objects.
        return {};
    }
}

// The last skinned slot of the missions that swap skins, or -1.
int LastSkinnedSlot(int v) {
    switch (v) {
    case 2:
        return 1;
    case 3:
        return 3;
    case 7:
    case 9:
        return 2;
    case 14:
    case 17:
    case 19:
        return 5;
    default:
        // -1 keeps the loop in SkinnedSlots from running. Mission 12 ends up here although it has
        // displays in RowOf.
        return -1;
    }
}

engine::Transform* Walk(engine::Transform* from, const std::vector<int>& path) {
    for (int index : path) {
        // A missing child ends the walk with nullptr, so callers can skip an animal that lacks the
        // object.
        if (from == nullptr || index >= from->childCount()) {
            return nullptr;
        }
        from = from->GetChild(index);
    }
    return from;
}

// The running mission's level object, by the stored mission number.
engine::Transform* LevelRoot(const LevelManager& manager, int v) {
    // Mission 1 is entry 0. With no number stored the callers pass 0, which gives -1 and no root.
    int entry = v - 1;
    if (entry < 0 || entry >= static_cast<int>(manager.level.size()) ||
        !manager.level[static_cast<std::size_t>(entry)]) {
        return nullptr;
    }
    return manager.level[static_cast<std::size_t>(entry)]->transform();
}

} // namespace

std::vector<engine::Transform*> InfraredView::SkinnedSlots(LevelManager& manager) {
    int v = engine::PlayerPrefs::GetInt("StartDeerlevel", 0);
    std::vector<engine::Transform*> slots;
    engine::Transform* root = LevelRoot(manager, v);
    for (int slot = 0; root != nullptr && slot <= LastSkinnedSlot(v); ++slot) {
        if (engine::Transform* skin = Walk(root, {slot, 0})) {
            // Missing skins are left out, so a position in the result need not equal the slot
            // number.
            slots.push_back(skin);
        }
    }
    return slots;
}

void InfraredView::SwitchDisplays(LevelManager& manager, bool on) {
    int v = engine::PlayerPrefs::GetInt("StartDeerlevel", 0);
    engine::Transform* root = LevelRoot(manager, v);
    if (root == nullptr) {
        return;
    }
    for (const Slots& slots : RowOf(v)) {
        for (int slot = slots.from; slot <= slots.to; ++slot) {
            engine::Transform* animal = Walk(root, {slot});
            for (const std::vector<int>* path : {&slots.set->first, &slots.set->second}) {
                if (engine::Transform* display = Walk(animal, *path)) {
                    display->gameObject()->SetActive(on);
                }
            }
        }
    }
}

void InfraredView::Toggle(LevelManager& manager) {
    // infraCheck is true while the view is off, so its old value is the state to switch to. It is
    // flipped before the skins are told.
    bool turningOn = manager.infraCheck;
    if (manager.infraredEffect) {
        manager.infraredEffect->SetActive(turningOn);
    }
    SwitchDisplays(manager, turningOn);
    manager.infraCheck = !turningOn;
    if (MaterialScript* skins = MaterialScript::instance.get()) {
        if (turningOn) {
            skins->MaterialActiveFunc();
        } else {
            skins->MaterialActiveInStartFunc();
        }
    }
}
