// Limits for a test's child process (a death test) whose work may spin: a signal ends
// it after the given seconds, and it may map no more than the given bytes beyond what
// it has, so that a spinning walk fails the test instead of holding the run and filling
// the machine's memory.
#pragma once

#include <cstdio>

#include <sys/resource.h>
#include <unistd.h>

inline void LimitThisProcess(unsigned seconds, rlim_t bytes) {
    alarm(seconds);
    long pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
        std::fclose(statm);
    }
    const rlimit limit{rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + bytes, RLIM_INFINITY};
    setrlimit(RLIMIT_AS, &limit);
}
