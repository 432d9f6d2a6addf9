#include "engine/backend/headless/RecordingHapticBackend.h"
