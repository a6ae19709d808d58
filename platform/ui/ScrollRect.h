#pragma once
// A scroll view: its content node moves inside its viewport (the node that clips, usually with a
// RectMask2D; the scroll view's own node by default) when dragged or scrolled with the wheel,
// along the axes that are on. After a drag the content keeps its speed and slows down
// (inertia, speed times DecelerationRate per second); past an edge it is held back while dragged
// and springs back when let go (Elastic, settling in about Elasticity seconds), stops at the edge
// (Clamped) or goes anywhere (Unrestricted). The normalised position is 0..1 per axis: (0, 0)
// shows the bottom-left of the content, (0, 1) its top. Content smaller than the viewport counts
// as filling it. Motion runs on real time, so a paused game still scrolls.
//
// Rotated viewports are not supported: scrolling works in the viewport's axes at its scale.

#include "platform/Component.h"
#include "platform/DelegateList.h"
#include "platform/Math.h"
#include "platform/ui/NodeRef.h"
#include "platform/ui/PointerHandler.h"

namespace platform {

class GameObject;

enum class ScrollMovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Copyable<ScrollRect>, public PointerHandler {
public:
  // [SECTION] Parts and settings

  GameObject* Content() const { return _content.Get(); }
  void SetContent(GameObject* content) { _content = content; _contentRef = {}; }
  void SetContentRef(NodeRef ref) { _contentRef = std::move(ref); }
  // The clipping node the content moves in; the scroll view's own node when unset.
  GameObject* Viewport() const;
  void SetViewport(GameObject* viewport) { _viewport = viewport; _viewportRef = {}; }
  void SetViewportRef(NodeRef ref) { _viewportRef = std::move(ref); }
  bool Horizontal() const { return _horizontal; }
  void SetHorizontal(bool on) { _horizontal = on; }
  bool Vertical() const { return _vertical; }
  void SetVertical(bool on) { _vertical = on; }
  ScrollMovementType MovementType() const { return _movementType; }
  void SetMovementType(ScrollMovementType type) { _movementType = type; }
  // Seconds the elastic spring takes to settle (about).
  float Elasticity() const { return _elasticity; }
  void SetElasticity(float seconds) { _elasticity = seconds; }
  bool Inertia() const { return _inertia; }
  void SetInertia(bool on) { _inertia = on; }
  // Fraction of the speed left after one second of coasting.
  float DecelerationRate() const { return _decelerationRate; }
  void SetDecelerationRate(float rate) { _decelerationRate = Clamp01(rate); }
  // Canvas units moved per canvas unit of wheel scroll.
  float ScrollSensitivity() const { return _scrollSensitivity; }
  void SetScrollSensitivity(float s) { _scrollSensitivity = s; }

  // [SECTION] Position and motion

  // Speed of the content, canvas units per second.
  Vec2 Velocity() const { return _velocity; }
  void SetVelocity(Vec2 v) { _velocity = v; }
  void StopMovement() { _velocity = {}; }
  bool IsDragging() const { return _dragging; }
  Vec2 NormalizedPosition() const;
  // Moves the content so the normalised position is `p` (each axis clamped to 0..1 by the caller's
  // choice; values outside show past the edge); stops the motion along the axes that moved.
  void SetNormalizedPosition(Vec2 p);
  float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float x);
  float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
  void SetVerticalNormalizedPosition(float y);
  // Raised with the normalised position whenever the content moved or the sizes changed.
  DelegateList<void(Vec2)>& OnValueChanged() { return _onValueChanged; }

  // [SECTION] Events and lifecycle

  uint32_t HandledPointerKinds() const override;
  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;

  void Awake() override;
  void OnDisable() override;
  void Update(float dt) override;
  void RemapReferences(const CloneMap& map) override;

private:
  // Viewport and content rectangles in the viewport's local space (units of the content's parent).
  struct Bounds {
    platform::Rect view{};
    platform::Rect content{};
    bool valid = false;
  };
  Bounds ComputeBounds() const;
  // How far the content must move to sit inside the view, if it moved by `delta` first.
  Vec2 CalculateOffset(const Bounds& b, Vec2 delta) const;
  Vec2 LocalCursor(Vec2 canvasPoint) const;
  void SetContentPosition(Vec2 anchored);
  void SetNormalized(float value, int axis);

  Weak<GameObject> _content;
  Weak<GameObject> _viewport;
  NodeRef _contentRef;
  NodeRef _viewportRef;
  bool _horizontal = true;
  bool _vertical = true;
  ScrollMovementType _movementType = ScrollMovementType::Elastic;
  float _elasticity = 0.1f;
  bool _inertia = true;
  float _decelerationRate = 0.135f;
  float _scrollSensitivity = 1;

  Vec2 _velocity{};
  bool _dragging = false;
  bool _scrolling = false;
  Vec2 _pointerStart{};
  Vec2 _contentStart{};
  Vec2 _prevPosition{};
  platform::Rect _prevView{};
  platform::Rect _prevContent{};
  bool _hasPrev = false;
  DelegateList<void(Vec2)> _onValueChanged;
};

}  // namespace platform
