#include "media/MediaComponents.h"

#include "media/GL_Audio.h"
#include "media/GL_Effect.h"
#include "media/GL_Effect_Animator.h"
#include "platform/JsonValue.h"
#include "platform/Log.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationClipData.h"
#include "platform/anim/ParticleRenderer.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/TemplateProps.h"
#include "platform/ui/Theme.h"

using platform::Cat;
using platform::ComponentRegistry;
using platform::JsonValue;
using platform::TemplateProps;

namespace {

// [SECTION] Particle settings

// A number or [min, max]; the fallback when absent.
platform::FloatRange ReadRange(const TemplateProps& p, const std::string& key, platform::FloatRange fallback) {
  if (!p.Has(key)) return fallback;
  const JsonValue& v = p.Raw(key);
  if (v.IsNumber()) {
    float x = static_cast<float>(v.AsDouble());
    return {x, x};
  }
  std::vector<float> n = p.Numbers(key);
  if (n.size() != 2 || n[0] > n[1]) {
    p.Error(Cat("'", key, "' should be a number or [min, max]"));
    return fallback;
  }
  return {n[0], n[1]};
}

std::vector<platform::ParticleBurst> ReadBursts(const TemplateProps& p) {
  std::vector<platform::ParticleBurst> out;
  for (const JsonValue& b : p.Raw("bursts").Items()) {
    if (b.IsArray() && b.Size() == 2 && b.At(0).IsNumber() && b.At(1).IsNumber()) {
      out.push_back({static_cast<float>(b.At(0).AsDouble()), b.At(1).AsInt()});
    } else {
      p.Error("'bursts': each burst should be [time, count]");
    }
  }
  return out;
}

// [[t, v], ...] or [{"time", "value", "ease"}, ...]: a size factor over each particle's life.
platform::AnimationCurve ReadCurve(const TemplateProps& p, const std::string& key) {
  std::vector<platform::Keyframe> keys;
  for (const JsonValue& k : p.Raw(key).Items()) {
    platform::Keyframe key0;
    if (k.IsArray() && k.Size() == 2 && k.At(0).IsNumber() && k.At(1).IsNumber()) {
      key0.time = static_cast<float>(k.At(0).AsDouble());
      key0.value = static_cast<float>(k.At(1).AsDouble());
    } else if (k.IsObject() && k.Get("time").IsNumber() && k.Get("value").IsNumber()) {
      key0.time = static_cast<float>(k.Get("time").AsDouble());
      key0.value = static_cast<float>(k.Get("value").AsDouble());
      if (k.Contains("ease")) {
        auto ease = platform::Easing::Parse(k.Get("ease").StringView());
        if (!ease) p.Error(Cat("'", key, "' names an unknown ease '", k.Get("ease").AsString(), "'"));
        else {
          key0.interpolation = platform::KeyInterpolation::Eased;
          key0.ease = *ease;
        }
      }
    } else {
      p.Error(Cat("a key of '", key, "' should be [time, value] or {\"time\", \"value\"}"));
      continue;
    }
    keys.push_back(key0);
  }
  return keys.empty() ? platform::AnimationCurve{} : platform::AnimationCurve(std::move(keys));
}

// [[t, colour], ...]: a colour factor over each particle's life.
platform::Gradient ReadGradient(const TemplateProps& p, const std::string& key) {
  std::vector<platform::GradientKey> keys;
  for (const JsonValue& k : p.Raw(key).Items()) {
    std::optional<platform::Color> color;
    if (k.IsArray() && k.Size() == 2 && k.At(0).IsNumber()) color = platform::Theme::ParseColor(k.At(1));
    if (!color) {
      p.Error(Cat("a key of '", key, "' should be [time, colour]"));
      continue;
    }
    keys.push_back({static_cast<float>(k.At(0).AsDouble()), *color});
  }
  return keys.empty() ? platform::Gradient{} : platform::Gradient(std::move(keys));
}

void ConfigureParticles(platform::ParticleSystem& system, const TemplateProps& p) {
  platform::ParticleSettings s;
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
  if (p.Has("bursts")) s.bursts = ReadBursts(p);
  s.maxParticles = p.Int("maxParticles", s.maxParticles);
  if (p.Has("sizeOverLife")) s.sizeOverLife = ReadCurve(p, "sizeOverLife");
  if (p.Has("colorOverLife")) s.colorOverLife = ReadGradient(p, "colorOverLife");
  std::string space = p.String("space", "local");
  if (space == "world") s.space = platform::SimulationSpace::World;
  else if (space != "local") p.Error(Cat("'space' should be \"local\" or \"world\", not '", space, "'"));
  s.unscaledTime = p.Bool("unscaledTime", s.unscaledTime);
  s.sprite = p.String("sprite", s.sprite);
  if (p.Has("seed")) s.seed = static_cast<uint32_t>(p.Int("seed"));
  system.SetSettings(std::move(s));
}

// [SECTION] Animation clips

platform::AnimationClipData ReadClipData(const JsonValue& v) {
  platform::AnimationClipData clip;
  clip.name = v.Get("name").AsString();
  clip.length = static_cast<float>(v.Get("length").AsDouble(0));
  clip.wrap = v.Get("wrap").AsString("once");
  for (const JsonValue& c : v.Get("curves").Items()) {
    platform::CurveData curve;
    curve.path = c.Get("path").AsString();
    curve.property = c.Get("property").AsString();
    for (const JsonValue& k : c.Get("keys").Items()) {
      platform::KeyframeData key;
      key.time = static_cast<float>(k.Get("time").AsDouble());
      key.value = static_cast<float>(k.Get("value").AsDouble());
      key.interpolation = k.Get("interpolation").AsString();
      key.inTangent = static_cast<float>(k.Get("inTangent").AsDouble());
      key.outTangent = static_cast<float>(k.Get("outTangent").AsDouble());
      curve.keys.push_back(std::move(key));
    }
    clip.curves.push_back(std::move(curve));
  }
  return clip;
}

void ConfigureAnimation(platform::Animation& animation, const TemplateProps& p) {
  for (const JsonValue& v : p.Raw("clips").Items()) {
    auto clip = platform::AnimationClip::FromData(ReadClipData(v));
    if (!clip) {
      p.Error(Cat("clip '", v.Get("name").AsString(), "': ", clip.error()));
      continue;
    }
    animation.AddClip(std::move(*clip));
  }
  if (p.Has("defaultClip")) animation.SetDefaultClip(p.String("defaultClip"));
  animation.SetPlayAutomatically(p.Bool("playAutomatically", false));
  animation.SetUnscaledTime(p.Bool("unscaledTime", false));
}

// [SECTION] Sound

void ConfigureSource(platform::AudioSource& source, const TemplateProps& p) {
  if (p.Has("clip")) {
    std::string path = p.String("clip");
    if (auto clip = platform::AudioClip::Load(path)) source.SetClip(std::move(clip));
    else p.Error(Cat("no sound '", path, "'"));
  }
  source.SetVolume(p.Number("volume", 1));
  source.SetLoop(p.Bool("loop", false));
  source.SetMute(p.Bool("mute", false));
}

template <class T>
void RegisterIfMissing(const std::string& name, std::function<void(T&, const TemplateProps&)> configure) {
  if (!ComponentRegistry::Has(name)) ComponentRegistry::Register<T>(name, std::move(configure));
}

}  // namespace

void MediaComponents::Register() {
  ComponentRegistry::Register<GL_Audio>("GL_Audio");
  ComponentRegistry::Register<GL_Effect>("GL_Effect");
  ComponentRegistry::Register<GL_Effect_Animator>("GL_Effect_Animator",
                                                  [](GL_Effect_Animator& e, const TemplateProps& p) {
                                                    e.SetLife(p.Number("life", 0));
                                                    e.SetAnimationName(p.String("animation"));
                                                  });
  RegisterIfMissing<platform::AudioSource>("AudioSource", &ConfigureSource);
  RegisterIfMissing<platform::ParticleSystem>("ParticleSystem", &ConfigureParticles);
  RegisterIfMissing<platform::ParticleRenderer>(
      "ParticleRenderer", [](platform::ParticleRenderer& r, const TemplateProps& p) {
        r.SetColor(p.ColorValue("color", platform::Color::White()));
      });
  RegisterIfMissing<platform::Animation>("Animation", &ConfigureAnimation);
}
