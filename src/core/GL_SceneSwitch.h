#pragma once
// Stand-in until the start-up flow lands: it enters Loading, takes the common request fields
// from the SDK, runs the player model's log-in sequence (a guest login on the first start, the
// system configuration and the first refresh) and then the second boot phase, and enters the
// main state. The real flow adds the privacy notice, the application switches, the WeChat login,
// the loading form and the media prefetch in between.

class GL_SceneSwitch {
public:
  void Init();
  void DoUpdate(float dt);

private:
  bool _started = false;
};
