#pragma once
// The widget types that form and row templates use, registered with the template component
// registry under their class names; the properties each reads are listed in
// WidgetComponents.cpp.

struct WidgetComponents {
  // Registers every widget type (again: registered anew).
  static void Register();
};
