#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace kv::quill::corekit::io {

// The one way to read and write data files: whole texts, and single records as compact JSON.
// A record type T provides to_json/from_json over nlohmann::ordered_json (members in declaration order;
// JsonFields gives the strict readers). Every error reaches the caller as an exception.
class FileSystem {
public:
    FileSystem() = delete;

    // The most a read takes: far above any level or record, far below what would exhaust memory.
    static constexpr std::size_t kMaxReadBytes = 1 << 20;

    // The record in the file, or none when the file is exactly empty. A missing file, unreadable text,
    // text that is not JSON and JSON that does not fit T all throw.
    template <class T>
    static std::optional<T> Load(const std::filesystem::path& filePath) {
        const std::string text = ReadAllText(filePath);
        if (text.empty()) return std::nullopt;
        const auto json = nlohmann::ordered_json::parse(text);
        T value{};
        from_json(json, value);
        return value;
    }

    // Writes value as compact JSON: UTF-8, no byte-order mark, no trailing line break. Missing folders are
    // made. The text goes to a temporary file of a fresh name beside the target, created exclusively (never
    // an existing file, never through a link), that is then renamed over the target, so a save that fails
    // leaves the old file as it was. A file being replaced keeps its permissions; a read-only one (no write
    // bit) is refused and left as it is, as is a folder or another non-regular file. A link at the target
    // is replaced by the new file, never followed.
    template <class T>
    static void Save(const std::filesystem::path& filePath, const T& value) {
        nlohmann::ordered_json json;
        to_json(json, value);
        WriteAllText(filePath, json.dump());
    }

    // The whole text of a plain path or a file:// URL, as UTF-8 (a byte-order mark is decoded and dropped).
    // Any other URL scheme is refused with an error, and so is anything but a regular file (a FIFO is
    // opened without waiting and refused) and a file larger than kMaxReadBytes.
    static std::string ReadAllText(const std::filesystem::path& filePath);

private:
    // The one read path on every platform, the phone's packaged folder included: it never waits on
    // a download, so nothing here can stall the frame loop.
    static std::string ReadAllTextOnAndroid(const std::filesystem::path& filePath);
    static void WriteAllText(const std::filesystem::path& filePath, const std::string& text);
};

}  // namespace kv::quill::corekit::io
