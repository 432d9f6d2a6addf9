#pragma once
#include <optional>
#include <string>
#include <filesystem>
#include <memory>

#include "engine/audio/AudioClipList.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "game/Scripts/AllMaterialWrapper.h"
#include "game/Scripts/Level/CellItem.h"
#include "game/Scripts/Level/ContainerItem.h"
#include "game/Scripts/Level/LevelContainer.h"
#include "game/Scripts/Objects/ChangeBallButton.h"
#include "game/Scripts/Objects/LevelEndConfetti.h"
#include "game/Scripts/Objects/MoveCountObject.h"
#include "game/Scripts/Objects/RangeBoosterController.h"
#include "game/Scripts/Objects/ThrowBall.h"
#include "game/Scripts/Objects/TutorialHandGesture.h"
#include "game/Scripts/Objects/UiParticleSystem.h"
#include "game/Scripts/Level/QuillTouchHelper.h"
#include "game/Scripts/Managers/MenuManager.h"
#include "game/Scripts/Objects/TargetObject.h"
#include "game/Scripts/Views/GamePlayView.h"
#include "game/Scripts/Views/HomePanelView.h"
#include "game/Scripts/Views/SuccessView.h"
#include "game/Scripts/Views/ToggleSettingsView.h"

namespace kv::quill::game::scene {

// What the game's scene holds for its composition root: the references the scope registers.
struct GameSceneRefs {
    engine::Handle<gametemplate::level::ContainerItem> containerItemTemplate;
    engine::Handle<gametemplate::level::CellItem> cellItemTemplate;
    engine::Handle<gametemplate::level::LevelContainer> levelContainer;
    engine::Handle<gametemplate::Objects::ThrowBall> throwBall;
    engine::Handle<gametemplate::Objects::UiParticleSystem> uiParticleSystem;
    engine::Handle<gametemplate::Objects::LevelEndConfetti> levelEndConfetti;
    engine::Handle<engine::audio::AudioSource> audioSource;
    std::shared_ptr<engine::audio::AudioClipList> audioClips;
    engine::Handle<gametemplate::Objects::ChangeBallButton> changeBallButton;
    engine::Handle<gametemplate::Objects::RangeBoosterController> rangeBoosterController;
    engine::Handle<gametemplate::Objects::MoveCountObject> moveCountObject;
    engine::Handle<gametemplate::Objects::TutorialHandGesture> tutorialHandGesture;
    std::shared_ptr<gametemplate::Config::AllMaterialWrapper> allMaterialWrapper;
    engine::Handle<gametemplate::level::QuillTouchHelper> quillTouchHelper;
    engine::Handle<gametemplate::Objects::TargetObject> targetObject;
    engine::Handle<engine::GameObject> canvas;
    engine::Handle<gametemplate::managers::MenuManager> menuManager;
    engine::Handle<Menu::GamePlayView> gamePlayView;
    engine::Handle<Menu::HomePanelView> homePanelView;
    engine::Handle<Menu::ToggleSettingsView> toggleSettingsView;
    engine::Handle<Menu::SuccessView> successView;
};

// Builds the game's scene: camera, stage with its platforms and lamps, the board's templates, the cannon,
// the aim areas, the widgets on a portrait canvas, the falling-piece destroyer, the audio source with the
// clips in sound-type order (read from the data folder's Audio/), and the colour materials.
class GameScene {
public:
    static GameSceneRefs Build(engine::Scene& scene, const std::filesystem::path& dataPath);
    // One entry per sound type: the clip whose file name starts with the type's number ("03_complete.wav"
    // is type 3). A type without a file, or whose file cannot be read, stays empty (silent); what is
    // missing, unreadable or not used is reported once each (a folder without any clip is left to
    // MissingData).
    static std::shared_ptr<engine::audio::AudioClipList> LoadClips(const std::filesystem::path& audioFolder);
    // What the data folder lacks of what the game reads (the folder itself, any level file, any clip), as the
    // one line Build reports at start-up; none when nothing is.
    static std::optional<std::string> MissingData(const std::filesystem::path& dataPath);
    // MissingData's line when the game cannot be played from that folder at all (no folder, or not one
    // level file in it); none when it can.
    static std::optional<std::string> Unplayable(const std::filesystem::path& dataPath);
};

}  // namespace kv::quill::game::scene
