#pragma once
#include <string>

namespace kv::quill::corekit::io {

// Turns a file's bytes into UTF-8 text by its byte-order mark: a UTF-8 mark is dropped, UTF-16 and
// UTF-32 (either byte order) are converted, and bytes without a mark are taken as UTF-8 already.
class TextDecoding {
public:
    // Throws std::runtime_error when the bytes do not fit the encoding their mark names.
    static std::string ToUtf8(std::string bytes);
};

}  // namespace kv::quill::corekit::io
