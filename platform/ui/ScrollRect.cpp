/*
 * Moves a content node inside a viewport in answer to drags, wheel steps and its own speed. The
 * pointer handlers place the content at once; Update then springs it back or lets it coast,
 * measures its speed during a drag, and raises the change event when the position or the sizes
 * differ from those stored last frame. Both paths measure with ComputeBounds and ask
 * CalculateOffset how far the content is from covering the view. OnDrag works from the start
 * points saved by OnBeginDrag, so it does nothing until a drag has begun.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/ui/UILayout.h"

namespace platform {

namespace {

float Axis(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
void SetAxis(Vec2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }
float Min(const Rect& r, int axis) { return axis == 0 ? r.x : r.y; }
float Max(const Rect& r, int axis) { return axis == 0 ? r.xMax() : r.yMax(); }
float Size(const Rect& r, int axis) { return axis == 0 ? r.width : r.height; }

// How far a drag past the edge shows: less and less the further it goes, never a whole view.
float RubberDelta(float over, float viewSize) {
  // A view without size has no scale to measure the pull against, and would divide by zero below.
  if (viewSize <= 0) return 0;
  // In a view of 200 a pull of 100 gives 100 * 0.55 / 200 + 1 = 1.275, and (1 - 1 / 1.275) * 200
  // shows about 43. The sign of `over` is kept.
  return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

// A critically damped spring from `current` towards `target` that settles in about `smoothTime`.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // Keeps omega finite when the smooth time is zero.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  // A cheap approximation of exp(-x); it stays between 0 and 1 however long the frame was.
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  // Never overshoot the target.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = 0;
  }
  return out;
}

bool SameRect(const Rect& a, const Rect& b) { return a == b; }

}  // namespace

// [SECTION] Parts

GameObject* ScrollRect::Viewport() const {
  if (GameObject* v = _viewport.Get()) return v;
  return GetGameObject();
}

// Takes the content's rectangle through canvas space into the viewport's space, so the two can be
// compared side by side. `valid` stays false when a node is missing or the viewport's transform
// cannot be inverted, and callers test it before using the rectangles.
ScrollRect::Bounds ScrollRect::ComputeBounds() const {
  Bounds b;
  GameObject* content = _content.Get();
  GameObject* view = Viewport();
  if (!content || !view) return b;
  auto toView = UILayout::LocalToCanvas(view).Inverse();
  if (!toView) return b;
  b.view = view->Rect().LocalRect();
  platform::Rect c = (*toView * UILayout::LocalToCanvas(content)).Bounds(content->Rect().LocalRect());
  // A content smaller than the view counts as the view's size, kept where its pivot says.
  const Vec2 pivot = content->Rect().Pivot();
  Vec2 center = c.Center();
  Vec2 size{c.width, c.height};
  for (int axis = 0; axis < 2; ++axis) {
    float excess = Size(b.view, axis) - Axis(size, axis);
    if (excess <= 0) continue;
    // With pivot y 1, a content at 100..200 in a view of 0..200 has excess 100: its centre drops
    // from 150 to 100 and its size becomes 200, so it fills the view exactly and has nothing to
    // scroll.
    SetAxis(center, axis, Axis(center, axis) - excess * (Axis(pivot, axis) - 0.5f));
    SetAxis(size, axis, Size(b.view, axis));
  }
  b.content = {center.x - size.x / 2, center.y - size.y / 2, size.x, size.y};
  b.valid = true;
  return b;
}

// The offset is zero while the content covers the view on both sides. An axis that is switched off
// gets no correction, and differences up to 0.001 are ignored so rounding does not start a spring.
Vec2 ScrollRect::CalculateOffset(const Bounds& b, Vec2 delta) const {
  Vec2 offset{};
  if (!b.valid || _movementType == ScrollMovementType::Unrestricted) return offset;
  const bool on[2] = {_horizontal, _vertical};
  for (int axis = 0; axis < 2; ++axis) {
    if (!on[axis]) continue;
    float lo = Min(b.content, axis) + Axis(delta, axis), hi = Max(b.content, axis) + Axis(delta, axis);
    float maxOffset = Max(b.view, axis) - hi;
    float minOffset = Min(b.view, axis) - lo;
    // Vertical lists hold to their top first, horizontal ones to their left.
    if (axis == 0) {
      // View 0..100 and content 20..220 leave a gap of 20 at the left: minOffset is 0 - 20, so the
      // content goes back by 20.
      if (minOffset < -0.001f) offset.x = minOffset;
      else if (maxOffset > 0.001f) offset.x = maxOffset;
    } else {
      if (maxOffset > 0.001f) offset.y = maxOffset;
      else if (minOffset < -0.001f) offset.y = minOffset;
    }
  }
  return offset;
}

// Pointer travel must be in the viewport's units before it is added to a content position. Without
// an inverse the canvas point is used unchanged.
Vec2 ScrollRect::LocalCursor(Vec2 canvasPoint) const {
  GameObject* view = Viewport();
  auto inverse = view ? UILayout::LocalToCanvas(view).Inverse() : std::nullopt;
  return inverse ? inverse->Apply(canvasPoint) : canvasPoint;
}

void ScrollRect::SetContentPosition(Vec2 anchored) {
  GameObject* content = _content.Get();
  if (!content) return;
  Vec2 now = content->Rect().AnchoredPosition();
  // An axis that is off keeps its present value, whatever the caller worked out for it.
  if (!_horizontal) anchored.x = now.x;
  if (!_vertical) anchored.y = now.y;
  if (!(anchored == now)) content->Rect().SetAnchoredPosition(anchored);
}

// [SECTION] Position

Vec2 ScrollRect::NormalizedPosition() const {
  Bounds b = ComputeBounds();
  Vec2 out{};
  if (!b.valid) return out;
  for (int axis = 0; axis < 2; ++axis) {
    float hidden = Size(b.content, axis) - Size(b.view, axis);
    // View 0..100 over content -50..250 hides 200, and (0 + 50) / 200 gives 0.25. With nothing
    // hidden the division is avoided and the answer is 0 or 1.
    float v = std::fabs(hidden) < 0.001f || hidden < 0 ? (Min(b.view, axis) > Min(b.content, axis) ? 1.0f : 0.0f)
                                                        : (Min(b.view, axis) - Min(b.content, axis)) / hidden;
    SetAxis(out, axis, v);
  }
  return out;
}

// The inverse of NormalizedPosition: it finds where the content's lower edge should lie and shifts
// the anchored position by the difference. It writes to the content directly, so it also works
// along an axis that is switched off for scrolling.
void ScrollRect::SetNormalized(float value, int axis) {
  GameObject* content = _content.Get();
  Bounds b = ComputeBounds();
  if (!content || !b.valid) return;
  float hidden = Size(b.content, axis) - Size(b.view, axis);
  float wantMin = Min(b.view, axis) - value * hidden;
  Vec2 pos = content->Rect().AnchoredPosition();
  float moved = wantMin - Min(b.content, axis);
  if (std::fabs(moved) <= 0.01f) return;
  SetAxis(pos, axis, Axis(pos, axis) + moved);
  content->Rect().SetAnchoredPosition(pos);
  SetAxis(_velocity, axis, 0);
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
  SetNormalized(p.x, 0);
  SetNormalized(p.y, 1);
}
void ScrollRect::SetHorizontalNormalizedPosition(float x) { SetNormalized(x, 0); }
void ScrollRect::SetVerticalNormalizedPosition(float y) { SetNormalized(y, 1); }

// [SECTION] Events

uint32_t ScrollRect::HandledPointerKinds() const {
  return PointerKindBit(PointerEventKind::InitializePotentialDrag) | PointerKindBit(PointerEventKind::BeginDrag) |
         PointerKindBit(PointerEventKind::Drag) | PointerKindBit(PointerEventKind::EndDrag) |
         PointerKindBit(PointerEventKind::Scroll);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
  // Pressing on a coasting content stops it, even if no drag follows.
  if (e.button == 0) _velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  GameObject* content = _content.Get();
  if (e.button != 0 || !content || !IsActiveAndEnabled()) return;
  _pointerStart = LocalCursor(e.position);
  _contentStart = content->Rect().AnchoredPosition();
  _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  GameObject* content = _content.Get();
  if (!_dragging || e.button != 0 || !content || !IsActiveAndEnabled()) return;
  const Vec2 now = content->Rect().AnchoredPosition();
  // Measured from the start of the drag, not from the last event, so the resistance applied at an
  // edge does not add up from one event to the next.
  Vec2 position = _contentStart + (LocalCursor(e.position) - _pointerStart);
  const Bounds b = ComputeBounds();
  // The bounds were taken with the content at `now`, so the planned move is passed as the delta.
  Vec2 offset = CalculateOffset(b, position - now);
  position = position + offset;
  // `position` now lies at the edge, and taking off the damped pull lets it show past it. Dragged
  // 100 too far right in a view of 200, offset.x is -100 and the content rests about 43 past the
  // edge.
  if (_movementType == ScrollMovementType::Elastic) {
    // Past the edge the content follows the finger less and less.
    if (offset.x != 0) position.x -= RubberDelta(offset.x, b.view.width);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, b.view.height);
  }
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (e.button == 0) _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
  GameObject* content = _content.Get();
  if (!content || !IsActiveAndEnabled()) return;
  // The wheel turned up shows what is above: the content moves down.
  Vec2 delta{e.scrollDelta.x, -e.scrollDelta.y};
  // With one axis on, the stronger wheel direction drives it, so a sideways wheel still scrolls a
  // vertical list.
  if (_vertical && !_horizontal) {
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (_horizontal && !_vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  _scrolling = true;
  const Vec2 now = content->Rect().AnchoredPosition();
  Vec2 position = now + delta * _scrollSensitivity;
  // Clamped stops at the edge here; Elastic may go past it and is brought back by Update.
  if (_movementType == ScrollMovementType::Clamped)
    position = position + CalculateOffset(ComputeBounds(), position - now);
  SetContentPosition(position);
}

// [SECTION] Lifecycle

void ScrollRect::Awake() {
  // References are resolved once and then cleared, so a later Awake cannot replace a node set in
  // the meantime.
  if (!_contentRef.Empty()) {
    _content = _contentRef.Resolve(GetGameObject(), "ScrollRect");
    _contentRef = {};
  }
  if (!_viewportRef.Empty()) {
    _viewport = _viewportRef.Resolve(GetGameObject(), "ScrollRect");
    _viewportRef = {};
  }
}

void ScrollRect::OnDisable() {
  _dragging = false;
  _scrolling = false;
  _velocity = {};
}

void ScrollRect::Update(float) {
  GameObject* content = _content.Get();
  if (!content) return;
  const float dt = Time::UnscaledDeltaTime();
  const Bounds b = ComputeBounds();
  Vec2 offset = CalculateOffset(b, {});
  if (dt > 0) {
    const Vec2 now = content->Rect().AnchoredPosition();
    // While a drag is on, OnDrag alone places the content; the spring and the coasting wait for
    // its end.
    if (!_dragging && (!(offset == Vec2{}) || !(_velocity == Vec2{}))) {
      Vec2 position = now;
      for (int axis = 0; axis < 2; ++axis) {
        float speed = Axis(_velocity, axis);
        if (_movementType == ScrollMovementType::Elastic && Axis(offset, axis) != 0) {
          // A wheel step since the last Update softens the spring to three times its settling time
          // for this frame.
          float smooth = _scrolling ? _elasticity * 3 : _elasticity;
          SetAxis(position, axis, SmoothDamp(Axis(now, axis), Axis(now, axis) + Axis(offset, axis), speed, smooth, dt));
          if (std::fabs(speed) < 1) speed = 0;
        } else if (_inertia) {
          // The power makes the slowdown independent of the frame rate: at rate 0.135 a speed of
          // 1000 falls to about 367 after half a second, in one step or in many.
          speed *= std::pow(_decelerationRate, dt);
          if (std::fabs(speed) < 1) speed = 0;
          SetAxis(position, axis, Axis(position, axis) + speed * dt);
        } else {
          speed = 0;
        }
        SetAxis(_velocity, axis, speed);
      }
      if (_movementType == ScrollMovementType::Clamped) position = position + CalculateOffset(b, position - now);
      SetContentPosition(position);
    }
    // _prevPosition still holds last frame's place here, so the speed must be measured before it
    // is overwritten below.
    if (_dragging && _inertia && _hasPrev) {
      // The speed follows the finger, smoothed over about a tenth of a second.
      Vec2 fresh = (content->Rect().AnchoredPosition() - _prevPosition) * (1 / dt);
      // A frame of 0.02 s takes a fifth of the new speed; one of 0.1 s or longer takes all of it.
      float t = std::min(1.0f, dt * 10);
      _velocity = {Lerp(_velocity.x, fresh.x, t), Lerp(_velocity.y, fresh.y, t)};
    }
  }
  // Measured again, as the content may have moved since `b` was taken.
  const Bounds after = ComputeBounds();
  const Vec2 position = content->Rect().AnchoredPosition();
  if (!_hasPrev || !SameRect(after.view, _prevView) || !SameRect(after.content, _prevContent) ||
      !(position == _prevPosition)) {
    const bool first = !_hasPrev;
    _prevView = after.view;
    _prevContent = after.content;
    _prevPosition = position;
    _hasPrev = true;
    // The first pass only records a starting point and raises nothing. The new values are stored
    // before the call, so a move made by a listener is noticed in the next frame.
    if (!first) _onValueChanged.Invoke(NormalizedPosition());
  }
  _scrolling = false;
}

void ScrollRect::RemapReferences(const CloneMap& map) {
  // Live nodes and unresolved references both go through the map, as a copy made before Awake may
  // hold only the latter.
  if (GameObject* c = _content.Get()) _content = map.Map(c);
  if (GameObject* v = _viewport.Get()) _viewport = map.Map(v);
  _contentRef.Remap(map);
  _viewportRef.Remap(map);
}

}  // namespace platform
