#pragma once
// A running 64-bit hash of what a frame would show, so an unchanged frame can be recognised and
// not drawn again. Positions and sizes are folded in at 1/64 of a canvas unit: motion smaller
// than that cannot move a pixel, and a spring settling forever below it does not keep the screen
// busy. Equal signatures are taken to mean equal pictures (a 64-bit collision is not a concern).

#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/Math.h"
#include "platform/render/Transform2D.h"

namespace platform {

class FrameSignature {
public:
  // Folds in one 64-bit value.
  void Add(uint64_t v) {
    _hash ^= v + 0x9e3779b97f4a7c15ull + (_hash << 6) + (_hash >> 2);
    _hash *= 0x100000001b3ull;
  }
  void Add(bool v) { Add(static_cast<uint64_t>(v ? 1 : 2)); }
  void Add(int v) { Add(static_cast<uint64_t>(static_cast<int64_t>(v))); }
  void Add(const void* p) { Add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p))); }
  // A position or size in canvas units, at 1/64 of a unit.
  void AddLength(float v) { Add(static_cast<uint64_t>(std::llround(static_cast<double>(v) * 64))); }
  // A value that must match exactly (colours, alphas, transform factors).
  void AddExact(float v) {
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    Add(static_cast<uint64_t>(bits));
  }
  void Add(Color c) {
    AddExact(c.r), AddExact(c.g), AddExact(c.b), AddExact(c.a);
  }
  void Add(const Rect& r) { AddLength(r.x), AddLength(r.y), AddLength(r.width), AddLength(r.height); }
  // Scale and rotation exactly (their factors multiply every length), translation as lengths.
  void Add(const Transform2D& t) {
    AddExact(t.a), AddExact(t.b), AddExact(t.c), AddExact(t.d), AddLength(t.tx), AddLength(t.ty);
  }
  void Add(std::string_view s) {
    for (unsigned char ch : s) Add(static_cast<uint64_t>(ch));
    Add(static_cast<uint64_t>(s.size()));
  }

  uint64_t Value() const { return _hash; }

private:
  uint64_t _hash = 0xcbf29ce484222325ull;
};

}  // namespace platform
