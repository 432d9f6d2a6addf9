#pragma once
#include <sys/resource.h>

#include <csignal>
#include <cstdint>

namespace kv::testing {

// A disk that is full for this process alone, without root: while it lives, no file the process writes may
// grow past `bytes`, and a write that would fails with EFBIG instead of the process being stopped by
// SIGXFSZ. Meant for a forked child; the signal stays ignored afterwards.
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::uintmax_t bytes) {
        std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &before_);
        const rlimit limit{static_cast<rlim_t>(bytes), before_.rlim_max};
        set_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() { Lift(); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // False when the limit could not be set.
    bool set() const { return set_; }
    // Files may grow again.
    void Lift() {
        if (set_) ::setrlimit(RLIMIT_FSIZE, &before_);
        set_ = false;
    }

private:
    rlimit before_{};
    bool set_ = false;
};

}  // namespace kv::testing
