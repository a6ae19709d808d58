#pragma once
// A named node of the scene tree: active flag, tag, layout data, ordered children and
// components. Parents own their children; scenes own their root objects. Destroy takes effect at
// the end of the frame, so a tree can be changed safely while it is being walked.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Component.h"
#include "platform/RectTransform.h"

namespace platform {

class Scene;

// Original -> copy, filled by Instantiate for RemapReferences.
class CloneMap {
public:
  void Add(const Object* original, Object* copy) { _map[original] = copy; }
  // The copy of `original` when it was part of the copied tree, else `original` itself.
  template <class T>
  T* Map(T* original) const {
    auto it = _map.find(original);
    return it == _map.end() ? original : static_cast<T*>(it->second);
  }

private:
  std::unordered_map<const Object*, Object*> _map;
};

class GameObject : public Object {
public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  // [SECTION] Creation and destruction

  // A new active object under `parent`, or a root of the active scene when parent is null.
  static GameObject* Create(std::string name, GameObject* parent = nullptr);
  // A deep copy of `original` (objects, components, layout, flags) under `parent` (or a root of
  // the active scene). Components that cannot be copied are skipped with an error line.
  static GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
  // Requests destruction of `obj` and its subtree at the end of this frame.
  static void Destroy(GameObject* obj);
  // Requests destruction of one component at the end of this frame.
  static void Destroy(Component* component);

  // [SECTION] Identity

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const std::string& Tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return _tag == tag; }
  // The scene this object's root belongs to.
  Scene* GetScene() const;
  // "Root/Child/Name" from the scene root down to this object.
  std::string Path() const;

  // [SECTION] Activity

  bool ActiveSelf() const { return _activeSelf; }
  // Active and every ancestor active.
  bool ActiveInHierarchy() const;
  // Activates or deactivates; components in the subtree get OnEnable/OnDisable as their state changes.
  void SetActive(bool active);

  // [SECTION] Hierarchy

  GameObject* Parent() const { return _parent; }
  // Moves this object under `parent` (null: a root of its scene), as the last child.
  void SetParent(GameObject* parent);
  size_t ChildCount() const { return _children.size(); }
  // The child at `index`, or null when out of range.
  GameObject* Child(size_t index) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  // The descendant at the slash path of child names ("Panel/Title"), active or not; null if absent.
  GameObject* Find(std::string_view path) const;
  // The first descendant named `name`, depth first in child order; null if absent.
  GameObject* FindDeep(std::string_view name, bool includeInactive = true) const;
  // An active object by name, or by slash path from a scene root ("/Canvas/Normal" or
  // "Canvas/Normal"), in every loaded scene; null if absent.
  static GameObject* FindGlobal(std::string_view nameOrPath);
  // The first active object with this tag in the loaded scenes; null if none.
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindAllWithTag(std::string_view tag);

  RectTransform& Rect() { return _rect; }
  const RectTransform& Rect() const { return _rect; }

  // [SECTION] Components

  // Adds a component constructed from `args`; Awake/OnEnable run now when the object is active.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component* AddComponent(std::unique_ptr<Component> component);
  template <class T>
  T* GetComponent() const {
    for (auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyRequested()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyRequested()) out.push_back(t);
    return out;
  }
  // This object's or the first descendant's component of type T (depth first).
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (auto& ch : _children)
      if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  // This object's or the nearest ancestor's component of type T.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->_parent)
      if (T* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

private:
  friend class Scene;
  friend class Engine;
  friend class SceneManager;

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (auto& ch : _children) ch->CollectInChildren<T>(out, includeInactive);
  }

  std::unique_ptr<GameObject> Detach();
  void Attach(std::unique_ptr<GameObject> self, GameObject* parent, Scene* scene);
  // Calls Awake/OnEnable or OnDisable on the subtree after its effective activity changed.
  void PropagateActivity(bool nowActive);
  void SetSceneRecursive(Scene* scene);

  std::string _name;
  std::string _tag = "Untagged";
  bool _activeSelf = true;
  GameObject* _parent = nullptr;
  Scene* _scene = nullptr;
  RectTransform _rect;
  std::vector<std::unique_ptr<GameObject>> _children;
  std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace platform
