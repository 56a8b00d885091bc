#pragma once

#include "engine/animation/AnimatorControllerParameter.h"
#include "engine/animation/LogOnce.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AnimatorCondition;
struct AnimatorStateTransition;

// The parameter values of one animator: typed get and set by name or hash, condition tests for the
// transitions, and one warning per unknown name or wrong type.
class AnimatorParameters {
public:
    // A parameter as game code names it: by name, or by Animator::StringToHash of the name.
    struct Key {
        Key(std::string_view name) : name(name) {}
        Key(const char* name) : name(name) {}
        Key(const std::string& name) : name(name) {}
        Key(int hash) : hash(hash), byHash(true) {}
        std::string_view name;
        int hash = 0;
        bool byHash = false;
    };

    // Takes the parameters of a controller at their defaults (triggers unset).
    void Reset(const std::vector<AnimatorControllerParameter>& definitions);
    // The parameters (with their defaults) in controller order.
    const std::vector<AnimatorControllerParameter>& definitions() const { return definitions_; }

    void SetFloat(Key key, float value);
    float GetFloat(Key key);
    void SetInteger(Key key, int value);
    int GetInteger(Key key);
    // Bools; triggers read and write as bools too.
    void SetBool(Key key, bool value);
    bool GetBool(Key key);
    void SetTrigger(Key key);
    void ResetTrigger(Key key);

    // True when the condition holds (false for a parameter that does not exist).
    bool Holds(const AnimatorCondition& condition) const;
    // Unsets the triggers a transition tested, once it is taken.
    void ConsumeTriggers(const AnimatorStateTransition& transition);

private:
    struct Value {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    int IndexOf(std::string_view name) const;
    // Index of the parameter `key` names if it has one of the two types; -1 (warned once) otherwise.
    int Lookup(const Key& key, AnimatorControllerParameterType type, AnimatorControllerParameterType other);

    std::vector<AnimatorControllerParameter> definitions_;
    std::vector<int> hashes_;
    std::vector<Value> values_;
    LogOnce warnings_;
};

} // namespace engine
