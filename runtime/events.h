#pragma once
// Events: small typed callables that also remember the name of the method they were bound
// to, so that an object stream can write "OnClick = btnLoadClick".

#include <functional>
#include <string>
#include <utility>

class TObject;

template <class Signature>
class TEvent;

template <class... Args>
class TEvent<void(Args...)> {
 public:
  using Handler = std::function<void(Args...)>;

  TEvent() = default;
  TEvent(Handler Fn, std::string MethodName = {})
      : Fn(std::move(Fn)), Name(std::move(MethodName)) {}
  // Binds a member function of Target.
  template <class C>
  TEvent(C* Target, void (C::*Method)(Args...), std::string MethodName = {})
      : Fn([Target, Method](Args... a) { (Target->*Method)(std::forward<Args>(a)...); }),
        Name(std::move(MethodName)) {}

  explicit operator bool() const { return static_cast<bool>(Fn); }
  // Calls the handler when one is assigned.
  void operator()(Args... a) const {
    if (Fn) Fn(std::forward<Args>(a)...);
  }
  // The published method name the event was bound to; empty for anonymous handlers.
  const std::string& MethodName() const { return Name; }

 private:
  Handler Fn;
  std::string Name;
};

using TNotifyEvent = TEvent<void(TObject* Sender)>;
