// Template properties of the engine's animation, particle, video and audio components:
//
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
//   VideoPlayer         frames (sprite paths) + fps, or child + clip; length, loop, playOnEnable,
//                       unscaledTime

#include "platform/ui/BuiltinComponents.h"

#include "platform/base/JsonValue.h"
#include "platform/base/Log.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationClipData.h"
#include "platform/anim/ParticleRenderer.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/anim/VideoPlayer.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/SpriteLoader.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/TemplateProps.h"
#include "platform/ui/Theme.h"

namespace platform {

namespace {

// [SECTION] Particle settings

// A number or [min, max]; the fallback when absent.
FloatRange ReadRange(const TemplateProps& p, const std::string& key, FloatRange fallback) {
  // Checked first so that an absent property keeps its default silently; past this point a wrong
  // value is reported.
  if (!p.Has(key)) return fallback;
  const JsonValue& v = p.Raw(key);
  if (v.IsNumber()) {
    float x = static_cast<float>(v.AsDouble());
    // A single number becomes a range with no width: a startSize of 8 gives {8, 8}.
    return {x, x};
  }
  std::vector<float> n = p.Numbers(key);
  // A reversed pair is rejected rather than swapped, so [5, 2] logs an error and gives the
  // fallback. Equal ends such as [3, 3] are accepted. Testing the size first keeps n[0] and n[1]
  // within the vector.
  if (n.size() != 2 || n[0] > n[1]) {
    p.Error(Cat("'", key, "' should be a number or [min, max]"));
    return fallback;
  }
  return {n[0], n[1]};
}

// Reads the bursts one at a time: a malformed one is reported and left out, and the others still
// count. They stay in the order written, with no sorting by time.
std::vector<ParticleBurst> ReadBursts(const TemplateProps& p) {
  std::vector<ParticleBurst> out;
  for (const JsonValue& b : p.Raw("bursts").Items()) {
    if (b.IsArray() && b.Size() == 2 && b.At(0).IsNumber() && b.At(1).IsNumber()) {
      out.push_back({static_cast<float>(b.At(0).AsDouble()), b.At(1).AsInt()});
    } else {
      p.Error("'bursts': each burst should be [time, count]");
    }
  }
  return out;
}

// [[t, colour], ...]: a colour factor over each particle's life.
Gradient ReadGradient(const TemplateProps& p, const std::string& key) {
  std::vector<GradientKey> keys;
  for (const JsonValue& k : p.Raw(key).Items()) {
    // Stays empty both when the key has the wrong shape and when its colour cannot be parsed, so
    // the single check below reports either case.
    std::optional<Color> color;
    if (k.IsArray() && k.Size() == 2 && k.At(0).IsNumber()) color = Theme::ParseColor(k.At(1));
    if (!color) {
      p.Error(Cat("a key of '", key, "' should be [time, colour]"));
      continue;
    }
    keys.push_back({static_cast<float>(k.At(0).AsDouble()), *color});
  }
  // If no key was usable the result is a default Gradient, so the key constructor is never given
  // an empty list. Keys are passed on in the order written.
  return keys.empty() ? Gradient{} : Gradient(std::move(keys));
}

void ConfigureParticles(ParticleSystem& system, const TemplateProps& p) {
  // Starts from the defaults of ParticleSettings, not from what the system holds now. Each
  // fallback below is such a default, and the final SetSettings replaces the system's settings as
  // a whole.
  ParticleSettings s;
  s.duration = p.Number("duration", s.duration);
  s.loop = p.Bool("loop", s.loop);
  s.playOnAwake = p.Bool("playOnAwake", s.playOnAwake);
  s.startLifetime = ReadRange(p, "startLifetime", s.startLifetime);
  s.startSpeed = ReadRange(p, "startSpeed", s.startSpeed);
  s.startSize = ReadRange(p, "startSize", s.startSize);
  s.startRotation = ReadRange(p, "startRotation", s.startRotation);
  s.rotationSpeed = ReadRange(p, "rotationSpeed", s.rotationSpeed);
  s.startColor = p.ColorValue("startColor", s.startColor);
  s.direction = p.Number("direction", s.direction);
  s.spread = p.Number("spread", s.spread);
  s.emitterRadius = p.Number("emitterRadius", s.emitterRadius);
  s.gravity = p.Vec2Value("gravity", s.gravity);
  s.rateOverTime = p.Number("rateOverTime", s.rateOverTime);
  // The Has checks here and for the two curves over life keep the default when the property is
  // absent. A property that is present replaces it, even with an empty list.
  if (p.Has("bursts")) s.bursts = ReadBursts(p);
  s.maxParticles = p.Int("maxParticles", s.maxParticles);
  if (p.Has("sizeOverLife")) s.sizeOverLife = ReadCurve(p, "sizeOverLife");
  if (p.Has("colorOverLife")) s.colorOverLife = ReadGradient(p, "colorOverLife");
  // Only "world" assigns anything. "local", an absent property and an unknown name all leave the
  // default space, the last with an error.
  std::string space = p.String("space", "local");
  if (space == "world") s.space = SimulationSpace::World;
  else if (space != "local") p.Error(Cat("'space' should be \"local\" or \"world\", not '", space, "'"));
  s.unscaledTime = p.Bool("unscaledTime", s.unscaledTime);
  // The path is stored even if the lookup below fails: that lookup just produces an early message,
  // and its result is not kept. An empty path skips it.
  s.sprite = p.String("sprite", s.sprite);
  // Looked for now, so a missing one is named with its node; the renderer would only find out later.
  if (!s.sprite.empty())
    if (auto sprite = SpriteLoader::Find(s.sprite); !sprite)
      p.Error(Cat(sprite.error(), "; the particles draw as squares"));
  // A negative seed wraps round to a large unsigned one, so -1 becomes 4294967295; it is neither
  // rejected nor clamped.
  if (p.Has("seed")) s.seed = static_cast<uint32_t>(p.Int("seed"));
  system.SetSettings(std::move(s));
}

// [SECTION] Animation clips

AnimationClipData ReadClipData(const JsonValue& v) {
  // Copies the JSON into plain data and reports nothing itself. Whether the result makes a valid
  // clip is decided by AnimationClip::FromData, which ConfigureAnimation calls next. A clip
  // without "wrap" plays "once", and one without "length" gets 0.
  AnimationClipData clip;
  clip.name = v.Get("name").AsString();
  clip.length = static_cast<float>(v.Get("length").AsDouble(0));
  clip.wrap = v.Get("wrap").AsString("once");
  for (const JsonValue& c : v.Get("curves").Items()) {
    CurveData curve;
    curve.path = c.Get("path").AsString();
    curve.property = c.Get("property").AsString();
    for (const JsonValue& k : c.Get("keys").Items()) {
      KeyframeData key;
      key.time = static_cast<float>(k.Get("time").AsDouble());
      key.value = static_cast<float>(k.Get("value").AsDouble());
      key.interpolation = k.Get("interpolation").AsString();
      // Keys may carry inTangent and outTangent too, besides the fields listed at the top.
      key.inTangent = static_cast<float>(k.Get("inTangent").AsDouble());
      key.outTangent = static_cast<float>(k.Get("outTangent").AsDouble());
      curve.keys.push_back(std::move(key));
    }
    clip.curves.push_back(std::move(curve));
  }
  return clip;
}

void ConfigureAnimation(Animation& animation, const TemplateProps& p) {
  for (const JsonValue& v : p.Raw("clips").Items()) {
    auto clip = AnimationClip::FromData(ReadClipData(v));
    if (!clip) {
      // The name is taken from the JSON because no clip exists when the conversion fails. The bad
      // clip is skipped and the rest are still added.
      p.Error(Cat("clip '", v.Get("name").AsString(), "': ", clip.error()));
      continue;
    }
    animation.AddClip(std::move(*clip));
  }
  // Set after the clips have been added, so the name can refer to one of them.
  if (p.Has("defaultClip")) animation.SetDefaultClip(p.String("defaultClip"));
  animation.SetPlayAutomatically(p.Bool("playAutomatically", false));
  animation.SetUnscaledTime(p.Bool("unscaledTime", false));
}

// [SECTION] Sound

void ConfigureSource(AudioSource& source, const TemplateProps& p) {
  if (p.Has("clip")) {
    std::string path = p.String("clip");
    // A clip that cannot be loaded is reported, and the volume, loop and mute settings are applied
    // all the same.
    if (auto clip = AudioClip::Load(path)) source.SetClip(std::move(clip));
    else p.Error(Cat("no sound '", path, "'"));
  }
  source.SetVolume(p.Number("volume", 1));
  source.SetLoop(p.Bool("loop", false));
  source.SetMute(p.Bool("mute", false));
}


// VideoPlayer: frames (sprite paths) + fps, or child + clip; length, loop, playOnEnable, unscaledTime.
void ConfigureVideo(VideoPlayer& v, const TemplateProps& p) {
  // Each setter runs only if its property is present, so the player's own defaults stand
  // otherwise. "fps" is read only together with "frames", and is 12 if missing.
  if (p.Has("frames")) v.SetImageSequence(p.Strings("frames"), p.Number("fps", 12));
  // "child" means something only beside "clip". When a template gives both sources, this call
  // comes second.
  if (p.Has("clip")) v.SetAnimatedClip(p.String("child"), p.String("clip"));
  if (p.Has("length")) v.SetLength(p.Number("length"));
  if (p.Has("loop")) v.SetLoop(p.Bool("loop"));
  if (p.Has("playOnEnable")) v.SetPlayOnEnable(p.Bool("playOnEnable"));
  if (p.Has("unscaledTime")) v.SetUnscaledTime(p.Bool("unscaledTime"));
}

}  // namespace

// The JSON type picks the reading: a string is an ease name, anything else is taken as a list of
// keys. `key` serves only the error messages, so a value nested in a list can still be reported
// under its property.
AnimationCurve ReadCurve(const TemplateProps& p, const JsonValue& value, const std::string& key) {
  // An ease name is the common case: a curve from (0, 0) to (1, 1) with that ease.
  if (value.IsString()) {
    auto ease = Easing::Parse(value.StringView());
    if (!ease) {
      p.Error(Cat("'", key, "' names an unknown ease '", value.AsString(), "'"));
      // An unknown ease still gives a usable curve, a straight line over the same range of 0 to 1.
      return AnimationCurve::Linear(0, 0, 1, 1);
    }
    return AnimationCurve::Eased(0, 0, 1, 1, *ease);
  }
  std::vector<Keyframe> keys;
  for (const JsonValue& k : value.Items()) {
    // A fresh key each round, so that a key without an ease has Keyframe's own interpolation and
    // inherits nothing from the key before it.
    Keyframe key0;
    // The short form: [0.5, 2] is a key at time 0.5 with the value 2. It has no place for an ease;
    // that takes the object form.
    if (k.IsArray() && k.Size() == 2 && k.At(0).IsNumber() && k.At(1).IsNumber()) {
      key0.time = static_cast<float>(k.At(0).AsDouble());
      key0.value = static_cast<float>(k.At(1).AsDouble());
    } else if (k.IsObject() && k.Get("time").IsNumber() && k.Get("value").IsNumber()) {
      key0.time = static_cast<float>(k.Get("time").AsDouble());
      key0.value = static_cast<float>(k.Get("value").AsDouble());
      if (k.Contains("ease")) {
        auto ease = Easing::Parse(k.Get("ease").StringView());
        // A misspelt ease costs the key just its ease: its time and value are still added. A key
        // without a numeric time and value, by contrast, is dropped altogether.
        if (!ease) p.Error(Cat("'", key, "' names an unknown ease '", k.Get("ease").AsString(), "'"));
        else {
          key0.interpolation = KeyInterpolation::Eased;
          key0.ease = *ease;
        }
      }
    } else {
      p.Error(Cat("a key of '", key, "' should be [time, value] or {\"time\", \"value\"}"));
      continue;
    }
    keys.push_back(key0);
  }
  // An absent property or a list with no good key gives a default AnimationCurve, not the straight
  // line used for an unknown ease.
  return keys.empty() ? AnimationCurve{} : AnimationCurve(std::move(keys));
}

AnimationCurve ReadCurve(const TemplateProps& p, const std::string& key) { return ReadCurve(p, p.Raw(key), key); }

// The configuring functions are private to this file and are reached through the registry by the
// names given here.
void RegisterMediaComponents() {
  ComponentRegistry::Register<AudioSource>("AudioSource", &ConfigureSource);
  ComponentRegistry::Register<ParticleSystem>("ParticleSystem", &ConfigureParticles);
  ComponentRegistry::Register<ParticleRenderer>("ParticleRenderer", [](ParticleRenderer& r, const TemplateProps& p) {
    // Without a colour the tint is set to white, not left at the renderer's current value.
    r.SetColor(p.ColorValue("color", Color::White()));
  });
  ComponentRegistry::Register<Animation>("Animation", &ConfigureAnimation);
  ComponentRegistry::Register<VideoPlayer>("VideoPlayer", &ConfigureVideo);
}

}  // namespace platform
