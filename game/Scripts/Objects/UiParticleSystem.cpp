/*
 * Sends UI particles to a target and turns their landing into one report to listeners. A Setup
 * call stores the number to report and starts the effect; OnEnable listens for the last arrival,
 * which reports and then destroys the object. OnDestroy reports too, so a burst cut short still
 * pays out, and reported_ keeps the two paths from both raising an event.
 */
#include "game/Scripts/Objects/UiParticleSystem.h"

#include "engine/core/Scene.h"

namespace kv::quill::gametemplate::Objects {

// reported_ is left out, so a copy gets its default of false; a new field must be listed here or
// clones lose it.
UiParticleSystem::UiParticleSystem(const UiParticleSystem& other)
    : engine::ComponentT<UiParticleSystem>(other),
      onLastParticleFinish(other.onLastParticleFinish),
      onLastBlastParticleFinish(other.onLastBlastParticleFinish),
      _particleEffect(other._particleEffect),
      _type(other._type),
      _count(other._count),
      _objectId(other._objectId) {}

void UiParticleSystem::SetupParticle(int count, engine::Transform& target, float waitDuration, int index) {
    _count = count;
    auto* effect = _particleEffect.get();
    if (!effect) return;
    effect->SetAttractor(&target);
    effect->SetCount(count);
    // With a wait of 0.15 s, index 3 leaves after 0.45 s.
    effect->Play(static_cast<double>(index) * static_cast<double>(waitDuration));
}

void UiParticleSystem::SetupBlastParticle(int objectId, engine::Transform& target) {
    _objectId = objectId;
    auto* effect = _particleEffect.get();
    if (!effect) return;
    effect->SetAttractor(&target);
    effect->SetCount(1);
    effect->Play();
}

void UiParticleSystem::OnEnable() {
    auto* effect = _particleEffect.get();
    if (!effect) return;
    engine::Handle<UiParticleSystem> self(this);
    effect->onLastParticleArrived().AddListener([self] {
        UiParticleSystem* me = self.get();
        if (!me) return;
        me->Report();
        me->scene().Destroy(me->gameObject());
    });
}

void UiParticleSystem::OnDisable() {
    // Hidden is not gone: the report waits for the arrival or the destruction.
    if (auto* effect = _particleEffect.get()) effect->onLastParticleArrived().RemoveAllListeners();
}

void UiParticleSystem::OnDestroy() { Report(); }

void UiParticleSystem::Report() {
    if (reported_) return;
    // Set before the listeners run, so one that leads to destruction cannot cause a second report.
    reported_ = true;
    switch (_type) {
        case UiParticleSystemType::Coin: onLastParticleFinish.Invoke(*this, _count); break;
        case UiParticleSystemType::Blast: onLastBlastParticleFinish.Invoke(*this, _objectId); break;
        case UiParticleSystemType::Diamond: break;
    }
}

}  // namespace kv::quill::gametemplate::Objects
