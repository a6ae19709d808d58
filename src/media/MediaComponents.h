#pragma once
// The game's component types that sound and effect templates use, registered with the template
// component registry (the engine's sound, particle and animation types register themselves).
//
// Properties (every one optional):
//
//   GL_Audio            none (the pool sets clip, loop and volume from the audio row)
//   GL_Effect           none (the pool sets the life from the effect row)
//   GL_Effect_Animator  life (seconds; -1 endless; 0: the clip's length), animation (clip name)
//   Fly_Item            see reward/FlyComponents.h

struct MediaComponents {
  // Registers the types above (again: registered anew).
  static void Register();
};
