#pragma once
// A desktop stand-in for a Java class and its instances, written as a table of named handlers:
//
//   auto device = std::make_shared<MethodTable>("com.studio.sdk.Device");
//   device->StaticMethod("getModel", [](const auto&) { return "desktop"; });
//   device->Method("vibrate", [](const auto& args) { Buzz(JavaValue::At(args, 0).AsInt()); });
//   JavaBridge::RegisterClass(device->ClassName(), device);
//
// It is both a JavaClass (static methods, constructor) and a JavaObject (instance methods), so a
// stand-in for a singleton-style SDK is one table; a constructor may return other tables.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/JavaClass.h"
#include "platform/JavaObject.h"
#include "platform/JavaValue.h"

namespace platform {

class MethodTable : public JavaClass, public JavaObject {
public:
  using Handler = std::function<JavaValue(const std::vector<JavaArg>&)>;
  using Constructor = std::function<std::shared_ptr<JavaObject>(const std::vector<JavaArg>&)>;

  explicit MethodTable(std::string className) : _className(std::move(className)) {}

  const std::string& ClassName() const override { return _className; }
  // Runs the instance handler named `method`; unknown: a warning and none.
  JavaValue Call(const std::string& method, const std::vector<JavaArg>& args) override;
  // Runs the static handler named `method`; unknown: a warning and none.
  JavaValue CallStatic(const std::string& method, const std::vector<JavaArg>& args) override;
  // Runs the constructor; without one: a warning and null.
  std::shared_ptr<JavaObject> NewObject(const std::vector<JavaArg>& args) override;

  // Registers (or replaces) an instance method. The handler may return void, a JavaValue or
  // anything a JavaValue is made from (bool, int, std::string, ...).
  template <class F>
  void Method(const std::string& name, F&& handler) {
    _methods[name] = Adapt(std::forward<F>(handler));
  }
  // Registers (or replaces) a static method; same handler forms as Method.
  template <class F>
  void StaticMethod(const std::string& name, F&& handler) {
    _staticMethods[name] = Adapt(std::forward<F>(handler));
  }
  // Sets what NewObject returns.
  void SetConstructor(Constructor constructor) { _constructor = std::move(constructor); }

  // True when an instance (static) method of that name is registered.
  bool HasMethod(const std::string& name) const { return _methods.count(name) != 0; }
  bool HasStaticMethod(const std::string& name) const { return _staticMethods.count(name) != 0; }

private:
  template <class F>
  static Handler Adapt(F&& handler) {
    using R = std::invoke_result_t<F&, const std::vector<JavaArg>&>;
    if constexpr (std::is_void_v<R>) {
      return [h = std::forward<F>(handler)](const std::vector<JavaArg>& args) mutable {
        h(args);
        return JavaValue{};
      };
    } else {
      return [h = std::forward<F>(handler)](const std::vector<JavaArg>& args) mutable {
        return JavaValue(h(args));
      };
    }
  }

  JavaValue Dispatch(const std::map<std::string, Handler>& table, const std::string& method,
                     const std::vector<JavaArg>& args, const char* what) const;

  std::string _className;
  std::map<std::string, Handler> _methods;
  std::map<std::string, Handler> _staticMethods;
  Constructor _constructor;
};

}  // namespace platform
