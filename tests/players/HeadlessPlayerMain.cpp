// The real game headless, played by the scripted player until a limit is reached.
//   quill_headless_player [--prefs FILE] [--data DIR] [--seed N] [--frames N] [--throws N] [--levels N] [--stats]
// FILE defaults to a fresh temp file (removed at the end), DIR to the shipped data folder. --seed seeds the
// player; the game itself always starts from the same seed. --frames 1 is the start-up and the first frame
// without a move; with no limit it plays until it is stopped. --stats prints "key value" lines at the end.
// Exit 0 when a limit is reached; 1 with a line on stderr on a soft-lock or any other error; 2 on bad usage.
#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "players/ScriptedPlayer.h"
#include "support/TempDir.h"
#include "support/game/GameWorld.h"

namespace {

struct Options {
    std::string prefs;
    std::string data;
    std::uint32_t seed = 1;
    std::optional<std::int64_t> frames, throws, levels;
    bool stats = false;
};

std::int64_t Number(const std::string& flag, const std::string& text) {
    std::size_t used = 0;
    long long value = 0;
    try {
        value = std::stoll(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size() || value < 0) throw std::invalid_argument(flag + " needs a whole number, not '" + text + "'");
    return value;
}

Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--stats") {
            o.stats = true;
            continue;
        }
        if (i + 1 >= argc) throw std::invalid_argument(flag + " needs a value");
        const std::string value = argv[++i];
        if (flag == "--prefs") o.prefs = value;
        else if (flag == "--data") o.data = value;
        else if (flag == "--seed") o.seed = static_cast<std::uint32_t>(Number(flag, value));
        else if (flag == "--frames") o.frames = Number(flag, value);
        else if (flag == "--throws") o.throws = Number(flag, value);
        else if (flag == "--levels") o.levels = Number(flag, value);
        else throw std::invalid_argument("unknown option " + flag);
    }
    return o;
}

long PeakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

int Run(const Options& o) {
    // The scene reads its data folder when it is made.
    if (!o.data.empty()) setenv("QUILL_DATA_DIR", o.data.c_str(), 1);
    std::optional<kv::testing::TempDir> temp;
    std::filesystem::path prefs = o.prefs;
    if (prefs.empty()) {
        temp.emplace();
        prefs = *temp / "prefs.sqlite3";
    }
    const auto started = std::chrono::steady_clock::now();
    kv::testing::GameWorld game(prefs);
    kv::testing::ScriptedPlayer player(game, o.seed);
    auto reached = [&] {
        return (o.frames && game.framesStepped >= *o.frames) || (o.throws && player.throws() >= *o.throws) ||
               (o.levels && player.levelsWon() >= *o.levels);
    };
    while (!reached()) player.Act();
    if (o.stats) {
        const auto wall = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
        std::printf("frames %lld\n", static_cast<long long>(game.framesStepped));
        std::printf("throws %d\n", player.throws());
        std::printf("levels_won %d\n", player.levelsWon());
        std::printf("levels_failed %d\n", player.levelsFailed());
        std::printf("extra_moves_bought %d\n", player.extraMovesBought());
        std::printf("level_loads %d\n", player.levelLoads());
        std::printf("refusals %d\n", player.refusals());
        std::printf("planned_throws %d\n", player.plannedThrows());
        std::printf("plans_left %d\n", player.plansLeft());
        std::printf("longest_wait_frames %lld\n", static_cast<long long>(player.longestWaitFrames()));
        std::printf("stored_level %d\n", game.Model().Level());
        std::printf("wall_ms %lld\n", static_cast<long long>(wall.count()));
        std::printf("peak_rss_kb %ld\n", PeakRssKb());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    try {
        options = Parse(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quill_headless_player: %s\n", e.what());
        std::fprintf(stderr,
                     "usage: quill_headless_player [--prefs FILE] [--data DIR] [--seed N] [--frames N] [--throws N] "
                     "[--levels N] [--stats]\n");
        return 2;
    }
    try {
        return Run(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quill_headless_player: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "quill_headless_player: unknown error\n");
    }
    return 1;
}
