/*
 * Times one integer write and one integer read against a real SQLite store on disk. Each case gets
 * its own fresh temporary directory, removed again when the case ends.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/prefs/SqlitePlayerPrefs.h"

namespace {

// Every set is its own committed transaction; with WAL and synchronous NORMAL it should cost microseconds.
class PrefsFile {
public:
    // The process id keeps parallel runs apart; clearing first drops what an earlier process with
    // the same id left.
    PrefsFile()
        : dir_(std::filesystem::temp_directory_path() / ("quill-bench-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir_);
    }
    ~PrefsFile() { std::filesystem::remove_all(dir_); }
    std::filesystem::path file() const { return dir_ / "prefs.sqlite3"; }

private:
    std::filesystem::path dir_;
};

void BM_SqlitePrefsSetInt(benchmark::State& state) {
    // Declared before the store, so the store is destroyed first and its directory removed after.
    PrefsFile f;
    kv::engine::prefs::SqlitePlayerPrefs prefs(f.file());
    int i = 0;
    for (auto _ : state) prefs.SetInt("Level", ++i);
}
BENCHMARK(BM_SqlitePrefsSetInt);

void BM_SqlitePrefsGetInt(benchmark::State& state) {
    PrefsFile f;
    kv::engine::prefs::SqlitePlayerPrefs prefs(f.file());
    prefs.SetInt("Level", 3);
    for (auto _ : state) benchmark::DoNotOptimize(prefs.GetInt("Level"));
}
BENCHMARK(BM_SqlitePrefsGetInt);

}  // namespace
