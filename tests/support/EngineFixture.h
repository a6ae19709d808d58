#pragma once
// A fresh engine for each test: no scenes but an empty active one, no routines, time at zero.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

namespace iqtest {

class EngineFixture : public ::testing::Test {
protected:
  void SetUp() override { platform::Engine::ResetForTests(); }
  void TearDown() override { platform::Engine::ResetForTests(); }
  // Runs n frames of the default fixed step (1/40 s).
  void Frames(int n, float dt = 0.025f) { platform::Engine::Instance().RunFrames(n, dt); }
};

// Records its lifecycle calls as "name:Hook" into a shared list.
class Recorder : public platform::Copyable<Recorder> {
public:
  Recorder(std::vector<std::string>* log, std::string name) : _log(log), _name(std::move(name)) {}
  void Awake() override { Add("Awake"); }
  void OnEnable() override { Add("OnEnable"); }
  void Start() override { Add("Start"); }
  void Update(float) override { Add("Update"); ++updates; }
  void OnDisable() override { Add("OnDisable"); }
  void OnDestroy() override { Add("OnDestroy"); }
  void OnApplicationPause(bool p) override { Add(p ? "Pause" : "Resume"); }
  int updates = 0;

private:
  void Add(const char* hook) { _log->push_back(_name + ":" + hook); }
  std::vector<std::string>* _log;
  std::string _name;
};

}  // namespace iqtest
