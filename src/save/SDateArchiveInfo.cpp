/*
 * Restarts the date record from one clock reading, so its date parts agree.
 */
#include "save/SDateArchiveInfo.h"

#include "save/GL_Time.h"

void SDateArchiveInfo::Refresh() {
  const DateTime today = GL_Time::Today();
  _year = today.Year();
  _month = today.Month();
  _day = today.Day();
  _loginTimes = 1;
  _onlineSecond = 0;
}
