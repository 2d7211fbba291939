#pragma once
// The real peak memory of a piece of work: it runs in a child process, and
// the growth of the child's resident size (getrusage's ru_maxrss) is what it
// took. Qt's byte arrays and strings allocate with malloc, so counting
// operator new would miss them.
#include <cerrno>
#include <cstdint>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lq::testing {

// How far the resident size of a child running `work` rose above where it
// started, in bytes; -1 when the child failed. A fresh child starts its peak
// at its parent's resident size, so the parent's own past does not count.
inline std::int64_t PeakGrowthBytes(const std::function<void()>& work) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        ::close(pipeEnds[0]);
        rusage before{}, after{};
        ::getrusage(RUSAGE_SELF, &before);
        work();
        ::getrusage(RUSAGE_SELF, &after);
        const std::int64_t grown =
            (static_cast<std::int64_t>(after.ru_maxrss) - before.ru_maxrss) * 1024;
        const bool sent = ::write(pipeEnds[1], &grown, sizeof grown) == sizeof grown;
        _exit(sent ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    std::int64_t grown = -1;
    ssize_t n;
    do
        n = ::read(pipeEnds[0], &grown, sizeof grown);
    while (n < 0 && errno == EINTR);
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (n != sizeof grown || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return grown;
}

} // namespace lq::testing
