#pragma once
// Payloads of bus events. EventParam<> is the empty base every callback receives (possibly
// null); the one-, two- and three-value forms carry values fixed at construction. A receiver
// casts to the form its event's sender uses:
//
//   void OnRefresh(EventParamPtr p) {
//     if (auto one = std::dynamic_pointer_cast<EventParam<EFlyItemType>>(p)) Use(one->_param());
//   }
//
// Objects travel as pointers (EventParam<BaseUIForm*>).

#include <memory>
#include <utility>

template <class... Ts>
class EventParam;

template <>
class EventParam<> {
public:
  virtual ~EventParam() = default;
};

using EventParamPtr = std::shared_ptr<EventParam<>>;

template <class T>
class EventParam<T> : public EventParam<> {
public:
  explicit EventParam(T param) : _value(std::move(param)) {}
  const T& _param() const { return _value; }

private:
  T _value;
};

template <class T1, class T2>
class EventParam<T1, T2> : public EventParam<> {
public:
  EventParam(T1 param, T2 param2) : _value(std::move(param)), _value2(std::move(param2)) {}
  const T1& _param() const { return _value; }
  const T2& _param2() const { return _value2; }

private:
  T1 _value;
  T2 _value2;
};

template <class T1, class T2, class T3>
class EventParam<T1, T2, T3> : public EventParam<> {
public:
  EventParam(T1 param, T2 param2, T3 param3)
      : _value(std::move(param)), _value2(std::move(param2)), _value3(std::move(param3)) {}
  const T1& _param() const { return _value; }
  const T2& _param2() const { return _value2; }
  const T3& _param3() const { return _value3; }

private:
  T1 _value;
  T2 _value2;
  T3 _value3;
};

// A payload of the values given: MakeEventParam(EGameState::Loading) is an EventParam<EGameState>.
template <class... Ts>
EventParamPtr MakeEventParam(Ts... values) {
  static_assert(sizeof...(Ts) >= 1 && sizeof...(Ts) <= 3, "payloads carry one to three values");
  return std::make_shared<EventParam<Ts...>>(std::move(values)...);
}
