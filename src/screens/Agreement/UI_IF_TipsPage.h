#pragma once
// "TipsPage": the play-time notice of the anti-addiction rules for minors. Opened with [minutes]
// when a minor has used up the day's 90 minutes (its button then quits the game), or with
// [minutes, true] to tell how long the player has played today (its button then closes it).
//
// Nodes: "Description", "Btn" (with its "Text").

#include <string>

#include "SUIFW/BaseUIForm.h"

namespace platform {
class Text;
}

namespace SUIFW::Diplomats::Agreement {

class UI_IF_TipsPage : public platform::Copyable<UI_IF_TipsPage, BaseUIForm> {
public:
  static constexpr const char* kPlayed = "[防沉迷系统]您今日的游戏时间已经登录{0}分钟，请合理安排游戏时间，劳逸结合。";
  static constexpr const char* kLimit =
      "[防沉迷系统]您今日的游戏时间已经超过{0}分钟，根据防沉迷系统规则，您今日将无法登录游戏，请合理安排游戏时间。";

  void Init() override;
  void InitData(const std::any& data) override;
  void Refresh(bool) override;
  void onUpdate() override {}

private:
  bool _exit = false;
  int _times = 0;
  platform::Weak<platform::Text> _description;
  platform::Weak<platform::Text> _buttonText;
  bool _close = false;
};

}  // namespace SUIFW::Diplomats::Agreement
