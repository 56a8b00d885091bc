/*
 * Lays out root canvases, flattens their object trees into one list of graphics in draw order, and
 * turns that list into screen-space quads for the renderer. Refresh does the first part: place,
 * sync, rebuild the layout, sort, collect. BuildDrawList does the second and keeps its result for
 * reuse. Version counters and the clocks of Transform and RectTransform tell whether either part
 * has to run again, so code that changes the UI without touching one of them must call MarkDirty.
 * OnRender runs whichever part is due and then opens the GUI pass.
 */
#include "engine/ui/UISystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIMesh.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <tuple>

namespace engine {
namespace {

// Fallback for when the content folder has no bundled copy.
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// What the walk down a canvas carries from parents to children.
struct WalkState {
    GraphicRaycaster* raycaster = nullptr;
    Rect clip;
    bool clipped = false;
    float alpha = 1.0f;
    bool blocksRaycasts = true;
};

Rect Intersect(const Rect& a, const Rect& b) {
    float xMin = std::max(a.xMin(), b.xMin());
    float yMin = std::max(a.yMin(), b.yMin());
    float xMax = std::min(a.xMax(), b.xMax());
    float yMax = std::min(a.yMax(), b.yMax());
    // Clamping the maxima turns a miss into an empty rectangle: 0..10 against 20..30 gives 20..20.
    // BuildDrawList skips entries whose clip has no area.
    return Rect::MinMaxRect(xMin, yMin, std::max(xMin, xMax), std::max(yMin, yMax));
}

void SyncTree(Transform* t) {
    // Parents sync before their children. Plain objects have nothing to sync, but the walk goes on
    // below them.
    if (RectTransform* rect = RectTransform::Of(t->gameObject())) {
        rect->Sync();
    }
    for (int i = 0; i < t->childCount(); ++i) {
        SyncTree(t->GetChild(i));
    }
}

// Whether a transform of the subtree changed after `clock` (world versions include the ancestors').
bool ChangedSince(const Transform* t, unsigned long long clock) {
    if (t->version() > clock) {
        return true;
    }
    for (int i = 0; i < t->childCount(); ++i) {
        if (ChangedSince(t->GetChild(i), clock)) {
            return true;
        }
    }
    return false;
}

// Keeps `refreshing` set for the duration of a refresh, even when a step throws.
struct RefreshScope {
    bool& flag;
    explicit RefreshScope(bool& f) : flag(f) { flag = true; }
    ~RefreshScope() { flag = false; }
};

} // namespace

UISystem::UISystem() = default;
UISystem::~UISystem() = default;

UISystem& UISystem::Get() {
    return Engine::current().Get<UISystem>();
}

void UISystem::MarkDirty() {
    Engine* engine = Engine::currentOrNull();
    if (engine == nullptr) {
        return;
    }
    // When no UI service runs there is nothing to mark, and the call does nothing.
    if (auto* system = engine->Find<UISystem>()) {
        ++system->version_;
    }
}

void UISystem::ComponentsChanged() {
    Engine* engine = Engine::currentOrNull();
    if (engine == nullptr) {
        return;
    }
    if (auto* system = engine->Find<UISystem>()) {
        ++system->componentStamp_;
        // A component change also makes the last refresh stale, so the next query gathers the
        // graphics again.
        ++system->version_;
    }
}

unsigned long long UISystem::componentStamp() {
    UISystem* system = Find();
    return system != nullptr ? system->componentStamp_ : 0;
}

UISystem* UISystem::Find() {
    Engine* engine = Engine::currentOrNull();
    return engine != nullptr ? engine->Find<UISystem>() : nullptr;
}

void UISystem::Register(Canvas* canvas) {
    for (const auto& c : canvases_) {
        if (c.get() == canvas) {
            return;
        }
    }
    canvases_.emplace_back(canvas);
    ++version_;
}

Font* UISystem::defaultFont() {
    if (!fontTried_) {
        // Set before loading, so a font that fails to load is not tried again on each call.
        fontTried_ = true;
        std::filesystem::path bundled =
            std::filesystem::path(Engine::current().config().contentFolder) / "fonts" / "DejaVuSans.ttf";
        // With an error code, a path that cannot be examined counts as missing instead of
        // throwing.
        std::error_code ec;
        defaultFont_ =
            Font::Load(std::filesystem::exists(bundled, ec) ? bundled : std::filesystem::path(kSystemFont));
    }
    return defaultFont_.get();
}

Rect UISystem::CanvasScreenArea(const Canvas& canvas) {
    if (canvas.renderMode() == RenderMode::ScreenSpaceCamera) {
        // A camera that is missing or disabled falls through to the whole screen.
        if (Camera* camera = canvas.worldCamera(); camera != nullptr && camera->isActiveAndEnabled()) {
            return camera->pixelRect();
        }
    }
    return {0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

const Camera* UISystem::ProjectionCamera(const Canvas* rootCanvas, const Camera* camera) {
    // A null result tells WorldToScreen to take world x and y as pixels.
    if (rootCanvas == nullptr || rootCanvas->renderMode() != RenderMode::WorldSpace) {
        return nullptr;
    }
    if (camera != nullptr) {
        return camera;
    }
    if (Camera* own = rootCanvas->worldCamera()) {
        return own;
    }
    return Camera::main();
}

Vector2 UISystem::WorldToScreen(const Canvas* rootCanvas, const Vector3& world, const Camera* camera) {
    if (const Camera* cam = ProjectionCamera(rootCanvas, camera)) {
        Vector3 screen = cam->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }
    return {world.x, world.y};
}

bool UISystem::ScreenRay(const Canvas* rootCanvas, const Camera* camera, const Vector2& screen, Ray& ray) {
    const Camera* cam = ProjectionCamera(rootCanvas, camera);
    if (cam == nullptr) {
        return false;
    }
    ray = cam->ScreenPointToRay({screen.x, screen.y, 0.0f});
    return true;
}

void UISystem::PlaceRootCanvas(Canvas& canvas) {
    if (canvas.renderMode() == RenderMode::WorldSpace) {
        RectTransform::Require(canvas.gameObject());
        return; // placed in the world by its own Transform
    }
    Rect area = CanvasScreenArea(canvas);
    float scale = canvas.scaleFactor();
    RectTransform* rect = RectTransform::Require(canvas.gameObject());
    // With both anchors on the same point, the size delta is the full size. An area of 1920x1080
    // at scale 2 gets a size of 960x540, centred at (960, 540), and the scale brings it back to
    // 1920x1080.
    rect->SetAnchorMin(Vector2::zero);
    rect->SetAnchorMax(Vector2::zero);
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(area.size() / scale);
    Transform* t = canvas.transform();
    Vector3 centre{area.center().x, area.center().y, 0.0f};
    // The transform is written only when a value differs. Each write would advance the clock, and
    // Refresh would then never find the UI settled.
    if (t->position() != centre) {
        t->SetPosition(centre);
    }
    if (t->rotation() != Quaternion::identity) {
        t->SetRotation(Quaternion::identity);
    }
    Vector3 parentScale = t->parent() != nullptr ? t->parent()->lossyScale() : Vector3::one;
    // Cancels the parent's scale so that the canvas ends up at its own: scale 2 under a parent
    // scaled by 4 gives 0.5. A parent axis of 0 cannot be cancelled and leaves the scale as it is.
    auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
    Vector3 local{divide(scale, parentScale.x), divide(scale, parentScale.y), divide(scale, parentScale.z)};
    if (t->localScale() != local) {
        t->SetLocalScale(local);
    }
    rect->Sync();
}

void UISystem::SortRootCanvases() {
    // Canvases seen through a camera come first, by the camera's depth, under the overlays; then
    // each kind by sorting order, then by creation.
    auto key = [](const Canvas* c) {
        const Camera* camera = nullptr;
        if (c->renderMode() == RenderMode::WorldSpace) {
            camera = ProjectionCamera(c);
        } else if (c->renderMode() == RenderMode::ScreenSpaceCamera) {
            camera = c->worldCamera();
        }
        // A camera canvas without a camera sorts with the overlays, while a world-space one stays
        // in the first group at depth 0.
        bool overlay = camera == nullptr && c->renderMode() != RenderMode::WorldSpace;
        float depth = camera != nullptr ? camera->depth() : 0.0f;
        // Compared left to right: (0, -1, 5, 3) comes before (0, 0, 0, 1), since camera depth
        // outweighs sorting order, and both come before a key starting with 1.
        return std::make_tuple(overlay ? 1 : 0, depth, c->sortingOrder(), c->creationIndex());
    };
    std::stable_sort(roots_.begin(), roots_.end(),
                     [&](const Canvas* a, const Canvas* b) { return key(a) < key(b); });
}

void UISystem::Refresh() {
    // Layout code may query the UI while it is being laid out; such a call returns at once and
    // sees the lists as they stand.
    if (refreshing_) {
        return;
    }
    RefreshScope scope(refreshing_);
    // Taken before any work, to be compared at the end with what the refresh itself moved.
    const unsigned long long clockBefore = Transform::clock();
    const unsigned long long hierarchyBefore = Transform::hierarchyVersion();
    const unsigned long long rectsBefore = RectTransform::clock();
    const unsigned long long componentsBefore = componentStamp_;
    // Destroyed canvases must go first, because the loop below uses each reference without a null
    // check.
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    roots_.clear();
    for (const auto& ref : canvases_) {
        Canvas* canvas = ref.get();
        if (canvas->gameObject()->activeInHierarchy() && !canvas->destroyRequested() &&
            canvas->isRootCanvas()) {
            roots_.push_back(canvas);
        }
    }
    for (Canvas* root : roots_) {
        // One canvas that throws is logged, and the rest are still laid out.
        try {
            PlaceRootCanvas(*root);
            SyncTree(root->transform());
            LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform::Require(root->gameObject()));
        } catch (const std::exception& e) {
            Log::Errorf("canvas '{}' could not be laid out: {}", root->name(), e.what());
        }
    }
    SortRootCanvases();
    // Graphics of the last refresh lose their depth first, so one that is not collected again
    // keeps -1. The references skip graphics destroyed since then.
    for (const auto& g : drawn_) {
        if (Graphic* graphic = g.get()) {
            graphic->SetDepth(-1);
        }
    }
    drawn_.clear();
    entries_.clear();
    for (Canvas* root : roots_) {
        // A disabled root canvas is still laid out and listed, but adds no graphics.
        if (root->enabled()) {
            Collect(root);
        }
    }
    // Recorded after the layout, so marks made by the refresh itself do not call for another one.
    builtVersion_ = version_;
    builtFrame_ = Engine::current().time().frameCount;
    builtWidth_ = Screen::width();
    builtHeight_ = Screen::height();
    builtClock_ = Transform::clock();
    builtHierarchy_ = Transform::hierarchyVersion();
    builtRects_ = RectTransform::clock();
    // A refresh that moved something is not settled, because its changes may affect the layout
    // again. Only one that leaves all four counters alone allows later frames to be skipped.
    settled_ = builtClock_ == clockBefore && builtHierarchy_ == hierarchyBefore &&
               builtRects_ == rectsBefore && componentStamp_ == componentsBefore;
    ++refreshes_;
}

bool UISystem::Settled() const {
    // These cheap comparisons come first; the tree walk further down runs only when they all hold.
    if (!settled_ || version_ != builtVersion_ || Screen::width() != builtWidth_ ||
        Screen::height() != builtHeight_ || Transform::hierarchyVersion() != builtHierarchy_ ||
        RectTransform::clock() != builtRects_) {
        return false;
    }
    for (const Canvas* root : roots_) {
        // Canvases seen through a camera follow the camera, whose changes are not watched here.
        if (root->renderMode() != RenderMode::ScreenSpaceOverlay) {
            return false;
        }
    }
    unsigned long long clock = Transform::clock();
    // Objects outside the UI advance the same clock, so a new value alone does not mean that the
    // UI moved.
    if (clock == builtClock_ || clock == stillAt_) {
        return true; // nothing moved anywhere, or nothing since the UI was last found still
    }
    // Every change stamps its transform with the clock's new value.
    bool still = std::none_of(roots_.begin(), roots_.end(), [&](const Canvas* root) {
        return ChangedSince(root->transform(), builtClock_);
    });
    if (still) {
        // Remembers the clock value, so further calls at the same value skip the tree walk.
        stillAt_ = clock;
    }
    return still;
}

void UISystem::RefreshUnlessSettled() {
    if (Settled()) {
        // Marks the frame as handled, so RefreshIfNeeded does not repeat the check until the next
        // frame.
        builtFrame_ = Engine::current().time().frameCount;
        return;
    }
    Refresh();
}

void UISystem::RefreshIfNeeded() {
    // A mark or a new screen size refreshes at once, even several times a frame. A transform moved
    // without a mark is looked for only when the frame number changes.
    if (version_ != builtVersion_ || Screen::width() != builtWidth_ || Screen::height() != builtHeight_) {
        Refresh();
    } else if (Engine::current().time().frameCount != builtFrame_) {
        RefreshUnlessSettled();
    }
}

Rect UISystem::ScreenBounds(const Canvas* root, const Matrix4x4& toWorld, const Rect& local) {
    // Starts inside out, so the first corner sets both limits.
    Vector2 lo{1e30f, 1e30f};
    Vector2 hi{-1e30f, -1e30f};
    for (Vector2 c : {local.min(), Vector2{local.xMin(), local.yMax()}, local.max(),
                      Vector2{local.xMax(), local.yMin()}}) {
        // All four corners are projected, since rotation or perspective can make any of them the
        // outermost.
        Vector2 s = WorldToScreen(root, toWorld.MultiplyPoint3x4({c.x, c.y, 0.0f}));
        lo = Vector2::Min(lo, s);
        hi = Vector2::Max(hi, s);
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

void UISystem::Collect(Canvas* root) {
    float scale = root->scaleFactor();
    // World matrices are built on the way down: one multiplication per object.
    auto visit = [&](auto& self, Transform* t, WalkState state, const Matrix4x4& parentWorld) -> void {
        GameObject* go = t->gameObject();
        if (!go->activeInHierarchy()) {
            return;
        }
        // Kept for plain objects too, because UI below them is placed relative to this matrix.
        Matrix4x4 world =
            parentWorld * Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
        const RectTransform* rect = RectTransform::Of(go);
        if (rect == nullptr) {
            // A plain object draws nothing itself; UI below it still counts.
            for (int i = 0; i < t->childCount(); ++i) {
                self(self, t->GetChild(i), state, world);
            }
            return;
        }
        const UIComponents& ui = rect->uiComponents();
        bool hasCanvas = false;
        for (const Ref<Canvas>& ref : ui.canvases) {
            if (Canvas* canvas = ref.get()) {
                // A disabled canvas hides its whole subtree, so the walk does not go on to its
                // children.
                if (!canvas->enabled()) {
                    return;
                }
                hasCanvas = true;
            }
        }
        // A ray caster counts only on an object that also has a canvas. It then replaces the
        // inherited one for this object and everything below.
        if (GraphicRaycaster* raycaster = ui.raycaster.get(); hasCanvas && raycaster != nullptr) {
            state.raycaster = raycaster;
        }
        for (const Ref<CanvasGroup>& ref : ui.groups) {
            CanvasGroup* group = ref.get();
            if (group == nullptr || !group->enabled()) {
                continue;
            }
            // A group that ignores its parents starts afresh: inherited alpha 0.5 with own alpha
            // 0.8 gives 0.8, where an ordinary group would give 0.4.
            if (group->ignoreParentGroups()) {
                state.alpha = group->alpha();
                state.blocksRaycasts = group->blocksRaycasts();
            } else {
                state.alpha *= group->alpha();
                state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts();
            }
        }
        if (RectMask2D* mask = ui.mask.get(); mask != nullptr && mask->enabled()) {
            // The clip is the upright screen box around the projected corners, so a rotated mask
            // clips to its bounds.
            auto corners = rect->GetWorldCorners();
            Vector2 lo{1e30f, 1e30f};
            Vector2 hi{-1e30f, -1e30f};
            for (const auto& c : corners) {
                Vector2 s = WorldToScreen(root, c);
                lo = Vector2::Min(lo, s);
                hi = Vector2::Max(hi, s);
            }
            Rect area = Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
            // Nested masks can only narrow the area. The state is set before the graphics are
            // read, so a mask also clips graphics on its own object.
            state.clip = state.clipped ? Intersect(state.clip, area) : area;
            state.clipped = true;
        }
        for (const Ref<Graphic>& ref : ui.graphics) {
            Graphic* graphic = ref.get();
            if (graphic == nullptr || !graphic->isActiveAndEnabled()) {
                continue;
            }
            GraphicEntry entry;
            entry.graphic = graphic;
            entry.rootCanvas = root;
            entry.raycaster = state.raycaster;
            entry.clip = state.clip;
            entry.clipped = state.clipped;
            entry.alpha = state.alpha;
            entry.blocksRaycasts = state.blocksRaycasts;
            // The list is not cleared between canvases, so depths run on across all of them and
            // match the index in entries_.
            entry.depth = static_cast<int>(entries_.size());
            entry.toWorld = world;
            // Lets BuildDrawList and CanRedraw notice a transform that moves after this point.
            entry.version = t->version();
            entry.screenBounds = ScreenBounds(root, world, rect->rect());
            graphic->SetDepth(entry.depth);
            graphic->SetCanvasScale(scale);
            entries_.push_back(entry);
            drawn_.emplace_back(graphic);
        }
        for (int i = 0; i < t->childCount(); ++i) {
            // Each child gets its own copy of the state, so clips and alpha set below one child do
            // not reach its siblings. Children come after their parent's graphics and are drawn on
            // top.
            self(self, t->GetChild(i), state, world);
        }
    };
    Transform* top = root->transform();
    // A root canvas may sit under ordinary objects, whose placement enters the walk here.
    Matrix4x4 above = top->parent() != nullptr ? top->parent()->localToWorldMatrix() : Matrix4x4::identity;
    visit(visit, top, WalkState{}, above);
}

const std::vector<GraphicEntry>& UISystem::graphics() {
    RefreshIfNeeded();
    return entries_;
}

const std::vector<Canvas*>& UISystem::rootCanvases() {
    RefreshIfNeeded();
    return roots_;
}

bool UISystem::CanRedraw() const {
    // Any new mark, refresh or atlas generation makes the kept quads stale, as does a last build
    // that could not be kept.
    if (!drawnValid_ || drawnVersion_ != version_ || drawnRefresh_ != refreshes_ ||
        drawnAtlases_ != Font::atlasGeneration()) {
        return false;
    }
    for (const Ref<Texture2D>& texture : drawnTextures_) {
        if (!texture) {
            return false; // a texture went away: the graphics using it draw differently now
        }
    }
    for (const GraphicEntry& entry : entries_) {
        // Catches transforms moved after the refresh within the same frame, which raise no mark.
        if (entry.graphic->transform()->version() != entry.version) {
            return false;
        }
    }
    return true;
}

void UISystem::BuildDrawList(DrawList2D& list) {
    RefreshIfNeeded();
    if (CanRedraw()) {
        // Appends the kept quads without asking any graphic for its mesh.
        list.Append(*drawn2D_);
        return;
    }
    if (!drawn2D_) {
        drawn2D_ = std::make_unique<DrawList2D>();
    }
    DrawList2D& built = *drawn2D_;
    built.Clear();
    drawnTextures_.clear();
    bool keep = true;
    UIMesh mesh;
    for (const GraphicEntry& entry : entries_) {
        // Nothing can show through an empty clip, so the mesh is not even built.
        if (entry.clipped && (entry.clip.width <= 0.0f || entry.clip.height <= 0.0f)) {
            continue;
        }
        Graphic* graphic = entry.graphic;
        mesh.Clear();
        try {
            graphic->PopulateMesh(mesh);
        } catch (const std::exception& e) {
            Log::Errorf("'{}' could not be drawn: {}", graphic->name(), e.what());
            // The failed graphic is left out this time, and the list is not reused, so it gets
            // another try at the next build.
            keep = false;
            continue;
        }
        // One graphic that can change without marking the UI dirty is enough to have the list
        // rebuilt each time.
        keep = keep && graphic->meshFollowsDirtyMarks();
        Transform* t = graphic->transform();
        // The collected matrix saves walking up the parents; it is replaced when the transform has
        // moved since.
        Matrix4x4 toWorld = t->version() == entry.version ? entry.toWorld : t->localToWorldMatrix();
        Color tint = graphic->tint();
        // The zero rectangle is passed for graphics outside any mask.
        Rect clip = entry.clipped ? entry.clip : Rect{0, 0, 0, 0};
        for (const UIQuad& quad : mesh.quads()) {
            Color color = quad.color * tint;
            // Group alpha multiplies on top of the quad's and the tint's: 1 * 0.5 * 0.5 gives
            // 0.25. A toggle's hidden check mark has a tint alpha of 0 and is dropped below.
            color.a *= entry.alpha;
            if (color.a <= 0.0f) {
                continue;
            }
            Vector2 corners[4];
            for (int i = 0; i < 4; ++i) {
                corners[i] =
                    WorldToScreen(entry.rootCanvas,
                                  toWorld.MultiplyPoint3x4(Vector3{quad.corners[i].x, quad.corners[i].y, 0}));
            }
            built.AddQuad(corners, color, quad.texture, quad.uv, clip, quad.coverage);
            // Only repeats in a row are skipped, which is enough for runs of glyphs from one
            // atlas. A texture listed twice does no harm, since CanRedraw only checks that each
            // still exists.
            if (quad.texture != nullptr &&
                (drawnTextures_.empty() || drawnTextures_.back().get() != quad.texture)) {
                drawnTextures_.emplace_back(const_cast<Texture2D*>(quad.texture));
            }
        }
    }
    list.Append(built);
    // Recorded even when the list may not be reused; CanRedraw tests this flag first.
    drawnValid_ = keep;
    drawnVersion_ = version_;
    drawnRefresh_ = refreshes_;
    drawnAtlases_ = Font::atlasGeneration();
}

void UISystem::OnRender() {
    // Runs before the list is built, so BuildDrawList finds the frame up to date and does not
    // refresh twice.
    RefreshUnlessSettled();
    // Without a renderer the layout is still refreshed, but no geometry is built.
    if (Renderer* renderer = Renderer::Existing()) {
        BuildDrawList(renderer->drawList2D());
    }
    // Stays set from here on, so from now on acceptsGUICalls depends on the pass flag alone.
    rendered_ = true;
    inGUIPass_ = true;
}

void UISystem::OnPostRender() {
    // Closes the pass opened in OnRender; GUI calls are refused until the next one.
    inGUIPass_ = false;
}

} // namespace engine
