/*
 * Starts this program again as a child tied to the parent by two pipes, and turns the bytes it
 * reports into lines. The constructor forks and execs, ReadLine drains the report pipe, and Wait
 * reaps the child and clears the pid. After that Kill does nothing and the destructor only closes
 * the pipe ends, so a caller that wants the exit status must call Wait itself.
 */
#include "durability/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace kv::testing {

ChildProcess::ChildProcess(const std::vector<std::string>& args) {
    int report[2], hold[2];
    // Close-on-exec, so no other child inherits these ends; the child clears it on the two it keeps.
    if (pipe2(report, O_CLOEXEC) != 0) throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    if (pipe2(hold, O_CLOEXEC) != 0) {
        close(report[0]);
        close(report[1]);
        throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    }
    std::vector<std::string> all = {"/proc/self/exe"};
    all.insert(all.end(), args.begin(), args.end());
    all.insert(all.end(), {"--report-fd", std::to_string(report[1]), "--hold-fd", std::to_string(hold[0])});
    // The pointers lead into the strings of the list above, which must not change before the exec.
    // Both are built before the fork because allocating memory is not async-signal-safe.
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_ = fork();
    if (pid_ == 0) {
        // Only async-signal-safe calls between fork and exec.
        fcntl(report[1], F_SETFD, 0);
        fcntl(hold[0], F_SETFD, 0);
        execv(argv[0], argv.data());
        _exit(127);
    }
    // While the parent held this write end, a read of the report pipe would never see the end of
    // file after the child exits.
    close(report[1]);
    close(hold[0]);
    report_ = report[0];
    hold_ = hold[1];
    if (pid_ < 0) {
        const int err = errno;
        close(report_);
        close(hold_);
        throw std::runtime_error(std::string("fork: ") + std::strerror(err));
    }
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        Wait();
    }
    if (report_ >= 0) close(report_);
    if (hold_ >= 0) close(hold_);
}

std::optional<std::string> ChildProcess::ReadLine() {
    for (;;) {
        const auto end = pending_.find('\n');
        if (end != std::string::npos) {
            std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return line;
        }
        char buffer[256];
        const ssize_t got = read(report_, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return std::nullopt;
        // A read can end mid-line: "40" and then "0\n" come out as the one line "400". Bytes left
        // without a newline at the end of file are not returned.
        pending_.append(buffer, static_cast<std::size_t>(got));
    }
}

void ChildProcess::Kill(int signal) {
    if (pid_ > 0) kill(pid_, signal);
}

int ChildProcess::Wait() {
    if (pid_ <= 0) throw std::logic_error("the child was already waited for");
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0)
        if (errno != EINTR) throw std::runtime_error(std::string("waitpid: ") + std::strerror(errno));
    // Once reaped, the pid may be given to another process, so it is forgotten before Kill could
    // signal it.
    pid_ = -1;
    return status;
}

std::string ChildProcess::Describe(int status) {
    if (WIFEXITED(status)) return "exit " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
    return "wait status " + std::to_string(status);
}

}  // namespace kv::testing
