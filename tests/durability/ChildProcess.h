#pragma once
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace kv::testing {

// This very program started again (/proc/self/exe) with the arguments given plus "--report-fd N
// --hold-fd M": the child writes lines to the report pipe, and may block reading the hold pipe, which
// the parent never writes, until it is killed. A child still running when this goes is killed.
class ChildProcess {
public:
    explicit ChildProcess(const std::vector<std::string>& args);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The next line the child reported, without its newline; none once it closed the pipe (exited).
    std::optional<std::string> ReadLine();
    void Kill(int signal);
    // Waits for the child to end; its wait status.
    int Wait();

    // The child's exit in words ("exit 0", "killed by signal 9"), for messages.
    static std::string Describe(int status);

private:
    pid_t pid_ = -1;
    int report_ = -1;  // our read end of the report pipe
    int hold_ = -1;    // our write end of the hold pipe
    std::string pending_;
};

}  // namespace kv::testing
