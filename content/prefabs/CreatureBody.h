#pragma once

#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

#include <string>

namespace engine {
class AudioClip;
class GameObject;
class Transform;
} // namespace engine

namespace hunt::content::prefabs {

struct CreatureDesign;

// Builds a creature's body from primitives under its model object: unscaled pivots that the shared
// creature clips turn ("Body", "Body/NeckBase/NeckPivot", "Body/LegFL" with "KneeFL", "Body/TailPivot",
// "Body/ArmL", "Body/WingL", ...) and, on them, one hit zone per body part, named after the part it
// covers ("Head", "Neck", "Chest", "Spine", "Belly", "L_Arm", "L_Hand", "L_Thigh", "L_Calf", "Tail",
// "L_Wing", ...), tagged "Flesh", with its damage multiplier (the head triples a hit).
class CreatureBody {
public:
    // Builds the body of `design` under `model`; the zones go on `zoneLayer` and play `hitSound`.
    CreatureBody(const CreatureDesign& design, engine::Transform* model, int zoneLayer,
                 engine::AudioClip* hitSound);

    // The pivot carrying the head, where jaws go.
    engine::Transform* head() const { return head_; }

    // The damage multiplier of a zone by its name (1 for names it does not know).
    static float MultiplierFor(const std::string& zoneName);

private:
    // An unscaled pivot at `position`, turned by `euler`.
    engine::Transform* Pivot(const char* name, engine::Transform* parent, const engine::Vector3& position,
                             const engine::Vector3& euler = engine::Vector3::zero);
    // A hit zone: a primitive of `scale` centred at `position` on `parent`, with a collider of its shape.
    engine::GameObject* Zone(const char* name, engine::Transform* parent, engine::PrimitiveType shape,
                             const engine::Vector3& position, const engine::Vector3& scale,
                             const char* material);
    // A shape that only shows.
    engine::GameObject* Visual(const char* name, engine::Transform* parent, engine::PrimitiveType shape,
                               const engine::Vector3& position, const engine::Vector3& scale,
                               const engine::Vector3& euler, const char* material);
    // One leg: a pivot at `hip` with an upper zone, a knee pivot and a lower zone.
    void Leg(const char* pivot, const char* knee, const char* upper, const char* lower,
             const engine::Vector3& hip, float length, float thickness);
    void BuildTorso();
    void BuildNeckAndHead();
    void BuildTail();
    void BuildQuadrupedLegs();
    void BuildBipedLimbs();
    void BuildBirdLimbs();
    void BuildExtras();

    const CreatureDesign& design_;
    engine::Transform* model_;
    engine::Transform* body_ = nullptr;
    engine::Transform* head_ = nullptr;
    int zoneLayer_;
    engine::AudioClip* hitSound_;
};

} // namespace hunt::content::prefabs
