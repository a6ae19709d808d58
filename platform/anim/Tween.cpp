/*
 * Runs timed value changes from one shared list of records that a frame hook steps. The factory
 * methods build a record through Start and wrap its id in a handle; options and control calls look
 * the record up again by id, so a handle to an ended tween does nothing. Each frame Step passes
 * live records to Advance, which uses up the delay, reads the start value, counts loops, writes
 * the eased value and finishes. Callbacks may start or kill tweens during a step, so records are
 * marked dead there and erased once the step is over.
 */
#include "platform/anim/Tween.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

#include "platform/GameObject.h"
#include "platform/base/Log.h"
#include "platform/Time.h"
#include "platform/anim/AlphaTarget.h"
#include "platform/anim/SystemHook.h"
#include "platform/ui/Graphic.h"

namespace platform {

namespace {

struct Record {
  TweenId id = 0;
  std::function<void()> begin;         // reads start values when the tween starts (node tweens)
  std::function<void(float)> apply;    // writes the value at eased progress
  float duration = 0;
  float delay = 0;
  float elapsed = 0;  // seconds into the current loop
  Ease ease = Ease::OutQuad;
  bool unscaled = false;
  int loops = 1;
  int loopsDone = 0;
  LoopType loopType = LoopType::Restart;
  bool reversed = false;  // a yoyo loop running back
  bool started = false;
  bool dead = false;
  // Tells a tween that has no host from one whose host is gone; the weak reference is null in both
  // cases.
  bool hosted = false;
  Weak<GameObject> host;
  std::function<void()> onUpdate;
  std::function<void()> onComplete;
};

struct System {
  std::vector<std::unique_ptr<Record>> list;  // owned one by one, so callbacks may add tweens
  TweenId nextId = 1;
  bool stepping = false;
  SystemHook hook;
};

// Single access point to the shared state. The stepping check keeps a lookup made from a callback
// from clearing the list that Step is walking.
System& S() {
  static System s;
  // An engine reset dropped the hook: what ran before it is gone with the objects it tweened.
  if (!s.stepping && s.hook.Dropped()) s.list.clear();
  return s;
}

void Step();

void EnsureHook() {
  if (S().hook.Ensure(FramePhase::Tweens, "tweens", [] { Step(); })) S().list.clear();
}

// Dead records count as missing even before they are erased. StartValue returns id 0 when it
// starts nothing, and nextId begins at 1, so 0 matches no record.
Record* Find(TweenId id) {
  if (id == 0) return nullptr;
  for (auto& r : S().list)
    if (r->id == id && !r->dead) return r.get();
  return nullptr;
}

// Does nothing during a step, because Step walks the list by a count taken at its start; Step
// calls this itself when done.
void Compact() {
  if (!S().stepping) std::erase_if(S().list, [](const std::unique_ptr<Record>& r) { return r->dead; });
}

// Runs game code of one tween; an escaped exception ends that tween with a log line.
template <class F>
bool Guarded(Record& r, const char* what, F&& fn) {
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    Log::Error(Cat("Tween ", r.id, ": ", what, " threw: ", e.what(), "; the tween is ended"));
  } catch (...) {
    Log::Error(Cat("Tween ", r.id, ": ", what, " threw; the tween is ended"));
  }
  r.dead = true;
  return false;
}

bool HostGone(const Record& r) {
  if (!r.hosted) return false;
  GameObject* h = r.host.Get();
  return !h || h->IsDestroyRequested();
}

// Writes the value at the current loop time.
bool WriteValue(Record& r) {
  float s = r.duration > 0 ? std::min(r.elapsed / r.duration, 1.0f) : 1.0f;
  // Reversing before the ease makes the way back retrace the way out: with OutQuad, a quarter into
  // the return evaluates 0.75 and gives 0.9375.
  if (r.reversed) s = 1 - s;
  const float eased = Easing::Evaluate(r.ease, s);
  if (!Guarded(r, "setter", [&] { r.apply(eased); })) return false;
  if (!r.dead && r.onUpdate && !Guarded(r, "OnUpdate", [&] { r.onUpdate(); })) return false;
  return !r.dead;  // a callback may have killed it
}

void Finish(Record& r) {
  r.dead = true;
  if (auto done = std::move(r.onComplete)) {
    r.onComplete = nullptr;
    Guarded(r, "OnComplete", done);
  }
}

void Begin(Record& r) {
  r.started = true;
  if (r.begin) Guarded(r, "start", r.begin);
}

void Advance(Record& r, float dt) {
  if (r.delay > 0) {
    // With 0.125 s of delay left and a frame of 0.25 s, delay becomes -0.125 and the tween
    // advances by the other 0.125.
    r.delay -= dt;
    if (r.delay > 0) return;
    dt = -r.delay;  // the rest of the frame counts into the tween
    r.delay = 0;
  }
  if (!r.started) {
    Begin(r);
    if (r.dead) return;
  }
  r.elapsed += dt;
  bool finished = false;
  if (r.duration <= 0) {
    r.elapsed = 0;
    // A zero duration has no loop time to count, so a finite tween ends on its first write; an
    // endless one writes each frame and stays alive.
    finished = r.loops >= 0;
  }
  // One long frame can cross several loops: duration 1, loops 3 and elapsed 2.5 leave loopsDone at
  // 2 and elapsed at 0.5, with a yoyo flipped twice.
  while (!finished && r.duration > 0 && r.elapsed >= r.duration) {
    if (r.loops >= 0 && r.loopsDone + 1 >= r.loops) {
      finished = true;
      break;
    }
    ++r.loopsDone;
    r.elapsed -= r.duration;
    if (r.loopType == LoopType::Yoyo) r.reversed = !r.reversed;
  }
  // Drops the overshoot, so the last write lands on the end of the loop.
  if (finished) r.elapsed = r.duration;
  if (!WriteValue(r)) return;
  if (finished) Finish(r);
}

void Step() {
  System& s = S();
  s.stepping = true;
  const size_t n = s.list.size();  // tweens started during the step begin next frame
  for (size_t i = 0; i < n; ++i) {
    Record* r = s.list[i].get();
    if (r->dead) continue;
    if (HostGone(*r)) {
      // A lost host ends the tween silently: no last write and no OnComplete.
      r->dead = true;
      continue;
    }
    Advance(*r, r->unscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime());
  }
  s.stepping = false;
  Compact();
}

TweenId Start(float duration, std::function<void(float)> apply, std::function<void()> begin = nullptr,
              GameObject* host = nullptr) {
  // Only queues the record: nothing is written until a later Step, so options chained on the
  // returned handle are in place for the first write.
  EnsureHook();
  auto r = std::make_unique<Record>();
  r->id = S().nextId++;
  r->duration = std::max(duration, 0.0f);
  r->apply = std::move(apply);
  r->begin = std::move(begin);
  if (host) {
    r->hosted = true;
    r->host = host;
  }
  const TweenId id = r->id;
  S().list.push_back(std::move(r));
  return id;
}

template <class T>
T LerpValue(const T& a, const T& b, float t) {
  // t can leave 0..1 with the back and elastic eases: from 0 to 10, an eased 1.1 gives 11.
  return a + (b - a) * t;
}
template <>
Color LerpValue(const Color& a, const Color& b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// A tween of a value between two fixed ends, through a setter.
template <class T>
TweenId StartValue(T from, T to, float duration, std::function<void(T)> setter) {
  if (!setter) {
    Log::Warning("Tween: no setter given; nothing to tween");
    return 0;
  }
  return Start(duration, [from, to, setter = std::move(setter)](float t) { setter(LerpValue(from, to, t)); });
}

// A tween of a node's value from what it is at the start: `read` and `write` access the value.
template <class T, class Read, class Write>
TweenId StartNode(GameObject* target, T to, float duration, Read read, Write write) {
  // Shared by the two lambdas below: the start one fills it and the setter one reads it, where a
  // plain captured T would give each its own copy. The target is also passed as host, so the tween
  // ends with it and KillTarget finds it.
  auto from = std::make_shared<T>();
  Weak<GameObject> node(target);
  return Start(
      duration,
      [node, from, to, write](float t) {
        if (GameObject* g = node.Get()) write(*g, LerpValue(*from, to, t));
      },
      [node, from, read] {
        if (GameObject* g = node.Get()) *from = read(*g);
      },
      target);
}

}  // namespace

// [SECTION] Starting

Tween Tween::Float(float from, float to, float duration, std::function<void(float)> setter) {
  return Tween(StartValue(from, to, duration, std::move(setter)));
}

Tween Tween::Vector2(Vec2 from, Vec2 to, float duration, std::function<void(Vec2)> setter) {
  return Tween(StartValue(from, to, duration, std::move(setter)));
}

Tween Tween::Vector3(Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> setter) {
  return Tween(StartValue(from, to, duration, std::move(setter)));
}

Tween Tween::Rgba(Color from, Color to, float duration, std::function<void(Color)> setter) {
  return Tween(StartValue(from, to, duration, std::move(setter)));
}

Tween Tween::Move(GameObject* target, Vec2 to, float duration) {
  if (!target) return Tween();
  return Tween(StartNode(
      target, to, duration, [](GameObject& g) { return g.Rect().AnchoredPosition(); },
      [](GameObject& g, Vec2 v) { g.Rect().SetAnchoredPosition(v); }));
}

Tween Tween::Scale(GameObject* target, Vec3 to, float duration) {
  if (!target) return Tween();
  return Tween(StartNode(
      target, to, duration, [](GameObject& g) { return g.Rect().LocalScale(); },
      [](GameObject& g, Vec3 v) { g.Rect().SetLocalScale(v); }));
}

Tween Tween::Rotate(GameObject* target, float degrees, float duration) {
  if (!target) return Tween();
  return Tween(StartNode(
      target, degrees, duration, [](GameObject& g) { return g.Rect().LocalRotation(); },
      [](GameObject& g, float v) { g.Rect().SetLocalRotation(v); }));
}

Tween Tween::Fade(GameObject* target, float alpha, float duration) {
  if (!target) return Tween();
  if (!AlphaTarget::Of(target).Valid()) {
    Log::Warning(Cat("Tween::Fade: '", target->Path(), "' has no Graphic or group to fade"));
    return Tween();
  }
  return Tween(StartNode(
      target, alpha, duration, [](GameObject& g) { return AlphaTarget::Of(&g).Get(); },
      [](GameObject& g, float v) { AlphaTarget::Of(&g).Set(v); }));
}

Tween Tween::Tint(GameObject* target, Color color, float duration) {
  if (!target) return Tween();
  if (!target->GetComponent<Graphic>()) {
    Log::Warning(Cat("Tween::Tint: '", target->Path(), "' has no Graphic to tint"));
    return Tween();
  }
  return Tween(StartNode(
      target, color, duration,
      [](GameObject& g) {
        Graphic* graphic = g.GetComponent<Graphic>();
        return graphic ? graphic->GetColor() : Color::White();
      },
      [](GameObject& g, Color c) {
        if (Graphic* graphic = g.GetComponent<Graphic>()) graphic->SetColor(c);
      }));
}

// [SECTION] Options

Tween& Tween::SetEase(Ease ease) {
  if (Record* r = Find(_id)) r->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  // Ignored once the tween has started, since the start value has been read by then.
  if (Record* r = Find(_id); r && !r->started) r->delay = std::max(seconds, 0.0f);
  return *this;
}

Tween& Tween::SetUnscaledTime(bool on) {
  if (Record* r = Find(_id)) r->unscaled = on;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (Record* r = Find(_id)) {
    // Any negative count becomes -1, which is endless; 0 becomes a single run.
    r->loops = loops < 0 ? -1 : std::max(loops, 1);
    r->loopType = type;
  }
  return *this;
}

Tween& Tween::SetHost(GameObject* host) {
  if (Record* r = Find(_id)) {
    // Null detaches the tween, which then no longer ends with its former host and is not found
    // through it.
    r->hosted = host != nullptr;
    r->host = host;
  }
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
  if (Record* r = Find(_id)) r->onUpdate = std::move(fn);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
  if (Record* r = Find(_id)) r->onComplete = std::move(fn);
  return *this;
}

// [SECTION] Control

bool Tween::IsActive(TweenId id) {
  Record* r = Find(id);
  return r && !HostGone(*r);
}

bool Tween::Kill(TweenId id, bool complete) {
  Record* r = Find(id);
  if (!r) return false;
  if (complete && !HostGone(*r)) {
    // A tween still in its delay has not read its start value, which the final write needs.
    if (!r->started) Begin(*r);
    if (!r->dead) {
      // Two yoyo loops end back at the start value, three at the target; an endless tween is
      // completed at the target.
      r->elapsed = r->duration;
      // A yoyo tween ends where its last loop would have ended.
      r->reversed = r->loopType == LoopType::Yoyo && r->loops > 0 && r->loops % 2 == 0;
      if (WriteValue(*r)) Finish(*r);
    }
  }
  r->dead = true;
  Compact();
  return true;
}

int Tween::KillTarget(const GameObject* target, bool complete) {
  if (!target) return 0;
  // Ids are collected first because Kill can run callbacks and erase records, which would upset a
  // walk over the list itself.
  std::vector<TweenId> ids;
  for (auto& r : S().list)
    if (!r->dead && r->hosted && r->host.Get() == target) ids.push_back(r->id);
  int killed = 0;
  for (TweenId id : ids) killed += Kill(id, complete) ? 1 : 0;
  return killed;
}

void Tween::KillAll() {
  // No final values are written and no OnComplete runs.
  for (auto& r : S().list) r->dead = true;
  Compact();
}

size_t Tween::ActiveCount() {
  size_t n = 0;
  for (auto& r : S().list) n += (!r->dead && !HostGone(*r)) ? 1 : 0;
  return n;
}

}  // namespace platform
