/*
 * Combines the canvas groups on an object and its ancestors into one opacity and two yes-or-no
 * answers, worked out afresh on each call. The three static queries share one upward walk and
 * differ in how they fold a group in: alphas multiply from 1 and flags are and-ed from true, so an
 * object without groups gets 1 and true. Setters, enabling and disabling mark the UI dirty, while
 * construction and destruction report a changed set of components.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

// Walks the enabled groups from `object` upwards until one ignores its parents.
template <class F>
void ForEachGroup(const GameObject* object, F&& visit) {
    for (const Transform* t = object != nullptr ? object->transform() : nullptr; t != nullptr;
         t = t->parent()) {
        bool stop = false;
        const RectTransform* rect = RectTransform::Of(t->gameObject());
        std::vector<CanvasGroup*> groups;
        // A RectTransform supplies its object's groups from a list, where references that have
        // gone null are skipped; other objects need a component search.
        if (rect != nullptr) {
            for (const Ref<CanvasGroup>& ref : rect->uiComponents().groups) {
                if (CanvasGroup* g = ref.get()) {
                    groups.push_back(g);
                }
            }
        } else {
            groups = t->gameObject()->GetComponents<CanvasGroup>();
        }
        for (CanvasGroup* group : groups) {
            if (!group->enabled()) {
                continue;
            }
            visit(*group);
            // The walk ends only after the object's other groups are visited, so they still count.
            // A child at 0.5 that ignores its parents gives 0.5 even under a parent at 0.5, not
            // 0.25.
            stop = stop || group->ignoreParentGroups();
        }
        if (stop) {
            return;
        }
    }
}

} // namespace

CanvasGroup::CanvasGroup() {
    UISystem::ComponentsChanged();
}

CanvasGroup::~CanvasGroup() {
    UISystem::ComponentsChanged();
}

void CanvasGroup::SetAlpha(float alpha) {
    // The clamp also keeps the product in GroupAlpha within 0 to 1.
    alpha_ = Mathf::Clamp01(alpha);
    UISystem::MarkDirty();
}

void CanvasGroup::SetInteractable(bool interactable) {
    interactable_ = interactable;
    UISystem::MarkDirty();
}

void CanvasGroup::SetBlocksRaycasts(bool blocks) {
    blocksRaycasts_ = blocks;
    UISystem::MarkDirty();
}

void CanvasGroup::SetIgnoreParentGroups(bool ignore) {
    ignoreParentGroups_ = ignore;
    UISystem::MarkDirty();
}

void CanvasGroup::OnEnable() {
    UISystem::MarkDirty();
}

void CanvasGroup::OnDisable() {
    UISystem::MarkDirty();
}

float CanvasGroup::GroupAlpha(const GameObject* object) {
    float alpha = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& g) { alpha *= g.alpha(); });
    return alpha;
}

bool CanvasGroup::GroupInteractable(const GameObject* object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { allowed = allowed && g.interactable(); });
    return allowed;
}

bool CanvasGroup::GroupBlocksRaycasts(const GameObject* object) {
    bool blocks = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { blocks = blocks && g.blocksRaycasts(); });
    return blocks;
}

} // namespace engine
