#pragma once
// Reading the object array a form was opened with: slot i as a T, or the fallback when the slot
// is missing or holds another type. Integers also accept the other integer widths and enums their
// underlying int, since callers pass what they have.

#include <any>
#include <functional>
#include <type_traits>
#include <vector>

namespace SUIFW::Diplomats {

struct FormData {
  explicit FormData(const std::any& data) {
    if (const auto* list = std::any_cast<std::vector<std::any>>(&data)) _slots = list;
  }

  size_t Size() const { return _slots ? _slots->size() : 0; }

  template <class T>
  T Get(size_t index, T fallback = T{}) const {
    if (!_slots || index >= _slots->size()) return fallback;
    const std::any& slot = (*_slots)[index];
    if (const T* value = std::any_cast<T>(&slot)) return *value;
    if constexpr (std::is_enum_v<T>) {
      if (const int* n = std::any_cast<int>(&slot)) return static_cast<T>(*n);
    } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
      if (const int* n = std::any_cast<int>(&slot)) return static_cast<T>(*n);
      if (const long* n = std::any_cast<long>(&slot)) return static_cast<T>(*n);
      if (const long long* n = std::any_cast<long long>(&slot)) return static_cast<T>(*n);
    } else if constexpr (std::is_floating_point_v<T>) {
      if (const float* n = std::any_cast<float>(&slot)) return static_cast<T>(*n);
      if (const double* n = std::any_cast<double>(&slot)) return static_cast<T>(*n);
      if (const int* n = std::any_cast<int>(&slot)) return static_cast<T>(*n);
    }
    return fallback;
  }

private:
  const std::vector<std::any>* _slots = nullptr;
};

// Runs a one-shot callback once: it is taken out of its slot first, so it cannot run twice even
// when it reopens the form that held it.
template <class... A>
void RunOnce(std::function<void(A...)>& slot, A... args) {
  if (auto callback = std::move(slot)) {
    slot = nullptr;
    callback(args...);
  }
}

}  // namespace SUIFW::Diplomats
