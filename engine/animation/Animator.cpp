/*
 * Turns requests and elapsed time into a pose through one AnimatorLayerPlayer per controller
 * layer, held in the same order so that one index serves both lists. Play and CrossFade only
 * resolve a state and leave a request with its layer's player. Update then advances the players,
 * gathers their clips into the shared pose, writes it to the transforms and runs the
 * inverse-kinematics callbacks. The controller can vanish or change its layers between calls, so
 * methods fetch it anew, and Resolve and Update rebuild the players when the layer counts differ.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/AnimationPose.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <cstdint>
#include <fmt/format.h>

namespace engine {

Animator::Animator() = default;
Animator::~Animator() = default;

int Animator::StringToHash(std::string_view name) {
    // CRC-32 (IEEE 802.3, reflected), computed bit by bit: names are short and hashed rarely.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char ch : name) {
        // The cast keeps a byte above 127 from being sign-extended, which would flip the upper 24
        // bits of the running value and change the hash.
        crc ^= static_cast<std::uint8_t>(ch);
        for (int bit = 0; bit < 8; ++bit) {
            // The subtraction gives all ones when the low bit is set and zero otherwise, so the
            // polynomial is applied without a branch.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    // Hashes with the top bit set come out as negative ints, so a negative id is valid:
    // "123456789" gives 0xCBF43926, which is -873187034. An empty name gives 0.
    return static_cast<int>(crc ^ 0xFFFFFFFFu);
}

void Animator::OnEnable() {
    AnimationSystem::Join(this);
}

void Animator::OnDisable() {
    // Leave looks the service up without creating it, so this does nothing when there is no
    // current engine or service.
    AnimationSystem::Leave(this);
}

RuntimeAnimatorController* Animator::runtimeAnimatorController() const {
    return controller_.get();
}

const RuntimeAnimatorController* Animator::Controller() const {
    return controller_.get();
}

void Animator::SetRuntimeAnimatorController(RuntimeAnimatorController* controller) {
    // Setting the same controller again keeps the playing states and parameters. A null one always
    // goes on, so that Bind clears everything.
    if (controller != nullptr && controller == controller_.get()) {
        return;
    }
    controller_ = controller;
    // An owned controller is freed once another one, or none, takes its place; controller_ has
    // already been moved off it.
    if (controller != ownedController_.get()) {
        ownedController_.reset();
    }
    Bind();
}

void Animator::SetRuntimeAnimatorController(std::unique_ptr<RuntimeAnimatorController> controller) {
    // Taken before the move below empties `controller`.
    RuntimeAnimatorController* raw = controller.get();
    controller_ = raw;
    // This frees the previously owned controller. Unlike the raw pointer overload, this one always
    // restarts the layers.
    ownedController_ = std::move(controller);
    Bind();
}

void Animator::Bind() {
    // The players are made anew, so running fades and pending requests are lost, and pointers from
    // Layer no longer hold.
    layers_.clear();
    const RuntimeAnimatorController* c = Controller();
    if (c == nullptr) {
        parameters_.Reset({});
        return;
    }
    parameters_.Reset(c->parameters());
    for (std::size_t i = 0; i < c->layers().size(); ++i) {
        layers_.emplace_back(static_cast<int>(i)).Reset(*c);
    }
}

void Animator::Rebind() {
    Bind();
}

bool Animator::Resolve(const StateName& state, int layer, int& outLayer, int& outState) {
    std::string label = state.byHash ? fmt::format("hash {}", state.hash) : fmt::format("'{}'", state.name);
    const RuntimeAnimatorController* c = Controller();
    if (c == nullptr) {
        warnings_.Warning("no controller",
                          fmt::format("Animator on '{}' has no controller to play {}", this->name(), label));
        return false;
    }
    const auto& layers = c->layers();
    // Must come before a player is indexed, since the layer found below is an index into layers_
    // too. Rebinding also resets the parameters.
    if (layers.size() != layers_.size()) {
        Bind(); // the controller's layers changed since it was set
    }
    // Any negative layer means a search through all of them: with three layers, -1 gives 0..2,
    // while layer 2 gives 2..2. With no layers the range is empty and the search ends in the
    // warning below.
    int first = layer < 0 ? 0 : layer;
    int last = layer < 0 ? static_cast<int>(layers.size()) - 1 : layer;
    if (layer >= static_cast<int>(layers.size())) {
        warnings_.Warning(
            fmt::format("layer {}", layer),
            fmt::format("Animator on '{}' has no layer {} to play {} in", this->name(), layer, label));
        return false;
    }
    // The lowest layer wins when several have the state.
    for (int l = first; l <= last; ++l) {
        const AnimatorControllerLayer& candidate = layers[static_cast<std::size_t>(l)];
        int s = state.byHash ? candidate.FindState(state.hash) : candidate.FindState(state.name);
        if (s >= 0) {
            outLayer = l;
            outState = s;
            return true;
        }
    }
    // The key holds the state but not the layer, so the same state missing from two layers shares
    // one key.
    warnings_.Warning("state " + label,
                      fmt::format("Animator on '{}': state {} could not be found", this->name(), label));
    return false;
}

template <class F>
void Animator::WithState(const StateName& state, int layer, F request) {
    int l = 0;
    int s = 0;
    // Resolve may rebuild layers_, so the player is looked up only after it returns.
    if (Resolve(state, layer, l, s)) {
        request(layers_[static_cast<std::size_t>(l)], s);
    }
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    WithState({stateName}, layer, [&](AnimatorLayerPlayer& p, int s) { p.RequestPlay(s, normalizedTime); });
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
    WithState({stateNameHash}, layer,
              [&](AnimatorLayerPlayer& p, int s) { p.RequestPlay(s, normalizedTime); });
}

void Animator::CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
    WithState({stateName}, layer, [&](AnimatorLayerPlayer& p, int s) {
        // The two false flags mark duration and offset as fractions: 0.25 from a state 2 seconds
        // long fades for 0.5 seconds.
        p.RequestCrossFade(s, normalizedTransitionDuration, false, normalizedTimeOffset, false);
    });
}

void Animator::CrossFade(int stateNameHash, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
    WithState({stateNameHash}, layer, [&](AnimatorLayerPlayer& p, int s) {
        p.RequestCrossFade(s, normalizedTransitionDuration, false, normalizedTimeOffset, false);
    });
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float fixedTransitionDuration, int layer,
                                    float fixedTimeOffset) {
    WithState({stateName}, layer, [&](AnimatorLayerPlayer& p, int s) {
        // Here both flags are true, so duration and offset are in seconds: 0.25 fades for a
        // quarter of a second whatever the state's length.
        p.RequestCrossFade(s, fixedTransitionDuration, true, fixedTimeOffset, true);
    });
}

void Animator::CrossFadeInFixedTime(int stateNameHash, float fixedTransitionDuration, int layer,
                                    float fixedTimeOffset) {
    WithState({stateNameHash}, layer, [&](AnimatorLayerPlayer& p, int s) {
        p.RequestCrossFade(s, fixedTransitionDuration, true, fixedTimeOffset, true);
    });
}

void Animator::Update(float deltaTime) {
    // An OnAnimatorIK callback can call back into Update; a nested run would clear and refill the
    // pose and layers in use here.
    if (updating_) {
        warnings_.Warning(
            "reentrant",
            fmt::format("Animator on '{}': Update called during its own update; ignored", name()));
        return;
    }
    const RuntimeAnimatorController* c = Controller();
    if (c == nullptr) {
        layers_.clear();
        return;
    }
    if (layers_.size() != c->layers().size()) {
        Bind(); // the controller's layers changed since it was set
    }
    // Written as a negated test so that NaN, which fails every comparison, also becomes 0.
    if (!(deltaTime >= 0.0f)) {
        warnings_.Warning(
            "negative",
            fmt::format("Animator on '{}': Update({}) cannot go backwards; 0 is used", name(), deltaTime));
        deltaTime = 0.0f;
    }
    // Lowers the flag on every way out, exceptions included. Otherwise one failed update would
    // leave the animator ignoring all later ones.
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{updating_};
    updating_ = true;

    bindings_.PrefetchTable(); // read at the end, after the layers' work
    float scaled = deltaTime * speed_;
    // Drops what an earlier update left behind if an exception ended it before the clear below.
    pose_.Clear();
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        layers_[i].Update(*c, parameters_, scaled);
        // Each layer is advanced before its pose is taken, so the blend shows the new time. The
        // first layer counts fully whatever weight is stored for it.
        layers_[i].AddPose(*c, pose_, i == 0 ? 1.0f : layers_[i].weight());
    }
    if (!pose_.empty()) {
        // Done before the inverse-kinematics pass, so the callbacks see the transforms of this
        // update.
        pose_.Apply(*transform(), bindings_);
    }
    pose_.Clear(); // the clips it points into may go before the next update
    RunIKPass(*c);
}

void Animator::RunIKPass(const RuntimeAnimatorController& controller) {
    bool reset = false;
    const auto& layers = controller.layers();
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (!layers[i].iKPass) {
            continue;
        }
        // The weights are cleared once per pass, at the first layer with the flag, so goals set
        // for that layer survive the callbacks of later ones. When no layer has the flag, nothing
        // is cleared.
        if (!reset) {
            for (IKGoal& g : goals_) {
                g.positionWeight = 0.0f;
                g.rotationWeight = 0.0f;
            }
            // Only the overall look-at weight goes to 0; the body, head, eyes and clamp weights
            // keep their last values.
            lookAtWeights_[0] = 0.0f;
            reset = true;
        }
        // Held as Ref because a callback may destroy a behaviour later in the list, which then
        // reads as null. The list is built again for each layer, so it follows components added or
        // removed meanwhile.
        std::vector<Ref<Behaviour>> behaviours;
        for (Behaviour* b : gameObject()->GetComponents<Behaviour>()) {
            behaviours.emplace_back(b);
        }
        for (const Ref<Behaviour>& ref : behaviours) {
            Behaviour* b = ref.get();
            if (b == nullptr || !b->isActiveAndEnabled()) {
                continue;
            }
            try {
                b->OnAnimatorIK(static_cast<int>(i));
            } catch (const std::exception& e) {
                Log::Errorf("OnAnimatorIK on '{}' failed: {}", b->name(), e.what());
            }
        }
    }
}

const AnimatorLayerPlayer* Animator::Layer(int layer) const {
    // Players can outlast a destroyed controller until the next update. Refusing them here lets
    // callers use *Controller() without a check whenever they get a player.
    if (layer < 0 || layer >= static_cast<int>(layers_.size()) || Controller() == nullptr) {
        warnings_.Warning(fmt::format("layer {}", layer),
                          fmt::format("Animator on '{}' has no layer {}", name(), layer));
        return nullptr;
    }
    return &layers_[static_cast<std::size_t>(layer)];
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    const AnimatorLayerPlayer* p = Layer(layer);
    return p != nullptr ? p->currentInfo(*Controller()) : AnimatorStateInfo{};
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    const AnimatorLayerPlayer* p = Layer(layer);
    return p != nullptr ? p->nextInfo(*Controller()) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const {
    const AnimatorLayerPlayer* p = Layer(layer);
    return p != nullptr && p->inTransition();
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layer) const {
    std::vector<AnimatorClipInfo> out;
    if (const AnimatorLayerPlayer* p = Layer(layer)) {
        p->AppendCurrentClips(*Controller(), out);
    }
    return out;
}

std::vector<AnimatorClipInfo> Animator::GetNextAnimatorClipInfo(int layer) const {
    std::vector<AnimatorClipInfo> out;
    if (const AnimatorLayerPlayer* p = Layer(layer)) {
        p->AppendNextClips(*Controller(), out);
    }
    return out;
}

// Asks the controller rather than the players, so it needs no bound layers, and a bad layer gives
// false without a warning.
bool Animator::HasState(int layer, int stateId) const {
    const RuntimeAnimatorController* c = Controller();
    if (c == nullptr || layer < 0 || layer >= static_cast<int>(c->layers().size())) {
        return false;
    }
    return c->layers()[static_cast<std::size_t>(layer)].FindState(stateId) >= 0;
}

int Animator::layerCount() const {
    const RuntimeAnimatorController* c = Controller();
    return c != nullptr ? static_cast<int>(c->layers().size()) : 0;
}

std::string Animator::GetLayerName(int layer) const {
    const RuntimeAnimatorController* c = Controller();
    if (c == nullptr || layer < 0 || layer >= static_cast<int>(c->layers().size())) {
        return {};
    }
    return c->layers()[static_cast<std::size_t>(layer)].name;
}

int Animator::GetLayerIndex(std::string_view name) const {
    const RuntimeAnimatorController* c = Controller();
    if (c == nullptr) {
        return -1;
    }
    // With duplicate names the lowest index is returned.
    for (std::size_t i = 0; i < c->layers().size(); ++i) {
        if (c->layers()[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    const AnimatorLayerPlayer* p = Layer(layer);
    // For layer 0 this is the stored weight, which Update does not use.
    return p != nullptr ? p->weight() : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    // Layer serves as the range check and logs a bad index; it returns a const pointer, so the
    // player is fetched again to change it.
    if (Layer(layer) != nullptr) {
        layers_[static_cast<std::size_t>(layer)].SetWeight(Mathf::Clamp01(weight));
    }
}

Animator::IKGoal* Animator::Goal(AvatarIKGoal goal) {
    // Shares the const overload's check and warning. Casting const away is valid because this
    // object is not const here.
    return const_cast<IKGoal*>(static_cast<const Animator*>(this)->Goal(goal));
}

const Animator::IKGoal* Animator::Goal(AvatarIKGoal goal) const {
    int i = static_cast<int>(goal);
    // An enum can carry any number cast to it; only 0..3 index the four goals.
    if (i < 0 || i >= static_cast<int>(goals_.size())) {
        warnings_.Warning(fmt::format("goal {}", i),
                          fmt::format("Animator on '{}': no IK goal {}", name(), i));
        return nullptr;
    }
    return &goals_[static_cast<std::size_t>(i)];
}

void Animator::SetIKPosition(AvatarIKGoal goal, const Vector3& position) {
    if (IKGoal* g = Goal(goal)) {
        // The position has no effect on the weight, and the pass does not clear it, so it stays
        // until set again.
        g->position = position;
    }
}

void Animator::SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation) {
    if (IKGoal* g = Goal(goal)) {
        g->rotation = rotation;
    }
}

void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
    if (IKGoal* g = Goal(goal)) {
        g->positionWeight = Mathf::Clamp01(weight);
    }
}

void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
    if (IKGoal* g = Goal(goal)) {
        g->rotationWeight = Mathf::Clamp01(weight);
    }
}

Vector3 Animator::GetIKPosition(AvatarIKGoal goal) const {
    const IKGoal* g = Goal(goal);
    // A bad goal reads as a default value, as in the other getters, after Goal has logged it.
    return g != nullptr ? g->position : Vector3{};
}

Quaternion Animator::GetIKRotation(AvatarIKGoal goal) const {
    const IKGoal* g = Goal(goal);
    return g != nullptr ? g->rotation : Quaternion{};
}

float Animator::GetIKPositionWeight(AvatarIKGoal goal) const {
    const IKGoal* g = Goal(goal);
    return g != nullptr ? g->positionWeight : 0.0f;
}

float Animator::GetIKRotationWeight(AvatarIKGoal goal) const {
    const IKGoal* g = Goal(goal);
    return g != nullptr ? g->rotationWeight : 0.0f;
}

void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight,
                               float clampWeight) {
    // The order must match the indices the lookAt getters use. SetLookAtWeight(1.5) with the
    // defaults stores 1, 0, 1, 0, 0.5.
    lookAtWeights_ = {Mathf::Clamp01(weight), Mathf::Clamp01(bodyWeight), Mathf::Clamp01(headWeight),
                      Mathf::Clamp01(eyesWeight), Mathf::Clamp01(clampWeight)};
}

} // namespace engine
