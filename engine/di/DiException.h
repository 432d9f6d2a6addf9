#pragma once
#include <stdexcept>
#include <string>

namespace kv::engine::di {

// A registration or resolution error: a type that was not registered, or a dependency cycle.
class DiException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace kv::engine::di
