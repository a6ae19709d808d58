#pragma once
// Stand-in until the start-up flow lands: it enters Loading, and on its first update runs the
// second boot phase and enters the main state (the real flow asks for the privacy notice, logs in
// and loads the game scene in between).

class GL_SceneSwitch {
public:
  void Init();
  void DoUpdate(float dt);

private:
  bool _done = false;
};
