#pragma once
// Where game logic writes a line of text it does not own (a countdown, a counter), without
// depending on a UI control. A Text control plugs in with two functions: one that sets its text
// and one that tells whether it exists and is shown; an empty sink writes nothing.
//
//   TextSink sink{[w = platform::Weak<Text>(text)](const std::string& s) { if (w) w->SetText(s); },
//                 [w = platform::Weak<Text>(text)] { return w && w->IsActiveAndEnabled(); }};

#include <functional>
#include <string>
#include <utility>

struct TextSink {
  TextSink() = default;
  // `isShown` unset: the text counts as shown.
  explicit TextSink(std::function<void(const std::string&)> writeFn, std::function<bool()> isShownFn = {})
      : write(std::move(writeFn)), isShown(std::move(isShownFn)) {}

  std::function<void(const std::string&)> write;
  std::function<bool()> isShown;  // unset: shown whenever write is set

  // True when there is a text to write to.
  explicit operator bool() const { return static_cast<bool>(write); }
  // Writes `text` when the text exists and is shown.
  void Write(const std::string& text) const {
    if (write && (!isShown || isShown())) write(text);
  }
};
