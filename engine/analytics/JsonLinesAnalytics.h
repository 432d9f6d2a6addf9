#pragma once
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "engine/analytics/IAnalyticsService.h"
#include "engine/analytics/IPublisherAnalytics.h"

namespace kv::engine::analytics {

// The desktop build's analytics: each report appended to a local file as one JSON object a line,
//   {"event":"GameStarted","level":7}
//   {"event":"GameFinished","completed":true,"score":120.0,"level":7}
//   {"event":"DesignEvent","id":"Complete:Time:00007","value":20.0}   ("value" absent when none was given)
// Nothing leaves the machine. The file is opened as data files are: only a regular file, and never waiting
// in the open (a FIFO or a device at the path is refused at once). A file that cannot be opened or written is
// reported once on stderr, also with the diagnostic log off, and the reports are dropped.
class JsonLinesAnalytics final : public IPublisherAnalytics, public IAnalyticsService {
public:
    explicit JsonLinesAnalytics(std::filesystem::path path);
    ~JsonLinesAnalytics() override;
    JsonLinesAnalytics(const JsonLinesAnalytics&) = delete;
    JsonLinesAnalytics& operator=(const JsonLinesAnalytics&) = delete;

    // The caller's path when given (a command-line option), else $QUILL_ANALYTICS, else
    // $XDG_STATE_HOME/quill/analytics.jsonl, else ~/.local/state/quill/analytics.jsonl.
    static std::filesystem::path DefaultPath(const std::filesystem::path& callerPath = {});

    void GameStarted(int level) noexcept override;
    void GameFinished(bool completed, float score, int level) noexcept override;

    // False once the file could not be opened or written.
    bool IsOpen() const { return fd_ >= 0 && !failed_; }
    const std::filesystem::path& path() const { return path_; }

protected:
    void SendDesignEvent(const std::string& id, std::optional<float> value) noexcept override;

private:
    void Append(const nlohmann::ordered_json& line) noexcept;
    void Fail(const std::string& why) noexcept;

    std::filesystem::path path_;
    int fd_ = -1;
    bool failed_ = false;
};

}  // namespace kv::engine::analytics
