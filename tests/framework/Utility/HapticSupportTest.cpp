/*
 * Checks that HapticSupport asks the device once and keeps the answer, yes or no, until Forget
 * clears it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/backend/headless/RecordingHapticBackend.h"
#include "engine/haptics/Haptics.h"
#include "framework/Utility/HapticSupport.h"

using kv::engine::backend::headless::RecordingHapticBackend;
using kv::engine::haptics::Haptics;
using kv::quill::corekit::utility::HapticSupport;

TEST(HapticSupport, AsksTheDeviceOncePerRun) {
    for (const bool supported : {true, false}) {
        HapticSupport::Forget();
        auto device = std::make_shared<RecordingHapticBackend>(supported);
        const Haptics haptics(device);
        EXPECT_EQ(HapticSupport::SupportHaptic(haptics), supported);
        // The device now says the opposite, so the five repeated answers can only come from the
        // kept one.
        device->SetSupported(!supported);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(HapticSupport::SupportHaptic(haptics), supported);
        EXPECT_EQ(device->supportQueries(), 1);
    }
    // The answer is static, so it is dropped here for whatever runs next.
    HapticSupport::Forget();
}
