#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/render/AnimationClip.h"

namespace kv::engine::render {

// Plays a small clip when one of its triggers is set. Triggers and bools are its parameters, in the order
// they were added. A set trigger waits until the animator next updates (so one set on an inactive object
// fires when it is shown again), then starts its clip and is used up; a trigger without a clip stays set
// until reset. Every SetTrigger call is recorded, in order, for tests and diagnostics.
class Animator final : public ComponentT<Animator> {
public:
    enum class ParameterType { Bool, Trigger };
    enum class UpdateMode { Normal, UnscaledTime };

    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Trigger;
    };

    // Adds a trigger parameter; with a clip, setting the trigger plays it.
    void AddTrigger(std::string name, std::shared_ptr<const AnimationClip> clip = nullptr);
    void AddBool(std::string name, bool value = false);
    std::vector<Parameter> parameters() const;

    // Sets a trigger; a name that is not a trigger parameter is reported (and still recorded).
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;

    // Every trigger name passed to SetTrigger, in call order.
    const std::vector<std::string>& triggerLog() const { return triggerLog_; }
    void ClearTriggerLog() { triggerLog_.clear(); }

    // The clip now playing (or holding its last key), or nullptr.
    const AnimationClip* currentClip() const { return clip_.get(); }
    bool isPlaying() const { return clip_ && clipTime_ < clip_->duration(); }

    UpdateMode updateMode() const { return updateMode_; }
    void SetUpdateMode(UpdateMode mode) { updateMode_ = mode; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    struct Entry {
        Parameter parameter;
        std::shared_ptr<const AnimationClip> clip;
        bool value = false;  // set (triggers) or the bool's value
        long setOrder = 0;
    };
    Entry* Find(std::string_view name);
    const Entry* Find(std::string_view name) const;
    void StartClip(std::shared_ptr<const AnimationClip> clip);
    void ApplyPose(const AnimationClip::Key& key);
    void RemovePose();

    std::vector<Entry> entries_;
    std::vector<std::string> triggerLog_;
    long setCounter_ = 0;
    UpdateMode updateMode_ = UpdateMode::Normal;

    std::shared_ptr<const AnimationClip> clip_;
    float clipTime_ = 0.0f;
    glm::vec3 baseScale_{1.0f};
    // The pose offsets now applied to the transform, so the next pose replaces them exactly.
    glm::vec3 appliedPosition_{0.0f};
    glm::vec3 appliedScale_{0.0f};
    glm::quat appliedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace kv::engine::render
