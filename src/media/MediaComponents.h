#pragma once
// The component types that sound and effect templates use, registered with the template
// component registry. The game's own types always; the engine's particle, sound and animation
// types only when nothing has registered those names yet, so an engine-side registration wins.
//
// Properties (every one optional):
//
//   GL_Audio            none (the pool sets clip, loop and volume from the audio row)
//   GL_Effect           none (the pool sets the life from the effect row)
//   GL_Effect_Animator  life (seconds; -1 endless; 0: the clip's length), animation (clip name)
//   AudioSource         clip (resource path), volume, loop, mute
//   ParticleRenderer    color (tint over every particle)
//   Animation           clips ([clip, ...], each {"name", "length", "wrap": "once"|"loop"|"clampForever",
//                       "curves": [{"path", "property", "keys": [{"time", "value", "interpolation"}]}]}),
//                       defaultClip, playAutomatically, unscaledTime
//   ParticleSystem      duration, loop, playOnAwake, rateOverTime, maxParticles, direction, spread,
//                       emitterRadius (numbers / bools);
//                       startLifetime, startSpeed, startSize, startRotation, rotationSpeed
//                       (a number or [min, max]); startColor (colour); gravity ([x, y]);
//                       bursts ([[time, count], ...]); sizeOverLife ([[t, factor], ...] or
//                       [{"time", "value", "ease"}]); colorOverLife ([[t, colour], ...]);
//                       space ("local" | "world"); unscaledTime; sprite (resource path); seed

struct MediaComponents {
  // Registers the types above (again: the game's types are registered anew, the rest kept).
  static void Register();
};
