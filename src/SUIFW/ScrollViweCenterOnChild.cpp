/*
 * Works out in Init one content x per page and afterwards moves the content to one of them,
 * gradually or at once. A drag's end picks the page in FindClosestPos and passes its x to
 * StartSnap; SetChildInIndex gets to the same StartSnap through a delayed MoveToCurrent. While
 * _centering is set, Update carries the content there frame by frame. Both routes share
 * curChildIndex, an index into _childrenPos, so Init has to run first.
 */
#include "SUIFW/ScrollViweCenterOnChild.h"

#include <cmath>
#include <limits>

#include "SUIFW/Helps/LayoutNow.h"
#include "core/MethodExeTool.h"
#include "platform/GameObject.h"
#include "platform/base/Log.h"
#include "platform/Time.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/ScrollRect.h"

using platform::GameObject;
using platform::PointerEventKind;
using platform::PointerKindBit;

namespace {
constexpr float kFlickSeconds = 0.2f;
constexpr float kFlickDistance = 50;
constexpr float kSetIndexDelay = 0.02f;
}  // namespace

// [SECTION] Setup

void ScrollViweCenterOnChild::Init() {
  auto* scroll = GetGameObject()->GetComponent<platform::ScrollRect>();
  if (!scroll) {
    platform::Log::Error(platform::Cat("*****ScrollViweCenterOnChild on '", GetGameObject()->Path(),
                                       "': no scroll view on the object; the pager stays idle"));
    return;
  }
  GameObject* content = scroll->Content();
  auto* grid = content ? content->GetComponent<platform::GridLayoutGroup>() : nullptr;
  if (!grid) {
    platform::Log::Error(platform::Cat("*****ScrollViweCenterOnChild on '", GetGameObject()->Path(),
                                       "': the scroll view's content has no grid layout; the pager stays idle"));
    return;
  }
  // Stored only after both lookups succeed: until then Content() is null and the drag end, Update
  // and MoveToCurrent return early.
  _scrollView = scroll;
  _content = content;
  // The first and last page positions can lie outside the scroll view's own limits, and a
  // restricted mode would pull the content back from them.
  scroll->SetMovementType(platform::ScrollMovementType::Unrestricted);
  const float viewWidth = SUIFW::Helps::LayoutNow::Size(GetGameObject()).x;
  const float cellWidth = grid->CellSize().x;
  const float step = cellWidth + grid->Spacing().x;
  _childrenPos.clear();
  // View 700, cell 500 and spacing 20 give 100, -420, -940: a later page needs the content further
  // left.
  float p = viewWidth / 2 - cellWidth / 2;
  for (size_t k = 0; k < content->ChildCount(); ++k, p -= step) _childrenPos.push_back(p);
}

GameObject* ScrollViweCenterOnChild::GetCurCenterChild() const {
  GameObject* content = Content();
  return content && curChildIndex >= 0 ? content->Child(static_cast<size_t>(curChildIndex)) : nullptr;
}

// [SECTION] Drags

uint32_t ScrollViweCenterOnChild::HandledPointerKinds() const {
  return PointerKindBit(PointerEventKind::BeginDrag) | PointerKindBit(PointerEventKind::Drag) |
         PointerKindBit(PointerEventKind::EndDrag);
}

void ScrollViweCenterOnChild::OnBeginDrag(platform::PointerEventData&) { dargTimer = 0; }

void ScrollViweCenterOnChild::OnDrag(platform::PointerEventData&) {
  // Without this a running snap would go on overwriting the position the drag gives the content.
  _centering = false;
  dargTimer += platform::Time::DeltaTime();
}

void ScrollViweCenterOnChild::OnEndDrag(platform::PointerEventData& e) {
  GameObject* content = Content();
  if (!content || _childrenPos.empty()) return;
  StartSnap(FindClosestPos(content->Rect().AnchoredPosition().x, &e));
}

