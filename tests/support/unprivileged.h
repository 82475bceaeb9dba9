// Runs a check as a user whom file permissions stop.  The superuser writes
// into any file and folder, so tests of refusals for want of permission run
// their check in a child process that has given up root.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace olpra::test {

// The user and group the child runs as (nobody, nogroup).
inline constexpr uid_t Unprivileged_Id = 65534;

// Runs Check as the unprivileged user, in a child process when this process
// runs as root, and gives its report.  Nothing only when the check cannot be
// run that way (no child, or the child could not give up root); a child that
// ends in any other way than by returning gives a report that says so.
inline std::optional<std::string> Run_Unprivileged(const std::function<std::string()>& Check) {
    if (::geteuid() != 0) {
        return Check();
    }
    int Pipe[2];
    if (::pipe(Pipe) != 0) {
        return std::nullopt;
    }
    const pid_t Child = ::fork();
    if (Child < 0) {
        ::close(Pipe[0]);
        ::close(Pipe[1]);
        return std::nullopt;
    }
    constexpr int Cannot_Drop_Root = 77;
    if (Child == 0) {
        ::close(Pipe[0]);
        if (::setgroups(0, nullptr) != 0 || ::setgid(Unprivileged_Id) != 0 ||
            ::setuid(Unprivileged_Id) != 0 || ::geteuid() == 0) {
            ::_exit(Cannot_Drop_Root);
        }
        const std::string Report = Check();
        std::size_t Done = 0;
        while (Done < Report.size()) {
            const ssize_t N = ::write(Pipe[1], Report.data() + Done, Report.size() - Done);
            if (N <= 0) {
                break;
            }
            Done += static_cast<std::size_t>(N);
        }
        ::close(Pipe[1]);
        ::_exit(0);
    }
    ::close(Pipe[1]);
    std::string Report;
    char Buffer[512];
    for (ssize_t N; (N = ::read(Pipe[0], Buffer, sizeof Buffer)) > 0;) {
        Report.append(Buffer, static_cast<std::size_t>(N));
    }
    ::close(Pipe[0]);
    int Status = 0;
    ::waitpid(Child, &Status, 0);
    if (WIFEXITED(Status) && WEXITSTATUS(Status) == Cannot_Drop_Root) {
        return std::nullopt;
    }
    if (!WIFEXITED(Status) || WEXITSTATUS(Status) != 0) {
        Report +=
            "the unprivileged check ended abnormally (status " + std::to_string(Status) + ")\n";
    }
    return Report;
}

} // namespace olpra::test
