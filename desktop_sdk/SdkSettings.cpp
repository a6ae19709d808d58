/*
 * Turns JSON text into settings whose values are in range. LoadAsset and LoadFile both go through
 * Parse, which reads the record and then has Sanitize replace bad values, with a warning for each
 * correction. The two differ on failure: LoadAsset logs and falls back to the defaults, while
 * LoadFile hands the error to its caller.
 */
#include "desktop_sdk/SdkSettings.h"

#include <fstream>
#include <iterator>
#include <utility>

#include "platform/AssetLoader.h"
#include "platform/base/Json.h"
#include "platform/base/Log.h"

namespace desktop_sdk {

namespace {

// Matches the exact text, case included. On no match `out` is left untouched, which Ads() and
// Login() rely on for their fallback.
template <class E>
bool ParseMode(const std::string& name, std::initializer_list<E> modes, E& out) {
  for (E m : modes)
    if (name == to_string(m)) {
      out = m;
      return true;
    }
  return false;
}

}  // namespace

const char* to_string(AdMode mode) {
  switch (mode) {
    case AdMode::Manual:
      return "manual";
    case AdMode::Instant:
      return "instant";
    case AdMode::Fail:
      return "fail";
  }
  // Reached only by a value outside the enumerators.
  return "manual";
}

const char* to_string(LoginMode mode) {
  switch (mode) {
    case LoginMode::Manual:
      return "manual";
    case LoginMode::Allow:
      return "allow";
    case LoginMode::Deny:
      return "deny";
  }
  return "manual";
}

AdMode SdkSettings::Ads() const {
  AdMode mode = AdMode::Manual;
  // The result is ignored on purpose: an unknown name leaves Manual in place, so this also works
  // on settings that never went through Sanitize.
  ParseMode(adMode, {AdMode::Manual, AdMode::Instant, AdMode::Fail}, mode);
  return mode;
}

LoginMode SdkSettings::Login() const {
  LoginMode mode = LoginMode::Manual;
  ParseMode(loginMode, {LoginMode::Manual, LoginMode::Allow, LoginMode::Deny}, mode);
  return mode;
}

void SdkSettings::Sanitize(const std::string& sourceName) {
  auto warn = [&sourceName](std::string_view what) {
    platform::Log::Warning(platform::Cat("desktop SDK settings '", sourceName, "': ", what));
  };
  AdMode ad;
  if (!ParseMode(adMode, {AdMode::Manual, AdMode::Instant, AdMode::Fail}, ad)) {
    warn(platform::Cat("adMode '", adMode, "' is not manual, instant or fail; using manual"));
    adMode = "manual";
  }
  LoginMode login;
  if (!ParseMode(loginMode, {LoginMode::Manual, LoginMode::Allow, LoginMode::Deny}, login)) {
    warn(platform::Cat("loginMode '", loginMode, "' is not manual, allow or deny; using manual"));
    loginMode = "manual";
  }
  // Written as a negated comparison so that NaN, for which every comparison is false, is replaced
  // too; `adSeconds < 0` would let it through.
  if (!(adSeconds >= 0)) {
    warn("adSeconds must be 0 or more; using 5");
    adSeconds = 5;
  }
  // Both bounds are replaced together, since fixing one alone could still leave them crossed: 5000
  // and 2000 become 1000 and 4000, not 1000 and 2000.
  if (!(adEcpmMin >= 0) || !(adEcpmMax >= adEcpmMin)) {
    warn("adEcpmMin and adEcpmMax must satisfy 0 <= min <= max; using 1000 and 4000");
    adEcpmMin = 1000;
    adEcpmMax = 4000;
  }
  if (!(ipCallbackSeconds >= 0)) {
    warn("ipCallbackSeconds must be 0 or more; using 0.5");
    ipCallbackSeconds = 0.5f;
  }
  // Zero is refused here, unlike for the two durations above.
  if (!(noticeSeconds > 0)) {
    warn("noticeSeconds must be more than 0; using 1.6");
    noticeSeconds = 1.6f;
  }
}

platform::Result<SdkSettings> SdkSettings::Parse(const std::string& text, const std::string& sourceName) {
  SdkSettings settings;
  if (platform::Result<void> r = platform::Json::Read(text, settings); !r)
    return platform::Error{platform::Cat("desktop SDK settings '", sourceName, "' are not a JSON object: ", r.error())};
  // Runs before the settings leave this function, so a successful result has known mode names and
  // checked numbers. Bad values never make Parse fail; only unreadable JSON does.
  settings.Sanitize(sourceName);
  return settings;
}

SdkSettings SdkSettings::LoadAsset(const std::string& resourcePath) {
  auto asset = platform::AssetLoader::LoadText(resourcePath);
  if (!asset) {
    platform::Log::Warning(platform::Cat("desktop SDK: no settings asset '", resourcePath, "'; using the defaults"));
    return {};
  }
  platform::Result<SdkSettings> settings = Parse(asset->text(), resourcePath);
  // The error already names the source, so only the consequence is added to it.
  if (!settings) {
    platform::Log::Warning(platform::Cat(settings.error(), "; using the defaults"));
    return {};
  }
  return std::move(settings.value());
}

platform::Result<SdkSettings> SdkSettings::LoadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return platform::Error{platform::Cat("desktop SDK settings file '", path, "' cannot be opened")};
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return Parse(text, path);
}

}  // namespace desktop_sdk
