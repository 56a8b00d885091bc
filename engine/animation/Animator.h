#pragma once

#include "engine/animation/AnimationBindings.h"
#include "engine/animation/AnimationPose.h"
#include "engine/animation/AnimatorClipInfo.h"
#include "engine/animation/AnimatorLayerPlayer.h"
#include "engine/animation/AnimatorParameters.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/animation/AvatarIKGoal.h"
#include "engine/animation/LogOnce.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// When an animator advances.
enum class AnimatorUpdateMode {
    Normal = 0,         // each frame, by game time
    AnimatePhysics = 1, // in each physics step, by the fixed step
    UnscaledTime = 2    // each frame, by real time (ignores the time scale)
};

// What an animator does when nothing sees it (kept for the renderer; animators always advance).
enum class AnimatorCullingMode { AlwaysAnimate = 0, CullUpdateTransforms = 1, CullCompletely = 2 };

// Plays a controller's state machines on its object: one state per layer with cross-fades between
// states, transitions driven by parameters, and an inverse-kinematics pass that lets the object's
// behaviours pin hands and feet. It advances by deltaTime x speed each frame after Update and the
// routines; Play and CrossFade take effect at the next update (Update(0) applies them at once).
class Animator : public Behaviour {
public:
    Animator();
    ~Animator() override;

    // The controller played; nullptr when none (or when it was destroyed).
    RuntimeAnimatorController* runtimeAnimatorController() const;
    // Plays `controller` (not owned), restarting every layer in its default state with default parameters.
    void SetRuntimeAnimatorController(RuntimeAnimatorController* controller);
    // The same for a controller made at run time (an override per play): the animator keeps it alive
    // until another controller replaces it.
    void SetRuntimeAnimatorController(std::unique_ptr<RuntimeAnimatorController> controller);

    // Playback speed of the whole animator (0 freezes it).
    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    // Whether the animation moves the object (recorded for the game; clips carry no root motion).
    bool applyRootMotion() const { return applyRootMotion_; }
    void SetApplyRootMotion(bool on) { applyRootMotion_ = on; }
    // Which clock advances the animator.
    AnimatorUpdateMode updateMode() const { return updateMode_; }
    void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
    // What the renderer may skip while the model is unseen.
    AnimatorCullingMode cullingMode() const { return cullingMode_; }
    void SetCullingMode(AnimatorCullingMode mode) { cullingMode_ = mode; }

    // Parameters by name or by StringToHash(name); unknown names and wrong types are logged once.
    void SetFloat(std::string_view name, float value) { parameters_.SetFloat(name, value); }
    void SetFloat(int id, float value) { parameters_.SetFloat(id, value); }
    float GetFloat(std::string_view name) { return parameters_.GetFloat(name); }
    float GetFloat(int id) { return parameters_.GetFloat(id); }
    void SetInteger(std::string_view name, int value) { parameters_.SetInteger(name, value); }
    void SetInteger(int id, int value) { parameters_.SetInteger(id, value); }
    int GetInteger(std::string_view name) { return parameters_.GetInteger(name); }
    int GetInteger(int id) { return parameters_.GetInteger(id); }
    void SetBool(std::string_view name, bool value) { parameters_.SetBool(name, value); }
    void SetBool(int id, bool value) { parameters_.SetBool(id, value); }
    bool GetBool(std::string_view name) { return parameters_.GetBool(name); }
    bool GetBool(int id) { return parameters_.GetBool(id); }
    // Sets a trigger: it stays set until a transition testing it is taken or it is reset.
    void SetTrigger(std::string_view name) { parameters_.SetTrigger(name); }
    void SetTrigger(int id) { parameters_.SetTrigger(id); }
    void ResetTrigger(std::string_view name) { parameters_.ResetTrigger(name); }
    void ResetTrigger(int id) { parameters_.ResetTrigger(id); }
    // The controller's parameters.
    const std::vector<AnimatorControllerParameter>& parameters() const { return parameters_.definitions(); }
    int parameterCount() const { return static_cast<int>(parameters_.definitions().size()); }

