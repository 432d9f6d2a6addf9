/*
 * Registers a board's scene objects and services with the container for tests. BoardWorld::Build
 * fills a BoardSceneContent and moves it into the scope as the component is added. The container
 * builds at that moment and Configure reads the content during it, so everything must be in place
 * beforehand.
 */
#pragma once
#include <functional>
#include <memory>

#include "engine/audio/AudioClipList.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/messaging/MessageBrokerOptions.h"
#include "framework/Extensions/QuillLifeTimeExtensions.h"
#include "framework/LifeTime/AbsLifeTimeScope.h"
#include "game/Scripts/AllMaterialWrapper.h"
#include "game/Scripts/Controllers/SoundController.h"
#include "game/Scripts/Events/GameMessageBrokers.h"
#include "game/Scripts/Level/BoardController.h"
#include "game/Scripts/Level/CellItem.h"
#include "game/Scripts/Level/ContainerController.h"
#include "game/Scripts/Level/ContainerItem.h"
#include "game/Scripts/Level/LevelContainer.h"
#include "game/Scripts/Managers/AnalyticsManager.h"
#include "game/Scripts/Models/GameModel.h"
#include "game/Scripts/Objects/RangeBoosterController.h"

namespace kv::testing {

// The scene content the board's scope hands to the container.
struct BoardSceneContent {
    // The handles refer to objects that live in the scene. Configure dereferences all five without
    // a check, so each must be set and its object still alive when the scope builds.
    engine::Handle<quill::gametemplate::level::LevelContainer> stage;
    engine::Handle<quill::gametemplate::Objects::RangeBoosterController> rangeBooster;
    engine::Handle<engine::audio::AudioSource> audioSource;
    engine::Handle<quill::gametemplate::level::ContainerItem> slotTemplate;
    engine::Handle<quill::gametemplate::level::CellItem> pieceTemplate;
    // Materials and clips are held by shared pointer instead, so the scope keeps them alive
    // together with other holders, such as BoardWorld for the materials.
    std::shared_ptr<quill::gametemplate::Config::AllMaterialWrapper> materials;
    std::shared_ptr<engine::audio::AudioClipList> clips;
};

// The board's share of the game's composition root, in the game's registration order: the game model, the
// colour materials, the scene components, the clips, the board services, the slot and piece spawners and
// the game's brokers. `extra` registers what a test adds, after everything else.
class BoardTestScope final
    : public engine::ComponentT<BoardTestScope, quill::corekit::extensions::AbsLifeTimeScope> {
public:
    using Options = std::shared_ptr<engine::messaging::MessageBrokerOptions>;
    using Extra = std::function<void(engine::di::ContainerBuilder&, const Options&)>;

    BoardTestScope(BoardSceneContent content, Extra extra) : content_(std::move(content)), extra_(std::move(extra)) {}
    BoardTestScope(const BoardTestScope&) = default;

protected:
    void Configure(engine::di::ContainerBuilder& builder) override {
        using engine::di::Lifetime;
        using quill::corekit::extensions::QuillLifeTimeExtensions;
        namespace level = quill::gametemplate::level;
        namespace managers = quill::gametemplate::managers;
        AbsLifeTimeScope::Configure(builder);

        builder.Register<quill::game::GameModel>(Lifetime::Singleton).AsSelf();
        builder.RegisterInstance(content_.materials);
        builder.RegisterComponent(*content_.stage);
        builder.RegisterComponent(*content_.rangeBooster);
        builder.RegisterComponent(*content_.audioSource);
        builder.RegisterInstance(content_.clips);

        QuillLifeTimeExtensions::RegisterSubscribable<level::BoardController>(builder, Lifetime::Singleton).AsSelf();
        QuillLifeTimeExtensions::RegisterSubscribable<level::ContainerController>(builder, Lifetime::Singleton).AsSelf();
        QuillLifeTimeExtensions::RegisterSubscribable<level::SoundController>(builder, Lifetime::Singleton).AsSelf();
        QuillLifeTimeExtensions::RegisterSubscribable<managers::AnalyticsManager>(builder, Lifetime::Singleton).AsSelf();

        // Each spawner is typed by its arguments, a Transform pointer and a shared model. The
        // model type is what tells the slot spawner from the piece spawner.
        QuillLifeTimeExtensions::RegisterObjectSpawner<engine::Transform*, std::shared_ptr<level::ContainerItemModel>>(
            builder, *content_.slotTemplate, Lifetime::Singleton, true);
        QuillLifeTimeExtensions::RegisterObjectSpawner<engine::Transform*, std::shared_ptr<level::CellItemModel>>(
            builder, *content_.pieceTemplate, Lifetime::Singleton, true);

        quill::gametemplate::events::GameMessageBrokers::Register(builder, RelayOptions());
        // Gets the same options as the game's brokers, so a test can register brokers of its own
        // with them. BoardWorld::Build passes an empty function by default, and calling that would
        // throw, hence the check. AimWorld uses this hook to add its touch helper, hands and
        // InputManager.
        if (extra_) extra_(builder, RelayOptions());
    }

private:
    BoardSceneContent content_;
    Extra extra_;
};

}  // namespace kv::testing
