#pragma once

namespace kv::engine::haptics {

// The vibration patterns the game plays; the device backend maps each to its own pattern.
enum class HapticPreset { Success, Failure, LightImpact, MediumImpact, SoftImpact };

}  // namespace kv::engine::haptics
