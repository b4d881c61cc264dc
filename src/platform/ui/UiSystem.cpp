#include "platform/ui/UiSystem.h"

#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HoleMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiAtlas.h"
#include "platform/ui/VirtualJoystick.h"

#include <algorithm>
#include <chrono>

namespace Crashmoor {

void UiSystem::SetScreenSize(int width, int height) {
    // A window reported as 0 by 0 becomes 1 by 1, so layout does not work with an empty screen.
    _screen = Vector2(static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1)));
}

UiRect UiSystem::SafeArea() const { return _safeAreaSet ? _safeArea : UiRect{Vector2(0.0f), _screen}; }

UiSystem::UiSystem(World& world) : _world(world) {
    // Room for every canvas a screen shows, so that showing one mid-fight allocates nothing.
    _registered.reserve(32);
    _canvases.reserve(32);
    _canvasOrders.reserve(32);
    // Canvases enabled before the system existed (the system is usually made first).
    for (Canvas* c : _world.FindObjectsOfType<Canvas>())
        if (c->Enabled()) _registered.push_back(c);
}

void UiSystem::AddCanvas(Canvas& canvas) {
    if (std::find(_registered.begin(), _registered.end(), &canvas) != _registered.end()) return;
    _registered.push_back(&canvas);
    _canvasesVersion = 0;
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    auto it = std::find(_registered.begin(), _registered.end(), &canvas);
    if (it == _registered.end()) return;
    _registered.erase(it);
    _canvasesVersion = 0;
}

namespace {
// Whether `a` comes before `b` in a walk of the scene from its roots (parents before their
// children, earlier siblings first); two canvases of one object keep their component order.
bool EarlierInScene(const Canvas* a, const Canvas* b) {
    const GameObject& oa = a->GetGameObject();
    const GameObject& ob = b->GetGameObject();
    if (&oa == &ob) {
        for (const auto& c : oa.Components()) {
            if (c.get() == a) return true;
            if (c.get() == b) return false;
        }
        return false;
    }
    // Climb to the same depth (an ancestor comes first), then to the two children of the
    // common parent (or two roots), whose sibling order decides.
    auto depth = [](const GameObject* o) {
        int d = 0;
        for (; o->Parent(); o = o->Parent()) ++d;
        return d;
    };
    const GameObject* pa = &oa;
    const GameObject* pb = &ob;
    int da = depth(pa), db = depth(pb);
    for (; da > db; --da) pa = pa->Parent();
    for (; db > da; --db) pb = pb->Parent();
    if (pa == pb) return pa == &oa; // one is the other's ancestor: it comes first
    while (pa->Parent() != pb->Parent()) {
        pa = pa->Parent();
        pb = pb->Parent();
    }
    return pa->SiblingIndex() < pb->SiblingIndex();
}
} // namespace

void UiSystem::RefreshCanvases() {
    // The list of root canvases changes only when a canvas comes or goes, the scene changes
    // shape or a sorting order changes; otherwise last frame's list stands.
    bool sorted = _canvasesVersion == _world.StructureVersion() && _canvasOrders.size() == _canvases.size();
    for (size_t i = 0; sorted && i < _canvases.size(); ++i) sorted = _canvases[i]->SortingOrder() == _canvasOrders[i];
    if (sorted) return;
    _canvasesVersion = _world.StructureVersion();
    _canvases.clear();
    for (Canvas* c : _registered) {
        if (!c->Enabled() || c->IsDestroyed() || !c->GetGameObject().IsLive()) continue;
        // A canvas inside another canvas is laid out as part of the outer one.
        const GameObject* p = c->GetGameObject().Parent();
        bool nested = false;
        for (; p && !nested; p = p->Parent()) nested = p->GetComponent<Canvas>() != nullptr;
        if (!nested) _canvases.push_back(c);
    }
    // Lower sorting orders first; ties keep scene order.
    std::sort(_canvases.begin(), _canvases.end(), [](const Canvas* a, const Canvas* b) {
        if (a->SortingOrder() != b->SortingOrder()) return a->SortingOrder() < b->SortingOrder();
        return EarlierInScene(a, b);
    });
    _canvasOrders.clear();
    for (const Canvas* c : _canvases) _canvasOrders.push_back(c->SortingOrder());
}

