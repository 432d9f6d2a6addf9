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
        return Wait(Start(body, alarmSeconds));
    }

    // The same, for a child that runs beside the test until Wait.
    template <class F>
    static pid_t Start(F body, unsigned alarmSeconds = 0) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (alarmSeconds > 0) ::alarm(alarmSeconds);
            body();
            _exit(0);
        }
        return pid;
    }
    static int Wait(pid_t pid) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        return status;
    }
};

}  // namespace kv::testing
