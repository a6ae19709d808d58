#pragma once
// The flying icon's component type for templates (Prefab/FlyItem/*):
//   Fly_Item  moveXCurve, moveYCurve, timeCurve (an ease name or keys), randomsCurves (a list of
//             curves), isRandom, isRotate, spin (degrees over the flight), flyTimer, delay,
//             endDelay
// The media registration runs this, so whoever loads pooled templates knows the type.

struct FlyComponents {
  static void Register();
};
