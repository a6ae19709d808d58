#pragma once
// Game time as the frame loop advances it. Scaled time stops when the time scale is 0;
// real time does not.

#include <cstdint>

namespace platform {

struct Time {
  // Scaled seconds of the current frame.
  static float DeltaTime() { return _deltaTime; }
  // Real seconds of the current frame, independent of the time scale.
  static float UnscaledDeltaTime() { return _unscaledDeltaTime; }
  // Scaled seconds since the engine started.
  static double GameTime() { return _gameTime; }
  // Real seconds since the engine started (advanced by frames, so headless runs are exact).
  static double RealTime() { return _realTime; }
  static float TimeScale() { return _timeScale; }
  // Sets the factor scaled time runs at; negative values become 0.
  static void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
  // Frames started since the engine started; the first frame is 1.
  static uint64_t FrameCount() { return _frameCount; }

  // Called by the frame loop at the start of each frame.
  static void BeginFrame(float unscaledDt) {
    ++_frameCount;
    _unscaledDeltaTime = unscaledDt;
    _deltaTime = unscaledDt * _timeScale;
    _realTime += unscaledDt;
    _gameTime += _deltaTime;
  }
  static void Reset() {
    _deltaTime = _unscaledDeltaTime = 0;
    _gameTime = _realTime = 0;
    _timeScale = 1;
    _frameCount = 0;
  }

private:
  static inline float _deltaTime = 0;
  static inline float _unscaledDeltaTime = 0;
  static inline double _gameTime = 0;
  static inline double _realTime = 0;
  static inline float _timeScale = 1;
  static inline uint64_t _frameCount = 0;
};

}  // namespace platform
