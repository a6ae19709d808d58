#pragma once
// The player model against a loopback game server in a test build: each command is answered
// with what the test set for it (a JSON envelope), or a bare success without data. The commands
// the model sends are recorded in order, with the kind a configuration request asks for
// ("WithDrawConfig:7"). The save record lives in a scratch preference store.

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "protocol/Cmd.h"
#include "net/GL_PlayerData.h"
#include "net/NetFixture.h"
#include "platform/base/Log.h"
#include "platform/base/PrefsStore.h"
#include "save/GL_CoreData.h"
#include "save/GL_PlayerPrefs.h"
#include "support/ScratchDir.h"
#include "tables/GameDataTable.h"
#include "tables/JsonHelper.h"

namespace nettest {

class PlayerModelFixture : public NetFixture {
protected:
  void SetUp() override {
    NetFixture::SetUp();
    platform::PrefsStore::SetDefaultPath(_prefs.File("prefs.sqlite3"));
    server.SetHandler([this](const iqtest::ServedRequest& in) {
      std::lock_guard lock(_mutex);
      auto it = _replies.find(in.path);
      if (it == _replies.end()) return iqtest::ServedReply::Json(R"({"code":200})");
      std::vector<std::string>& queue = it->second;
      std::string body = queue.front();
      if (queue.size() > 1) queue.erase(queue.begin());  // the last answer stays
      if (body == "500") return iqtest::ServedReply::Json("{}", 500);
      return iqtest::ServedReply::Json(body);
    });
    Comm().SetSendListener([this](Cmd cmd, const std::string& json) {
      std::string kind = JsonHelper::GetJsonValue(json, cmd == Cmd::WithDrawConfig ? "withDrawType" : "type");
      sent.push_back(to_string(cmd) + (kind.empty() ? "" : ":" + kind));
    });
  }
  void TearDown() override {
    // The handler reads this fixture's members: no request may reach it once they are gone.
    server.Stop();
    NetFixture::TearDown();
    platform::PrefsStore::ResetDefault();
  }

  static GL_PlayerData& Model() { return GL_PlayerData::instance(); }
  static ArchivedData_Character& Record() { return GL_CoreData::instance().ArchivedData(); }
  // What is on disk of the save record.
  static std::string Stored() { return GL_PlayerPrefs::GetString(EPrefsKey::CoreData); }

  // The server answers `cmd` with these envelopes in turn, the last one from then on. "500" is an
  // HTTP error.
  void Answer(Cmd cmd, std::vector<std::string> replies) {
    std::lock_guard lock(_mutex);
    _replies[GameDataTable::GetTableNetworkRequestData(static_cast<int>(cmd))->JointURL] = std::move(replies);
  }
  // A success envelope around `data`.
  static std::string Ok(const std::string& data) { return R"({"code":200,"data":)" + data + "}"; }

  // Runs frames (letting the network catch up) until `done`, at most `maxFrames`.
  bool Until(const std::function<bool()>& done, int maxFrames = 2000) { return iqtest::PumpFramesUntil(done, maxFrames); }
  size_t Count(const std::string& request) const {
    size_t n = 0;
    for (const std::string& s : sent) n += s == request;
    return n;
  }

  std::vector<std::string> sent;

private:
  ScratchDir _prefs;
  std::mutex _mutex;
  std::map<std::string, std::vector<std::string>> _replies;
};

}  // namespace nettest
