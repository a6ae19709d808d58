#pragma once
// A value or an error message. Loaders of outside data return it and pass errors up;
// nothing in the frame loop throws.

#include <optional>
#include <string>
#include <utility>

namespace platform {

struct Error {
  std::string message;
};

template <class T>
class Result {
public:
  Result(T value) : _value(std::move(value)) {}
  Result(Error error) : _error(std::move(error.message)) {}

  bool ok() const { return _value.has_value(); }
  explicit operator bool() const { return ok(); }
  // The value; only valid when ok().
  T& value() { return *_value; }
  const T& value() const { return *_value; }
  T& operator*() { return *_value; }
  const T& operator*() const { return *_value; }
  T* operator->() { return &*_value; }
  const T* operator->() const { return &*_value; }
  // The value, or `fallback` when this holds an error.
  T value_or(T fallback) const { return _value ? *_value : std::move(fallback); }
  // The error text; empty when ok().
  const std::string& error() const { return _error; }

private:
  std::optional<T> _value;
  std::string _error;
};

// For operations that return nothing but can fail.
template <>
class Result<void> {
public:
  Result() = default;
  Result(Error error) : _failed(true), _error(std::move(error.message)) {}
  bool ok() const { return !_failed; }
  explicit operator bool() const { return ok(); }
  const std::string& error() const { return _error; }

private:
  bool _failed = false;
  std::string _error;
};

}  // namespace platform
