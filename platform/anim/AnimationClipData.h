#pragma once
// A clip as a template file writes it, before it is checked: names instead of enums, so a
// loader fills it straight from JSON and AnimationClip::FromData reports what is wrong.
//
//   {"name": "Open", "length": 0.3, "wrap": "once",
//    "curves": [{"path": "", "property": "scale.x",
//                "keys": [{"time": 0, "value": 0, "interpolation": "OutBack"}, {"time": 0.3, "value": 1}]}]}

#include <string>
#include <vector>

#include "platform/base/JsonFields.h"

namespace platform {

struct KeyframeData {
  float time = 0;
  float value = 0;
  // "linear" (or empty), "constant", "tangents", or an ease name ("OutQuad", see Easing::Name).
  std::string interpolation;
  float inTangent = 0;
  float outTangent = 0;
  IQ_JSON_FIELDS(KeyframeData, time, value, interpolation, inTangent, outTangent)
};

struct CurveData {
  std::string path;      // child path from the animated object ("Panel/Icon"); empty: the object
  std::string property;  // see AnimationClip::PropertyName
  std::vector<KeyframeData> keys;
  IQ_JSON_FIELDS(CurveData, path, property, keys)
};

struct AnimationClipData {
  std::string name;
  float length = 0;           // 0 or less: the time of the last key
  std::string wrap = "once";  // "once", "loop" or "clampForever"
  std::vector<CurveData> curves;
  IQ_JSON_FIELDS(AnimationClipData, name, length, wrap, curves)
};

}  // namespace platform
