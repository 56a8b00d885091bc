/*
 * Stores the layout sizes of one object and tells the UI system when they may affect the layout.
 * Creation and destruction report a changed set of components, while the setters, enabling and
 * disabling only mark the layout dirty.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/ui/UISystem.h"

namespace engine {

LayoutElement::LayoutElement() {
    UISystem::ComponentsChanged();
}

LayoutElement::~LayoutElement() {
    UISystem::ComponentsChanged();
}

namespace {
// Marks dirty even when the value is unchanged. T is deduced from both arguments, so the field and
// value types must match.
template <class T>
void Assign(T& field, T value) {
    field = value;
    UISystem::MarkDirty();
}
} // namespace

void LayoutElement::SetIgnoreLayout(bool ignore) {
    Assign(ignoreLayout_, ignore);
}
void LayoutElement::SetMinWidth(float value) {
    Assign(minWidth_, value);
}
void LayoutElement::SetMinHeight(float value) {
    Assign(minHeight_, value);
}
void LayoutElement::SetPreferredWidth(float value) {
    Assign(preferredWidth_, value);
}
void LayoutElement::SetPreferredHeight(float value) {
    Assign(preferredHeight_, value);
}
void LayoutElement::SetFlexibleWidth(float value) {
    Assign(flexibleWidth_, value);
}
void LayoutElement::SetFlexibleHeight(float value) {
    Assign(flexibleHeight_, value);
}
void LayoutElement::SetLayoutPriority(int priority) {
    Assign(layoutPriority_, priority);
}

void LayoutElement::OnEnable() {
    UISystem::MarkDirty();
}

void LayoutElement::OnDisable() {
    UISystem::MarkDirty();
}

} // namespace engine
