#pragma once
// Base of every pooled scene object (sound players, effects, fly items). The pool calls the
// Resource_* hooks as an object moves between use and the pool:
//
//   Resource_Awake     once, when the object is first made
//   Resource_Activate  each time it is taken (base: shows the object)
//   Resource_Destory   to give it back (base: GL_ResourcePool::SaveObject)
//   Resource_Hide      as it enters the pool (base: hides the object)
//
// Subclasses derive through platform::Copyable<Sub, GL_ObjectBase>, so the pool can copy a template.

#include <cstdint>

#include "platform/Component.h"

class GL_ResourcePool;

class GL_ObjectBase : public platform::Component {
public:
  // The pool key this object belongs to: a template's key or a table row's key.
  using PoolKey = int64_t;

  // A copy starts out of use; the pool gives it its key.
  GL_ObjectBase(const GL_ObjectBase& o) : Component(o), _hashCode(o._hashCode) {}
  GL_ObjectBase& operator=(const GL_ObjectBase&) = delete;

  // Advances the object one frame for the manager that runs it; false when it has finished.
  virtual bool DoUpdate(float dt);
  // Runs once, when the pool first makes the object.
  virtual void Resource_Awake() {}
  // Runs each time the object is taken from the pool; shows it.
  virtual void Resource_Activate();
  // Gives the object back to the pool.
  virtual void Resource_Destory();
  // Runs when the object enters the pool; hides it.
  virtual void Resource_Hide();

  // The pool key (0 before the pool first hands the object out).
  PoolKey HashCode() const { return _hashCode; }
  // True while the object is out of the pool, in use.
  bool IsActivate() const { return _isActivate; }

protected:
  GL_ObjectBase() = default;

private:
  friend class GL_ResourcePool;
  PoolKey _hashCode = 0;
  bool _isActivate = false;
};
