#include "media/GL_Audio.h"

#include "media/GL_AudioPlayback.h"
#include "platform/GameObject.h"
#include "save/GL_CoreData.h"

void GL_Audio::Resource_Activate() {
  GL_ObjectBase::Resource_Activate();
  _isLive = true;
  if (!_isLoop && _clip) _liveTime = _clip->Length();
}

void GL_Audio::Resource_Hide() {
  if (_stopBgm && GL_CoreData::instance().BGMAudioOn()) GL_AudioPlayback::instance().PlayBGM(true);
  GL_ObjectBase::Resource_Hide();
}

void GL_Audio::Update(float dt) {
  if (_isLoop || !_isLive) return;
  // Checked before counting, so a player goes back on the frame after its clip's length was reached.
  if (_liveTime < 0) Resource_Destory();
  _liveTime -= dt;
}

void GL_Audio::RemapReferences(const platform::CloneMap& map) {
  if (platform::AudioSource* source = _source.GetUnchecked())
    _source = platform::Weak<platform::AudioSource>(map.Map(source));
}
