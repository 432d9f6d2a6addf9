#pragma once
#include <filesystem>
#include <string>

namespace kv::engine {

// Process-wide settings the platform reads: frame pacing, screen sleep, version, data folders.
class Application {
public:
    static constexpr int kNeverSleep = -1;

    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // Seconds of inactivity before the screen sleeps; kNeverSleep keeps it awake.
    int sleepTimeout() const { return sleepTimeout_; }
    void SetSleepTimeout(int seconds) { sleepTimeout_ = seconds; }

    const std::string& version() const { return version_; }
    void SetVersion(std::string v) { version_ = std::move(v); }

    bool multiTouchEnabled() const { return multiTouch_; }
    void SetMultiTouchEnabled(bool on) { multiTouch_ = on; }

    // The packaged data folder: the one found beside the program, unless an option or QUILL_DATA_DIR points
    // elsewhere.
    const std::filesystem::path& dataPath() const { return dataPath_; }
    void SetDataPath(std::filesystem::path p) { dataPath_ = std::move(p); }

    // Where the platform looks for the data when nothing overrides it: QUILL_DATA_DIR, else beside the
    // running program.
    static std::filesystem::path DefaultDataPath();
    // The data folder for a program at `executable`: the data subfolder (share/quill in an installed
    // prefix, which a build tree mirrors) of the program's folder or of one of the few above it, the first
    // that exists; where an installed one would be when none does.
    static std::filesystem::path DataPathBeside(const std::filesystem::path& executable);
    // The running program's file; empty where the system does not say.
    static std::filesystem::path ExecutablePath();

private:
    int targetFrameRate_ = -1;
    int sleepTimeout_ = 0;
    std::string version_ = "1.0.0";
    bool multiTouch_ = true;
    std::filesystem::path dataPath_ = DefaultDataPath();
};

}  // namespace kv::engine
