/*
 * Keeps idle scene objects in lists by key and builds a new one only when no usable one is
 * waiting. A take, by template or by table row, marks the object as in use, runs Resource_Awake if
 * it is new and then Resource_Activate; SaveObject clears the mark, queues the object and hides
 * it. The lists hold weak references, so entries can die while they wait and are dropped when a
 * take meets them.
 */
#include "media/GL_ResourcePool.h"

#include "config/GL_ConstData.h"
#include "media/GL_Audio.h"
#include "media/GL_Effect.h"
#include "media/GL_LoadAssetMgr.h"
#include "platform/GameObject.h"
#include "platform/base/Log.h"
#include "tables/GameDataTable.h"

using platform::GameObject;

// [SECTION] Taking and giving back

GL_ObjectBase* GL_ResourcePool::TakeFromTemplate(GL_ObjectBase* templateObject, const Preactive& preactive) {
  if (!templateObject || !templateObject->GetGameObject()) return nullptr;
  const PoolKey key = TemplateKey(*templateObject);
  GL_ObjectBase* obj = PopPooled(key);
  if (!obj) {
    GameObject* copy = GameObject::Instantiate(*templateObject->GetGameObject());
    obj = copy->GetComponent<GL_ObjectBase>();
    if (!obj) {
      platform::Log::Error(platform::Cat("GL_ResourcePool: the copy of '", templateObject->GetGameObject()->Name(),
                                         "' has no pooled component (is it copyable?)"));
      GameObject::Destroy(copy);
      return nullptr;
    }
    // The copy brings along the template's own key, so it is overwritten here; SaveObject later
    // files the object under this one.
    obj->_hashCode = key;
    obj->_isActivate = true;
    obj->Resource_Awake();
  }
  // Runs for new and reused objects alike, after Resource_Awake and before Resource_Activate, so
  // what it sets is in place when the object starts.
  if (preactive) preactive(obj);
  obj->Resource_Activate();
  return obj;
}

GL_ObjectBase* GL_ResourcePool::TakeFromTable(int tableID, EResourceType type) {
  const PoolKey key = TableKey(tableID, type);
  GL_ObjectBase* obj = PopPooled(key);
  if (!obj) {
    obj = GetObject(tableID, type);
    // A failed build stores nothing, so the next take tries the row again.
    if (!obj) return nullptr;
    obj->_hashCode = key;
    obj->_isActivate = true;
    obj->Resource_Awake();
  }
  obj->Resource_Activate();
  return obj;
}

GL_ObjectBase* GL_ResourcePool::PopPooled(PoolKey key) {
  auto it = _objectPool.find(key);
  if (it == _objectPool.end()) return nullptr;
  auto& list = it->second;
  // Takes from the front while SaveObject adds at the back, so the longest idle object goes first.
  // With a dead entry, A and B queued, the dead one is dropped, A is returned and B stays.
  while (!list.empty()) {
    GL_ObjectBase* obj = list.front().Get();
    list.pop_front();
    // Pooled objects under a scene that was unloaded went with it.
    if (!obj || obj->IsDestroyRequested() || obj->GetGameObject()->IsDestroyRequested()) continue;
    if (obj->_isActivate) platform::Log::Warning("~~~资源获取失败");
    obj->_isActivate = true;
    return obj;
  }
  return nullptr;
}

void GL_ResourcePool::SaveObject(GL_ObjectBase* obj) {
  // Giving back twice does nothing the second time; otherwise one object would be queued twice and
  // handed to two users.
  if (!obj || !obj->_isActivate) return;
  // Cleared before Resource_Hide runs, so a hook that gives the object back again returns at once.
  obj->_isActivate = false;
  _objectPool[obj->_hashCode].emplace_back(obj);
  obj->Resource_Hide();
}

void GL_ResourcePool::Clear() {
  // Destroys idle objects only: those in use are in no list, and SaveObject starts a new list when
  // they return.
  for (auto& [key, list] : _objectPool)
    for (auto& entry : list)
      if (GL_ObjectBase* obj = entry.Get()) GameObject::Destroy(obj->GetGameObject());
  _objectPool.clear();
}

size_t GL_ResourcePool::PooledCount(PoolKey key) const {
  auto it = _objectPool.find(key);
  if (it == _objectPool.end()) return 0;
  size_t n = 0;
  // Same test as PopPooled, but dead entries stay in the list, so the count can be below its
  // length.
  for (const auto& entry : it->second)
    if (entry.Get() && !entry->IsDestroyRequested() && !entry->GetGameObject()->IsDestroyRequested()) ++n;
  return n;
}

// [SECTION] Building from table rows

GL_ObjectBase* GL_ResourcePool::GetObject(int tableID, EResourceType type) {
  switch (type) {
    case EResourceType::Effect: return GetEffectObject(tableID);
    case EResourceType::Audio: return GetAudioObject(tableID);
  }
  return nullptr;
}

GL_ObjectBase* GL_ResourcePool::GetEffectObject(int tableID) {
  const TableEffectData* row = GameDataTable::GetTableEffectData(tableID);
  if (!row) return nullptr;
  // The template's prototype itself, not a copy: the effect manager copies it for each play.
  GameObject* prototype =
      GL_LoadAssetMgr::instance().Load<GameObject>(std::string(GL_ConstData::EffectPrefabPath) + row->Path);
  if (!prototype) return nullptr;
  GL_Effect* effect = prototype->GetComponent<GL_Effect>();
  // The loader keeps the prototype, so a component added here is found on later calls and the
  // transform is reset just that once.
  if (!effect) {
    prototype->Rect().SetAnchoredPosition({0, 0});
    prototype->Rect().SetLocalRotation(0);
    prototype->Rect().SetLocalScale({1, 1, 1});
    effect = prototype->AddComponent<GL_Effect>();
  }
  effect->Init(*row);
  return effect;
}

GL_ObjectBase* GL_ResourcePool::GetAudioObject(int tableID) {
  const TableAudioData* row = GameDataTable::GetTableAudioData(tableID);
  if (!row) return nullptr;
  GL_LoadAssetMgr& assets = GL_LoadAssetMgr::instance();
  // Loaded before any object is built, so a missing sound leaves nothing behind in the scene.
  auto clip = assets.Load<platform::AudioClip>(std::string(GL_ConstData::AuidoClipPath) + row->Path);
  if (!clip) return nullptr;
  GL_Audio* prototype = assets.Load<GL_Audio>("Prefab/AudioPrefab");
  if (!prototype) return nullptr;
  // Clip, loop and volume are set on the object itself, so the shared prototype is copied and
  // stays unchanged for other rows.
  GameObject* copy = GameObject::Instantiate(*prototype->GetGameObject());
  copy->SetName("Audio_" + clip->Name());
  GL_Audio* audio = copy->GetComponent<GL_Audio>();
  platform::AudioSource* source = copy->GetComponent<platform::AudioSource>();
  if (!source) source = copy->AddComponent<platform::AudioSource>();
  audio->SetClip(clip);
  audio->SetLoop(row->Loop);
  audio->SetVolume(row->Volume);
  audio->SetSource(source);
  return audio;
}
