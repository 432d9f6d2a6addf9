#pragma once

namespace kv::bench {

// What the running process has used so far, as the rendered-frame programs report it.
struct ProcessUsage {
    // CPU time, user and system, of every thread.
    static double CpuSeconds();
    // The largest resident set it has had.
    static long PeakRssKb();
};

}  // namespace kv::bench
