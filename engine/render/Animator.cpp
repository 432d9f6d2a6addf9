/*
 * Turns set triggers into clip playback and lays the clip's pose over the transform as offsets.
 * Update uses up triggers, starts the winning clip, moves the clock and applies the sampled pose.
 * The applied offsets are remembered, so each new pose first takes out the old one and movement
 * made by other code in between survives.
 */
#include "engine/render/Animator.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace kv::engine::render {

void Animator::AddTrigger(std::string name, std::shared_ptr<const AnimationClip> clip) {
    // The first parameter with a name wins, whatever its type; adding it again changes neither its
    // clip nor its value.
    if (Find(name)) return;
    entries_.push_back({{std::move(name), ParameterType::Trigger}, std::move(clip), false, 0});
}

void Animator::AddBool(std::string name, bool value) {
    if (Find(name)) return;
    entries_.push_back({{std::move(name), ParameterType::Bool}, nullptr, value, 0});
}

std::vector<Animator::Parameter> Animator::parameters() const {
    std::vector<Parameter> out;
    out.reserve(entries_.size());
    for (const auto& e : entries_) out.push_back(e.parameter);
    return out;
}

// The pointer leads into entries_, so adding a parameter may invalidate it.
Animator::Entry* Animator::Find(std::string_view name) {
    for (auto& e : entries_)
        if (e.parameter.name == name) return &e;
    return nullptr;
}

const Animator::Entry* Animator::Find(std::string_view name) const {
    for (const auto& e : entries_)
        if (e.parameter.name == name) return &e;
    return nullptr;
}

void Animator::SetTrigger(std::string_view name) {
    triggerLog_.emplace_back(name);
    Entry* e = Find(name);
    if (!e || e->parameter.type != ParameterType::Trigger) {
        Log::Warning("Animator on " + gameObject().name() + ": no trigger named " + std::string(name));
        return;
    }
    e->value = true;
    // A trigger set again gets a newer number, so it counts as the latest in Update.
    e->setOrder = ++setCounter_;
}

void Animator::ResetTrigger(std::string_view name) {
    if (Entry* e = Find(name); e && e->parameter.type == ParameterType::Trigger) e->value = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const Entry* e = Find(name);
    return e && e->parameter.type == ParameterType::Trigger && e->value;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Entry* e = Find(name); e && e->parameter.type == ParameterType::Bool) e->value = value;
}

bool Animator::GetBool(std::string_view name) const {
    const Entry* e = Find(name);
    return e && e->parameter.type == ParameterType::Bool && e->value;
}

void Animator::Update() {
    // Use up the set triggers that have clips; the latest one set wins.
    Entry* latest = nullptr;
    for (auto& e : entries_) {
        if (e.parameter.type != ParameterType::Trigger || !e.value || !e.clip) continue;
        // Triggers that lose to a later one are used up too; they are not queued for afterwards.
        e.value = false;
        if (!latest || e.setOrder > latest->setOrder) latest = &e;
    }
    if (latest) StartClip(latest->clip);
    if (!clip_) return;

    const Time& t = scene().time();
    // A clip started just above is advanced in the same update, so its first visible pose is
    // already one frame in.
    clipTime_ += updateMode_ == UpdateMode::UnscaledTime ? t.unscaledDeltaTime() : t.deltaTime();
    if (clipTime_ >= clip_->duration()) {
        if (clip_->holdLastKey()) {
            // The clip stays current and its last pose is applied again on each update, until
            // another clip starts or the animator is disabled.
            ApplyPose(clip_->Sample(clip_->duration()));
        } else {
            RemovePose();
            clip_.reset();
        }
        return;
    }
    ApplyPose(clip_->Sample(clipTime_));
}

void Animator::StartClip(std::shared_ptr<const AnimationClip> clip) {
    Transform& tr = transform();
    // Scale factors apply to the scale without our own offset.
    baseScale_ = tr.localScale() - appliedScale_;
    // The old clip's offsets stay on the transform here; the next ApplyPose swaps them for the new
    // clip's.
    clip_ = std::move(clip);
    clipTime_ = 0.0f;
}

void Animator::ApplyPose(const AnimationClip::Key& key) {
    Transform& tr = transform();
    // The factor becomes a difference that can be added and taken out again: a base scale of 2
    // with a key scale of 1.5 gives an offset of 1.
    const glm::vec3 scaleOffset = baseScale_ * (key.scale - glm::vec3(1.0f));
    const glm::quat rotation = Transform::EulerToQuat(key.euler);
    // With an old offset of 1 and a new one of 3, a transform at 5 goes to 7; had other code moved
    // it to 6, it would go to 8.
    tr.SetLocalPosition(tr.localPosition() + key.position - appliedPosition_);
    tr.SetLocalScale(tr.localScale() + scaleOffset - appliedScale_);
    // The old offset was multiplied on the right, so its inverse must come there first, before the
    // new rotation. Normalizing keeps rounding errors from building up over many frames.
    tr.SetLocalRotation(glm::normalize(tr.localRotation() * glm::inverse(appliedRotation_) * rotation));
    appliedPosition_ = key.position;
    appliedScale_ = scaleOffset;
    appliedRotation_ = rotation;
}

void Animator::RemovePose() {
    // A default key has no offset and a scale factor of 1, so every applied offset returns to
    // neutral, even if no clip ever ran.
    AnimationClip::Key rest;
    ApplyPose(rest);
}

void Animator::OnDisable() {
    // Engines reset an animator that is switched off: the object rests where the code put it.
    RemovePose();
    clip_.reset();
    clipTime_ = 0.0f;
}

}  // namespace kv::engine::render
