/*
 * Turns one level's data into a tree of objects: a root with its LevelHandler, a spawn point, and
 * the creatures with the markers they move between. PlacementsOf first flattens targets and extras
 * into one ordered list, and Build walks that list, spreading the creatures over an arc and
 * handing each to SetStation. The LevelHandler is the shared state: each step adds what it made to
 * the handler's lists. The duel templates and the escape route come last, because they need the
 * creatures that were really placed.
 */
#include "content/scenes/LevelRootBuilder.h"

#include "ai/AICharacter.h"
#include "content/scenes/GroundSnap.h"
#include "content/scenes/LevelLayouts.h"
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/SO_Animal.h"
#include "framework/SO_Level.h"
#include "framework/SO_Levels.h"
#include "levels/LevelFailPoint.h"
#include "levels/LevelHandler.h"
#include "player/PlayerSpawnPoint.h"

#include <cmath>
#include <map>
#include <string_view>

namespace hunt::content::scenes {
namespace {

using engine::GameObject;
using engine::Vector3;
using KorvelScripts::AICharacter;
using KorvelScripts::LevelHandler;
using Stations = AICharacter::EnmStationTypes;

// The escape volume: tall enough to stand over any hill, wide enough that a fleeing herd runs in.
const Vector3 kEscapeVolumeSize{14.0f, 40.0f, 14.0f};
// How far behind the creatures the escape route ends.
constexpr float kEscapeReach = 60.0f;

// Matching is exact and case-sensitive. Any other text, an empty one included, gives Stationary,
// so a misspelt station in the data leaves the creature standing without an error.
Stations StationNamed(std::string_view name) {
    if (name == "Wander") {
        return Stations::Wander;
    }
    if (name == "Patrol") {
        return Stations::Patrol;
    }
    return Stations::Stationary;
}

// A point `distance` away from `from` at `bearing` degrees (0 = +Z, clockwise seen from above).
Vector3 Toward(const Vector3& from, float bearing, float distance) {
    // Sine goes to X and cosine to Z because bearing 0 points along +Z. From (0, 0, -20), bearing
    // 90 and distance 10 give (10, 0, -20); the height of `from` is kept.
    float radians = bearing * engine::Mathf::Deg2Rad;
    return from + Vector3(std::sin(radians) * distance, 0.0f, std::cos(radians) * distance);
}

GameObject* Marker(const std::string& name, engine::Transform* parent, const Vector3& position) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetPosition(position);
    return go;
}

// A point of a route or area, set down on the ground when the level wakes, before any creature
// takes it as its goal.
GameObject* GroundMarker(const std::string& name, engine::Transform* parent, const Vector3& position) {
    GameObject* go = Marker(name, parent, position);
    go->AddComponent<GroundSnap>();
    return go;
}

// A square patrol route around `centre`, walked in a loop.
GameObject* PatrolRoute(const std::string& name, engine::Transform* parent, const Vector3& centre,
                        float half) {
    GameObject* group = Marker(name, parent, centre);
    // The corners run clockwise seen from above, and their order is the walking order. `half` is
    // half a side, so 6 gives a square of 12 by 12 with the creature's starting point in its
    // middle.
    const Vector3 corners[] = {{half, 0, half}, {half, 0, -half}, {-half, 0, -half}, {-half, 0, half}};
    for (int i = 0; i < 4; ++i) {
        GroundMarker("Waypoint " + std::to_string(i + 1), group->transform(), centre + corners[i]);
    }
    return group;
}

void SetStation(AICharacter& creature, Stations station, float area, LevelHandler& handler,
                engine::Transform* root, int number) {
    creature.enmStationType = station;
    // The area or route is centred on where the creature stands now, so its position has to be set
    // before this call. A stationary creature gets no markers, and `area` is then unused. `number`
    // only keeps the marker names apart.
    Vector3 at = creature.transform()->position();
    if (station == Stations::Wander) {
        GameObject* centre = GroundMarker("Wander Area " + std::to_string(number), root, at);
        creature.areaCenterPoint = centre->transform();
        creature.areaCenterPosition = at;
        creature.enmAreaShape = KorvelScripts::EnmAreaShapes::Circle;
        creature.areaRange = area;
        creature.canStopAtWanderPoint = true;
        handler.wanderAreaCenters.emplace_back(centre);
    } else if (station == Stations::Patrol) {
        GameObject* route = PatrolRoute("Patrol Route " + std::to_string(number), root, at, area);
        creature.patrolWaypointGroup = route->transform();
        creature.enmPatrolMethod = AICharacter::EnmPatrolMethods::Loop;
        creature.canStopAtEveryWaypoint = true;
        handler.waypointsGroups.emplace_back(route);
    }
}

// The route a frightened herd runs along, away from the hunter, ending in the escape volume.
void BuildEscape(engine::Transform* root, LevelHandler& handler, const Vector3& spawn, float bearing,
                 float distance, const std::vector<AICharacter*>& targets) {
    GameObject* route = Marker("Escape Route", root, Toward(spawn, bearing, distance));
    // The waypoints lie 20, 40 and 60 units beyond the herd, the middle one swung 12 degrees aside
    // so that the path bends. With a mean distance of 35 they stand 55, 75 and 95 from the spawn
    // point, and the last shares its place with the escape volume.
    for (int i = 1; i <= 3; ++i) {
        GroundMarker("Waypoint " + std::to_string(i), route->transform(),
                     Toward(spawn, bearing + (i == 2 ? 12.0f : 0.0f),
                            distance + kEscapeReach * static_cast<float>(i) / 3.0f));
    }
    GameObject* volume = Marker("Escape Volume", root, Toward(spawn, bearing, distance + kEscapeReach));
    volume->AddComponent<engine::BoxCollider>(kEscapeVolumeSize)->SetIsTrigger(true);
    volume->AddComponent<KorvelScripts::LevelFailPoint>();
    handler.waypointsGroups.emplace_back(route);
    handler.otherGos.emplace_back(volume);
    // Only the counted targets get the route; extras keep to their own station when the herd
    // flees.
    for (AICharacter* creature : targets) {
        creature->escapeRoute = route->transform();
        // A frightened herd bolts.
        creature->runTowardsTargetPoint = true;
    }
}

// The duel replaces every creature after each kill: one unmade template per kind, kept under an
// inactive holder of the level root, stands for each position of the level's creatures.
void BuildDuelTemplates(engine::Transform* root, LevelHandler& handler,
                        const std::vector<std::string>& prefabs) {
    GameObject* holder = GameObject::Create("Duel Templates", root);
    // Switched off before anything is spawned under it, so that no template ever has an active
    // parent.
    holder->SetActive(false);
    std::map<std::string, AICharacter*> made;
    for (const std::string& prefab : prefabs) {
        // A reference into the map, so assigning `pattern` also stores the template for the next
        // creature of that kind. Deer, Deer, Wolf makes two templates but three entries in the
        // handler's list: the deer twice, then the wolf.
        AICharacter*& pattern = made[prefab];
        if (pattern == nullptr) {
            GameObject* go = engine::Prefabs::Spawn(prefab, holder->transform());
            pattern = go != nullptr ? go->GetComponent<AICharacter>() : nullptr;
        }
        if (pattern != nullptr) {
            handler.aiCharactersToReplace.emplace_back(pattern);
        }
    }
}

} // namespace

