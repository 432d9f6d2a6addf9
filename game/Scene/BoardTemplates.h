#pragma once
#include "engine/core/Scene.h"
#include "game/Scripts/Level/CellItem.h"
#include "game/Scripts/Level/ContainerItem.h"

namespace kv::quill::game::scene {

// The object templates of the board: the slot and the piece. The pools copy them through the container.
class BoardTemplates {
public:
    static constexpr float kPieceRadius = 0.24f;
    static constexpr float kSlotRadius = 0.25f;
    static constexpr float kLinkThickness = 0.08f;

    // The piece: a body sphere, three link pieces towards the LeftUp, Up and RightUp neighbours (shown),
    // a trigger sphere and a rigid body without gravity until the release, a hidden uid label, and the six
    // particle systems (the selected and same-colour markers as inactive objects).
    static gametemplate::level::CellItem& MakePieceTemplate(engine::Scene& scene);
    // The slot: the slot component with the trigger sphere the crosshair finds it by.
    static gametemplate::level::ContainerItem& MakeSlotTemplate(engine::Scene& scene);
};

}  // namespace kv::quill::game::scene
