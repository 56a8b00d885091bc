/*
 * Turns the measures of one design into a jointed figure made of primitives. The constructor does
 * all the work: it creates the body pivot, hangs torso, neck, head and tail on it, adds the limbs
 * of the design's plan, and ends with the decorations, which look up pivots built before them.
 * Hittable parts go through Zone, which is Visual plus a box collider and a BodyPart. Pivots carry
 * position and rotation while shapes carry the size, so turning a pivot moves its parts without
 * skewing them.
 */
#include "content/prefabs/CreatureBody.h"

#include "ai/BodyPart.h"
#include "content/prefabs/CreatureDesign.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/CreatePrimitive.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace hunt::content::prefabs {

namespace {

using engine::PrimitiveType;
using engine::Vector3;

// Damage multipliers by the body part a zone's name contains, first match wins: a head shot kills a
// creature of full health with a third of the shots a torso needs.
constexpr std::pair<const char*, float> kMultipliers[] = {
    {"head", 3.0f},   {"neck", 2.0f}, {"chest", 2.0f}, {"spine", 1.5f}, {"belly", 1.0f}, {"wing", 0.75f},
    {"thigh", 0.75f}, {"arm", 0.75f}, {"calf", 0.5f},  {"hand", 0.5f},  {"tail", 0.5f},
};

// A null or blank name, or a material that fails to load, leaves the primitive with the look it
// was created with.
void Paint(engine::GameObject* go, const char* material) {
    if (material == nullptr || material[0] == '\0') {
        return;
    }
    if (auto* renderer = go->GetComponent<engine::MeshRenderer>()) {
        if (engine::Material* m = engine::Resources::Load<engine::Material>(material)) {
            renderer->SetSharedMaterial(m);
        }
    }
}

} // namespace

// The design is kept by reference and must outlive this object. The body pivot comes first because
// the build steps parent to it, and BuildExtras last because it searches for finished pivots.
CreatureBody::CreatureBody(const CreatureDesign& design, engine::Transform* model, int zoneLayer,
                           engine::AudioClip* hitSound)
    : design_(design), model_(model), zoneLayer_(zoneLayer), hitSound_(hitSound) {
    // The body turns about the ground point under the torso, so the Dead clip lays it on its side.
    body_ = Pivot("Body", model_, Vector3::zero);
    BuildTorso();
    BuildNeckAndHead();
    BuildTail();
    switch (design_.plan) {
    case BodyPlan::Quadruped:
        BuildQuadrupedLegs();
        break;
    case BodyPlan::Biped:
        BuildBipedLimbs();
        break;
    case BodyPlan::Bird:
        BuildBirdLimbs();
        break;
    }
    BuildExtras();
}

// Matching is by substring on the lowercased name, so side prefixes do not matter: "L_Thigh"
// becomes "l_thigh", contains "thigh" and gives 0.75. A name holding two parts takes the one
// listed first in the table.
float CreatureBody::MultiplierFor(const std::string& zoneName) {
    std::string lower = zoneName;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& [part, multiplier] : kMultipliers) {
        if (lower.find(part) != std::string::npos) {
            return multiplier;
        }
    }
    return 1.0f;
}

engine::Transform* CreatureBody::Pivot(const char* name, engine::Transform* parent, const Vector3& position,
                                       const Vector3& euler) {
    engine::Transform* t = engine::GameObject::Create(name, parent)->transform();
    t->SetLocalPosition(position);
    t->SetLocalEulerAngles(euler);
    return t;
}

engine::GameObject* CreatureBody::Visual(const char* name, engine::Transform* parent, PrimitiveType shape,
                                         const Vector3& position, const Vector3& scale, const Vector3& euler,
                                         const char* material) {
    engine::GameObject* go = engine::CreatePrimitive(shape, name);
    engine::Transform* t = go->transform();
    t->SetParent(parent, false);
    t->SetLocalPosition(position);
    t->SetLocalEulerAngles(euler);
    t->SetLocalScale(scale);
    Paint(go, material);
    return go;
}

// The name sets the damage as well as the label, so renaming a zone can change how much a shot
// hurts. Zones get no rotation of their own; any tilt comes from their pivot.
engine::GameObject* CreatureBody::Zone(const char* name, engine::Transform* parent, PrimitiveType shape,
                                       const Vector3& position, const Vector3& scale, const char* material) {
    engine::GameObject* go = Visual(name, parent, shape, position, scale, Vector3::zero, material);
    go->SetLayer(zoneLayer_);
    // A box whatever the shape: hit volumes stay predictable for shots.
    go->AddComponent<engine::BoxCollider>();
    auto* zone = go->AddComponent<KorvelScripts::BodyPart>();
    zone->damageMultiplier = MultiplierFor(name);
    zone->sfxHit = hitSound_;
    zone->SetTagToFlesh();
    return go;
}

