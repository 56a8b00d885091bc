#pragma once

#include "engine/assets/Prefab.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace engine {

// A flock of birds circling above the flock's object. A scare sends every bird off, up and away from
// the circle; after `scareDuration` seconds each one flies back to its place on the circle and circles
// again. The game's shots scare every flock in the scene at once through ScareAll.
class FlockController : public Behaviour {
public:
    // What one bird is doing.
    enum class BirdState { Circling, Fleeing, Returning };

    // Birds made at the flock's first frame.
    int birdCount = 8;
    // Model of one bird; an empty object named "Bird" when unset.
    Prefab birdPrefab;
    // Radius of the circle the birds fly.
    float circleRadius = 8.0f;
    // Height of the circle above the flock's object.
    float circleHeight = 6.0f;
    // Speed along the circle, in units per second.
    float circleSpeed = 3.0f;
    // Speed of a fleeing or returning bird, in units per second.
    float fleeSpeed = 12.0f;
    // Seconds a scared bird flies away before it turns back.
    float scareDuration = 5.0f;

    // Scares all birds of every active flock in the scene.
    static void ScareAll();
    // Scares all birds of this flock; a bird already fleeing flies on for a full scare again.
    void Scare();

    // The number of birds the flock has.
    int count() const { return static_cast<int>(birds_.size()); }
    // The object of bird `index` (empty once destroyed elsewhere).
    Ref<GameObject> bird(int index) const { return birds_.at(static_cast<std::size_t>(index)).go; }
    // What bird `index` is doing.
    BirdState state(int index) const { return birds_.at(static_cast<std::size_t>(index)).state; }
    // Birds fleeing now.
    int fleeingCount() const;
    // The point on the circle where bird `index` would be now.
    Vector3 CirclePoint(int index) const;

    // Joins the flocks that ScareAll tells.
    void OnEnable() override;
    // Leaves them.
    void OnDisable() override;
    // Makes the birds, spread evenly around the circle.
    void Start() override;
    // Moves every bird by its state.
    void Update() override;

private:
    struct Bird {
        Ref<GameObject> go;
        float angle = 0.0f; // radians around the circle
        BirdState state = BirdState::Circling;
        float fleeTimeLeft = 0.0f;
        Vector3 fleeDirection;
    };

    Vector3 PointAt(float angle) const;

    std::vector<Bird> birds_;
};

} // namespace engine
