#pragma once

#include "engine/math/Vector3.h"

#include <string>

namespace engine {
class Camera;
class GameObject;
enum class PrimitiveType;
class Text;
class Transform;
} // namespace engine

namespace hunt::content::scenes {

// The small scenes where the standalone components stand as a designer placed them, beside
// "RenderTest": "ShootingEnemyTest" (92), "ProjectileTest" (93), "OlderControllerTest" (94),
// "HitColliderTest" (95) and "DeveloperScriptsTest" (96), each reached with --scene <name>.
void RegisterToolTestScenes();

namespace tools {

// A daylight stage: sky, sun, ambient light and a flat ground `size` across (tagged "Ground", on the
// ground layer, its top at height 0), with a canvas titled `title` whose transform is returned.
engine::Transform* BuildStage(const std::string& title, float size = 200.0f);
// The main camera at `eye` looking at `look`, under `parent` when given.
engine::Camera* BuildCamera(const engine::Vector3& eye, const engine::Vector3& look,
                            engine::Transform* parent = nullptr);
// A primitive (cube, sphere, capsule...) at `position` scaled by `scale`, painted with the material
// `material`; `solid` gives it a collider of its shape (a box for the others).
engine::GameObject* Shape(engine::PrimitiveType primitive, const std::string& name,
                          const engine::Vector3& position, const engine::Vector3& scale,
                          const std::string& material, bool solid = true);
// A read-out line at the bottom-left of the stage's canvas, `row` lines up.
engine::Text* Readout(engine::Transform* canvas, int row);

void BuildShootingEnemyTest();
void BuildProjectileTest();
void BuildOlderControllerTest();
void BuildHitColliderTest();
void BuildDeveloperScriptsTest();

} // namespace tools
} // namespace hunt::content::scenes
