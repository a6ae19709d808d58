#include "platform/Log.h"
int main() { platform::Log::Info("idiom-quiz"); return 0; }
