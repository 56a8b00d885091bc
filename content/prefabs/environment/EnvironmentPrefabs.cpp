/*
 * Describes the three maps as plain data and hands them to the prefab table, which pairs each
 * design's name with the environment builder. A design function sets only what differs from the
 * defaults of the design structs. Registration and the list of names read the same static list, so
 * both follow its order. A new map needs a design function and an entry in that list.
 */
#include "content/prefabs/environment/EnvironmentPrefabs.h"

#include "content/prefabs/CreatureLayers.h"
#include "content/prefabs/environment/EnvironmentBuilder.h"
#include "content/prefabs/environment/PrefabTable.h"

namespace hunt::content::prefabs {
namespace {

EnvironmentDesign Forest() {
    EnvironmentDesign d;
    d.name = "Env_Forest";
    d.terrain.seed = 11;
    d.terrain.hillHeight = 7.0f;
    d.terrain.hillWavelength = 90.0f;
    d.terrain.rimHeight = 28.0f;
    d.terrain.rimStart = 130.0f;
    d.terrain.river = {true, 75.0f, 18.0f, 160.0f, 5.0f, 6.0f, -0.6f, 1.6f};
    d.terrain.steepTint = {0.75f, 0.72f, 0.62f, 1.0f};
    d.terrain.bankTint = {0.62f, 0.55f, 0.42f, 1.0f};
    d.groundMaterial = "Mat_Env_ForestGround";
    // Filled by position: elevation, azimuth, day colour and intensity, then night colour and
    // intensity. A member inserted into SunDesign would shift these values.
    d.sun = {50.0f, -35.0f, {1.0f, 0.96f, 0.86f, 1.0f}, 0.8f, {0.5f, 0.6f, 0.9f, 1.0f}, 0.22f};
    d.layoutSeed = 101;
    // Each row gives kind, count, scale range, ring, spacing and, if present, the height limit.
    // The first asks for 55 pines of 0.8 to 1.4 times their size, 32 to 185 from the centre and at
    // least 7 apart; without a height limit they may stand at any height the terrain reaches.
    d.scatter = {
        {PropKind::Pine, 55, 0.8f, 1.4f, 32.0f, 185.0f, 7.0f},
        {PropKind::Broadleaf, 25, 0.8f, 1.3f, 34.0f, 180.0f, 8.0f},
        {PropKind::Bush, 35, 0.6f, 1.3f, 28.0f, 170.0f, 3.0f},
        {PropKind::Rock, 18, 0.5f, 1.6f, 30.0f, 185.0f, 5.0f},
    };
    return d;
}

EnvironmentDesign Savanna() {
    EnvironmentDesign d;
    d.name = "Env_Savanna";
    d.terrain.seed = 23;
    d.terrain.hillHeight = 3.5f;
    d.terrain.hillWavelength = 140.0f;
    d.terrain.octaves = 2;
    d.terrain.rimHeight = 16.0f;
    d.terrain.rimStart = 140.0f;
    d.terrain.clearingBlend = 30.0f;
    d.terrain.river = {true, -85.0f, 25.0f, 220.0f, 7.0f, 8.0f, -0.5f, 1.4f};
    d.terrain.steepTint = {0.85f, 0.72f, 0.55f, 1.0f};
    d.terrain.bankTint = {0.6f, 0.5f, 0.38f, 1.0f};
    d.groundMaterial = "Mat_Env_SavannaGround";
    d.sun = {35.0f, 60.0f, {1.0f, 0.93f, 0.8f, 1.0f}, 0.7f, {0.55f, 0.58f, 0.85f, 1.0f}, 0.2f};
    d.layoutSeed = 202;
    // The tufts come closest to the centre, at 27. Acacias need 12 between them, so they take the
    // most room per prop.
    d.scatter = {
        {PropKind::Acacia, 36, 0.8f, 1.4f, 34.0f, 185.0f, 12.0f},
        {PropKind::GrassTuft, 80, 0.6f, 1.3f, 27.0f, 170.0f, 2.5f},
        {PropKind::Bush, 15, 0.6f, 1.1f, 30.0f, 180.0f, 4.0f},
        {PropKind::Rock, 20, 0.5f, 1.8f, 30.0f, 185.0f, 6.0f},
    };
    return d;
}

EnvironmentDesign Mountain() {
    EnvironmentDesign d;
    d.name = "Env_Mountain";
    d.terrain.seed = 37;
    d.terrain.hillHeight = 16.0f;
    d.terrain.hillWavelength = 110.0f;
    d.terrain.ridged = true;
    d.terrain.rimHeight = 80.0f;
    d.terrain.rimStart = 110.0f;
    d.terrain.clearingBlend = 40.0f;
    // A light, snowy ground texture, darkened to rock and alpine grass below the snow line.
    d.terrain.groundTint = {0.46f, 0.5f, 0.4f, 1.0f};
    d.terrain.steepTint = {0.5f, 0.5f, 0.53f, 1.0f};
    d.terrain.snowTint = {1.0f, 1.0f, 1.0f, 1.0f};
    d.terrain.snowLine = 22.0f;
    d.terrain.snowBlend = 8.0f;
    d.groundMaterial = "Mat_Env_MountainGround";
    d.sun = {40.0f, -120.0f, {1.0f, 0.98f, 0.94f, 1.0f}, 0.8f, {0.55f, 0.65f, 0.95f, 1.0f}, 0.25f};
    d.layoutSeed = 303;
    // The last value caps the height: snow pines stop at 20, just under the snow line of 22, and
    // bushes at 12. Rocks have no cap and reach the tops.
    d.scatter = {
        {PropKind::SnowPine, 50, 0.8f, 1.5f, 32.0f, 180.0f, 7.0f, 20.0f},
        {PropKind::Rock, 40, 0.6f, 2.2f, 28.0f, 190.0f, 5.0f},
        {PropKind::Bush, 10, 0.5f, 0.9f, 28.0f, 120.0f, 4.0f, 12.0f},
    };
    return d;
}

const std::vector<EnvironmentDesign>& Designs() {
    static const std::vector<EnvironmentDesign> designs = {Forest(), Savanna(), Mountain()};
    return designs;
}

} // namespace

void RegisterEnvironmentPrefabs() {
    // Terrain and rocks are put on the "Ground" layer when an environment is built, so the layers
    // get their names before the builder is registered.
    CreatureLayers::NameLayers();
    PrefabTable<EnvironmentDesign>::Register(Designs(), &EnvironmentDesign::name, EnvironmentBuilder::Build);
}

std::vector<std::string> EnvironmentPrefabNames() {
    return PrefabTable<EnvironmentDesign>::Names(Designs(), &EnvironmentDesign::name);
}

} // namespace hunt::content::prefabs
