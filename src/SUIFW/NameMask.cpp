/*
 * Rescales its own node every frame from the width of the node two levels up, and leaves it alone
 * when there is none.
 */
#include "SUIFW/NameMask.h"

#include "SUIFW/Helps/LayoutNow.h"
#include "platform/GameObject.h"

void NameMask::Update(float) {
  platform::GameObject* parent = GetGameObject()->Parent();
  platform::GameObject* holder = parent ? parent->Parent() : nullptr;
  if (!holder) return;
  const float width = SUIFW::Helps::LayoutNow::Size(holder).x;
  Rect().SetLocalScale({width * 3.2f, 153, 1});
}
