#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class GameObject;

// Fades and switches a whole branch of UI at once. Groups nest: alphas multiply and the
// interactable and ray-blocking flags must hold in every group up to the first one that ignores
// its parents. A disabled group has no effect.
class CanvasGroup final : public Behaviour {
public:
    CanvasGroup();
    ~CanvasGroup() override;

    // Opacity of the branch, 0 to 1.
    float alpha() const { return alpha_; }
    void SetAlpha(float alpha);
    // Whether controls in the branch accept input.
    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Whether graphics in the branch can be hit by pointers (off lets pointers through).
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks);
    // Whether this group ignores the groups above it.
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool ignore);

    // The combined alpha of the groups on `object` and above it.
    static float GroupAlpha(const GameObject* object);
    // True when the groups on `object` and above it let controls be used.
    static bool GroupInteractable(const GameObject* object);
    // True when the groups on `object` and above it let pointers hit.
    static bool GroupBlocksRaycasts(const GameObject* object);

    void OnEnable() override;
    void OnDisable() override;

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

} // namespace engine