float ScrollViweCenterOnChild::FindClosestPos(float x, const platform::PointerEventData* dragEnd) {
  int index = 0;
  float best = std::numeric_limits<float>::max();
  for (size_t k = 0; k < _childrenPos.size(); ++k) {
    const float d = std::fabs(x - _childrenPos[k]);
    // The strict comparison keeps the lower index when two pages are equally near.
    if (d < best) {
      best = d;
      index = static_cast<int>(k);
    }
  }
  // A flick pages on although the content has not moved far enough to be nearer the next page.
  if (dragEnd && index == curChildIndex && dargTimer < kFlickSeconds &&
      (dragEnd->position - dragEnd->pressPosition).Magnitude() > kFlickDistance) {
    // Moving left leads to the next page. With pages at 100 and -420, a quick 60-unit drag left
    // from page 0 leaves x at 40, still nearest page 0, so index becomes 1.
    index += dragEnd->position.x < dragEnd->pressPosition.x ? 1 : -1;
  }
  const int last = static_cast<int>(_childrenPos.size()) - 1;
  // A flick outward on the first or last page stays there. The caller has checked that the list
  // isn't empty, so last is at least 0.
  index = index < 0 ? 0 : (index > last ? last : index);
  curChildIndex = index;
  // Raised after curChildIndex is set, so handlers read the new page, and before the snap starts.
  onCenter.Invoke(GetCurCenterChild());
  return _childrenPos[static_cast<size_t>(index)];
}

// [SECTION] Snapping

void ScrollViweCenterOnChild::StartSnap(float target) {
  _targetPos = target;
  _startCenterV = Content()->Rect().AnchoredPosition();
  _centerTimer = 0;
  _centering = true;
}

void ScrollViweCenterOnChild::Update(float dt) {
  GameObject* content = Content();
  if (!_centering || !content) return;
  // The snap owns the content now; the scroll view's coasting would carry it off the page.
  if (platform::ScrollRect* scroll = _scrollView.Get()) scroll->StopMovement();
  // With centerDur 0.5 and dt 0.2, frames use t = 0, 0.4 and 0.8; the fourth finds the timer at
  // 0.6 and lands exactly on the target below. A duration of zero or less goes there directly.
  if (_centerTimer <= centerDur && centerDur > 0) {
    const float t = platform::Clamp01(_centerTimer / centerDur);
    content->Rect().SetAnchoredPosition({_startCenterV.x + t * (_targetPos - _startCenterV.x), _startCenterV.y});
    _centerTimer += dt;
  } else {
    content->Rect().SetAnchoredPosition({_targetPos, _startCenterV.y});
    _centering = false;
    _centerTimer = 0;
  }
}

void ScrollViweCenterOnChild::SetChildInIndex(int index, bool hasAnim) {
  // Stored unchecked; MoveToCurrent tests the range after the delay. It reads these members then,
  // so the latest of several quick calls decides the page.
  curChildIndex = index;
  _pendingAnim = hasAnim;
  MethodExeTool::Invoke(MethodExeTool::Handler(this, &ScrollViweCenterOnChild::MoveToCurrent), kSetIndexDelay);
}

void ScrollViweCenterOnChild::MoveToCurrent() {
  GameObject* content = Content();
  if (!content || curChildIndex < 0 || static_cast<size_t>(curChildIndex) >= _childrenPos.size()) {
    platform::Log::Warning(platform::Cat("*****ScrollViweCenterOnChild.SetChildInIndex: no page ", curChildIndex,
                                         " (call Init once the pages exist)"));
    return;
  }
  const float target = _childrenPos[static_cast<size_t>(curChildIndex)];
  if (_pendingAnim) {
    StartSnap(target);
    return;
  }
  // Ends any running snap, which would otherwise pull the content back to its old target on the
  // next Update.
  _centering = false;
  content->Rect().SetAnchoredPosition({target, content->Rect().AnchoredPosition().y});
}
