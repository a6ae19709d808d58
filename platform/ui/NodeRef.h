#pragma once
// A reference from a component to another node of its template ("the graphic to tint", "the
// content of a scroll view"), written as a path in the template and looked up when the component
// wakes, once the whole tree exists. Paths: "" or "." is the component's own node; "Background"
// or "Viewport/Content" go down from it; each leading "../" goes up one parent; a leading "/"
// starts at the root of the template the component came from.

#include <string>

#include "platform/GameObject.h"
#include "platform/base/Log.h"
#include "platform/Object.h"

namespace platform {

struct NodeRef {
  std::string path;
  Weak<GameObject> root;  // the template's root, for "/" paths

  bool Empty() const { return path.empty(); }
  // A copied template keeps its "/" paths inside the copy.
  void Remap(const CloneMap& map) {
    if (GameObject* r = root.Get()) root = map.Map(r);
  }

  // The node `path` names from `self`; null (and an error line naming `owner`) when absent.
  GameObject* Resolve(GameObject* self, const std::string& owner) const {
    if (!self) return nullptr;
    std::string_view rest = path;
    GameObject* at = self;
    if (!rest.empty() && rest.front() == '/') {
      at = root.Get() ? root.Get() : self;
      rest.remove_prefix(1);
    }
    while (rest.substr(0, 3) == "../" || rest == "..") {
      at = at ? at->Parent() : nullptr;
      rest.remove_prefix(rest.size() >= 3 ? 3 : rest.size());
    }
    if (at && !rest.empty() && rest != ".") at = at->Find(rest);
    if (!at) Log::Error(Cat(owner, " on '", self->Path(), "': no node at '", path, "'"));
    return at;
  }
};

}  // namespace platform
