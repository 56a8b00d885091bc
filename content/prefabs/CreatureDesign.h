#pragma once

#include "ai/AICharacter.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

#include <vector>

namespace hunt::content::prefabs {

// How a creature's body is put together.
enum class BodyPlan {
    Quadruped, // four legs under a level torso, neck at the front (grazers, predators, crocodile, big
               // herbivores)
    Biped,     // two legs under the hips, short arms, long tail (raptors)
    Bird,      // round body, wings, short legs
};

// A purely visual piece (antlers, mane, beak, plates) on one of the body's pivots; it takes no hits.
struct CreatureExtra {
    // Pivot path under the model ("Body", "Body/NeckBase/NeckPivot/HeadBase", ...).
    const char* pivot;
    engine::PrimitiveType shape;
    engine::Vector3 position;
    engine::Vector3 scale;
    engine::Vector3 euler;
    const char* material;
};

// What a designer sets on one creature template: its body measures in metres, its look, its sounds
// and its settings.
struct CreatureDesign {
    // Prefab name.
    const char* prefab;
    // The animal-type asset (its start health becomes the creature's health).
    const char* animal;
    BodyPlan plan;
    // Scene tag of the creature's root: "Animal", "Enemy" or "Dinosaur".
    const char* tag;

    // Torso length, height and width, and the legs' length from ground to torso.
    float length;
    float thickness;
    float width;
    float legLength;
    // Neck length and its rest pitch (negative raises it), head size, tail length.
    float neckLength;
    float neckTilt;
    float headSize;
    float tailLength;
    // Birds: span of one wing.
    float wingSpan = 0.0f;

    // Materials of the torso, the head and the lower limbs.
    const char* bodyMaterial = "";
    const char* headMaterial = "";
    const char* limbMaterial = "";

    // How it treats its target, and whether it has jaws that bite.
    KorvelScripts::AICharacter::EnmBehaviours behaviour = KorvelScripts::AICharacter::EnmBehaviours::Passive;
    bool bites = false;
    // Damage of a bite on another creature's zone and of the creature's own strike.
    float biteDamage = 10.0f;
    float walkSpeed = 1.0f;
    float runSpeed = 2.0f;
    // Playback speed of its clips (big bodies move slower).
    float clipSpeed = 1.0f;
    // Within the reach of its jaws on a hunter standing in front of it.
    float attackRange = 2.0f;
    float detectRange = 10.0f;
    float alertRange = 12.0f;
    const char* deathSound = "";
    const char* attackSound = "";

    std::vector<CreatureExtra> extras = {};
};

} // namespace hunt::content::prefabs
