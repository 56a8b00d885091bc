#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

// Overrides the sizes a UI object reports to its parent's layout group, or takes it out of the
// layout. A value of -1 leaves that size to the object's other layout elements.
class LayoutElement final : public Behaviour, public ILayoutElement, public ILayoutIgnorer {
public:
    LayoutElement();
    ~LayoutElement() override;

    // True: the parent's layout group neither places nor counts this object.
    bool ignoreLayout() const override { return ignoreLayout_; }
    void SetIgnoreLayout(bool ignore);
    // Sizes it reports; -1 for none.
    float minWidth() const override { return minWidth_; }
    void SetMinWidth(float value);
    float minHeight() const override { return minHeight_; }
    void SetMinHeight(float value);
    float preferredWidth() const override { return preferredWidth_; }
    void SetPreferredWidth(float value);
    float preferredHeight() const override { return preferredHeight_; }
    void SetPreferredHeight(float value);
    float flexibleWidth() const override { return flexibleWidth_; }
    void SetFlexibleWidth(float value);
    float flexibleHeight() const override { return flexibleHeight_; }
    void SetFlexibleHeight(float value);
    // Above the object's other layout elements (which have 0) unless changed.
    int layoutPriority() const override { return layoutPriority_; }
    void SetLayoutPriority(int priority);

    void OnEnable() override;
    void OnDisable() override;

private:
    bool ignoreLayout_ = false;
    float minWidth_ = -1.0f;
    float minHeight_ = -1.0f;
    float preferredWidth_ = -1.0f;
    float preferredHeight_ = -1.0f;
    float flexibleWidth_ = -1.0f;
    float flexibleHeight_ = -1.0f;
    int layoutPriority_ = 1;
};

} // namespace engine
