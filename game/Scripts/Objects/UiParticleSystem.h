#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiParticleBurst.h"
#include "game/Scripts/Objects/UiParticleSystemType.h"

namespace kv::quill::gametemplate::Objects {

// A UI particle burst that flies to a target and removes itself when its last particle is in. A Coin burst
// then reports its count, a Blast burst its object id, a Diamond burst nothing. The game-play screen clones
// the scene's one instance for every coin flight.
//
// A burst reports exactly once: when its last particle arrives, or, if it goes before that (its screen closed,
// the game shut down), when it is destroyed. Hiding and showing it again reports nothing.
class UiParticleSystem final : public engine::ComponentT<UiParticleSystem> {
public:
    UiParticleSystem() = default;
    // A clone starts unreported, whatever its original did.
    UiParticleSystem(const UiParticleSystem& other);

    // Raised for a Coin burst with the count it carried.
    engine::ui::UiEvent<UiParticleSystem&, int> onLastParticleFinish;
    // Raised for a Blast burst with its object id.
    engine::ui::UiEvent<UiParticleSystem&, int> onLastBlastParticleFinish;

    void SetParticleEffect(engine::ui::UiParticleBurst* effect) { _particleEffect = effect; }
    engine::ui::UiParticleBurst* particleEffect() const { return _particleEffect.get(); }
    UiParticleSystemType type() const { return _type; }
    void SetType(UiParticleSystemType type) { _type = type; }
    int count() const { return _count; }
    int objectId() const { return _objectId; }
    // Whether this burst has made its one report.
    bool reported() const { return reported_; }

    // count particles to the target, leaving after index x waitDuration seconds of real time.
    void SetupParticle(int count, engine::Transform& target, float waitDuration, int index);
    // One particle to the target at once, carrying an object id.
    void SetupBlastParticle(int objectId, engine::Transform& target);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Report();

    engine::Handle<engine::ui::UiParticleBurst> _particleEffect;
    UiParticleSystemType _type = UiParticleSystemType::Coin;
    int _count = 0;
    int _objectId = 0;
    bool reported_ = false;
};

}  // namespace kv::quill::gametemplate::Objects
