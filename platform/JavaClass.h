#pragma once
// A Java class, as the game sees it through the bridge: static methods and a constructor.
// Found by name with JavaBridge::FindClass; on the desktop a C++ stand-in is registered instead.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/JavaObject.h"
#include "platform/JavaValue.h"

namespace platform {

class JavaClass {
public:
  virtual ~JavaClass() = default;

  // The dotted Java class name, used in log lines.
  virtual const std::string& ClassName() const = 0;
  // Calls a static method by name. An unknown method logs a warning naming the class and the
  // method and returns none.
  virtual JavaValue CallStatic(const std::string& method, const std::vector<JavaArg>& args) = 0;
  // Constructs an instance; null (and a log line) when the class cannot be instantiated.
  virtual std::shared_ptr<JavaObject> NewObject(const std::vector<JavaArg>& args) = 0;

  // Typed static calls: `fallback` when the method returns none, or another type (which is logged).
  bool CallStaticBool(const std::string& method, const std::vector<JavaArg>& args = {},
                      bool fallback = false);
  int CallStaticInt(const std::string& method, const std::vector<JavaArg>& args = {}, int fallback = 0);
  std::int64_t CallStaticInt64(const std::string& method, const std::vector<JavaArg>& args = {},
                               std::int64_t fallback = 0);
  float CallStaticFloat(const std::string& method, const std::vector<JavaArg>& args = {},
                        float fallback = 0.0f);
  double CallStaticDouble(const std::string& method, const std::vector<JavaArg>& args = {},
                          double fallback = 0.0);
  std::string CallStaticString(const std::string& method, const std::vector<JavaArg>& args = {},
                               std::string fallback = {});

private:
  template <class T>
  T CallStaticAs(const std::string& method, const std::vector<JavaArg>& args, T fallback);
};

}  // namespace platform
