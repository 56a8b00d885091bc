/*
 * Works out rectangles from anchors, pivot and size delta, and keeps the anchored position and the
 * Transform's local position describing the same place. Setters go through Change, which syncs,
 * edits the fields, writes the Transform and lets children follow; position getters call Sync
 * first to pick up moves made by other code. Two caches save work: rect() holds until rectClock or
 * the hierarchy version moves, and uiComponents() until the UI service's stamp moves.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

// Shared by all rectangles: raising it makes every cached rect_ stale, since a change in one can
// reach any descendant.
unsigned long long rectClock = 0;

bool Same(const Vector2& a, const Vector2& b) {
    return a.x == b.x && a.y == b.y;
}

// Only the parent's size matters, as the result is placed around its own pivot. A parent of 800 by
// 600, anchors (0,0) to (1,1), size delta (-20,-40) and a centred pivot give 780 by 560 starting
// at (-390,-280).
Rect RectFor(const Rect& parent, const Vector2& anchorMin, const Vector2& anchorMax, const Vector2& pivot,
             const Vector2& sizeDelta) {
    Vector2 size = Vector2::Scale(parent.size(), anchorMax - anchorMin) + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

} // namespace

RectTransform::RectTransform() {
    ++rectClock; // may become a child's parent rectangle
    UISystem::ComponentsChanged();
}

RectTransform::~RectTransform() {
    ++rectClock;
    UISystem::ComponentsChanged();
}

unsigned long long RectTransform::Stamp() const {
    // The service outlives every scene object of its engine, so it is kept once found.
    if (system_ == nullptr) {
        system_ = UISystem::Find();
    }
    // Zero stands for no service yet; uiComponents() then searches again on each call, because
    // nothing could tell it of changes.
    return system_ != nullptr ? system_->components() : 0;
}

const UIComponents& RectTransform::uiComponents() const {
    unsigned long long stamp = Stamp();
    if (componentsStamp_ != stamp || stamp == 0) {
        componentsStamp_ = stamp;
        // Emptied first, so components found by the previous search do not appear twice.
        components_ = UIComponents{};
        for (Component* c : gameObject()->components()) {
            auto* behaviour = dynamic_cast<Behaviour*>(c);
            if (auto* canvas = dynamic_cast<Canvas*>(c)) {
                components_.canvases.emplace_back(canvas);
            }
            if (auto* group = dynamic_cast<CanvasGroup*>(c)) {
                components_.groups.emplace_back(group);
            }
            if (auto* graphic = dynamic_cast<Graphic*>(c)) {
                components_.graphics.emplace_back(graphic);
            }
            if (auto* element = dynamic_cast<ILayoutElement*>(c)) {
                components_.layoutElements.push_back({element, c, behaviour});
            }
            if (auto* controller = dynamic_cast<ILayoutController*>(c)) {
                // A self controller goes into this list alone, even if it also places children, so
                // no controller is listed twice.
                if (dynamic_cast<ILayoutSelfController*>(c) != nullptr) {
                    components_.selfControllers.push_back({controller, c, behaviour});
                } else {
                    components_.otherControllers.push_back({controller, c, behaviour});
                }
            }
            if (auto* ignorer = dynamic_cast<ILayoutIgnorer*>(c)) {
                components_.ignorers.push_back({ignorer, c, behaviour});
            }
            // The first ray caster in component order is kept and later ones are ignored; the mask
            // below follows the same rule.
            if (auto* raycaster = dynamic_cast<GraphicRaycaster*>(c);
                raycaster != nullptr && !components_.raycaster) {
                components_.raycaster = raycaster;
            }
            if (auto* mask = dynamic_cast<RectMask2D*>(c); mask != nullptr && !components_.mask) {
                components_.mask = mask;
            }
        }
    }
    return components_;
}

RectTransform* RectTransform::Require(GameObject* gameObject) {
    if (gameObject == nullptr) {
        return nullptr;
    }
    if (auto* rt = Of(gameObject)) {
        return rt;
    }
    return gameObject->AddComponent<RectTransform>();
}

void RectTransform::OnEnable() {
    UISystem::MarkDirty();
}

void RectTransform::OnDisable() {
    UISystem::MarkDirty();
}

RectTransform* RectTransform::parentRectTransform() const {
    Transform* parent = transform()->parent();
    return parent != nullptr ? Of(parent->gameObject()) : nullptr;
}

Rect RectTransform::parentRect() const {
    RectTransform* parent = parentRectTransform();
    return parent != nullptr ? parent->rect() : Rect{};
}

Rect RectTransform::rect() const {
    // A rectangle follows its own fields and its parents' and which parents have rectangles (the
    // clock: rectangles made and changed), and who its parents are (the hierarchy, which also moves
    // when an object loses a rectangle).
    unsigned long long hierarchy = Transform::hierarchyVersion();
    // rectClock_ starts at the largest value, so the first call works the rectangle out.
    // parentRect() calls the parent's rect() in turn, which refreshes stale ancestors on the way
    // up.
    if (rectClock_ != rectClock || rectHierarchy_ != hierarchy) {
        rect_ = RectFor(parentRect(), anchorMin_, anchorMax_, pivot_, sizeDelta_);
        rectClock_ = rectClock;
        rectHierarchy_ = hierarchy;
    }
    return rect_;
}

Vector2 RectTransform::AnchorReference(const Rect& parent) const {
    // The pivot picks the point between the anchors. With x anchors 0 and 1 and pivot 0.25, the
    // reference is a quarter across: on a parent running from -400 to 400 that is -200.
    Vector2 anchor = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
    return parent.min() + Vector2::Scale(parent.size(), anchor);
}

// The inverse of Write: the Transform's position is taken as right and the anchored position is
// derived from it. Storing it in written_ lets Sync recognise the next outside move.
void RectTransform::Adopt(const Vector3& local, const Rect& parent) const {
    Vector2 reference = AnchorReference(parent);
    anchoredPosition_ = {local.x - reference.x, local.y - reference.y, local.z};
    written_ = local;
}

void RectTransform::Write(const Rect& parent) const {
    Vector2 reference = AnchorReference(parent);
    Vector3 local{reference.x + anchoredPosition_.x, reference.y + anchoredPosition_.y, anchoredPosition_.z};
    written_ = local;
    // An equal position is not set again, so the Transform is touched only for a real move.
    if (transform()->localPosition() != local) {
        transform()->SetLocalPosition(local);
    }
}

void RectTransform::Sync() const {
    Transform* t = transform();
    const Transform* parent = t->parent();
    Rect parentNow = parentRect();
    const Vector3& local = t->localPosition();
    // Worked out from the recorded parent rectangle, because rect() may already hold the new size
    // by now.
    Rect ownBefore = RectFor(parentRect_, anchorMin_, anchorMax_, pivot_, sizeDelta_);
    // A local position other than the one last written means other code moved the Transform, and
    // that move wins: it is adopted even if the parent changed too. Only an untouched Transform is
    // rewritten to follow a new parent or parent rectangle.
    if (!tracking_ || local != written_) {
        Adopt(local, parentNow);
    } else if (parent != parent_ || parentNow != parentRect_) {
        Write(parentNow);
    }
    // The first sync never counts as a resize, since no earlier parent rectangle was recorded to
    // compare with.
    bool resized = tracking_ && parentNow != parentRect_ &&
                   RectFor(parentNow, anchorMin_, anchorMax_, pivot_, sizeDelta_) != ownBefore;
    tracking_ = true;
    parent_ = parent;
    parentRect_ = parentNow;
    if (resized) {
        // Each child repeats this step, so a resize travels down until it meets a rectangle that
        // keeps its size, such as one whose anchors meet.
        SyncChildren();
    }
}

void RectTransform::SyncChildren() const {
    Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) {
        if (RectTransform* child = Of(t->GetChild(i)->gameObject())) {
            child->Sync();
        }
    }
}

RectTransform* RectTransform::Of(const GameObject* object) {
    // The object keeps its first RectTransform at hand (what GetComponent would find, without the search).
    return object != nullptr ? static_cast<RectTransform*>(object->rectTransformComponent()) : nullptr;
}

unsigned long long RectTransform::clock() {
    return rectClock;
}

template <class F>
void RectTransform::Change(F&& change) {
    // An outside move must be adopted before the edit; otherwise Write below would put the
    // Transform back at the old anchored position.
    Sync();
    Rect before = rect();
    const Vector2 anchorMin = anchorMin_;
    const Vector2 anchorMax = anchorMax_;
    const Vector2 pivot = pivot_;
    const Vector2 sizeDelta = sizeDelta_;
    const Vector3 anchored = anchoredPosition_;
    change();
    if (!Same(anchorMin, anchorMin_) || !Same(anchorMax, anchorMax_) || !Same(pivot, pivot_) ||
        !Same(sizeDelta, sizeDelta_) || anchored.x != anchoredPosition_.x ||
        anchored.y != anchoredPosition_.y || anchored.z != anchoredPosition_.z) {
        // Has to come before the rect() call below, which would otherwise return the cached
        // rectangle and leave the children where they were.
        ++rectClock;
    }
    Rect parentNow = parentRect();
    Write(parentNow);
    parentRect_ = parentNow;
    // A new pivot alone also counts, as it shifts the rectangle's origin and with it the
    // children's reference points.
    if (rect() != before) {
        SyncChildren();
    }
    UISystem::MarkDirty();
}

void RectTransform::SetAnchorMin(const Vector2& value) {
    Change([&] { anchorMin_ = value; });
}

void RectTransform::SetAnchorMax(const Vector2& value) {
    Change([&] { anchorMax_ = value; });
}

void RectTransform::SetPivot(const Vector2& value) {
    Change([&] { pivot_ = value; });
}

Vector2 RectTransform::anchoredPosition() const {
    Sync();
    return {anchoredPosition_.x, anchoredPosition_.y};
}

void RectTransform::SetAnchoredPosition(const Vector2& value) {
    Change([&] {
        anchoredPosition_.x = value.x;
        anchoredPosition_.y = value.y;
    });
}

Vector3 RectTransform::anchoredPosition3D() const {
    Sync();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition3D(const Vector3& value) {
    Change([&] { anchoredPosition_ = value; });
}

void RectTransform::SetSizeDelta(const Vector2& value) {
    Change([&] { sizeDelta_ = value; });
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - Vector2::Scale(sizeDelta_, pivot_);
}

void RectTransform::SetOffsetMin(const Vector2& value) {
    // Moves the lower-left corner and holds the upper-right one still. With size 100, pivot 0.5
    // and position 0, raising the offset from -50 to -30 shifts by 20: the size becomes 80, the
    // position 10, and the far edge stays at 50.
    Vector2 shift = value - offsetMin();
    Change([&] {
        sizeDelta_ -= shift;
        Vector2 move = Vector2::Scale(shift, Vector2::one - pivot_);
        anchoredPosition_.x += move.x;
        anchoredPosition_.y += move.y;
    });
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::one - pivot_);
}

void RectTransform::SetOffsetMax(const Vector2& value) {
    Vector2 shift = value - offsetMax();
    Change([&] {
        sizeDelta_ += shift;
        // The mirror of SetOffsetMin: scaling by the pivot itself holds the lower-left corner
        // still while the size grows by the shift.
        Vector2 move = Vector2::Scale(shift, pivot_);
        anchoredPosition_.x += move.x;
        anchoredPosition_.y += move.y;
    });
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = axis == Axis::Horizontal ? 0 : 1;
    float parentSize = parentRect().size()[i];
    // Takes the anchors' share off the wanted size: for 500 on a parent of 800 with anchors 0.25
    // and 0.75, the span is 400 and the size delta 100.
    Change([&] { sizeDelta_[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]); });
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    Change([&] {
        float anchor = fromEnd ? 1.0f : 0.0f;
        anchorMin_[i] = anchor;
        anchorMax_[i] = anchor;
        sizeDelta_[i] = size;
        // The position is that of the pivot, so the part of the size between edge and pivot is
        // added to the inset. Inset 10, size 100 and pivot 0.5 give 60 from the left or bottom,
        // -60 from the right or top.
        anchoredPosition_[i] = fromEnd ? -inset - size * (1.0f - pivot_[i]) : inset + size * pivot_[i];
    });
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    Rect r = rect();
    return {Vector3{r.xMin(), r.yMin(), 0.0f}, Vector3{r.xMin(), r.yMax(), 0.0f},
            Vector3{r.xMax(), r.yMax(), 0.0f}, Vector3{r.xMax(), r.yMin(), 0.0f}};
}

void RectTransform::GetLocalCorners(Vector3 (&corners)[4]) const {
    auto local = GetLocalCorners();
    for (int i = 0; i < 4; ++i) {
        corners[i] = local[i];
    }
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    // Sync may rewrite the local position, so it must run before the matrix is read.
    Sync();
    auto corners = GetLocalCorners();
    Matrix4x4 toWorld = transform()->localToWorldMatrix();
    for (auto& c : corners) {
        c = toWorld.MultiplyPoint3x4(c);
    }
    return corners;
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
    auto world = GetWorldCorners();
    for (int i = 0; i < 4; ++i) {
        corners[i] = world[i];
    }
}

} // namespace engine
