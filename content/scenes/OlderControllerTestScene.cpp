/*
 * Builds a stage with four props and a wounded player body that starts 3 units up, then puts a
 * line of text on the canvas to report on it. The stage comes first because its canvas carries
 * that line. The body gets its character controller before its player component, and the camera is
 * handed the body's transform. From then on the readout component polls the walker every frame.
 */
#include "content/scenes/ToolTestScenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Text.h"
#include "player/playercontroller.h"

#include <fmt/format.h>

namespace hunt::content::scenes::tools {
namespace {

using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;

// Designer values: the walker starts in the air, wounded, its view easing up to eye height.
const Vector3 kStart{0.0f, 3.0f, 0.0f};
constexpr float kEyeHeight = 0.7f;
constexpr float kWoundedHitPoints = 600.0f;

// Shows the walker's hit points, position and footing.
class WalkerReadout : public engine::Behaviour {
public:
    engine::Ref<playercontroller> walker;
    engine::Ref<engine::Text> line;

    // Both references are filled in after the component is added, so frames before that are
    // skipped, and the last text stays up once the walker is gone.
    void Update() override {
        if (line && walker) {
            const Vector3 at = walker->transform()->position();
            line->SetText(fmt::format("Hit points {:.0f}   at ({:.1f}, {:.1f}, {:.1f})   {}",
                                      walker->hitpoints, at.x, at.y, at.z,
                                      walker->controller->isGrounded() ? "on the ground" : "in the air"));
        }
    }
};

} // namespace

void BuildOlderControllerTest() {
    engine::Transform* canvas = BuildStage("Older player controller test");
    // Crates and posts to walk among.
    struct Prop {
        PrimitiveType type;
        Vector3 at;
        Vector3 scale;
        const char* material;
    };
    // A cube's centre is lifted by half its height to rest on y = 0: the 1.5 cube sits at 0.75.
    const Prop props[] = {
        {PrimitiveType::Cube, {-2.5f, 0.5f, 8.0f}, {1.0f, 1.0f, 1.0f}, "Mat_Showcase_Stage"},
        {PrimitiveType::Cube, {2.0f, 0.75f, 12.0f}, {1.5f, 1.5f, 1.5f}, "Mat_Creature_BearFur"},
        {PrimitiveType::Cylinder, {0.0f, 1.5f, 18.0f}, {0.4f, 1.5f, 0.4f}, "Mat_Creature_Hoof"},
        {PrimitiveType::Cube, {-5.0f, 1.0f, 16.0f}, {2.0f, 2.0f, 2.0f}, "Mat_Creature_LionFur"},
    };
    int n = 0;
    for (const Prop& prop : props) {
        Shape(prop.type, "Prop " + std::to_string(++n), prop.at, prop.scale, prop.material);
    }

    GameObject* body = GameObject::Create("Walker");
    body->transform()->SetPosition(kStart);
    auto* controller = body->AddComponent<engine::CharacterController>();
    controller->SetHeight(1.8f);
    controller->SetRadius(0.4f);
    auto* walker = body->AddComponent<playercontroller>();
    walker->cameranextposition = kEyeHeight;
    walker->hitpoints = kWoundedHitPoints;
    // The aim point is 10 ahead and 0.4 lower, a downward tilt of about 2.3 degrees.
    BuildCamera(kStart, kStart + Vector3(0.0f, -0.4f, 10.0f), body->transform());

    auto* readout = GameObject::Create("Readout")->AddComponent<WalkerReadout>();
    readout->walker = walker;
    readout->line = Readout(canvas, 0);
}

} // namespace hunt::content::scenes::tools