std::string LevelRootBuilder::PrefabOfAnimal(const std::string& animalAsset) {
    constexpr std::string_view prefix = "Animal_";
    // Only a leading "Animal_" is cut off; a name without it is taken to be the prefab's name
    // already and comes back unchanged.
    if (animalAsset.starts_with(prefix)) {
        return animalAsset.substr(prefix.size());
    }
    return animalAsset;
}

std::vector<LevelRootBuilder::Placement>
LevelRootBuilder::PlacementsOf(const KorvelScripts::SO_Levels& levels, int index,
                               const LevelLayouts& layouts) {
    std::vector<Placement> placements;
    // `index` counts from 0 and has to lie inside the set's list.
    const KorvelScripts::SO_Level& level = *levels.SoLevels.at(static_cast<std::size_t>(index));
    for (const KorvelScripts::SO_Level::ClsTargets& target : level.Targets) {
        // A target without an animal is passed over, and a count of zero or less adds nothing, so
        // the list can be shorter than the level's list of targets, or empty.
        if (!target.SoAnimal) {
            continue;
        }
        std::string prefab = PrefabOfAnimal(target.SoAnimal->name());
        for (int i = 0; i < target.TargetCount; ++i) {
            placements.push_back({prefab, true, false});
        }
    }
    // Layout entries number levels from 1, hence the added one. Three deer and one protected extra
    // give four placements, of which the first three are counted.
    if (const LevelLayouts::Level* own = layouts.LevelOf(&levels, index + 1)) {
        for (const LevelLayouts::Extra& extra : own->Extras) {
            for (int i = 0; i < extra.Count; ++i) {
                placements.push_back({extra.Prefab, false, extra.Protected});
            }
        }
    }
    return placements;
}