    // Jumps to a state (by name, "<layer>.<state>" or hash) at `normalizedTime`; layer -1 takes the first
    // layer that has it; -infinity keeps a playing state going and starts another from 0.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = Mathf::NegativeInfinity);
    void Play(int stateNameHash, int layer = -1, float normalizedTime = Mathf::NegativeInfinity);
    // Cross-fades to a state over a fraction of the current state's length, starting it at a normalized time
    // (-infinity: nothing happens when it already plays, else from 0).
    void CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = Mathf::NegativeInfinity);
    void CrossFade(int stateNameHash, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = Mathf::NegativeInfinity);
    // Cross-fades over `fixedTransitionDuration` seconds, starting the state `fixedTimeOffset` seconds in.
    void CrossFadeInFixedTime(std::string_view stateName, float fixedTransitionDuration, int layer = -1,
                              float fixedTimeOffset = 0.0f);
    void CrossFadeInFixedTime(int stateNameHash, float fixedTransitionDuration, int layer = -1,
                              float fixedTimeOffset = 0.0f);

    // Applies pending plays and advances every layer by deltaTime x speed, then poses the object and runs the
    // inverse-kinematics pass. Update(0) applies a pending Play or CrossFade without moving time.
    void Update(float deltaTime);
    // Restarts every layer in its default state and resets the parameters.
    void Rebind();

    // What a layer plays now; an empty info for a bad layer (logged once).
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The state a layer is cross-fading to (empty when it is not).
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    // True while a layer cross-fades.
    bool IsInTransition(int layer) const;
    // The clips a layer plays with their blend weights (outgoing then incoming during a cross-fade).
    std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layer) const;
    // The incoming clip of a cross-fade with its weight (empty when the layer is not cross-fading).
    std::vector<AnimatorClipInfo> GetNextAnimatorClipInfo(int layer) const;
    // True when the layer has a state whose short name or full path hashes to `stateId`.
    bool HasState(int layer, int stateId) const;

    // Layers of the controller.
    int layerCount() const;
    std::string GetLayerName(int layer) const;
    // Index of the layer called `name`, -1 when there is none.
    int GetLayerIndex(std::string_view name) const;
    // Blend weights of the layers (the first layer always counts fully).
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // The number games and controllers use for a name (the CRC-32 of its text).
    static int StringToHash(std::string_view name);

    // Inverse kinematics: goals set in OnAnimatorIK (the weights go back to 0 before each pass), read by
    // the renderer when it poses the model. Weights are limited to 0..1.
    void SetIKPosition(AvatarIKGoal goal, const Vector3& position);
    void SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation);
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    Vector3 GetIKPosition(AvatarIKGoal goal) const;
    Quaternion GetIKRotation(AvatarIKGoal goal) const;
    float GetIKPositionWeight(AvatarIKGoal goal) const;
    float GetIKRotationWeight(AvatarIKGoal goal) const;
    // Where the head looks and how much (body, head, eyes and clamp weights as well).
    void SetLookAtPosition(const Vector3& position) { lookAtPosition_ = position; }
    void SetLookAtWeight(float weight, float bodyWeight = 0.0f, float headWeight = 1.0f,
                         float eyesWeight = 0.0f, float clampWeight = 0.5f);
    const Vector3& lookAtPosition() const { return lookAtPosition_; }
    float lookAtWeight() const { return lookAtWeights_[0]; }
    float lookAtBodyWeight() const { return lookAtWeights_[1]; }
    float lookAtHeadWeight() const { return lookAtWeights_[2]; }
    float lookAtEyesWeight() const { return lookAtWeights_[3]; }
    float lookAtClampWeight() const { return lookAtWeights_[4]; }

    void OnEnable() override;
    void OnDisable() override;

private:
    using Behaviour::Update;     // the frame callback; this class advances through Update(deltaTime)
    AnimationBindings bindings_; // the children the controller's clips move
    AnimationPose pose_;         // this update's blend, kept so that its room is reused

    struct IKGoal {
        Vector3 position;
        Quaternion rotation;
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
    };

    // A state as a caller names it: by name or by hash.
    struct StateName {
        StateName(std::string_view n) : name(n) {}
        StateName(int h) : hash(h), byHash(true) {}
        std::string_view name;
        int hash = 0;
        bool byHash = false;
    };

    const RuntimeAnimatorController* Controller() const;
    void Bind();
    // Finds a state in `layer` (or the first layer that has it for -1); logs once when it is missing.
    bool Resolve(const StateName& state, int layer, int& outLayer, int& outState);
    // Hands the found state's layer player and index to `request`.
    template <class F>
    void WithState(const StateName& state, int layer, F request);
    const AnimatorLayerPlayer* Layer(int layer) const;
    IKGoal* Goal(AvatarIKGoal goal);
    const IKGoal* Goal(AvatarIKGoal goal) const;
    void RunIKPass(const RuntimeAnimatorController& controller);

    Ref<RuntimeAnimatorController> controller_;
    std::unique_ptr<RuntimeAnimatorController> ownedController_;
    AnimatorParameters parameters_;
    std::vector<AnimatorLayerPlayer> layers_;
    float speed_ = 1.0f;
    bool applyRootMotion_ = false;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
    AnimatorCullingMode cullingMode_ = AnimatorCullingMode::AlwaysAnimate;
    bool updating_ = false;
    std::array<IKGoal, 4> goals_{};
    Vector3 lookAtPosition_;
    std::array<float, 5> lookAtWeights_{0.0f, 0.0f, 1.0f, 0.0f, 0.5f};
    mutable LogOnce warnings_;
};

} // namespace engine
