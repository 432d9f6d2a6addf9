/*
 * Registers a global test environment during static initialisation.
 */
#include "support/KeepGlDriverEnvironment.h"

namespace {
// GoogleTest takes ownership of the environment, so nothing here deletes it.
[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new kv::testing::KeepGlDriverEnvironment);
}  // namespace
