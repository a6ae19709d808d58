/*
 * Helpers for finding, placing and naming the nodes of a form. The name search recurses through
 * the tree, and the placement helper works out an anchored position from the parent's rectangle
 * and the child's anchors. The form name is cut out of the component's type name.
 */
#include "SUIFW/HostHelper.h"

#include "platform/base/Cat.h"
#include "platform/Math.h"

namespace SUIFW {

using platform::GameObject;

GameObject* HostHelper::FindTheChildNode(GameObject* parent, std::string_view name) {
  if (!parent) return nullptr;
  if (GameObject* direct = parent->Find(name)) return direct;
  // The whole subtree of one child is searched before the next child, so a deep match under child
  // 0 wins over a shallower one under child 1.
  for (size_t i = 0; i < parent->ChildCount(); ++i)
    if (GameObject* hit = FindTheChildNode(parent->Child(i), name)) return hit;
  return nullptr;
}

void HostHelper::LogNotFound(GameObject* parent, std::string_view name) {
  platform::Log::Warning(platform::Cat(name, "   is not found    parent :", parent ? parent->Name() : std::string()));
}

void HostHelper::AddChildNodeToParentNode(GameObject* parent, GameObject* child) {
  if (!parent || !child) return;
  child->SetParent(parent);
  // Local position zero: the child's pivot on the parent's pivot, whatever the child's anchors.
  platform::RectTransform& rt = child->Rect();
  const platform::Rect p = parent->Rect().LocalRect();
  const platform::Vec2 amin = rt.AnchorMin(), amax = rt.AnchorMax(), pivot = rt.Pivot();
  // ax and ay are the point the anchored position is measured from, so its negative brings the
  // child back to the origin. With p.x = -100, a width of 200 and both x anchors at 0, ax is -100
  // and the anchored x becomes 100.
  const float ax = p.x + platform::Lerp(amin.x, amax.x, pivot.x) * p.width;
  const float ay = p.y + platform::Lerp(amin.y, amax.y, pivot.y) * p.height;
  rt.SetAnchoredPosition({-ax, -ay});
  rt.SetLocalScale({1, 1, 1});
}

std::string HostHelper::GetUIName(std::string_view className) {
  // The namespace goes first, so an underscore in it cannot be taken for one in the class name.
  // "A::UI_IF_Fail" becomes "UI_IF_Fail", then "Fail"; a name with neither separator comes back
  // whole.
  if (size_t colon = className.rfind("::"); colon != std::string_view::npos) className.remove_prefix(colon + 2);
  if (size_t underscore = className.rfind('_'); underscore != std::string_view::npos)
    className.remove_prefix(underscore + 1);
  return std::string(className);
}

std::string HostHelper::GetUIName(const platform::Component& form) { return GetUIName(form.TypeName()); }

GameObject* HostHelper::GetUICamera() { return GameObject::FindWithTag("TagUICamera"); }

}  // namespace SUIFW
