/*
 * Switches a component on and off with paired OnEnable and OnDisable calls, names its type
 * readably, and starts or stops routines with the component as their host.
 */
#include "platform/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "platform/GameObject.h"

namespace platform {

Component::~Component() = default;

RectTransform& Component::Rect() const { return _gameObject->Rect(); }

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  // On an inactive object only the flag changes; no hook runs here.
  if (!_gameObject || !_gameObject->ActiveInHierarchy() || _destroyed) return;
  if (enabled && !_enabledNotified) {
    // Set before the hook, so an OnEnable that calls SetEnabled(false) still gets its OnDisable.
    _enabledNotified = true;
    OnEnable();
  } else if (!enabled && _enabledNotified) {
    _enabledNotified = false;
    OnDisable();
  }
}

bool Component::IsActiveAndEnabled() const {
  return _enabled && _gameObject && _gameObject->ActiveInHierarchy();
}

std::string Demangle(const std::type_info& type) {
  const char* mangled = type.name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = (status == 0 && demangled) ? demangled : mangled;
  // The demangler allocates with malloc; `name` already holds a copy, and freeing null is
  // harmless.
  std::free(demangled);
  return name;
}

// Component is polymorphic, so typeid yields the derived class.
std::string Component::TypeName() const { return Demangle(typeid(*this)); }

RoutineHandle Component::StartRoutine(Routine routine) { return RoutineRunner::Start(std::move(routine), this); }
void Component::StopRoutine(const RoutineHandle& handle) { RoutineRunner::Stop(handle); }
void Component::StopAllRoutines() { RoutineRunner::StopAll(this); }

}  // namespace platform
