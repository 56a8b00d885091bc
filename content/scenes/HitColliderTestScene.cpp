/*
 * Builds a stand for trying the collider tools on one motionless deer. BuildHitColliderTest fills
 * the bone chains of a BoneColliders, sets both factors of a ColliderResizer and wires four
 * buttons to their commands. Two helper components only read the result: CapsuleGizmos redraws the
 * deer's capsules and ColliderReadout prints their number and the first radius. Both look the
 * capsules up again each frame, so a command's effect shows without any notification.
 */
#include "ai/AICharacter.h"
#include "ai/BoneColliders.h"
#include "ai/ColliderResizer.h"
#include "content/scenes/MenuWidgets.h"
#include "content/scenes/ToolTestScenes.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <cmath>
#include <functional>
#include <map>

namespace hunt::content::scenes::tools {
namespace {

using engine::GameObject;
using engine::PrimitiveType;
using engine::Ref;
using engine::Transform;
using engine::Vector3;
using KorvelScripts::BoneColliders;
using KorvelScripts::ColliderResizer;

// Designer values of the tools on the deer.
constexpr float kOverLap = 0.1f;
constexpr float kWidth = 0.07f;
constexpr float kResizeFactor = 2.0f;

// The end of a limb: an empty where the bone's lower hit zone ends (twice its centre's offset).
Transform* Tip(Transform* bone, const char* zone, const char* name) {
    // The bone must exist. Without the zone the tip falls on the bone's own origin, so the last
    // segment has no length; a zone centred at -0.2 on y puts the tip at -0.4.
    Transform* shape = bone->Find(zone);
    GameObject* tip = GameObject::Create(name, bone);
    tip->transform()->SetLocalPosition(shape != nullptr ? shape->localPosition() * 2.0f : Vector3::zero);
    return tip->transform();
}

// Draws every capsule collider under `creature` as a glowing capsule of the same size, so the
// tools' work can be seen.
class CapsuleGizmos : public engine::Behaviour {
public:
    Ref<GameObject> creature;

    // Runs after the frame's Updates, so the gizmos follow bones that have already moved.
    void LateUpdate() override {
        if (!creature) {
            return;
        }
        for (engine::CapsuleCollider* capsule :
             creature->GetComponentsInChildren<engine::CapsuleCollider>()) {
            // Keyed by instance ID, so each capsule keeps its own gizmo from frame to frame; a new
            // key yields an empty reference that is filled just below.
            Ref<GameObject>& gizmo = gizmos_[capsule->GetInstanceID()];
            if (!gizmo) {
                gizmo = Shape(PrimitiveType::Capsule, "Gizmo", Vector3::zero, Vector3::one,
                              "Mat_Vfx_MuzzleFlash", false);
                // The gizmos hang under this component's object and not under the creature, so the
                // bones' scales do not distort them.
                gizmo->transform()->SetParent(transform(), false);
            }
            Transform* bone = capsule->transform();
            // The primitive capsule lies along y, 1 across and 2 long.
            const Vector3 axes[] = {{0.0f, 0.0f, -90.0f}, {0.0f, 0.0f, 0.0f}, {90.0f, 0.0f, 0.0f}};
            // The direction is 0, 1 or 2 for x, y or z and picks the turn: 0 rolls the upright
            // capsule about z onto x, 2 pitches it about x onto z.
            const Vector3& turn = axes[capsule->direction()];
            gizmo->transform()->SetPosition(bone->TransformPoint(capsule->center()));
            gizmo->transform()->SetRotation(bone->rotation() *
                                            engine::Quaternion::Euler(turn.x, turn.y, turn.z));
            const float across = capsule->radius() * 2.0f;
            // Half the height, because the primitive is already 2 long: radius 0.07 and height 0.5
            // give a scale of 0.14, 0.25, 0.14. The fabs keeps a negative height from mirroring
            // the gizmo.
            gizmo->transform()->SetLocalScale({across, std::fabs(capsule->height()) * 0.5f, across});
        }
    }

private:
    std::map<int, Ref<GameObject>> gizmos_;
};

// Counts the capsules and shows the resizer's count and the first capsule's size.
class ColliderReadout : public engine::Behaviour {
public:
    Ref<GameObject> creature;
    Ref<ColliderResizer> resizer;
    Ref<engine::Text> line;

