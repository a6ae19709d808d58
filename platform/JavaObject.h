#pragma once
// An instance of a Java class, as the game sees it through the bridge. On a phone it wraps a JNI
// global reference; on the desktop a C++ stand-in implements it (see MethodTable).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/JavaValue.h"

namespace platform {

class JavaObject {
public:
  virtual ~JavaObject() = default;

  // The dotted Java class name ("com.studio.sdk.AdBridge"), used in log lines.
  virtual const std::string& ClassName() const = 0;
  // Calls an instance method by name. An unknown method logs a warning naming the class and the
  // method and returns none.
  virtual JavaValue Call(const std::string& method, const std::vector<JavaArg>& args) = 0;

  // Typed calls: `fallback` when the method returns none, or another type (which is logged).
  bool CallBool(const std::string& method, const std::vector<JavaArg>& args = {}, bool fallback = false);
  int CallInt(const std::string& method, const std::vector<JavaArg>& args = {}, int fallback = 0);
  std::int64_t CallInt64(const std::string& method, const std::vector<JavaArg>& args = {},
                         std::int64_t fallback = 0);
  float CallFloat(const std::string& method, const std::vector<JavaArg>& args = {}, float fallback = 0.0f);
  double CallDouble(const std::string& method, const std::vector<JavaArg>& args = {},
                    double fallback = 0.0);
  std::string CallString(const std::string& method, const std::vector<JavaArg>& args = {},
                         std::string fallback = {});

private:
  template <class T>
  T CallAs(const std::string& method, const std::vector<JavaArg>& args, T fallback);
};

}  // namespace platform
