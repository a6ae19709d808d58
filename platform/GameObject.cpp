/*
 * Keeps the tree of named objects and tells components when their effective activity changes.
 * Ownership travels as a unique_ptr: Attach hands an object to its parent's child list or to the
 * scene's roots, and Detach takes it out again. SetActive, SetParent and Instantiate pass activity
 * changes to PropagateActivity, which uses flags on each component to run Awake once and to pair
 * OnEnable with OnDisable. Destroy only marks and queues an object or component; the engine
 * removes it later.
 */
#include "platform/GameObject.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/base/Log.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"

namespace platform {

// [SECTION] Creation and destruction

GameObject::GameObject(std::string name) : _name(std::move(name)) {}

GameObject::~GameObject() {
  // Children first, then components, so a component's destructor never sees a half-gone subtree.
  _children.clear();
  _components.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  auto obj = std::make_unique<GameObject>(std::move(name));
  // The raw pointer is taken first because obj is null once it has been moved into Attach.
  GameObject* raw = obj.get();
  raw->Attach(std::move(obj), parent, parent ? parent->_scene : SceneManager::ActiveScene());
  return raw;
}

// Works in a fixed order: copy the tree, attach it, register the components, remap references, and
// only then run Awake and OnEnable. Awake therefore sees a complete tree whose references already
// point at the copies.
GameObject* GameObject::Instantiate(const GameObject& original, GameObject* parent) {
  CloneMap map;
  // Build the whole copy first, so Awake of any copied component sees the complete tree.
  struct Builder {
    CloneMap& map;
    std::vector<Component*> created;
    std::unique_ptr<GameObject> Copy(const GameObject& src) {
      auto dst = std::make_unique<GameObject>(src._name);
      map.Add(&src, dst.get());
      dst->_tag = src._tag;
      // A copy of an inactive object stays inactive, so its components get no Awake until it is
      // activated.
      dst->_activeSelf = src._activeSelf;
      dst->_rect = src._rect;
      for (auto& c : src._components) {
        if (c->IsDestroyRequested()) continue;
        std::unique_ptr<Component> copy = c->Clone();
        if (!copy) {
          Log::Error(Cat("Instantiate: component ", c->TypeName(), " on '", src.Path(),
                         "' cannot be copied (derive it from platform::Copyable); skipped"));
          continue;
        }
        // The component is linked by hand because AddComponent would register it at once and could
        // run Awake while the tree is still incomplete.
        copy->_gameObject = dst.get();
        map.Add(c.get(), copy.get());
        created.push_back(copy.get());
        dst->_components.push_back(std::move(copy));
      }
      for (auto& ch : src._children) {
        auto chCopy = Copy(*ch);
        chCopy->_parent = dst.get();
        dst->_children.push_back(std::move(chCopy));
      }
      return dst;
    }
  } builder{map, {}};

  std::unique_ptr<GameObject> copy = builder.Copy(original);
  GameObject* raw = copy.get();
  raw->Attach(std::move(copy), parent, parent ? parent->_scene : SceneManager::ActiveScene());
  // Registration order sets the Start and Update order: an object's own components come first,
  // then those of its children.
  for (Component* c : builder.created) Engine::Instance().RegisterComponent(c);
  // Remapping has to wait until the map holds the whole tree, since a component may refer to an
  // object copied after it. References to objects outside the tree keep their original target.
  for (Component* c : builder.created) c->RemapReferences(map);
  if (raw->ActiveInHierarchy()) raw->PropagateActivity(true);
  return raw;
}

void GameObject::Destroy(GameObject* obj) {
  if (!obj || obj->IsDestroyRequested()) return;
  // The mark takes effect at once, so a second Destroy does nothing and the object is queued a
  // single time.
  obj->LifeToken()->destroyRequested = true;
  Engine::Instance().QueueDestroy(obj);
}

void GameObject::Destroy(Component* component) {
  if (!component || component->IsDestroyRequested()) return;
  component->LifeToken()->destroyRequested = true;
  Engine::Instance().QueueDestroy(component);
}

// [SECTION] Identity

Scene* GameObject::GetScene() const { return _scene; }

std::string GameObject::Path() const {
  std::string path = _name;
  for (const GameObject* p = _parent; p; p = p->_parent) path = p->_name + "/" + path;
  return path;
}

// [SECTION] Activity

bool GameObject::ActiveInHierarchy() const {
  for (const GameObject* g = this; g; g = g->_parent)
    if (!g->_activeSelf) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  bool was = ActiveInHierarchy();
  _activeSelf = active;
  bool now = ActiveInHierarchy();
  // Under an inactive parent both values are false, so only the object's own flag changes and no
  // component is told.
  if (was != now) PropagateActivity(now);
}

void GameObject::PropagateActivity(bool nowActive) {
  // Indexes, not iterators: a hook may add components or children while we walk.
  for (size_t i = 0; i < _components.size(); ++i) {
    Component* c = _components[i].get();
    if (c->_destroyed) continue;
    if (nowActive) {
      // The nested deactivation has already sent OnDisable where it was due, so going on would
      // enable components of an inactive object.
      if (!ActiveInHierarchy()) return;  // a hook deactivated us again
      if (!c->_awoken) {
        // Set before the call, so that a re-entrant walk started by Awake does not run Awake
        // again.
        c->_awoken = true;
        c->Awake();
      }
      // Activity is checked again because Awake itself may have deactivated the object.
      if (c->_enabled && !c->_enabledNotified && ActiveInHierarchy()) {
        c->_enabledNotified = true;
        c->OnEnable();
      }
    } else {
      if (c->_enabledNotified) {
        c->_enabledNotified = false;
        c->OnDisable();
      }
      // Routines stop even on a component that was disabled and so gets no OnDisable.
      c->StopAllRoutines();
    }
  }
  for (size_t i = 0; i < _children.size(); ++i) {
    GameObject* ch = _children[i].get();
    // A child that is switched off itself was inactive before and stays so; its whole subtree is
    // skipped.
    if (ch->_activeSelf) ch->PropagateActivity(nowActive);
  }
}

// [SECTION] Hierarchy

std::unique_ptr<GameObject> GameObject::Detach() {
  // The object must already be attached: without a parent it is looked up among the roots of
  // _scene, and the search result is used unchecked.
  auto& list = _parent ? _parent->_children : _scene->_roots;
  auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
  std::unique_ptr<GameObject> self = std::move(*it);
  list.erase(it);
  _parent = nullptr;
  return self;
}

void GameObject::Attach(std::unique_ptr<GameObject> self, GameObject* parent, Scene* scene) {
  if (parent) {
    _parent = parent;
    parent->_children.push_back(std::move(self));
  } else {
    _parent = nullptr;
    scene->_roots.push_back(std::move(self));
  }
  // The whole subtree takes the new scene, as each descendant stores its own scene pointer.
  SetSceneRecursive(parent ? parent->_scene : scene);
}

void GameObject::SetSceneRecursive(Scene* scene) {
  _scene = scene;
  for (auto& ch : _children) ch->SetSceneRecursive(scene);
}

void GameObject::SetParent(GameObject* parent) {
  if (parent == _parent) {
    SetAsLastSibling();
    return;
  }
  // Walks up from the new parent; meeting this object on the way means the move would close a
  // cycle, cutting the subtree off from its scene.
  for (GameObject* p = parent; p; p = p->_parent) {
    if (p == this) {
      Log::Error(Cat("SetParent: '", _name, "' cannot become a child of its own descendant '",
                     parent->_name, "'"));
      return;
    }
  }
  bool was = ActiveInHierarchy();
  // With a null parent the object becomes a root of its current scene, not of the active one.
  Scene* scene = parent ? parent->_scene : _scene;
  auto self = Detach();
  Attach(std::move(self), parent, scene);
  bool now = ActiveInHierarchy();
  if (was != now) PropagateActivity(now);
}

GameObject* GameObject::Child(size_t index) const {
  return index < _children.size() ? _children[index].get() : nullptr;
}

int GameObject::SiblingIndex() const {
  if (!_parent && !_scene) return 0;
  auto& list = _parent ? _parent->_children : _scene->_roots;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return 0;
}

void GameObject::SetSiblingIndex(int index) {
  if (!_parent && !_scene) return;
  auto& list = _parent ? _parent->_children : _scene->_roots;
  int from = SiblingIndex();
  // The index is the final position, counted after removal. Moving A to 2 in A B C D leaves B C D,
  // then gives B C A D.
  int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (from == to) return;
  auto self = std::move(list[from]);
  list.erase(list.begin() + from);
  list.insert(list.begin() + to, std::move(self));
}

// The huge index is clamped to the last position.
void GameObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty parts are skipped, so "/Panel//Title" finds the same object as "Panel/Title".
    if (part.empty()) continue;
    const GameObject* next = nullptr;
    for (auto& ch : cur->_children)
      if (ch->_name == part) {
        next = ch.get();
        break;
      }
    if (!next) return nullptr;
    cur = next;
  }
  // A path that is empty or only slashes never leaves this object and gives null.
  return cur == this ? nullptr : const_cast<GameObject*>(cur);
}

