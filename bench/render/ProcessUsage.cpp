/*
 * Reads the kernel's running totals for the whole process. CPU time accumulates from process
 * start, so timing a stretch means subtracting two readings.
 */
#include "render/ProcessUsage.h"

#include <sys/resource.h>

namespace kv::bench {

double ProcessUsage::CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

long ProcessUsage::PeakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports this in kilobytes already.
    return usage.ru_maxrss;
}

}  // namespace kv::bench
