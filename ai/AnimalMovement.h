#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <string>
#include <vector>

namespace engine {
class Animation;
class AudioClip;
class AudioSource;
class CharacterController;
class GameObject;
class Transform;
} // namespace engine

class WaypointGroup;

// The older per-frame mover of the classic hunt's animals, on a character controller with legacy clips:
// it wanders its waypoint route with a think timer counted in frames, stalks the prey in the prey
// missions, and once the player comes near either chases, roars at and bites the player (wild) or runs
// away along its route (shy). Its species copies derive from it and differ in the details their
// constructors set.
class AnimalMovement : public engine::Behaviour {
public:
    float GravityMult = 1.0f;
    // Steering rate: the move direction turns toward its goal by frame time x Slip per frame.
    float Slip = 10.0f;
    // Speed while idle, wandering or stalking.
    float moveSpeed = 0.0f;
    // Speed once alerted.
    float runSpeed = 0.0f;
    // The route.
    engine::Ref<WaypointGroup> waypointGroup;
    // The waypoint being walked to.
    engine::Ref<engine::Transform> currWayPoint;
    // Entry 0 the roar, entry 1 the bite.
    std::vector<engine::Ref<engine::AudioClip>> animalSounds;
    // Minimum Distance to the current way point.
    float minDist = 0.0f;
    std::string RunPose = "Run";
    std::vector<std::string> IdlePose;
    // Entry 0 the first bite, entries 1 and up the repeat attacks.
    std::vector<std::string> attackAnimations;
    std::string roarPose = "roar";
    std::string walkPose = "aimPose";
    std::string preyAttackAnim;
    // Stand still.
    bool idle = false;
    // Stalk the prey target.
    bool prey = false;
    // Alerted: set once the player comes within chaseDistance, never cleared.
    bool Attack = false;
    // Once alerted: attack the player (true) or flee along the route (false).
    bool wild = false;
    // The animal takes no player target (briefing cut-scene animals).
    bool cutscene_On = false;
    engine::Ref<engine::GameObject> playerTarget;
    engine::Ref<engine::GameObject> preyTarget;
    engine::Ref<engine::Transform> lookobj;
    engine::Ref<engine::Transform> lookobjPrey;
    float chaseDistance = 0.0f;
    float attackDistance = 0.0f;
    float preyAttackDist = 0.0f;
    // Think counter, in frames.
    int timethink = 0;
    // 0 move, 1 idle (wandering) or attack (alerted), 3 roar.
    int state = 0;
    // 1 while the prey is within preyAttackDist.
    int preyState = 0;
    // Seconds between repeat attacks.
    float attackTime = 0.0f;
    // Health taken from the player per bite.
    float playerDamage = 0.0f;
    // Length added to the ground ray.
    float DistanceToGround = 0.1f;

    // Run-time state.
    float timer = 0.0f;
    engine::Vector3 moveDirection;
    engine::Ref<engine::Animation> anim;
    float fallvelocity = 0.0f;
    engine::Ref<engine::CharacterController> characterController;
    int tempAttack = 0;
    bool roarOnce = false;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::Animation> animationComponent;
    bool once = false;
    int currWayPointIndex = 0;
    bool isGrounded = false;

    AnimalMovement();
    ~AnimalMovement() override;

    // The spawner's message: the route continues after waypoint `n`.
    void SetCurrWayPointIndex(int n);

    void Start() override;
    void Update() override;
    void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;

    // What a species copy does differently.
    struct Variant {
        // The route is the scene's first waypoint group.
        bool routeFromScene = false;
        // The prey is taken whenever one exists (otherwise only in the prey missions).
        bool preyInAnyLevel = false;
        // Always takes the player, whatever cutscene_On says.
        bool alwaysTakesPlayer = false;
        // The wander step never thinks: it re-reads its waypoint and only counts down.
        bool neverThinks = false;
        // Thinks at timethink <= 0 (otherwise < 1).
        bool thinksAtZero = false;
        float wanderSlope = 70.0f;
        // Takes the wild branch whatever `wild` says.
        bool alwaysWild = false;
        float repeatSpeed = 0.75f;
        // Run clip speed; 0 leaves the speed as it is.
        float runClipSpeed = 0.9f;
        // The prey bite also tells "GUI_Manager" that the prey died.
        bool sendsPreyDeath = false;
        // No first bite: repeat attacks from index 0, the timer tested before it counts down.
        bool wolfAttacks = false;
        // The animation component is a setting, not taken at the first frame.
        bool animationIsSetting = false;
    };
    // The copies that roam the scene's route: the prey whenever there is one, the player always, the
    // flatter wander slope, and the prey bite reported.
    static Variant SceneRouted();

protected:
    explicit AnimalMovement(const Variant& variant);

    Variant variant_;

private:
    void PreyStep(float dt);
    void WanderStep(float dt);
    void AlertedStep(float d, float dt);
    void WildStep(float d, float dt);
    void FleeStep(float dt);
    void Bite(const std::string& clip, float speed, bool crossFade);
    void AdvanceWaypoint();
    engine::Transform* WaypointAt(int index) const;
    void TurnToward(const engine::Vector3& target, float dt);
    void Steer(const engine::Vector3& target, float dt);
    void PlaySound(std::size_t index);
    bool RefreshGrounded();
};
