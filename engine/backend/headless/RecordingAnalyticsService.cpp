#include "engine/backend/headless/RecordingAnalyticsService.h"
