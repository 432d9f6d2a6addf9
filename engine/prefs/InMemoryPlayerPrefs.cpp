#include "engine/prefs/InMemoryPlayerPrefs.h"
