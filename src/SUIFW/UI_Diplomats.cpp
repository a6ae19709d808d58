#include "SUIFW/UI_Diplomats.h"

#include "core/GL_GameEvent.h"

namespace SUIFW {

void UI_Diplomats::Init() {
  if (_initialized) return;
  _initialized = true;
  GL_GameEvent::instance().RegisterEvent(EEventID::GameState, EventCallBack(this, &UI_Diplomats::OnGameState), false);
}

void UI_Diplomats::OnGameState(EventParamPtr param) {
  if (auto p = std::dynamic_pointer_cast<EventParam<EGameState>>(param)) _lastState = p->_param();
}

}  // namespace SUIFW
