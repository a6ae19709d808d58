#pragma once
// The flattened UI of all loaded scenes in the order it is drawn: canvases by sorting order (ties
// in tree order), and inside a canvas its nodes in tree order, parents before children. Each item
// carries what drawing and raycasting need: the node's rectangle and transform, the alpha of its
// canvas groups and the clip of its masks. Inactive subtrees and disabled canvases are left out;
// for drawing, subtrees faded to alpha 0 too; for raycasts, subtrees whose groups let rays through.

#include <vector>

#include "platform/Math.h"
#include "platform/render/Transform2D.h"

namespace platform {

class Canvas;
class GameObject;
class Graphic;

enum class UIWalkPurpose { Render, Raycast };

struct UIDrawItem {
  GameObject* node = nullptr;
  Graphic* graphic = nullptr;  // null for plain nodes (listed only when asked, for debug outlines)
  Rect local{};
  Transform2D toCanvas{};
  float alpha = 1;             // canvas-group alpha; the graphic's own colour is not included
  bool clipped = false;
  Rect clip{};                 // canvas space, when clipped
  int sortingOrder = 0;
};

class UIDrawList {
public:
  // Walks every loaded scene (the persistent one last) against a canvas of `canvasSize`.
  void Build(Vec2 canvasSize, UIWalkPurpose purpose, bool includePlainNodes = false);
  // The items in draw order.
  const std::vector<UIDrawItem>& Items() const { return _items; }

private:
  struct State;
  struct Batch {
    int sortingOrder;
    std::vector<UIDrawItem> items;
  };
  void Visit(GameObject* node, const State& parent);

  UIWalkPurpose _purpose = UIWalkPurpose::Render;
  bool _plainNodes = false;
  Vec2 _canvasSize{};
  std::vector<Batch> _batches;
  size_t _batchCount = 0;
  std::vector<UIDrawItem> _items;
  std::vector<size_t> _order;
};

}  // namespace platform
