/*
 * Default hooks for pooled objects: activating and hiding switch the scene object on and off, and
 * giving back goes through the pool's SaveObject.
 */
#include "media/GL_ObjectBase.h"

#include "media/GL_ResourcePool.h"
#include "platform/GameObject.h"

bool GL_ObjectBase::DoUpdate(float /*dt*/) { return true; }

void GL_ObjectBase::Resource_Activate() {
  if (platform::GameObject* obj = GetGameObject()) obj->SetActive(true);
}

void GL_ObjectBase::Resource_Destory() { GL_ResourcePool::instance().SaveObject(this); }

void GL_ObjectBase::Resource_Hide() {
  if (platform::GameObject* obj = GetGameObject()) obj->SetActive(false);
}
