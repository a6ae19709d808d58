#pragma once
// Typed access to the preference store (platform::PrefsStore::Default()) by EPrefsKey. Records are
// stored as their compact JSON text.
//
//   GL_PlayerPrefs::SetBool(EPrefsKey::IsAgreeGDPR, true);
//   auto saved = GL_PlayerPrefs::GetObject<ArchivedData_Character>(EPrefsKey::CoreData);   // optional

#include <optional>
#include <string>

#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "save/EPrefsKey.h"
#include "tables/JsonHelper.h"

struct GL_PlayerPrefs {
  // Stores the int under the key's stored name.
  static void SetInt(EPrefsKey key, int value);
  // The stored int; 0 when absent.
  static int GetInt(EPrefsKey key);
  // Stores 1 for true, 0 for false.
  static void SetBool(EPrefsKey key, bool value);
  // True only when the stored int is 1.
  static bool GetBool(EPrefsKey key);
  // Stores the float.
  static void SetFloat(EPrefsKey key, float value);
  // The stored float; 0 when absent.
  static float GetFloat(EPrefsKey key);
  // Stores the string.
  static void SetString(EPrefsKey key, const std::string& value);
  // The stored string; empty when absent.
  static std::string GetString(EPrefsKey key);
  // True when the key holds a value of any kind.
  static bool HasKey(EPrefsKey key);
  // Removes every stored value (logout).
  static void DeleteAll();

  // Stores the compact JSON text of `obj`.
  template <class T>
  static void SaveObject(const T& obj, EPrefsKey key) {
    SetString(key, JsonHelper::ToJson(obj));
  }
  // A new T read from the stored text; nullopt when the text is empty, or (with an error line)
  // when it does not parse as a T.
  template <class T>
  static std::optional<T> GetObject(EPrefsKey key) {
    const std::string text = GetString(key);
    if (text.empty()) return std::nullopt;
    T value{};
    if (platform::Result<void> r = platform::Json::Read(text, value); !r) {
      LogBadObject(key, platform::Json::TypeName<T>(), r.error());
      return std::nullopt;
    }
    return value;
  }

private:
  static void LogBadObject(EPrefsKey key, std::string_view type, const std::string& error);
};