// For the Deer (legs 0.8, thickness 0.5) the chest spans heights 0.8 to 1.22 and the spine strip
// 1.21 to 1.31, so the two overlap slightly. Chest and belly each take half the length and meet at
// the middle.
void CreatureBody::BuildTorso() {
    const CreatureDesign& d = design_;
    float bottom = d.legLength;
    PrimitiveType shape = d.plan == BodyPlan::Bird ? PrimitiveType::Sphere : PrimitiveType::Cube;
    // Chest in front, belly behind, both under the spine strip along the back.
    Zone("Chest", body_, shape, {0.0f, bottom + d.thickness * 0.42f, d.length * 0.25f},
         {d.width, d.thickness * 0.84f, d.length * 0.5f}, d.bodyMaterial);
    Zone("Belly", body_, shape, {0.0f, bottom + d.thickness * 0.4f, -d.length * 0.25f},
         {d.width * 0.95f, d.thickness * 0.8f, d.length * 0.5f}, d.bodyMaterial);
    Zone("Spine", body_, PrimitiveType::Cube, {0.0f, bottom + d.thickness * 0.92f, 0.0f},
         {d.width * 0.6f, d.thickness * 0.2f, d.length * 0.95f}, d.bodyMaterial);
}

void CreatureBody::BuildNeckAndHead() {
    const CreatureDesign& d = design_;
    float neckWidth = std::max(d.headSize * 0.6f, d.width * 0.3f);
    // NeckBase holds the rest pitch and NeckPivot starts unrotated, so a clip can set NeckPivot's
    // angles without wiping out the design's tilt.
    engine::Transform* base = Pivot(
        "NeckBase", body_, {0.0f, d.legLength + d.thickness * 0.75f, d.length * 0.45f}, {d.neckTilt, 0, 0});
    engine::Transform* neck = Pivot("NeckPivot", base, Vector3::zero);
    Zone("Neck", neck, PrimitiveType::Cube, {0.0f, 0.0f, d.neckLength * 0.5f},
         {neckWidth, neckWidth, d.neckLength}, d.bodyMaterial);
    // The head is levelled against most of the neck's pitch.
    head_ = Pivot("HeadBase", neck, {0.0f, 0.0f, d.neckLength}, {-d.neckTilt * 0.8f, 0, 0});
    // The head box runs from 0.1 head sizes behind its pivot to 1.1 in front, which closes the
    // joint with the neck. With the Deer's tilt of -45 the pivot turns back by 36, leaving the
    // head pitched up by 9 degrees.
    Zone("Head", head_, PrimitiveType::Cube, {0.0f, 0.0f, d.headSize * 0.5f},
         {d.headSize * 0.75f, d.headSize * 0.75f, d.headSize * 1.2f}, d.headMaterial);
}

void CreatureBody::BuildTail() {
    const CreatureDesign& d = design_;
    if (d.tailLength <= 0.0f) {
        return;
    }
    // The pitch of -20 lifts the forward end, so the tail, which points backwards, droops.
    engine::Transform* tail =
        Pivot("TailPivot", body_, {0.0f, d.legLength + d.thickness * 0.7f, -d.length * 0.5f}, {-20.0f, 0, 0});
    // Birds get a flat fan: for the Duck 0.2 wide and 0.0375 thick. Other plans get a square
    // section, 0.125 for the Deer, and at least 0.04.
    float thickness = d.plan == BodyPlan::Bird ? d.thickness * 0.15f
                                               : std::max({d.width * 0.25f, d.thickness * 0.25f, 0.04f});
    float breadth = d.plan == BodyPlan::Bird ? d.width * 0.8f : thickness;
    Zone("Tail", tail, PrimitiveType::Cube, {0.0f, 0.0f, -d.tailLength * 0.5f},
         {breadth, thickness, d.tailLength}, d.bodyMaterial);
}

// Each half is centred a quarter length below its joint, so the upper part ends at the knee and
// the lower one a full length under the hip. The knee hangs on the hip pivot, so swinging the hip
// carries the shin along.
void CreatureBody::Leg(const char* pivot, const char* knee, const char* upper, const char* lower,
                       const Vector3& hip, float length, float thickness) {
    engine::Transform* leg = Pivot(pivot, body_, hip);
    Zone(upper, leg, PrimitiveType::Cube, {0.0f, -length * 0.25f, 0.0f},
         {thickness, length * 0.5f, thickness}, design_.bodyMaterial);
    engine::Transform* joint = Pivot(knee, leg, {0.0f, -length * 0.5f, 0.0f});
    Zone(lower, joint, PrimitiveType::Cube, {0.0f, -length * 0.25f, 0.0f},
         {thickness * 0.8f, length * 0.5f, thickness * 0.8f}, design_.limbMaterial);
}

