// The version of the game code, shown in logs and the settings screen.
const char* IQ_GameVersion() { return "0.1.0"; }