GameObject* LevelRootBuilder::Build(engine::Transform* holder, const KorvelScripts::SO_Levels& levels,
                                    int index, const LevelLayouts& layouts, bool withContent) {
    GameObject* root = GameObject::Create("Level " + std::to_string(index + 1), holder);
    auto* handler = root->AddComponent<LevelHandler>();
    GameObject* spawn = Marker("Player Spawn Point", root->transform(), layouts.Spawn);
    spawn->transform()->SetRotation(engine::Quaternion::Euler(0.0f, layouts.SpawnYaw, 0.0f));
    handler->playerSpawnPoint = spawn->AddComponent<PlayerSpawnPoint>();
    // The handler and the spawn point exist even on a root without content; everything below needs
    // the layout of creatures.
    if (!withContent) {
        return root;
    }

    const LevelLayouts::Level* own = layouts.LevelOf(&levels, index + 1);
    float distanceScale = own != nullptr ? own->DistanceScale : 1.0f;
    std::vector<Placement> placements = PlacementsOf(levels, index, layouts);
    std::vector<AICharacter*> targets;
    std::vector<std::string> placed;
    float bearingSum = 0.0f;
    float distanceSum = 0.0f;
    // Taken before spawning, so a creature that fails to spawn leaves its slot of the arc empty
    // and the others stay where they are.
    int count = static_cast<int>(placements.size());
    for (int i = 0; i < count; ++i) {
        const Placement& placement = placements[static_cast<std::size_t>(i)];
        const LevelLayouts::Kind& kind = layouts.KindOf(placement.prefab);
        // An even arc in front of the spawn point, each creature at its own depth of its kind's band.
        float bearing = layouts.SpawnYaw - layouts.Spread * 0.5f +
                        layouts.Spread * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        // The fraction jumps about from one creature to the next, so neighbours do not stand in a
        // line, and `index` shifts the pattern from level to level. In the first level the depths
        // start 0.62, 0.24, 0.85; in a band from 25 to 45 that is about 37.4, 29.7 and 42.1 before
        // scaling. The result is fixed, so a level looks the same each time it is built.
        float depth =
            std::fmod(0.618034f * static_cast<float>(i + 1) + 0.1f * static_cast<float>(index), 1.0f);
        float distance = (kind.Near + (kind.Far - kind.Near) * depth) * distanceScale;
        GameObject* go = engine::Prefabs::Spawn(placement.prefab, root->transform());
        AICharacter* creature = go != nullptr ? go->GetComponent<AICharacter>() : nullptr;
        if (creature == nullptr) {
            engine::Log::Warningf("level {} of {}: no creature template '{}'", index + 1, levels.Name,
                                  placement.prefab);
            continue;
        }
        // Has to come before SetStation, which reads this position as the centre of the wander
        // area or patrol square.
        go->transform()->SetPosition(Toward(layouts.Spawn, bearing, distance));
        // Side on to the hunter, alternately facing left and right.
        go->transform()->SetRotation(
            engine::Quaternion::Euler(0.0f, bearing + (i % 2 == 0 ? 90.0f : -90.0f), 0.0f));
        go->AddComponent<GroundSnap>();
        creature->incrementAnimalKilledCounter = placement.counted;
        creature->failLevelOnDeath = placement.isProtected;
        // The level's station beats the kind's, but the area still comes from the kind.
        std::string station = own != nullptr && !own->Station.empty() ? own->Station : kind.Station;
        SetStation(*creature, StationNamed(station), kind.Area, *handler, root->transform(), i + 1);
        handler->aiCharacters.emplace_back(creature);
        // Grows in step with `aiCharacters`, so the duel's template list follows the same order as
        // the creatures.
        placed.push_back(placement.prefab);
        if (placement.counted) {
            targets.push_back(creature);
            bearingSum += bearing;
            distanceSum += distance;
        }
    }
    // The game type is read here, while building, so it has to be stored before the level root is
    // made. Without a stored value the game counts as single.
    if (engine::PlayerPrefs::GetString("GameType", "single") == "multi") {
        BuildDuelTemplates(root->transform(), *handler, placed);
    }
    // The check for targets also guards the division by `n`. The route starts from the mean of the
    // targets alone: four creatures on a 70 degree arc at yaw 0 stand at -26.25, -8.75, 8.75 and
    // 26.25, and if the last is an extra the route leaves at -8.75.
    if (own != nullptr && own->Escape && !targets.empty()) {
        float n = static_cast<float>(targets.size());
        BuildEscape(root->transform(), *handler, layouts.Spawn, bearingSum / n, distanceSum / n, targets);
    }
    return root;
}

} // namespace hunt::content::scenes
