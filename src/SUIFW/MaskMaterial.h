#pragma once
// What stands in for a masking material. The renderer has no shaders or materials; a masked
// graphic instead draws through a clip rectangle, and this record is that clip as a
// ParticleMask sets it: the switch "_IsClip" and the area "_Area" = (minX, minY, maxX, maxY) in
// canvas space. The shader name is kept so that masks can tell a material they already took over
// (its name ends in "Mask") from one they did not.

#include <string>

#include "platform/Math.h"

struct MaskMaterial {
  explicit MaskMaterial(std::string shaderName) : shader(std::move(shaderName)) {}

  // True when the shader it stands for is a masking one (its name contains "Mask").
  bool IsMasking() const { return shader.find("Mask") != std::string::npos; }
  // Sets "_IsClip" = 1 and "_Area" = (minX, minY, maxX, maxY).
  void SetClip(float minX, float minY, float maxX, float maxY) {
    isClip = 1;
    area = {minX, minY, maxX - minX, maxY - minY};
  }

  std::string shader;
  int isClip = 0;         // "_IsClip": 1 once an area is set
  platform::Rect area{};  // "_Area" as a canvas rectangle
};
