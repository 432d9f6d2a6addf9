#pragma once
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "game/Scripts/Level/LightPlatforms.h"

namespace kv::quill::gametemplate::level {

// The stage that carries the board: the root of every slot object, one platform per supported width (the
// current one shown, with its lamp show), the star start and the main camera placed for the width. The
// board scroll slides it towards the player.
class LevelContainer final : public engine::ComponentT<LevelContainer> {
public:
    // Where every board build puts the stage before fitting it.
    static constexpr glm::vec3 kBasePosition{0.0f, 0.0f, -0.4f};

    // What one supported width fits.
    struct WidthFit {
        int column;
        float stageOffsetX;
        glm::vec3 cameraPosition;
        float fieldOfView;
        int platformIndex;
    };
    // The fit of a width, or none for a width without a platform.
    static std::optional<WidthFit> FitOf(int column);

    // What the stage wires in the scene.
    struct SceneRefs {
        engine::Handle<engine::GameObject> throwBallSceneObject;  // the cannon, shown by Setup
        engine::Handle<engine::GameObject> moveCountSceneObject;  // the move counter, shown by Setup
        engine::Handle<engine::Transform> root;                   // parent of every slot object
        std::vector<engine::Handle<LightPlatforms>> lightPlatforms;  // in the order of Platforms
        engine::Handle<engine::Transform> starPositions;             // where the star reward starts
    };

    // The platform objects for the widths 9, 11, 13 and 15, in that order; set in the scene.
    std::vector<engine::Handle<engine::Transform>> Platforms;

    LevelContainer() = default;
    // A copy keeps the scene wiring; a slide belongs to the original.
    LevelContainer(const LevelContainer& other);
    ~LevelContainer() override;

    void SetSceneRefs(SceneRefs refs) { refs_ = std::move(refs); }
    const SceneRefs& sceneRefs() const { return refs_; }

    engine::Transform* Root() const { return refs_.root.get(); }
    engine::Transform* StarPositions() const { return refs_.starPositions.get(); }

    // Fits the stage to a board of that width: ends a running slide, moves the stage by the width's
    // offset, places the camera, shows the width's platform with its lamp show, and shows the cannon and
    // the move counter. A width without a platform changes only the last step.
    void Setup(int column);
    void SetupPositions(int column);
    void SetupCameraPositions(int column);
    void OpenPlatforms(int column);

    // Slides the stage to z = -0.4 - posZ over `duration` game seconds. The next Setup stops it where it
    // is, as does killing every tween; the task then ends normally on the next update.
    engine::tasks::Task<> Move(float posZ, float duration);

private:
    SceneRefs refs_;
    std::unique_ptr<engine::tasks::CancellationTokenSource> _cancellationTokenSource;
};

}  // namespace kv::quill::gametemplate::level
