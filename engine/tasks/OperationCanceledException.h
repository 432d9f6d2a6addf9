#pragma once
#include <exception>

namespace kv::engine::tasks {

// Thrown out of an await whose cancellation token fired.
class OperationCanceledException : public std::exception {
public:
    const char* what() const noexcept override { return "the operation was cancelled"; }
};

}  // namespace kv::engine::tasks