void UiSystem::Layout() {
    _entries.clear();
    RefreshCanvases();
    const UiRect screen{Vector2(0.0f), _screen};
    for (Canvas* c : _canvases) {
        if (c->IsDestroyed()) continue; // destroyed since the list was made
        const float scale = c->ScaleFactorFor(_screen, SafeArea().Size());
        c->SetLaidOut(scale);
        Visit(c->GetGameObject(), screen, scale, 1.0f, true, true, &c->GetGameObject());
    }
    _entriesVersion = _world.StructureVersion();
}

void UiSystem::EndFrame() {
    if (_world.StructureVersion() != _entriesVersion) _entries.clear();
}

void UiSystem::Visit(GameObject& o, const UiRect& parent, float scale, float alpha, bool interactable, bool blocks,
                     GameObject* canvasRoot) {
    if (!o.ActiveInHierarchy()) return;
    UiRect rect = parent;
    if (RectTransform* rt = o.GetComponent<RectTransform>()) {
        rect = rt->FitSafeArea() ? SafeArea() : (&o == canvasRoot ? parent : RectTransform::Layout(*rt, parent, scale));
        // The object sits at its rectangle's centre; it is moved only when the rectangle
        // changed or something else moved it since.
        Transform& t = o.GetTransform();
        if (!(rect == rt->Rect()) || t.Version() != rt->_placedVersion) {
            rt->SetRect(rect);
            t.SetPosition(Vector3(rect.Center(), 0.0f));
            rt->_placedVersion = t.Version();
        }
        if (VirtualJoystick* stick = o.GetComponent<VirtualJoystick>()) {
            stick->SetCenter(rect.Center());
            stick->SetRadius(std::max(1.0f, std::min(rect.Size().x, rect.Size().y) * 0.5f));
        }
    }
    if (CanvasGroup* g = o.GetComponent<CanvasGroup>(); g && g->Enabled()) {
        alpha *= g->Alpha();
        interactable = interactable && g->Interactable();
        blocks = blocks && g->BlocksRaycasts();
    }
    o.ForEachComponent<Graphic>([&](Graphic* g) {
        if (!g->Enabled()) return;
        if (auto* t = ComponentCast<Text>(g)) t->SetScale(scale);
        if (auto* h = ComponentCast<HoleMask>(g)) h->SetScale(scale);
        _entries.push_back(Entry{g, rect, alpha, interactable, blocks, canvasRoot});
    });
    for (const auto& child : o.Children()) Visit(*child, rect, scale, alpha, interactable, blocks, canvasRoot);
}

Graphic* UiSystem::TopmostGraphic(const Vector2& p) const {
    for (auto it = _entries.rbegin(); it != _entries.rend(); ++it)
        if (it->blocks && it->graphic->RaycastTarget() && it->graphic->HitTest(it->rect, p)) return it->graphic;
    return nullptr;
}

Component* UiSystem::HandlerFor(const Entry& e) const {
    if (!e.interactable) return nullptr;
    for (GameObject* o = &e.graphic->GetGameObject(); o; o = o->Parent()) {
        for (const auto& c : o->Components())
            if (ComponentCast<IPointerHandler>(c.get()) && c->IsActiveAndEnabled() && !c->IsDestroyed()) return c.get();
        if (o == e.canvasRoot) break;
    }
    return nullptr;
}

// The topmost blocking graphic decides alone: if it has no handler or is not interactable the
// result is null, and nothing beneath it gets the pointer.
Component* UiSystem::HitTest(const Vector2& p) const {
    for (auto it = _entries.rbegin(); it != _entries.rend(); ++it)
        if (it->blocks && it->graphic->RaycastTarget() && it->graphic->HitTest(it->rect, p)) return HandlerFor(*it);
    return nullptr;
}

IPointerHandler* UiSystem::AsHandler(const Ref<Component>& c) {
    Component* comp = c.Get();
    return ComponentCast<IPointerHandler>(comp);
}

