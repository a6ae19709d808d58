/*
 * Clears OnEnd on both pool transitions, so a reused icon cannot run an earlier flight's action.
 */
#include "reward/Fly_ItemBase.h"

namespace Logic::Fly {

void Fly_ItemBase::Resource_Activate() {
  OnEnd = nullptr;
  GL_ObjectBase::Resource_Activate();
}

void Fly_ItemBase::Resource_Hide() {
  OnEnd = nullptr;
  GL_ObjectBase::Resource_Hide();
}

}  // namespace Logic::Fly
