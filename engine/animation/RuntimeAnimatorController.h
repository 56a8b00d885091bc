#pragma once

#include "engine/animation/AnimatorControllerLayer.h"
#include "engine/animation/AnimatorControllerParameter.h"
#include "engine/assets/DataAsset.h"

#include <deque>
#include <string>
#include <vector>

namespace engine {

class AnimationClip;
class AssetReader;

// What an Animator plays: layers of named states (each a clip at a speed, with transitions by parameter
// conditions) and the parameters those conditions read. Loaded by name as a data asset
// (Resources::Load<AnimatorController>("controller1")) or built in code; AnimatorOverrideController
// derives from it to play another controller's states with other clips.
//
// File format (content/assets/**/<name>.json); every field is optional, the names are the members':
//   { "parameters": [ { "name": "ForwardSpeed", "type": "Float", "defaultFloat": 0 },
//                     { "name": "Jump", "type": "Trigger" } ],
//     "layers": [ { "name": "Base Layer", "defaultWeight": 1, "iKPass": false, "defaultState": "Idle",
//                   "states": [
//                     { "name": "Idle", "clip": "deer_idle", "speed": 1,
//                       "transitions": [ { "destination": "Walk", "duration": 0.2, "hasFixedDuration": true,
//                                          "conditions": [ { "parameter": "ForwardSpeed", "mode": "Greater",
//                                                            "threshold": 0.1 } ] } ] },
//                     { "name": "Walk", "clip": "deer_walk",
//                       "transitions": [ { "destination": "Idle", "hasExitTime": true, "exitTime": 0.9,
//                                          "conditions": [ { "parameter": "ForwardSpeed", "mode": "Less",
//                                                            "threshold": 0.1 } ] } ] } ],
//                   "anyStateTransitions": [ { "destination": "Idle", "conditions": [ { "parameter": "Jump" }
//                   ] } ] } ] }
// Condition modes: If / IfNot (bool, trigger), Greater / Less (float, int), Equals / NotEqual (int).
// Transition defaults: duration 0.25 s (hasFixedDuration true; false makes it a fraction of the source
// state's length), no exit time (exitTime 1 when enabled), offset 0. A clip names an AnimationClip asset.
class RuntimeAnimatorController : public DataAsset {
public:
    RuntimeAnimatorController() = default;
    ~RuntimeAnimatorController() override = default;

    // The parameters an animator starts with (an override controller's are its base's).
    virtual const std::vector<AnimatorControllerParameter>& parameters() const { return parameters_; }
    // The layers (an override controller's are its base's).
    virtual const std::deque<AnimatorControllerLayer>& layers() const { return layers_; }
    // The clip a state plays after any override; nullptr for an empty state or a bad index.
    virtual AnimationClip* StateClip(int layer, int state) const;
    // Every distinct clip the controller plays, in layer and state order.
    std::vector<AnimationClip*> animationClips() const;

    // Building in code: adds a parameter, a layer, or a state to a layer (the first layer when it is 0
    // and there is none yet). References stay valid while the controller lives.
    AnimatorControllerParameter& AddParameter(std::string name, AnimatorControllerParameterType type);
    AnimatorControllerLayer& AddLayer(std::string name);
    AnimatorState& AddState(std::string name, AnimationClip* clip, int layer = 0);

    void Read(AssetReader& in) override;

private:
    // Logs states, transitions and conditions that name nothing or test the wrong kind of parameter.
    void Validate(AssetReader& in) const;

    std::vector<AnimatorControllerParameter> parameters_;
    std::deque<AnimatorControllerLayer> layers_;
};

// Controllers authored as data are plain runtime controllers under their usual name.
using AnimatorController = RuntimeAnimatorController;

} // namespace engine
