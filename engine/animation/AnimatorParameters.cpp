/*
 * Keeps an animator's current parameter values apart from their definitions, in three vectors
 * sharing one index: definitions, name hashes and values. Reset fills all three and must run
 * before other calls find a parameter. The getters and setters go through Lookup, which resolves a
 * name or hash, checks the type and warns about a mismatch. Transition tests take the quieter path
 * through IndexOf, and ConsumeTriggers clears triggers afterwards, so testing a condition never
 * changes a value.
 */
#include "engine/animation/AnimatorParameters.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorStateTransition.h"

#include <cmath>
#include <fmt/format.h>

namespace engine {
namespace {
using Type = AnimatorControllerParameterType;

const char* TypeName(Type type) {
    switch (type) {
    case Type::Float:
        return "Float";
    case Type::Int:
        return "Int";
    case Type::Bool:
        return "Bool";
    case Type::Trigger:
        return "Trigger";
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return "?";
}
} // namespace

// Discards all current values, so a running animator's parameters return to their defaults.
// Warnings are forgotten too, since a name that was missing before may exist in the new
// definitions.
void AnimatorParameters::Reset(const std::vector<AnimatorControllerParameter>& definitions) {
    definitions_ = definitions;
    hashes_.clear();
    values_.clear();
    for (const auto& d : definitions_) {
        hashes_.push_back(d.nameHash());
        Value v;
        v.f = d.defaultFloat;
        v.i = d.defaultInt;
        // A trigger starts unset even when its definition has defaultBool true.
        v.b = d.type == Type::Bool && d.defaultBool;
        values_.push_back(v);
    }
    warnings_.Clear();
}

// With duplicate names the first definition wins; later ones cannot be reached by name.
int AnimatorParameters::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < definitions_.size(); ++i) {
        if (definitions_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Callers that accept a single type pass it twice; the bool accessors pass Bool and Trigger.
int AnimatorParameters::Lookup(const Key& key, Type type, Type other) {
    int index = -1;
    if (key.byHash) {
        for (std::size_t i = 0; i < hashes_.size(); ++i) {
            if (hashes_[i] == key.hash) {
                index = static_cast<int>(i);
                break;
            }
        }
    } else {
        index = IndexOf(key.name);
    }
    // The label also forms the warning key, so the same parameter asked for by name and by hash
    // warns once for each.
    std::string label = key.byHash ? fmt::format("hash {}", key.hash) : fmt::format("'{}'", key.name);
    if (index < 0) {
        warnings_.Warning("missing:" + label, fmt::format("Animator parameter {} does not exist", label));
        return -1;
    }
    Type actual = definitions_[static_cast<std::size_t>(index)].type;
    if (actual != type && actual != other) {
        // The key leaves out the requested type: reading a Bool first as a float and then as an
        // int logs only the first mismatch.
        warnings_.Warning("type:" + label, fmt::format("Animator parameter {} is a {}, not a {}", label,
                                                       TypeName(actual), TypeName(type)));
        return -1;
    }
    return index;
}

void AnimatorParameters::SetFloat(Key key, float value) {
    int i = Lookup(key, Type::Float, Type::Float);
    if (i >= 0) {
        values_[static_cast<std::size_t>(i)].f = value;
    }
}

float AnimatorParameters::GetFloat(Key key) {
    int i = Lookup(key, Type::Float, Type::Float);
    // A failed lookup reads as zero, which a caller cannot tell from a stored zero.
    return i >= 0 ? values_[static_cast<std::size_t>(i)].f : 0.0f;
}

void AnimatorParameters::SetInteger(Key key, int value) {
    int i = Lookup(key, Type::Int, Type::Int);
    if (i >= 0) {
        values_[static_cast<std::size_t>(i)].i = value;
    }
}

int AnimatorParameters::GetInteger(Key key) {
    int i = Lookup(key, Type::Int, Type::Int);
    return i >= 0 ? values_[static_cast<std::size_t>(i)].i : 0;
}

void AnimatorParameters::SetBool(Key key, bool value) {
    int i = Lookup(key, Type::Bool, Type::Trigger);
    if (i >= 0) {
        values_[static_cast<std::size_t>(i)].b = value;
    }
}

bool AnimatorParameters::GetBool(Key key) {
    int i = Lookup(key, Type::Bool, Type::Trigger);
    return i >= 0 && values_[static_cast<std::size_t>(i)].b;
}

void AnimatorParameters::SetTrigger(Key key) {
    int i = Lookup(key, Type::Trigger, Type::Trigger);
    if (i >= 0) {
        values_[static_cast<std::size_t>(i)].b = true;
    }
}

void AnimatorParameters::ResetTrigger(Key key) {
    int i = Lookup(key, Type::Trigger, Type::Trigger);
    if (i >= 0) {
        values_[static_cast<std::size_t>(i)].b = false;
    }
}

// Takes no part in warnings: an unknown parameter or a mode that does not suit the type simply
// fails, which keeps the transition from being taken.
bool AnimatorParameters::Holds(const AnimatorCondition& condition) const {
    int index = IndexOf(condition.parameter);
    if (index < 0) {
        return false;
    }
    const Value& v = values_[static_cast<std::size_t>(index)];
    using M = AnimatorConditionMode;
    switch (definitions_[static_cast<std::size_t>(index)].type) {
    case Type::Float:
        return (condition.mode == M::Greater && v.f > condition.threshold) ||
               (condition.mode == M::Less && v.f < condition.threshold);
    case Type::Int: {
        // Rounds to nearest with halves away from zero, so a threshold of 2.5 becomes 3 and
        // Greater then needs at least 4.
        int threshold = static_cast<int>(std::lround(condition.threshold));
        switch (condition.mode) {
        case M::Greater:
            return v.i > threshold;
        case M::Less:
            return v.i < threshold;
        case M::Equals:
            return v.i == threshold;
        case M::NotEqual:
            return v.i != threshold;
        case M::If:
        case M::IfNot:
            return false;
        }
        return false;
    }
    case Type::Bool:
    case Type::Trigger:
        return (condition.mode == M::If && v.b) || (condition.mode == M::IfNot && !v.b);
    }
    return false;
}

// Clears every trigger named in the conditions, whatever their mode; bools keep their value. Call
// it only for the transition actually taken, or a trigger would be lost to one that was merely
// tested.
void AnimatorParameters::ConsumeTriggers(const AnimatorStateTransition& transition) {
    for (const auto& c : transition.conditions) {
        int index = IndexOf(c.parameter);
        if (index >= 0 && definitions_[static_cast<std::size_t>(index)].type == Type::Trigger) {
            values_[static_cast<std::size_t>(index)].b = false;
        }
    }
}

} // namespace engine
