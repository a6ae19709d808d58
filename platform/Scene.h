#pragma once
// A loaded scene: a name and its root objects. The persistent scene holds objects that survive
// scene loads.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class GameObject;

class Scene {
public:
  explicit Scene(std::string name) : _name(std::move(name)) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return _name; }
  size_t RootCount() const { return _roots.size(); }
  GameObject* Root(size_t index) const { return index < _roots.size() ? _roots[index].get() : nullptr; }
  std::vector<GameObject*> RootObjects() const;
  // The object at a slash path from this scene's roots ("Canvas/Normal"); null if absent.
  GameObject* Find(std::string_view path) const;

private:
  friend class GameObject;
  friend class SceneManager;
  friend class Engine;
  std::string _name;
  std::vector<std::unique_ptr<GameObject>> _roots;
};

}  // namespace platform
