/*
 * Lays out a branch in four recursive walks: gather widths, set widths, gather heights, set
 * heights. Gathering visits children before their parent, because a parent's needs are built from
 * theirs; setting visits the parent first, because children are placed inside its finished
 * rectangle. Inactive children are skipped together with everything below them.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectTransform.h"

#include <exception>

namespace engine {
namespace {

// A failing layout component is logged and skipped so the rest of the UI still lays out.
template <class F>
void Guard(const GameObject& object, F&& step) {
    // Only exceptions derived from std::exception are caught; others end the whole rebuild. The
    // guard wraps a single component call, so the object's other components still run.
    try {
        step();
    } catch (const std::exception& e) {
        Log::Errorf("layout of '{}' failed: {}", object.name(), e.what());
    }
}

template <class F>
void ForEachChild(GameObject* object, F&& visit) {
    Transform* t = object->transform();
    // The child count is read again at every step, so the loop follows children added or removed
    // by a visit.
    for (int i = 0; i < t->childCount(); ++i) {
        GameObject* child = t->GetChild(i)->gameObject();
        if (child->activeInHierarchy()) {
            visit(child);
        }
    }
}

void CalculateInput(GameObject* object, int axis) {
    RectTransform* rect = RectTransform::Of(object);
    // Runs before the null test, so UI objects below a plain object are still measured.
    ForEachChild(object, [axis](GameObject* child) { CalculateInput(child, axis); });
    if (rect == nullptr) {
        return; // plain objects take no part in the layout
    }
    for (const auto& entry : rect->uiComponents().layoutElements) {
        if (!entry.active()) {
            continue;
        }
        Guard(*object, [&] {
            if (axis == 0) {
                entry.item->CalculateLayoutInputHorizontal();
            } else {
                entry.item->CalculateLayoutInputVertical();
            }
        });
    }
}

void Control(GameObject* object, int axis) {
    if (RectTransform* rect = RectTransform::Of(object)) {
        const UIComponents& found = rect->uiComponents();
        // Objects without controllers go straight to their children, which saves copying two empty
        // lists.
        if (found.selfControllers.empty() && found.otherControllers.empty()) {
            ForEachChild(object, [axis](GameObject* child) { Control(child, axis); });
            return;
        }
        // Copied: a controller may add or remove components.
        auto selfControllers = found.selfControllers;
        auto otherControllers = found.otherControllers;
        auto run = [&](const UIComponents::Item<ILayoutController>& entry) {
            if (!entry.active()) {
                return;
            }
            Guard(*object, [&] {
                if (axis == 0) {
                    entry.item->SetLayoutHorizontal();
                } else {
                    entry.item->SetLayoutVertical();
                }
            });
        };
        // An object sizes itself before it places its children.
        for (const auto& entry : selfControllers) {
            run(entry);
        }
        for (const auto& entry : otherControllers) {
            run(entry);
        }
    }
    ForEachChild(object, [axis](GameObject* child) { Control(child, axis); });
}

} // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (root == nullptr || !root->gameObject()->activeInHierarchy()) {
        return;
    }
    GameObject* object = root->gameObject();
    // The order matters: heights may depend on the widths just set, and LayoutGroup gathers its
    // children only in the horizontal input pass.
    CalculateInput(object, 0);
    Control(object, 0);
    CalculateInput(object, 1);
    Control(object, 1);
}

} // namespace engine
