#pragma once
// A vertical list of many level rows kept with a few row objects: on the content node of a
// scroll view, it sizes the content for `mCount` rows `mItemInterval` apart and makes only
// (view height / row height) + 2 rows (fewer when the list is shorter), which it moves and
// re-labels as the content scrolls. The pool is built once when the component wakes, so
// `mCount` is read then only.
//
// Placement: the content is anchored to its viewport's top edge, stretched across, with its pivot
// on that edge; rows are anchored to the content's top edge, row i centred at
// y = -(pitch x 0.5 + pitch x i), at the row template's x.

#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/ui/NodeRef.h"

class LevelItem;

namespace platform {
class ScrollRect;
}

class SlideList : public platform::Copyable<SlideList> {
public:
  enum class Direction { Vertical = 0 };

  SlideList() = default;
  // A copy keeps its settings and builds its own pool when it wakes.
  SlideList(const SlideList& o);

  // [SECTION] Template settings

  // The row template: a child of the content, hidden when the list wakes.
  void SetItem(platform::GameObject* item) { _item = item; }
  void SetItemRef(platform::NodeRef ref) { _itemRef = std::move(ref); }
  platform::GameObject* Item() const { return _item.Get(); }
  Direction Dir = Direction::Vertical;
  uint32_t mCount = 0;       // number of rows
  float mItemInterval = 0;   // gap between rows

  // [SECTION] State

  // The pooled rows in display order.
  std::vector<LevelItem*> Rows() const;
  uint32_t MinIndex() const { return mMinIndex; }
  uint32_t MaxIndex() const { return mMaxIndex; }
  uint32_t MaxShowCount() const { return mMaxShowCount; }
  float Interval() const { return mInterval; }
  bool Recycles() const { return mCalcul; }

  void Awake() override;
  void Update(float dt) override;
  void RemapReferences(const platform::CloneMap& map) override;

private:
  void Build();
  // Row position of index `i` (anchored to the content's top edge).
  platform::Vec2 PositionOf(uint32_t i) const;
  void Show(LevelItem* row, uint32_t index) const;
  // Every pooled row, in order, at `first` + its pool position.
  void PlaceAll(uint32_t first);

  platform::Weak<platform::GameObject> _item;
  platform::NodeRef _itemRef;
  platform::Weak<platform::ScrollRect> _scroll;
  bool mCalcul = false;
  float mInterval = 0;
  uint32_t mMinIndex = 0;
  uint32_t mMaxIndex = 0;
  uint32_t mMaxShowCount = 0;
  std::vector<platform::Weak<LevelItem>> mList;
};
