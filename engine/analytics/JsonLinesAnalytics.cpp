#include "engine/analytics/JsonLinesAnalytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/io/RegularFile.h"
#include "engine/io/UserDirectories.h"

namespace kv::engine::analytics {
namespace {

using Json = nlohmann::ordered_json;

// A float as the shortest decimal that reads back as it, so 0.1f is written 0.1, not 0.10000000149011612.
// JSON has no NaN or infinity; those go out as null.
Json FloatValue(float value) {
    if (!std::isfinite(value)) return nullptr;
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    if (ec != std::errc()) return static_cast<double>(value);
    // The JSON value holds a double, and widening the float directly would keep its binary error
    // as extra digits. Parsing the short text gives the double nearest to that decimal instead.
    double wide = 0.0;
    std::from_chars(text, end, wide);
    return wide;
}

}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path path) : path_(std::move(path)) {
    if (path_.empty()) {
        Fail("no state folder (neither XDG_STATE_HOME nor HOME is set)");
        return;
    }
    std::error_code ec;
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
    if (ec) {
        Fail("cannot create the folder " + path_.parent_path().string() + ": " + ec.message());
        return;
    }
    fd_ = io::RegularFile::Open(path_, O_WRONLY | O_APPEND | O_CREAT);
    if (fd_ >= 0) return;
    const int err = errno;
    Fail(err == EINVAL ? std::string("it is not a regular file") : std::string("cannot open it: ") + std::strerror(err));
}

JsonLinesAnalytics::~JsonLinesAnalytics() {
    if (fd_ >= 0) ::close(fd_);
}

std::filesystem::path JsonLinesAnalytics::DefaultPath(const std::filesystem::path& callerPath) {
    return io::UserDirectories::ResolveFile(callerPath, "QUILL_ANALYTICS", io::UserDirectories::StateHome(),
                                            "analytics.jsonl");
}

void JsonLinesAnalytics::GameStarted(int level) noexcept {
    try {
        Append(Json{{"event", "GameStarted"}, {"level", level}});
    } catch (...) {
        Fail("cannot build the report");
    }
}

void JsonLinesAnalytics::GameFinished(bool completed, float score, int level) noexcept {
    try {
        Append(Json{{"event", "GameFinished"}, {"completed", completed}, {"score", FloatValue(score)}, {"level", level}});
    } catch (...) {
        Fail("cannot build the report");
    }
}

void JsonLinesAnalytics::SendDesignEvent(const std::string& id, std::optional<float> value) noexcept {
    try {
        Json line{{"event", "DesignEvent"}, {"id", id}};
        // A value that is NaN still writes the key, as null, so it stays distinct from an event
        // sent without one.
        if (value) line["value"] = FloatValue(*value);
        Append(line);
    } catch (...) {
        Fail("cannot build the report");
    }
}

void JsonLinesAnalytics::Append(const Json& line) noexcept {
    if (!IsOpen()) return;
    try {
        // Ids come from callers; bytes that are not UTF-8 are replaced rather than failing the report.
        const std::string text = line.dump(-1, ' ', false, Json::error_handler_t::replace) + '\n';
        // The whole line in one write where the file takes it, so a line is never split by another's.
        std::size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                const int err = n < 0 ? errno : ENOSPC;
                Fail(std::string("cannot write it: ") + std::strerror(err));
                return;
            }
            done += static_cast<std::size_t>(n);
        }
    } catch (...) {
        Fail("cannot write the file");
    }
}

void JsonLinesAnalytics::Fail(const std::string& why) noexcept {
    if (failed_) return;
    failed_ = true;
    try {
        // The game turns the diagnostic log off once it runs; a file that stops taking reports is still said.
        Log::Always("analytics: " + path_.string() + ": " + why + "; reports are dropped");
    } catch (...) {
    }
}

}  // namespace kv::engine::analytics
