#pragma once
// UiSystem: lays out every canvas, routes pointers to UI elements and draws the UI.
//
// Its BeginFrame runs in the frame's systems phase after the input snapshot (create it after
// the InputSystem, see World.h), so every Update of a frame sees the UI already told about
// that frame's pointers. It lays out (RectTransform.h), then for each pointer — every touch,
// or the mouse while no finger is down — hit-tests the elements topmost first (later canvas
// sorting order, then later in drawing order) and sends down, up, enter, exit and drag to
// the nearest pointer handler (PointerEvents.h). Fingers are routed independently. Draw
// lays out again (Updates may have moved things) and draws every visible graphic in order
// in runs by texture (one run while they draw from the UI atlas), then the code-made texts queued with DrawText this frame
// (the debug overlay), on top of the scene. Headless there is no drawing; layout and
// pointers work the same, so UI logic is tested with scripted input.
// The screen size is the window's drawable size (1280 × 720 until told); the safe area is
// the whole screen unless set (SDL 2 cannot report one).

#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

#include <array>
#include <string>
#include <vector>

namespace Crashmoor {

class Canvas;

class UiSystem final : public WorldSystem {
public:
    explicit UiSystem(World& world);

    // Canvases tell the system when they are enabled and disabled (Canvas.h): the UI is
    // never searched for in the scene.
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

    void SetScreenSize(int width, int height);
    Vector2 ScreenSize() const { return _screen; }
    void SetSafeArea(const UiRect& area) { _safeArea = area; _safeAreaSet = true; }
    UiRect SafeArea() const;

    void BeginFrame() override;
    // After the frame's deferred destruction: a layout that may hold destroyed elements is
    // dropped, so a hit test between frames never reaches one.
    void EndFrame() override;
    void Layout();
    // The pointer handler hit at `position` (null when nothing or a non-handler is hit).
    Component* HitTest(const Vector2& position) const;
    // The topmost graphic at `position`, or null.
    Graphic* TopmostGraphic(const Vector2& position) const;

    // Draws the UI (and the queued texts) over the window's picture.
    void Draw(Renderer& renderer, int width, int height);
    // The CPU time the UI spent laying out and building its mesh, in milliseconds: in the
    // frame under way (from its BeginFrame on), and in the whole frame before it.
    double FrameMilliseconds() const { return _frameMs; }
    double LastFrameMilliseconds() const { return _lastFrameMs; }

    // A text drawn once, over everything, in the next Draw (screen pixels).
    void DrawText(std::string text, const UiRect& rect, float pixelHeight, TextAnchor alignment, const Color& color);

private:
    struct Entry {
        Graphic* graphic;
        UiRect rect;
        float alpha;
        bool interactable;
        bool blocks;
        GameObject* canvasRoot;
    };
    struct Pointer {
        bool active = false;
        Vector2 position{0.0f};
        Vector2 pressPosition{0.0f};
        Ref<Component> hover;
        Ref<Component> pressed;
        bool seen = false;
    };
    struct QueuedText {
        std::string text;
        UiRect rect;
        float height;
        TextAnchor alignment;
        Color color;
    };
    static constexpr int SLOTS = 17;
    static int Slot(int pointerId) { return pointerId < 0 ? 0 : (pointerId % (SLOTS - 1)) + 1; }

    void RefreshCanvases();
    void Visit(GameObject& object, const UiRect& parent, float scale, float alpha, bool interactable, bool blocks,
               GameObject* canvasRoot);
    Component* HandlerFor(const Entry& entry) const;
    void Route(int pointerId, bool down, bool began, const Vector2& position);
    static IPointerHandler* AsHandler(const Ref<Component>& c);

    World& _world;
    Vector2 _screen{1280.0f, 720.0f};
    UiRect _safeArea;
    bool _safeAreaSet = false;
    std::vector<Entry> _entries;
    std::vector<Canvas*> _registered;  // enabled canvases on live objects, in no order
    std::vector<Canvas*> _canvases;    // the root canvases to lay out, in drawing order
    std::vector<int> _canvasOrders;    // their sorting orders when the list was made
    uint64_t _canvasesVersion = 0;     // the world's structure version then (0: make it again)
    uint64_t _entriesVersion = 0;      // the world's structure version at the last layout
    std::array<Pointer, SLOTS> _pointers{};
    std::vector<QueuedText> _texts;
    UiMesh _mesh;
    std::vector<ScreenBatch> _batches;
    double _frameMs = 0.0;
    double _lastFrameMs = 0.0;
};

} // namespace Crashmoor
