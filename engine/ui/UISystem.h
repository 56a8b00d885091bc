#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <vector>

namespace engine {

class Camera;
class Canvas;
class DrawList2D;
class Font;
class Graphic;
class GraphicRaycaster;
class Texture2D;

// One graphic in this frame's draw order, with what its canvas and groups say about it.
struct GraphicEntry {
    Graphic* graphic = nullptr;            // the graphic (alive until the frame ends)
    Canvas* rootCanvas = nullptr;          // the root canvas it is drawn with
    GraphicRaycaster* raycaster = nullptr; // the ray caster that can hit it, or null
    Rect clip;                             // screen-space clip rectangle (valid when `clipped`)
    bool clipped = false;                  // inside a RectMask2D
    float alpha = 1.0f;                    // the canvas groups' combined alpha
    bool blocksRaycasts = true;            // the canvas groups let pointers hit it
    int depth = 0;                         // index in the draw order
    Matrix4x4 toWorld;                     // the graphic's local-to-world matrix when collected
    Rect screenBounds;                     // its rectangle's screen bounds when collected
    unsigned long long version = 0;        // its Transform's version when collected
};

// The UI service: keeps root canvases on the screen, runs the layout, orders graphics for drawing
// and hit tests, and each frame hands the canvases' geometry to the renderer's 2-D list.
// Everything but the last step works headless.
class UISystem : public Subsystem {
public:
    UISystem();
    ~UISystem() override;

    // After the other services' rendering set-up, before the renderer presents.
    int order() const override { return 50; }
    void OnRender() override;
    void OnPostRender() override;

    // The current engine's UI service.
    static UISystem& Get();
    // The current engine's UI service if one runs, else null.
    static UISystem* Find();
    // This service's count of UI components made and destroyed (see ComponentsChanged).
    unsigned long long components() const { return componentStamp_; }
    // How many times the canvases were laid out and gathered (frames that changed nothing skip it).
    unsigned long long refreshCount() const { return refreshes_; }
    // Notes that something in the UI changed; the next query lays it out again.
    static void MarkDirty();
    // Notes that a UI component was made or destroyed: cached component lists are looked up again.
    static void ComponentsChanged();
    // Grows at each ComponentsChanged (0 when no UI service runs: nothing is cached then).
    static unsigned long long componentStamp();

    // Places root canvases, lays out everything and orders the graphics now.
    void Refresh();
    // Refresh when something changed since the last one, or when a new frame began and a UI object
    // may have moved since (a refresh that would change nothing is skipped).
    void RefreshIfNeeded();
    // Visible graphics in draw order (later on top), refreshed when needed.
    const std::vector<GraphicEntry>& graphics();
    // Root canvases in draw order, refreshed when needed.
    const std::vector<Canvas*>& rootCanvases();
    // Appends the geometry of every visible canvas to `list` (refreshing first).
    void BuildDrawList(DrawList2D& list);

    // The font text uses when none is set (DejaVu Sans).
    Font* defaultFont();
    // True between the canvases' drawing and the end of the immediate-mode GUI pass.
    bool inGUIPass() const { return inGUIPass_; }
    // True when immediate-mode GUI calls may draw now: inside the pass, or before this service's
    // first frame (when the first GUI call of a run made the service, it cannot know yet).
    bool acceptsGUICalls() const { return inGUIPass_ || !rendered_; }

    // Screen pixels a root canvas covers (the screen, or its camera's view).
    static Rect CanvasScreenArea(const Canvas& canvas);
    // The camera a world-space canvas is seen through: `camera`, the canvas's own, or the main
    // camera; null for screen-space canvases (their world units are screen pixels).
    static const Camera* ProjectionCamera(const Canvas* rootCanvas, const Camera* camera = nullptr);
    // A world point below `rootCanvas` as a screen pixel position.
    static Vector2 WorldToScreen(const Canvas* rootCanvas, const Vector3& world,
                                 const Camera* camera = nullptr);
    // Screen bounds of a local rectangle placed by `toWorld` below `rootCanvas`.
    static Rect ScreenBounds(const Canvas* rootCanvas, const Matrix4x4& toWorld, const Rect& local);
    // The ray through a screen point for a world-space canvas; false for screen-space canvases.
    static bool ScreenRay(const Canvas* rootCanvas, const Camera* camera, const Vector2& screen, Ray& ray);

    // Internal: canvases register when they wake.
    void Register(Canvas* canvas);
    // Internal: puts a root canvas over its screen area at its scale.
    void PlaceRootCanvas(Canvas& canvas);

private:
    void SortRootCanvases();
    void Collect(Canvas* root);
    // True when a refresh now would change nothing: the last one left everything as it found it,
    // and no UI object, rectangle, hierarchy or component changed since.
    bool Settled() const;
    // Refreshes unless the UI is settled (then only notes that this frame is up to date).
    void RefreshUnlessSettled();
    // True when the geometry drawn last is still what BuildDrawList would produce.
    bool CanRedraw() const;

    std::vector<Ref<Canvas>> canvases_;
    std::vector<Canvas*> roots_;
    std::vector<GraphicEntry> entries_;
    std::vector<Ref<Graphic>> drawn_;
    std::unique_ptr<Font> defaultFont_;
    unsigned long long version_ = 1;
    unsigned long long componentStamp_ = 1;
    unsigned long long builtVersion_ = 0;
    int builtFrame_ = -1;
    // What the last refresh left behind, to tell whether another would change anything.
    unsigned long long builtClock_ = 0;      // Transform::clock()
    mutable unsigned long long stillAt_ = 0; // Transform::clock() when the UI was last found still
    unsigned long long builtHierarchy_ = 0;  // Transform::hierarchyVersion()
    unsigned long long builtRects_ = 0;      // RectTransform::clock()
    bool settled_ = false;                   // the last refresh changed nothing
    unsigned long long refreshes_ = 0;       // refreshes run
    // The geometry BuildDrawList handed over last, with what it was built from.
    std::unique_ptr<DrawList2D> drawn2D_;
    std::vector<Ref<Texture2D>> drawnTextures_; // every texture it uses
    unsigned long long drawnVersion_ = 0;
    unsigned long long drawnRefresh_ = 0;
    unsigned long long drawnAtlases_ = 0;
    bool drawnValid_ = false;
    int builtWidth_ = 0;
    int builtHeight_ = 0;
    bool refreshing_ = false;
    bool inGUIPass_ = false;
    bool rendered_ = false;
    bool fontTried_ = false;
};

} // namespace engine
