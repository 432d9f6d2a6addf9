#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "game/Scripts/Level/LevelContainer.h"
#include "game/Scripts/LightMaterialWrapper.h"

namespace kv::quill::game::scene {

// The stage the board stands on: the board container with its slot root and star position, the four
// platforms (widths 9, 11, 13, 15) with a row of side lamps along each wall, and the main camera.
class StageBuilder {
public:
    static constexpr int kLampsPerWall = 14;
    static constexpr float kLampGap = 0.45f;  // from the wall column's centre to the lamp
    // Degrees the main camera looks down: the board's first rows low on the screen, the cannon below them.
    static constexpr float kCameraPitch = 58.0f;

    // The stage; `cannon` and `moveCounter` are the objects a board build shows. Platforms stand still
    // while the board scrolls, so their lamps line the visible rows.
    static gametemplate::level::LevelContainer& MakeStage(engine::Scene& scene,
                                                          const gametemplate::Config::LightMaterialWrapper& lights,
                                                          engine::Handle<engine::GameObject> cannon,
                                                          engine::Handle<engine::GameObject> moveCounter);
    // The main camera, looking down the board from behind the cannon, placed for 9 columns.
    static engine::render::Camera& MakeMainCamera(engine::Scene& scene);
};

}  // namespace kv::quill::game::scene
