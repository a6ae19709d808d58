/*
 * Forwards the typed calls to the default preference store, with the enum key turned into its
 * stored name by to_string. Bools have no stored form of their own and travel through the int
 * calls as 1 or 0. The getters pass a zero or empty default, so an absent key reads the same as a
 * stored zero or empty string; HasKey tells the two apart.
 */
#include "save/GL_PlayerPrefs.h"

#include "platform/base/PrefsStore.h"

namespace {
platform::PrefsStore& Store() { return platform::PrefsStore::Default(); }
}  // namespace

void GL_PlayerPrefs::SetInt(EPrefsKey key, int value) { Store().SetInt(to_string(key), value); }

int GL_PlayerPrefs::GetInt(EPrefsKey key) { return Store().GetInt(to_string(key), 0); }

void GL_PlayerPrefs::SetBool(EPrefsKey key, bool value) { SetInt(key, value ? 1 : 0); }

// An absent key comes back as 0 and so reads as false.
bool GL_PlayerPrefs::GetBool(EPrefsKey key) { return GetInt(key) == 1; }

void GL_PlayerPrefs::SetFloat(EPrefsKey key, float value) { Store().SetFloat(to_string(key), value); }

float GL_PlayerPrefs::GetFloat(EPrefsKey key) { return Store().GetFloat(to_string(key), 0.0f); }

void GL_PlayerPrefs::SetString(EPrefsKey key, const std::string& value) { Store().SetString(to_string(key), value); }

std::string GL_PlayerPrefs::GetString(EPrefsKey key) { return Store().GetString(to_string(key), ""); }

bool GL_PlayerPrefs::HasKey(EPrefsKey key) { return Store().HasKey(to_string(key)); }

void GL_PlayerPrefs::DeleteAll() { Store().DeleteAll(); }

void GL_PlayerPrefs::LogBadObject(EPrefsKey key, std::string_view type, const std::string& error) {
  // The stored text is not logged: it holds the login token.
  platform::Log::Error(platform::Cat("~~~GL_PlayerPrefs.GetObject<", type, ">(", to_string(key),
                                     "): the stored text does not parse: ", error));
}
