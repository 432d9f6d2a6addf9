#pragma once
#include <coroutine>
#include <memory>
#include <vector>

#include "engine/core/Disposable.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"

namespace kv::engine::tasks {

class TaskScheduler;

// A task that is already finished.
Task<> CompletedTask();

// Finishes when every task has finished; the first failure (in list order) is rethrown.
Task<> WhenAll(std::vector<Task<>> tasks);

// Finishes when the task does, or with OperationCanceledException as soon as the token fires,
// even if the task itself never looks at the token (it runs on). With a scheduler, the cancelled
// waiter resumes on the next update instead of inside Cancel().
Task<> AttachExternalCancellation(Task<> task, CancellationToken token, TaskScheduler* scheduler = nullptr);

// Turns a cancellation into a quiet result: true when the task was cancelled. Other failures pass on.
Task<bool> SuppressCancellationThrow(Task<> task);

}  // namespace kv::engine::tasks