void UiSystem::Route(int id, bool down, bool began, const Vector2& position) {
    Pointer& p = _pointers[Slot(id)];
    p.seen = true;
    PointerEventData e;
    e.pointerId = id;
    e.position = position;
    // A pointer that is down without a recorded press starts one too, even if its began event was
    // not seen.
    if (began || (down && !p.active)) {
        p = Pointer{};
        // The reset above cleared this mark; without it BeginFrame would release the new press in
        // the same frame.
        p.seen = true;
        p.active = true;
        p.position = p.pressPosition = position;
        e.pressPosition = position;
        Component* target = HitTest(position);
        p.hover = target;
        p.pressed = target;
        if (IPointerHandler* h = AsHandler(p.hover)) h->OnPointerEnter(e);
        if (IPointerHandler* h = AsHandler(p.pressed)) h->OnPointerDown(e);
        return;
    }
    if (!p.active) return;
    e.pressPosition = p.pressPosition;
    if (down) {
        const bool moved = position != p.position;
        p.position = position;
        // Tested even when the pointer is still, since the layout may have moved under it.
        Component* target = HitTest(position);
        if (!(p.hover == target)) {
            if (IPointerHandler* h = AsHandler(p.hover)) h->OnPointerExit(e);
            p.hover = target;
            if (IPointerHandler* h = AsHandler(p.hover)) h->OnPointerEnter(e);
        }
        // Drags go to the element that was pressed, not the one under the pointer, so a stick
        // keeps following a finger that leaves its rectangle.
        if (moved)
            if (IPointerHandler* h = AsHandler(p.pressed)) h->OnDrag(e);
        return;
    }
    // Lifted (or lost): up to what it pressed, then out of what it is over.
    if (IPointerHandler* h = AsHandler(p.pressed)) h->OnPointerUp(e);
    if (IPointerHandler* h = AsHandler(p.hover)) h->OnPointerExit(e);
    p = Pointer{};
}

void UiSystem::BeginFrame() {
    const auto began = std::chrono::steady_clock::now();
    Layout();
    // The UI's own time: the layout here, and the layout and mesh in Draw.
    _lastFrameMs = _frameMs;
    _frameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    for (Pointer& p : _pointers) p.seen = false;
    const int touches = Input::TouchCount();
    if (touches > 0) {
        for (int i = 0; i < touches; ++i) {
            const Touch t = Input::GetTouch(i);
            Route(t.fingerId, t.IsDown(), t.phase == TouchPhase::Began, t.position);
        }
    } else if (Input::GetMouseButton(0) || Input::GetMouseButtonDown(0) || Input::GetMouseButtonUp(0) || _pointers[0].active) {
        const bool down = Input::GetMouseButton(0) && !Input::GetMouseButtonUp(0);
        Route(MOUSE_POINTER, down, Input::GetMouseButtonDown(0), Input::MousePosition());
    }
    // A pointer that vanished without coming up (a canceled touch) lets go.
    for (int s = 0; s < SLOTS; ++s) {
        Pointer& p = _pointers[s];
        if (p.active && !p.seen) Route(s == 0 ? MOUSE_POINTER : s - 1, false, false, p.position);
    }
}

void UiSystem::DrawText(std::string text, const UiRect& rect, float pixelHeight, TextAnchor alignment, const Color& color) {
    _texts.push_back(QueuedText{std::move(text), rect, pixelHeight, alignment, color});
}

void UiSystem::Draw(Renderer& renderer, int width, int height) {
    const auto began = std::chrono::steady_clock::now();
    SetScreenSize(width, height);
    Layout();
    _mesh.Clear();
    for (const Entry& e : _entries) {
        _mesh.SetTexture(nullptr);
        e.graphic->Build(_mesh, e.rect, e.alpha);
    }
    _mesh.SetTexture(nullptr);
    for (const QueuedText& t : _texts) Text::Draw(_mesh, t.text, t.rect, t.height, t.alignment, t.color, true);
    _texts.clear();
    _frameMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    if (_mesh.Vertices().empty()) return;
    const Texture2D& atlas = UiAtlas::Instance().Texture();
    _batches.clear();
    for (const UiMesh::Batch& b : _mesh.Batches()) _batches.push_back(ScreenBatch{b.texture ? b.texture : &atlas, b.first, b.count});
    renderer.DrawScreen(_mesh.Vertices(), _batches, width, height);
}

} // namespace Crashmoor
