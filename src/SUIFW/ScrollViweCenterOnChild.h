#pragma once
// A pager over a horizontal scroll view whose content lays its pages out with a grid: after a
// drag the content snaps, over `centerDur` seconds, to centre the page nearest the view's centre,
// and a quick flick (under 0.2 s, more than 50 units) moves one page even when the nearest page
// is still the current one. Idle until its owner calls Init once the pages exist.
//
// The content's x is its anchored position: the template anchors the content at its viewport's
// left edge with its pivot on its left edge, so x = p centres the page whose left edge is at -p.
//
//   pager->Init();
//   pager->onCenter += [this](GameObject* page) { ShowDot(page->SiblingIndex()); };

#include <vector>

#include "platform/Component.h"
#include "platform/DelegateList.h"
#include "platform/Math.h"
#include "platform/ui/PointerHandler.h"

namespace platform {
class GridLayoutGroup;
class ScrollRect;
}  // namespace platform

class ScrollViweCenterOnChild : public platform::Copyable<ScrollViweCenterOnChild>, public platform::PointerHandler {
public:
  ScrollViweCenterOnChild() = default;
  // A copy keeps its snap duration and is idle until its own Init.
  ScrollViweCenterOnChild(const ScrollViweCenterOnChild& o)
      : platform::Copyable<ScrollViweCenterOnChild>(o), platform::PointerHandler(o), centerDur(o.centerDur) {}

  float centerDur = 0.5f;  // seconds a snap takes
  // Raised with the page a drag ended on (not by SetChildInIndex).
  platform::DelegateList<void(platform::GameObject*)> onCenter;

  // Takes the scroll view on this object, its content and the content's grid, and works out
  // where the content sits to centre each page. Without a scroll view or a grid: logged, idle.
  void Init();
  // Makes page `index` the current one and, 0.02 s later (game time), snaps there (`hasAnim`)
  // or jumps there.
  void SetChildInIndex(int index, bool hasAnim);
  // The current page; null before Init or when there is none.
  platform::GameObject* GetCurCenterChild() const;
  int CurChildIndex() const { return curChildIndex; }
  // Content x that centres each page, in page order.
  const std::vector<float>& ChildrenPositions() const { return _childrenPos; }
  bool IsCentering() const { return _centering; }

  uint32_t HandledPointerKinds() const override;
  void OnBeginDrag(platform::PointerEventData& e) override;
  void OnDrag(platform::PointerEventData& e) override;
  void OnEndDrag(platform::PointerEventData& e) override;
  void Update(float dt) override;

private:
  // The position of the page nearest content x `x` (a flick at the end of a drag moves one
  // page on); makes it current and raises onCenter.
  float FindClosestPos(float x, const platform::PointerEventData* dragEnd);
  void StartSnap(float target);
  void MoveToCurrent();
  platform::GameObject* Content() const { return _content.Get(); }

  platform::Weak<platform::ScrollRect> _scrollView;
  platform::Weak<platform::GameObject> _content;
  std::vector<float> _childrenPos;
  float _targetPos = 0;
  bool _centering = false;
  float _centerTimer = 0;
  platform::Vec2 _startCenterV{};
  int curChildIndex = 0;
  float dargTimer = 0;
  bool _pendingAnim = false;
};
