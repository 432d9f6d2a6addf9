#pragma once
#include <functional>
#include <memory>

#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/Tweener.h"

namespace kv::engine::tween {

// A shared handle to one tween. Copies refer to the same tween; the setters chain:
//   tweens.DOScale(t, 1.2f, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnComplete(f);
// Defaults: game time, ease InOutQuad, no delay, one loop. An empty handle ignores every call.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<Tweener> tweener) : tweener_(std::move(tweener)) {}

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // loops -1 repeats until killed; Yoyo plays back and forth, so 2 Yoyo loops end at the start value.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Runs once, when the tween completes; never when it is killed.
    Tween& OnComplete(std::function<void()> callback);
    // true: real time, ignoring the global time scale; false (default): game time.
    Tween& SetUpdate(bool realTime);
    // Kills the tween where it stands when the token fires; an awaiter then ends quietly.
    Tween& BindToken(const tasks::CancellationToken& token);

    // Stops the tween; with complete it first jumps to the end and runs OnComplete.
    void Kill(bool complete = false);
    bool IsActive() const { return tweener_ && tweener_->IsActive(); }
    // True after a normal completion (or Kill(true)); false while running and after a kill.
    bool IsComplete() const { return tweener_ && tweener_->IsComplete(); }
    bool IsKilled() const { return tweener_ && tweener_->IsKilled(); }
    float duration() const { return tweener_ ? tweener_->duration() : 0.0f; }

    // Ends when the tween stops. A completion resumes the awaiter inside that update; a kill (Kill,
    // KillAll, a token, a destroyed owner) resumes it on the next update. It never throws: read
    // IsComplete() afterwards to tell the two apart.
    tasks::Task<> AwaitCompletion() const;

    explicit operator bool() const { return tweener_ != nullptr; }
    const std::shared_ptr<Tweener>& tweener() const { return tweener_; }

private:
    std::shared_ptr<Tweener> tweener_;
};

}  // namespace kv::engine::tween