void CreatureBody::BuildQuadrupedLegs() {
    const CreatureDesign& d = design_;
    float side = d.width * 0.35f;
    float front = d.length * 0.36f;
    float thickness = std::max(d.width * 0.25f, 0.04f);
    float hip = d.legLength + d.thickness * 0.1f;
    // Leg length equals hip height, which puts the feet at ground level. The Deer's hips sit at
    // 0.85, which is 0.05 inside the torso, so no gap opens at the joint.
    float length = hip;
    Leg("LegFL", "KneeFL", "L_Arm", "L_Hand", {-side, hip, front}, length, thickness);
    Leg("LegFR", "KneeFR", "R_Arm", "R_Hand", {side, hip, front}, length, thickness);
    Leg("LegHL", "KneeHL", "L_Thigh", "L_Calf", {-side, hip, -front}, length, thickness * 1.15f);
    Leg("LegHR", "KneeHR", "R_Thigh", "R_Calf", {side, hip, -front}, length, thickness * 1.15f);
}

void CreatureBody::BuildBipedLimbs() {
    const CreatureDesign& d = design_;
    float side = d.width * 0.4f;
    float thickness = std::max(d.width * 0.3f, 0.05f);
    float hip = d.legLength + d.thickness * 0.2f;
    Leg("LegHL", "KneeHL", "L_Thigh", "L_Calf", {-side, hip, -d.length * 0.15f}, hip, thickness);
    Leg("LegHR", "KneeHR", "R_Thigh", "R_Calf", {side, hip, -d.length * 0.15f}, hip, thickness);
    // Short arms hang from the chest, reaching forward.
    float armLength = d.thickness * 0.6f;
    for (auto [pivot, zone, x] :
         {std::tuple{"ArmL", "L_Arm", -d.width * 0.45f}, std::tuple{"ArmR", "R_Arm", d.width * 0.45f}}) {
        engine::Transform* arm =
            Pivot(pivot, body_, {x, d.legLength + d.thickness * 0.4f, d.length * 0.4f}, {-30.0f, 0, 0});
        Zone(zone, arm, PrimitiveType::Cube, {0.0f, -armLength * 0.5f, 0.0f},
             {thickness * 0.4f, armLength, thickness * 0.4f}, d.limbMaterial);
    }
}

// Bird legs are one piece without a knee pivot, named as calves and so hit at half damage.
void CreatureBody::BuildBirdLimbs() {
    const CreatureDesign& d = design_;
    float thickness = std::max(d.width * 0.08f, 0.015f);
    for (auto [pivot, zone, x] :
         {std::tuple{"LegHL", "L_Calf", -d.width * 0.2f}, std::tuple{"LegHR", "R_Calf", d.width * 0.2f}}) {
        engine::Transform* leg = Pivot(pivot, body_, {x, d.legLength + d.thickness * 0.1f, 0.0f});
        Zone(zone, leg, PrimitiveType::Cube, {0.0f, -d.legLength * 0.55f, 0.0f},
             {thickness, d.legLength * 1.1f, thickness}, d.limbMaterial);
    }
    for (auto [pivot, zone, x] :
         {std::tuple{"WingL", "L_Wing", -1.0f}, std::tuple{"WingR", "R_Wing", 1.0f}}) {
        // x is the side, -1 or 1, and mirrors both the shoulder and the wing's centre. The Eagle's
        // shoulders sit 0.135 from the middle and its wings extend 0.9 outwards from there.
        engine::Transform* wing =
            Pivot(pivot, body_, {x * d.width * 0.45f, d.legLength + d.thickness * 0.7f, 0.0f});
        Zone(zone, wing, PrimitiveType::Cube, {x * d.wingSpan * 0.5f, 0.0f, -d.length * 0.1f},
             {d.wingSpan, d.thickness * 0.08f, d.length * 0.6f}, d.bodyMaterial);
    }
}

void CreatureBody::BuildExtras() {
    for (const CreatureExtra& extra : design_.extras) {
        // The path is looked up from the model, and an extra whose pivot was not built is dropped
        // without an error.
        engine::Transform* pivot = model_->Find(extra.pivot);
        if (pivot == nullptr) {
            continue;
        }
        Visual("Extra", pivot, extra.shape, extra.position, extra.scale, extra.euler, extra.material);
    }
}

} // namespace hunt::content::prefabs
