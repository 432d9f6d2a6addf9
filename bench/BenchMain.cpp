#include <benchmark/benchmark.h>

// The one main of the benchmark program; each bench file only registers its cases.
BENCHMARK_MAIN();
