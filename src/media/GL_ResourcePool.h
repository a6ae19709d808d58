#pragma once
// Recycles pooled scene objects (GL_ObjectBase) instead of destroying them. Two kinds of key:
//   a template's key   objects copied from that template (TakeObject(template))
//   a table row's key  tableID + type * 10000000, objects built from an audio or effect row
// Objects are taken from the front of their key's list and given back to its end; a pooled
// object is hidden. Template keys are negative, so they never meet a row key.
//
//   GL_Audio* player = GL_ResourcePool::instance().TakeObject<GL_Audio>(2, EResourceType::Audio);
//   ...
//   player->Resource_Destory();  // back to the pool

#include <deque>
#include <functional>
#include <map>

#include "core/PersistentSingleton.h"
#include "media/EResourceType.h"
#include "media/GL_ObjectBase.h"

class GL_ResourcePool : public PersistentSingleton<GL_ResourcePool> {
public:
  using PoolKey = GL_ObjectBase::PoolKey;
  using Preactive = std::function<void(GL_ObjectBase*)>;

  // The key of objects built from row `tableID` of the table of `type`.
  static PoolKey TableKey(int tableID, EResourceType type) {
    return PoolKey(tableID) + PoolKey(static_cast<int>(type)) * 10000000;
  }
  // The key of objects copied from `templateObject`.
  static PoolKey TemplateKey(const GL_ObjectBase& templateObject) {
    return -static_cast<PoolKey>(templateObject.InstanceId());
  }

  // A copy of `templateObject` (from the pool when one is there), made active; `preactive` runs on
  // it before Resource_Activate. Null when `templateObject` is null or the copy is not a T.
  template <class T>
  T* TakeObject(GL_ObjectBase* templateObject, const Preactive& preactive = {}) {
    return dynamic_cast<T*>(TakeFromTemplate(templateObject, preactive));
  }
  // An object built from row `tableID` of the `type` table (from the pool when one is there);
  // null when the row, its asset or its template is missing, or the object is not a T.
  template <class T>
  T* TakeObject(int tableID, EResourceType type) {
    return dynamic_cast<T*>(TakeFromTable(tableID, type));
  }
  // Gives an object back: hidden and appended to its key's list. An object not in use (given
  // back already) is ignored.
  void SaveObject(GL_ObjectBase* obj);
  // Destroys every pooled object and empties the pool (when a scene is unloaded).
  void Clear();

  // How many objects wait in the pool under `key` (destroyed ones not counted).
  size_t PooledCount(PoolKey key) const;

private:
  GL_ObjectBase* TakeFromTemplate(GL_ObjectBase* templateObject, const Preactive& preactive);
  GL_ObjectBase* TakeFromTable(int tableID, EResourceType type);
  // The first live pooled object under `key`, removed from its list; null when none.
  GL_ObjectBase* PopPooled(PoolKey key);
  // Builds an object for a table row (not yet keyed or woken); null when it cannot be built.
  static GL_ObjectBase* GetObject(int tableID, EResourceType type);
  static GL_ObjectBase* GetEffectObject(int tableID);
  static GL_ObjectBase* GetAudioObject(int tableID);

  std::map<PoolKey, std::deque<platform::Weak<GL_ObjectBase>>> _objectPool;
};
