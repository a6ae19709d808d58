/*
 * Gives access to a scene's root objects, as a list of non-owning pointers or by path.
 */
#include "platform/Scene.h"

#include "platform/GameObject.h"

namespace platform {

Scene::~Scene() = default;

std::vector<GameObject*> Scene::RootObjects() const {
  std::vector<GameObject*> out;
  out.reserve(_roots.size());
  for (auto& r : _roots) out.push_back(r.get());
  return out;
}

GameObject* Scene::Find(std::string_view path) const {
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  // Roots may share a name, so a failed search below one moves on to the next. "/Canvas/Normal"
  // looks for "Normal" under each "Canvas".
  for (auto& r : _roots) {
    if (r->Name() != first) continue;
    if (slash == std::string_view::npos) return r.get();
    if (GameObject* g = r->Find(path.substr(slash + 1))) return g;
  }
  return nullptr;
}

}  // namespace platform
