#pragma once
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/Scripts/Objects/ThrowBall.h"

namespace kv::quill::game::scene {

// The scene's cannon and its ball, as the real scene and the tests build them.
class CannonTemplates {
public:
    // Where the cannon stands by default: in front of the board, centred on its middle width.
    static constexpr glm::vec3 kDefaultPosition{2.25f, 0.3f, -2.4f};
    // Balls live under a root at half scale, so a ball at its normal scale is about one slot wide.
    static constexpr float kBallRootScale = 0.5f;

    // What a built cannon is made of.
    struct Cannon {
        engine::GameObject* stand = nullptr;  // does not turn; holds the cannon, the ball root and the aim line
        gametemplate::Objects::ThrowBall* throwBall = nullptr;  // on the turning part
        engine::Transform* ballRoot = nullptr;
        engine::Transform* throwPoint = nullptr;
        engine::Transform* scalePoint = nullptr;
        engine::GameObject* ballTemplate = nullptr;
        engine::render::MeshRenderer* body = nullptr;
        engine::render::Animator* animator = nullptr;
        engine::render::LineRenderer* aimLine = nullptr;
        engine::render::ParticleSystem* throwParticle = nullptr;
        engine::render::ParticleSystem* throwParticle2 = nullptr;
        engine::render::ParticleSystem* rangeParticle = nullptr;
        engine::render::ParticleSystem* rangeParticleArea = nullptr;
    };

    // A ball among the scene's templates: a sphere whose material has a white "_BaseColor".
    static engine::GameObject& MakeBallTemplate(engine::Scene& scene);
    // The cannon under parent at position, with its ball template, every reference of its ThrowBall set except
    // the move counter (the move-counter template links itself), and the game's layers named. Its ThrowBall
    // still needs its injections (register it with the scope).
    static Cannon MakeCannon(engine::Scene& scene, engine::GameObject* parent = nullptr,
                             const glm::vec3& position = kDefaultPosition);
};

}  // namespace kv::quill::game::scene
