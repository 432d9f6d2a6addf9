#pragma once
#include <sys/wait.h>
#include <unistd.h>

namespace kv::testing {

// Runs a body in a forked child process and returns how the child ended (its wait status). The child
// never returns into gtest; with alarmSeconds, a SIGALRM ends a child that hangs.
class ForkedChild {
public:
    ForkedChild() = delete;

    template <class F>
    static int Run(F body, unsigned alarmSeconds = 0) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (alarmSeconds > 0) ::alarm(alarmSeconds);
            body();
            _exit(0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        return status;
    }
};

}  // namespace kv::testing
