#pragma once
// Value tweens: a float, Vec2, Vec3 or Color moved from one value to another over a duration
// with an ease, written through a setter or straight into a node's layout, alpha or colour.
// Tweens advance in the tweens phase of the frame (after animations); like clips, a tween
// started before a frame has advanced by that frame's dt at its end.
//
//   Tween::Move(coin, {0, 300}, 0.4f).SetEase(Ease::OutQuad).OnComplete([this] { AddCoins(); });
//
// A Tween value is a handle: copying it does not copy the tween, and a handle of an ended
// tween is harmless (its setters do nothing, IsActive() is false).

#include <cstdint>
#include <functional>

#include "platform/Math.h"
#include "platform/anim/Easing.h"

namespace platform {

class GameObject;

using TweenId = uint64_t;

// How a tween with several loops runs each loop after the first.
enum class LoopType {
  Restart,  // from the start value again
  Yoyo,     // back and forth
};

class Tween {
public:
  Tween() = default;

  // [SECTION] Starting

  // Tweens a value through `setter`, which is called every frame (and with `to` at the end).
  static Tween Float(float from, float to, float duration, std::function<void(float)> setter);
  static Tween Vector2(Vec2 from, Vec2 to, float duration, std::function<void(Vec2)> setter);
  static Tween Vector3(Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> setter);
  static Tween Rgba(Color from, Color to, float duration, std::function<void(Color)> setter);
  // Tweens of a node, from its value when the tween starts (after the delay) to the given one.
  // The node is the tween's host: it dies with the node. A null node gives an empty handle.
  // Anchored position.
  static Tween Move(GameObject* target, Vec2 to, float duration);
  // Local scale.
  static Tween Scale(GameObject* target, Vec3 to, float duration);
  // Local rotation in degrees.
  static Tween Rotate(GameObject* target, float degrees, float duration);
  // The node's alpha target (see AlphaTarget); empty and logged when it has none.
  static Tween Fade(GameObject* target, float alpha, float duration);
  // The node's Graphic colour; empty and logged when it has none.
  static Tween Tint(GameObject* target, Color color, float duration);

  // [SECTION] Options (each returns this handle, for chaining)

  // The ease of each loop (default OutQuad).
  Tween& SetEase(Ease ease);
  // Seconds to wait before the tween starts (ignored once it has started).
  Tween& SetDelay(float seconds);
  // Run on real time, so the tween moves while the time scale is 0.
  Tween& SetUnscaledTime(bool on = true);
  // Plays `loops` times in all (-1: forever; OnComplete then never runs).
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Ties the tween to `host`: once the host is destroyed (or its destruction requested) the tween
  // ends silently, without OnComplete.
  Tween& SetHost(GameObject* host);
  // Called every frame after the value is written.
  Tween& OnUpdate(std::function<void()> fn);
  // Called once when the tween ends by itself or by Kill(complete=true); cleared before it runs.
  Tween& OnComplete(std::function<void()> fn);

  // [SECTION] Control

  TweenId Id() const { return _id; }
  // True until the tween ends or is killed.
  bool IsActive() const { return IsActive(_id); }
  // Ends the tween; with `complete` it first jumps to its end value and runs OnComplete.
  void Kill(bool complete = false) { Kill(_id, complete); }

  static bool IsActive(TweenId id);
  // Ends tween `id` (see Kill above); false when it had already ended.
  static bool Kill(TweenId id, bool complete = false);
  // Ends every tween hosted by `target`; returns how many.
  static int KillTarget(const GameObject* target, bool complete = false);
  // Ends every tween, without callbacks.
  static void KillAll();
  // Number of running tweens (waiting ones included).
  static size_t ActiveCount();

private:
  explicit Tween(TweenId id) : _id(id) {}
  TweenId _id = 0;
};

}  // namespace platform
