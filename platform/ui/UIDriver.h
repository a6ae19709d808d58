#pragma once
// The UI side of the test driver: tapping a node, typing into an input field and reading the
// text a node shows, the way a player's finger and keyboard would, through injected input events
// and real frames; and opening a template over the scene (the script verb `open TEMPLATE`).
// EventSystem::Install puts these into TestDriver's hooks and verbs.

#include <optional>
#include <string>

namespace platform {

class GameObject;

class UIDriver {
public:
  // Fills TestDriver's tap, drag, type and readText hooks where they are empty and adds the
  // script verb `open TEMPLATE`.
  static void Install();

  // Builds the template at `resourcePath` at the scene root, unless a copy this opened earlier is
  // still there: then that copy. Null (the template loader logs why) when it does not build.
  // `idiom-quiz --gallery` and `open UI/Gallery` in a script share it, so both give one gallery.
  static GameObject* Open(const std::string& resourcePath);

  // Presses and releases a finger at the centre of the node's rectangle (one frame each). False,
  // and nothing injected, when what is topmost there is neither the node nor inside it, nor an
  // ancestor of it that takes presses or clicks.
  static bool Tap(GameObject& node);
  // Presses a finger at the centre of the node, moves it by (dx, dy) canvas units (y up) in even
  // steps, one frame each, and releases it where it ended. False, and nothing injected, when the
  // topmost element at the centre is neither the node nor inside it.
  static bool Drag(GameObject& node, float dx, float dy);
  // Focuses the input field on the node (or below it), types `text` as committed keyboard text
  // (replacing what was there, as a first edit does) and ends the edit. False without a field.
  static bool Type(GameObject& node, const std::string& text);
  // The input field's text, else the text of the node's Text or of its first active Text below.
  static std::optional<std::string> ReadText(GameObject& node);
  // The canvas point a tap on the node aims at, from this frame's layout.
  static bool TapPoint(GameObject& node, float& x, float& y);
};

}  // namespace platform
