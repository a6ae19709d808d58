#pragma once
// Stand-in until the daily sign-in lands: made by the second boot phase and initialised when the
// clock-in query answers.

class FF_SignIn_Config {
public:
  void Init() { _initialized = true; }
  bool IsInitialized() const { return _initialized; }

private:
  bool _initialized = false;
};
