#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectTransform.h"

#include <exception>

namespace engine {
namespace {

template <class T>
bool Enabled(T* component) {
    auto* behaviour = dynamic_cast<Behaviour*>(component);
    return behaviour == nullptr || behaviour->isActiveAndEnabled();
}

// A failing layout component is logged and skipped so the rest of the UI still lays out.
template <class F>
void Guard(const GameObject& object, F&& step) {
    try {
        step();
    } catch (const std::exception& e) {
        Log::Errorf("layout of '{}' failed: {}", object.name(), e.what());
    }
}

template <class F>
void ForEachChild(GameObject* object, F&& visit) {
    Transform* t = object->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        GameObject* child = t->GetChild(i)->gameObject();
        if (child->activeInHierarchy()) {
            visit(child);
        }
    }
}

void CalculateInput(GameObject* object, int axis) {
    ForEachChild(object, [axis](GameObject* child) { CalculateInput(child, axis); });
    for (ILayoutElement* element : object->GetComponents<ILayoutElement>()) {
        if (!Enabled(element)) {
            continue;
        }
        Guard(*object, [&] {
            if (axis == 0) {
                element->CalculateLayoutInputHorizontal();
            } else {
                element->CalculateLayoutInputVertical();
            }
        });
    }
}

void Control(GameObject* object, int axis) {
    auto controllers = object->GetComponents<ILayoutController>();
    auto run = [&](ILayoutController* controller) {
        Guard(*object, [&] {
            if (axis == 0) {
                controller->SetLayoutHorizontal();
            } else {
                controller->SetLayoutVertical();
            }
        });
    };
    // An object sizes itself before it places its children.
    for (ILayoutController* c : controllers) {
        if (Enabled(c) && dynamic_cast<ILayoutSelfController*>(c) != nullptr) {
            run(c);
        }
    }
    for (ILayoutController* c : controllers) {
        if (Enabled(c) && dynamic_cast<ILayoutSelfController*>(c) == nullptr) {
            run(c);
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
    CalculateInput(object, 0);
    Control(object, 0);
    CalculateInput(object, 1);
    Control(object, 1);
}

} // namespace engine
