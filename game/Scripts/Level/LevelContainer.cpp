/*
 * Fits the stage to a board width through one fixed table and slides it during play. Setup
 * replaces the cancellation source, then runs the position, camera and platform steps, each of
 * which looks the width up for itself. Move binds its slide to the source of the latest Setup, so
 * the next Setup ends it.
 */
#include "game/Scripts/Level/LevelContainer.h"

#include <array>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"

namespace kv::quill::gametemplate::level {

namespace {
constexpr std::array<LevelContainer::WidthFit, 4> kFits{{
    {9, 0.24f, {2.24f, 9.65f, -4.74f}, 60.0f, 0},
    {11, -0.24f, {2.24f, 9.65f, -4.74f}, 65.0f, 1},
    {13, -0.71f, {2.26f, 9.65f, -4.74f}, 75.0f, 2},
    {15, -1.24f, {2.24f, 9.65f, -4.74f}, 80.0f, 3},
}};
}  // namespace

std::optional<LevelContainer::WidthFit> LevelContainer::FitOf(int column) {
    for (const auto& fit : kFits)
        if (fit.column == column) return fit;
    return std::nullopt;
}

LevelContainer::LevelContainer(const LevelContainer& other)
    : ComponentT(other), Platforms(other.Platforms), refs_(other.refs_) {}

LevelContainer::~LevelContainer() = default;

void LevelContainer::Setup(int column) {
    // Cancelled before the stage is placed, so an old slide does not overwrite the position
    // SetupPositions is about to set.
    if (_cancellationTokenSource) _cancellationTokenSource->Cancel();
    _cancellationTokenSource = std::make_unique<engine::tasks::CancellationTokenSource>();
    SetupPositions(column);
    SetupCameraPositions(column);
    OpenPlatforms(column);
    if (auto* cannon = refs_.throwBallSceneObject.get()) cannon->SetActive(true);
    if (auto* counter = refs_.moveCountSceneObject.get()) counter->SetActive(true);
}

void LevelContainer::SetupPositions(int column) {
    const auto fit = FitOf(column);
    if (!fit) return;
    glm::vec3 p = transform().position();
    // Added to the current x, so the stage must be back at its base position first: width 11 takes
    // x from 0 to -0.24, and a second call without that reset gives -0.48.
    p.x += fit->stageOffsetX;
    transform().SetPosition(p);
}

void LevelContainer::SetupCameraPositions(int column) {
    const auto fit = FitOf(column);
    auto* camera = engine::render::Camera::Main(scene());
    if (!fit || !camera) return;
    camera->transform().SetPosition(fit->cameraPosition);
    camera->SetFieldOfView(fit->fieldOfView);
}

void LevelContainer::OpenPlatforms(int column) {
    // Hidden before the lookup, so a width without a fit leaves no platform showing.
    for (const auto& platform : Platforms)
        if (auto* p = platform.get()) p->gameObject().SetActive(false);
    const auto fit = FitOf(column);
    if (!fit) return;
    const auto index = static_cast<std::size_t>(fit->platformIndex);
    if (index < Platforms.size())
        if (auto* p = Platforms[index].get()) p->gameObject().SetActive(true);
    if (index < refs_.lightPlatforms.size())
        if (auto* show = refs_.lightPlatforms[index].get()) show->PlayParticles();
}

engine::tasks::Task<> LevelContainer::Move(float posZ, float duration) {
    const glm::vec3 from = transform().position();
    const auto token = _cancellationTokenSource ? _cancellationTokenSource->Token() : engine::tasks::CancellationToken::None();
    // The target z is absolute, so slides do not add up: posZ 2 ends at -2.4 wherever the slide
    // began, while x keeps the width's offset.
    auto slide = engine::tween::Tweens(scene())
                     .DOMove(transform(), glm::vec3(from.x, 0.0f, kBasePosition.z - posZ), duration)
                     .SetEase(engine::tween::Ease::Linear)
                     .BindToken(token);
    // Never throws: a slide that was stopped simply ends the wait.
    co_await slide.AwaitCompletion();
}

}  // namespace kv::quill::gametemplate::level
