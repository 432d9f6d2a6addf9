#include "engine/backend/headless/RecordingPublisherAnalytics.h"
