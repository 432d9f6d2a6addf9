#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/Time.h"
#include "engine/core/TypeCast.h"
#include "engine/di/PlatformServices.h"

namespace kv::engine {

// The world: root objects, object templates, engine systems, the clocks and the frame loop.
// Each frame: input, (first frame) start, update (systems, then component Start/Update),
// physics, render, then the destruction of everything destroyed during the frame.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Application& app() { return app_; }
    // What the app provides to every scope of this scene (devices, stores).
    di::PlatformServices& services() { return services_; }

    // A new active object under parent (nullptr: a root).
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // A new object kept under the scene's inactive template holder; its components do not run.
    GameObject& CreateTemplate(std::string name);
    // A copy of a template (or of any object) under parent, keeping the template's local placement
    // and active flag. beforeActivate runs on the copy before any of its components wakes.
    GameObject& Instantiate(const GameObject& original, GameObject* parent,
                            const std::function<void(GameObject&)>& beforeActivate = {});

    // Destruction happens at the end of the frame; a second call is harmless.
    void Destroy(Object& object);
    // Destroys after a delay in game time.
    void Destroy(Object& object, float delaySeconds);

    const GameObject::ObjectList& roots() const { return roots_; }
    // Objects in the scene's trees, roots and all their descendants, templates not counted.
    std::size_t ObjectCount() const;
    // A root-level object by slash-separated name path.
    GameObject* Find(std::string_view path) const;

    void AddSystem(std::shared_ptr<ISceneSystem> system);
    template <class T>
    T* GetSystem() const {
        for (const auto& s : systems_)
            if (auto* t = TypeCast<T>(s.get())) return t;
        return nullptr;
    }

    // One frame that advanced real time by the given ticks.
    void Frame(std::int64_t realDeltaTicks);
    void FrameSeconds(double realSeconds) { Frame(SecondsToTicks(realSeconds)); }
    bool started() const { return started_; }

    // Destroys every object (their OnDestroy runs), then shuts the systems down. Idempotent.
    void Shutdown();

    // Engine bookkeeping for components; not for game code.
    void RegisterComponent(const std::shared_ptr<Component>& component);
    void Activate(GameObject& object);
    void Deactivate(GameObject& object);
    void AwakeAndEnable(Component& component);
    void DisableIfDelivered(Component& component);
    // Changes whenever the trees change shape or order, or something in them is switched on or off,
    // destroyed or added, so a walk of the trees can be remembered until it does.
    std::uint64_t structureVersion() const { return structureVersion_; }
    void NoteStructureChanged() { ++structureVersion_; }

private:
    void RunPhase(FramePhase phase);
    void UpdateComponents();
    void FlushDestroyed();
    void DestroyNow(Object& object);
    void DestroyTree(GameObject& object);
    std::shared_ptr<GameObject> CloneTree(const GameObject& original, class CloneMap& map);

    Time time_;
    Application app_;
    di::PlatformServices services_;
    GameObject::ObjectList roots_;
    std::shared_ptr<GameObject> templateRoot_;
    std::vector<std::shared_ptr<ISceneSystem>> systems_;
    // The registered components whose class overrides Start or Update, from when they are first enabled,
    // in registration order. Entries that can no longer run are dropped at the next sweep.
    struct UpdateEntry {
        std::weak_ptr<Component> component;
        std::uint64_t registration;
        const void* address;  // only to ask for it early, never read through
    };
    std::vector<UpdateEntry> updateList_;
    std::uint64_t registrations_ = 0;
    std::uint64_t updateListInserts_ = 0;  // tells a walk of the list that it must find its place again
    bool updateListDirty_ = false;         // updateList_ may hold entries disabled or done with
    void JoinUpdateList(Component& component);
    void SweepUpdateList();
    template <class F>
    void ForEachToUpdate(std::uint64_t lastRegistration, F&& f);
    std::vector<std::weak_ptr<Object>> pendingDestroy_;
    struct DelayedDestroy {
        std::weak_ptr<Object> object;
        std::int64_t dueGameTicks;
    };
    std::vector<DelayedDestroy> delayedDestroy_;
    bool started_ = false;
    std::uint64_t structureVersion_ = 0;
    bool shutDown_ = false;
    bool destroyedSinceSweep_ = true;  // updateList_ may hold dead entries
    friend class GameObject;
};

}  // namespace kv::engine
