#pragma once
#include <stdexcept>

namespace kv::quill::corekit::io {

// JSON that parses but does not fit the record being read (a float where an integer belongs, a number
// outside 32 bits, a member of the wrong kind).
class JsonFieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace kv::quill::corekit::io