    void Update() override {
        if (!line || !creature || !resizer) {
            return;
        }
        auto capsules = creature->GetComponentsInChildren<engine::CapsuleCollider>();
        // front() must not be called on an empty list, so a creature without capsules reads as
        // radius 0.
        const float radius = capsules.empty() ? 0.0f : capsules.front()->radius();
        line->SetText(fmt::format("Bone capsules {}   last count {}   first radius {:.3f}", capsules.size(),
                                  resizer->count, radius));
    }
};

} // namespace

void BuildHitColliderTest() {
    Transform* canvas = BuildStage("Hit-collider tools test");
    BuildCamera({2.6f, 1.6f, 2.2f}, {0.0f, 0.75f, 0.0f});

    GameObject* deer = engine::Prefabs::Spawn("Deer");
    deer->SetName("Deer");
    // An authoring stand: the creature stays still.
    if (auto* brain = deer->GetComponent<KorvelScripts::AICharacter>()) {
        brain->SetEnabled(false);
    }
    Transform* body = deer->transform()->Find("Model/Body");
    // Paths are relative to Model/Body. That node and the bones handed to Tip must exist in the
    // prefab, since they are dereferenced at once.
    auto bone = [body](const char* path) { return body->Find(path); };
    // Gives the torso chain a start at the tail's root that is a child of the body, so it does not
    // swing with the tail.
    GameObject* rump = GameObject::Create("Rump", body);
    rump->transform()->SetPosition(bone("TailPivot")->position());

    auto* tool = deer->AddComponent<BoneColliders>();
    tool->overLap = kOverLap;
    tool->width = kWidth;
    // A reference into the tool, so the assignments below fill its own chains.
    BoneColliders::ClsBones& b = tool->Bones;
    b.Torso = {rump->transform(), bone("NeckBase")};
    b.Neck = {bone("NeckBase/NeckPivot"), bone("NeckBase/NeckPivot/HeadBase")};
    b.Head = {bone("NeckBase/NeckPivot/HeadBase"), Tip(bone("NeckBase/NeckPivot/HeadBase"), "Head", "Nose")};
    struct Limb {
        std::vector<Ref<Transform>>* chain;
        const char* leg;
        const char* knee;
        const char* lower;
        const char* tip;
    };
    // Front legs fill the arm chains and hind legs the leg chains. Each becomes three points from
    // the body outwards: LeftArm gets LegFL, KneeFL and a new HoofFL placed from the zone L_Hand.
    const Limb limbs[] = {{&b.LeftArm, "LegFL", "LegFL/KneeFL", "L_Hand", "HoofFL"},
                          {&b.RightArm, "LegFR", "LegFR/KneeFR", "R_Hand", "HoofFR"},
                          {&b.LeftLeg, "LegHL", "LegHL/KneeHL", "L_Calf", "HoofHL"},
                          {&b.RightLeg, "LegHR", "LegHR/KneeHR", "R_Calf", "HoofHR"}};
    for (const Limb& limb : limbs) {
        *limb.chain = {bone(limb.leg), bone(limb.knee), Tip(bone(limb.knee), limb.lower, limb.tip)};
    }
    b.Tail = {bone("TailPivot"), Tip(bone("TailPivot"), "Tail", "TailTip")};

    auto* resizer = deer->AddComponent<ColliderResizer>();
    // The button captions say 2 as fixed text, so they have to change together with kResizeFactor.
    resizer->MultiplyColliderScalesBy = kResizeFactor;
    resizer->DivideColliderScalesBy = kResizeFactor;

    // The tools' commands as buttons.
    Ref<BoneColliders> toolRef(tool);
    // The clicks hold Refs and test them, so pressing a button after the deer is gone does
    // nothing.
    Ref<ColliderResizer> resizerRef(resizer);
    struct Command {
        const char* name;
        const char* text;
        std::function<void()> run;
    };
    const Command commands[] = {
        {"Create Bone Collider", "Create bone colliders",
         [toolRef] {
             if (toolRef) {
                 toolRef->CreateBoneCollider();
             }
         }},
        {"Multiply Collider Scales", "Multiply by 2",
         [resizerRef] {
             if (resizerRef) {
                 resizerRef->MultiplyColliderScales();
             }
         }},
        {"Divide Collider Scales", "Divide by 2",
         [resizerRef] {
             if (resizerRef) {
                 resizerRef->DivideColliderScales();
             }
         }},
        {"Reset Bone Arrays", "Reset bone arrays",
         [toolRef] {
             if (toolRef) {
                 toolRef->ResetBoneArrays();
             }
         }},
    };
    // Offsets from the bottom right corner run 260, 185, 110, 35; a step of 75 leaves 15 between
    // buttons 60 high.
    float y = 260.0f;
    for (const Command& command : commands) {
        menu::NewButton(command.name, canvas, {1.0f, 0.0f}, {-20.0f, y}, {320.0f, 60.0f}, command.text,
                        menu::kButton, 26)
            ->onClick()
            .AddListener(command.run);
        y -= 75.0f;
    }

    GameObject* gizmos = GameObject::Create("Collider Gizmos");
    gizmos->AddComponent<CapsuleGizmos>()->creature = deer;
    auto* readout = GameObject::Create("Readout")->AddComponent<ColliderReadout>();
    readout->creature = deer;
    readout->resizer = resizer;
    readout->line = Readout(canvas, 0);
}

} // namespace hunt::content::scenes::tools
