/*
 * Turns trigger callbacks into text lines that a test can compare in order. Recorders given the
 * same log interleave their lines in the order the callbacks arrive.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ITriggerHandler.h"

namespace kv::testing {

using TriggerLog = std::vector<std::string>;

// Writes every trigger report it hears into a shared log as "<listener> <enter|stay|exit> <other>".
class TriggerRecorder final : public engine::ComponentT<TriggerRecorder>, public engine::physics::ITriggerHandler {
public:
    explicit TriggerRecorder(TriggerLog* log = nullptr) : log_(log) {}
    void OnTriggerEnter(engine::physics::Collider& other) override { Write("enter", other); }
    void OnTriggerStay(engine::physics::Collider& other) override { Write("stay", other); }
    void OnTriggerExit(engine::physics::Collider& other) override { Write("exit", other); }

private:
    void Write(const char* what, engine::physics::Collider& other) {
        // With the recorder on an object named Ball, a stay report about Gate appends "Ball stay
        // Gate".
        log_->push_back(gameObject().name() + " " + what + " " + other.gameObject().name());
    }
    // Borrowed and written without a check, so it must be set and outlive the last report.
    TriggerLog* log_;
};

}  // namespace kv::testing
