#pragma once
// Finding the named nodes of a form's template, and small node helpers every form uses.
//
//   auto* title = HostHelper::GetTheChildNodeComponetScripts<platform::Text>(root, "Title");

#include <string>
#include <string_view>

#include "platform/GameObject.h"
#include "platform/base/Log.h"

namespace SUIFW {

struct HostHelper {
  // The node named `name` below `parent`: its direct child of that name first (a name with
  // slashes is followed as a path), else each child in order searched the same way, depth first;
  // null when there is none.
  static platform::GameObject* FindTheChildNode(platform::GameObject* parent, std::string_view name);

  // The T on the node FindTheChildNode finds; null when there is no such node (logged with the
  // name and the parent) or the node has no T.
  template <class T>
  static T* GetTheChildNodeComponetScripts(platform::GameObject* parent, std::string_view name) {
    platform::GameObject* node = FindTheChildNode(parent, name);
    if (!node) {
      LogNotFound(parent, name);
      return nullptr;
    }
    return node->GetComponent<T>();
  }

  // Moves `child` under `parent` at the parent's pivot, local scale one (its placement in the
  // world is not kept).
  static void AddChildNodeToParentNode(platform::GameObject* parent, platform::GameObject* child);

  // A form's name: the text after the last underscore of its class name (UI_IF_Fail -> "Fail").
  static std::string GetUIName(const platform::Component& form);
  static std::string GetUIName(std::string_view className);

  // The object tagged "TagUICamera". The engine draws canvases without a camera object, so the
  // tagged object stands for the UI camera (its rectangle is the screen's); null when absent.
  static platform::GameObject* GetUICamera();

private:
  static void LogNotFound(platform::GameObject* parent, std::string_view name);
};

}  // namespace SUIFW
