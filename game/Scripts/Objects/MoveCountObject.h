#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/prefs/IPlayerPrefs.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "game/Scripts/Objects/ChangeBallButton.h"
#include "game/Scripts/Objects/IMoveCounter.h"
#include "game/Scripts/Objects/ThrowBall.h"

namespace kv::quill::gametemplate::Objects {

// The moves-left counter next to the cannon, with its low-moves warning. A new count also decides whether
// the balls are shown and whether the swap button may be pressed.
class MoveCountObject final : public engine::ComponentT<MoveCountObject>, public IMoveCounter {
public:
    // What the scene sets.
    struct References {
        engine::Handle<engine::render::TextMesh> MoveCountText;
        engine::Handle<engine::render::ParticleSystem> WarningParticle;
        engine::Handle<Objects::ThrowBall> ThrowBall;
        engine::Handle<Objects::ChangeBallButton> ChangeBallButton;
    };

    // The tutorial levels read the stored level and step straight from the store.
    void Construct(engine::prefs::IPlayerPrefs& prefs) { prefs_ = &prefs; }

    void SetReferences(References references) { refs_ = std::move(references); }
    const References& references() const { return refs_; }

    // Keeps and shows the count; above 1 the balls are shown again; then the swap button follows.
    void UpdateMoveCount(int moveCount) override;
    // Locks the swap button on the tutorial levels, else lets it follow the moves left.
    void ChangeBallActivation();
    int GetMoveCount() const override { return _moveCount; }
    void SetMoveCount(int value) override { _moveCount += value; }
    void PlayWarningParticle();
    void StopWarningParticle();

private:
    engine::prefs::IPlayerPrefs* prefs_ = nullptr;
    References refs_;
    int _moveCount = 0;
};

}  // namespace kv::quill::gametemplate::Objects
