/*
 * Fills a pool of rows from a template and reuses them as the content scrolls. Awake resolves the
 * template and calls Build, which measures it, sizes the content and creates the rows; Update
 * compares the scroll offset with mMinIndex and passes rows from one end of the pool to the other.
 * mList stays in display order and covers the indices from mMinIndex up to, but not including,
 * mMaxIndex.
 */
#include "SUIFW/SlideList.h"

#include <algorithm>
#include <cmath>

#include "SUIFW/Helps/LayoutNow.h"
#include "SUIFW/LevelItem.h"
#include "platform/GameObject.h"
#include "platform/base/Log.h"
#include "platform/ui/ScrollRect.h"

using platform::GameObject;
using platform::Vec2;
using SUIFW::Helps::LayoutNow;

// The pool, its indices and the scroll view are left out, since copied handles would point at the
// source's rows.
SlideList::SlideList(const SlideList& o)
    : platform::Copyable<SlideList>(o),
      Dir(o.Dir),
      mCount(o.mCount),
      mItemInterval(o.mItemInterval),
      _item(o._item),
      _itemRef(o._itemRef) {}

void SlideList::RemapReferences(const platform::CloneMap& map) {
  // Rows are created under the template's parent, so a copy still holding the source's template
  // would build them in the source's content.
  if (GameObject* item = _item.Get()) _item = map.Map(item);
  _itemRef.Remap(map);
}

std::vector<LevelItem*> SlideList::Rows() const {
  std::vector<LevelItem*> out;
  for (auto& row : mList)
    if (LevelItem* r = row.Get()) out.push_back(r);
  return out;
}

// [SECTION] Building

void SlideList::Awake() {
  if (!_itemRef.Empty()) {
    _item = _itemRef.Resolve(GetGameObject(), "SlideList");
    _itemRef = {};
  }
  Build();
}

void SlideList::Build() {
  GameObject* item = _item.Get();
  if (!item) {
    platform::Log::Error(platform::Cat("*****SlideList on '", GetGameObject()->Path(), "': no row template ('item')"));
    return;
  }
  item->SetActive(false);
  _scroll = GetGameObject()->GetComponentInParent<platform::ScrollRect>();
  GameObject* view = _scroll ? _scroll->GetGameObject() : nullptr;
  if (!view) {
    platform::Log::Error(platform::Cat("*****SlideList on '", GetGameObject()->Path(), "': not inside a scroll view"));
    return;
  }
  const float itemHeight = LayoutNow::Size(item).y;
  if (itemHeight <= 0) {
    platform::Log::Error(platform::Cat("*****SlideList on '", GetGameObject()->Path(), "': the row template has no height"));
    return;
  }
  platform::RectTransform& content = Rect();
  content.SetAnchors({0, 1}, {1, 1});
  content.SetPivot({content.Pivot().x, 1});
  mInterval = itemHeight + mItemInterval;
  const float height = mInterval * static_cast<float>(mCount);
  const float viewHeight = LayoutNow::Size(view).y;
  mCalcul = viewHeight < height;
  // View 1000, row 190 and gap 10 give 5.26 + 2, cut to 7. The extra rows cover those partly
  // visible at the edges and one held ready outside the view.
  mMaxShowCount = static_cast<uint32_t>(viewHeight / itemHeight + 2);
  content.SetSizeDelta({content.SizeDelta().x, height});
  content.SetAnchoredPosition({0, 0});

  const uint32_t rows = std::min(mMaxShowCount, mCount);
  for (uint32_t i = 0; i < rows; ++i) {
    GameObject* row = GameObject::Instantiate(*item, item->Parent());
    platform::RectTransform& rt = row->Rect();
    // Both vertical anchors go to the top edge, because PositionOf measures y from there.
    rt.SetAnchors({rt.AnchorMin().x, 1}, {rt.AnchorMax().x, 1});
    rt.SetAnchoredPosition(PositionOf(i));
    rt.SetLocalRotation(0);
    rt.SetLocalScale({1, 1, 1});
    row->SetActive(true);
    LevelItem* level = row->GetComponent<LevelItem>();
    if (!level) level = row->AddComponent<LevelItem>();
    level->To(0, i);
    mList.emplace_back(level);
  }
  mMaxIndex = rows;
  mMinIndex = 0;
}

Vec2 SlideList::PositionOf(uint32_t i) const {
  const GameObject* item = _item.Get();
  const float x = item ? item->Rect().AnchoredPosition().x : 0;
  // With a pitch of 200, row 0 sits at y = -100 and row 3 at -700.
  return {x, -(mInterval * 0.5f + mInterval * static_cast<float>(i))};
}

void SlideList::Show(LevelItem* row, uint32_t index) const {
  if (!row) return;
  row->Rect().SetAnchoredPosition(PositionOf(index));
  // Only the index changes; the row keeps the level it already had.
  row->To(row->Level(), index);
}

void SlideList::PlaceAll(uint32_t first) {
  for (size_t k = 0; k < mList.size(); ++k) Show(mList[k].Get(), first + static_cast<uint32_t>(k));
}

// [SECTION] Recycling

void SlideList::Update(float) {
  if (!mCalcul || mList.empty() || mInterval <= 0) return;
  const float a = std::fabs(Rect().AnchoredPosition().y) / mInterval;  // first visible row, fractional
  const float b = static_cast<float>(mMinIndex);
  const float showCount = static_cast<float>(mMaxShowCount);
  // The pool is smaller than mMaxShowCount only for a list shorter than it; jumps place the
  // pool, not the count, so no row ever gets an index past the list.
  const uint32_t pool = static_cast<uint32_t>(mList.size());
  const uint32_t first = static_cast<uint32_t>(a);
  // Waiting for a difference of 2 keeps one hidden row above the view. With 7 rows from index 0
  // and a = 2.25, row 0 moves to index 7 and the range becomes 1 to 8; the difference is then
  // 1.25, so nothing more moves.
  if (a - b >= 2) {
    if (a - b < showCount) {
      if (mMaxIndex < mCount) {
        platform::Weak<LevelItem> row = mList.front();
        mList.erase(mList.begin());
        Show(row.Get(), mMaxIndex);
        mList.push_back(row);
        ++mMinIndex;
        ++mMaxIndex;
      }
    } else if (a <= static_cast<float>(mCount) - showCount) {
      PlaceAll(first);
      mMinIndex = first;
      mMaxIndex = first + pool;
    } else {
      // Too near the end for a full pool from `first`: with 50 rows and a pool of 7, the rows take
      // indices 43 to 49.
      PlaceAll(mCount - pool);
      mMinIndex = mCount - pool;
      mMaxIndex = mCount;
    }
  } else if (b - a >= 0) {
    if (b - a < showCount) {
      if (mMinIndex > 0) {
        // Lowered before Show because the new minimum is the moved row's index; the other
        // direction shows mMaxIndex before raising it. With the minimum at 5 and a = 4.8, the last
        // row becomes index 4.
        --mMinIndex;
        --mMaxIndex;
        platform::Weak<LevelItem> row = mList.back();
        mList.pop_back();
        Show(row.Get(), mMinIndex);
        mList.insert(mList.begin(), row);
      }
    } else {
      PlaceAll(first);
      mMinIndex = first;
      mMaxIndex = first + pool;
    }
  }
}
