#include "game/Scripts/GameInfo.h"
