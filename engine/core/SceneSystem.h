#pragma once

namespace kv::engine {

class Scene;

// The steps of one frame, in the order the loop runs them.
enum class FramePhase {
    Input,    // pointer events
    Start,    // first frame only: the container's async start-ups
    Update,   // task continuations and delays, then tweens; component updates follow
    Physics,  // one fixed physics step
    Render,   // draw or record the frame
};

// An engine service driven by the frame loop (tasks, tweens, physics, input, renderer...).
class ISceneSystem {
public:
    virtual ~ISceneSystem() = default;
    virtual void OnPhase(FramePhase phase, Scene& scene) = 0;
    // Called once when the scene shuts down, after every object has been destroyed.
    virtual void OnShutdown(Scene&) {}
};

}  // namespace kv::engine