GameObject* GameObject::FindDeep(std::string_view name, bool includeInactive) const {
  for (auto& ch : _children) {
    if (!includeInactive && !ch->_activeSelf) continue;
    // A child's own name is tested before its descendants, and a whole branch is searched before
    // the next sibling.
    if (ch->_name == name) return ch.get();
    if (GameObject* g = ch->FindDeep(name, includeInactive)) return g;
  }
  return nullptr;
}

GameObject* GameObject::FindGlobal(std::string_view nameOrPath) {
  bool isPath = nameOrPath.find('/') != std::string_view::npos;
  for (Scene* scene : SceneManager::AllScenes()) {
    if (isPath) {
      // An inactive hit does not end the search; the next scene is tried.
      if (GameObject* g = scene->Find(nameOrPath); g && g->ActiveInHierarchy()) return g;
      continue;
    }
    for (auto& root : scene->_roots) {
      if (!root->_activeSelf) continue;
      if (root->_name == nameOrPath) return root.get();
      if (GameObject* g = root->FindDeep(nameOrPath, false)) return g;
    }
  }
  return nullptr;
}

namespace {
void CollectTagged(GameObject* g, std::string_view tag, std::vector<GameObject*>& out, bool firstOnly) {
  // An inactive object hides its whole subtree, and with firstOnly the walk stops after the first
  // match.
  if (!g->ActiveSelf() || (firstOnly && !out.empty())) return;
  if (g->CompareTag(tag)) out.push_back(g);
  for (size_t i = 0; i < g->ChildCount(); ++i) CollectTagged(g->Child(i), tag, out, firstOnly);
}
}  // namespace

GameObject* GameObject::FindWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (Scene* scene : SceneManager::AllScenes())
    for (GameObject* root : scene->RootObjects()) {
      CollectTagged(root, tag, out, true);
      if (!out.empty()) return out.front();
    }
  return nullptr;
}

std::vector<GameObject*> GameObject::FindAllWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (Scene* scene : SceneManager::AllScenes())
    for (GameObject* root : scene->RootObjects()) CollectTagged(root, tag, out, false);
  return out;
}

// [SECTION] Components

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->_gameObject = this;
  _components.push_back(std::move(component));
  Engine::Instance().RegisterComponent(c);
  // On an inactive object Awake waits until PropagateActivity first reaches the component with the
  // object active.
  if (ActiveInHierarchy()) {
    c->_awoken = true;
    c->Awake();
    // Awake may have disabled or destroyed the component, deactivated the object, or toggled it so
    // that OnEnable has already run; each case is checked before OnEnable is sent.
    if (c->_enabled && !c->_enabledNotified && ActiveInHierarchy() && !c->_destroyed) {
      c->_enabledNotified = true;
      c->OnEnable();
    }
  }
  return c;
}

}  // namespace platform
