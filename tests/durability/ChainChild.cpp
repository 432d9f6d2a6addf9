#include "durability/ChainChild.h"

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "players/ScriptedPlayer.h"
#include "durability/StoreReader.h"
#include "support/game/GameWorld.h"

namespace kv::testing {
namespace {

class Options {
public:
    Options(int argc, char** argv) {
        for (int i = 1; i + 1 < argc; i += 2) values_[argv[i]] = argv[i + 1];
    }
    std::string Text(const std::string& name) const {
        const auto it = values_.find(name);
        if (it == values_.end()) throw std::invalid_argument("missing " + name);
        return it->second;
    }
    std::int64_t Number(const std::string& name) const { return std::stoll(Text(name)); }

private:
    std::map<std::string, std::string> values_;
};

void Report(int fd, const std::string& line) {
    const std::string bytes = line + "\n";
    if (write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        throw std::runtime_error("cannot report to the parent");
}

// The keys the game keeps its progress under, asked of its store even while the file lacks them.
const char* const kProgressKeys[] = {"Level", "Tutorial", "TotalMoney", "TotalDiamond", "Money", "Score"};

// Whether the game's own store reads key as the file's row text says (none: no such key), with one read.
bool GameReadsAs(const engine::prefs::IPlayerPrefs& prefs, const std::string& key, const std::string* row) {
    if (row == nullptr) return !prefs.HasKey(key);
    if (row->rfind("int ", 0) == 0) {
        const int value = std::stoi(row->substr(4));
        // A default the row cannot hold, so a missing or float row reads as something else.
        const int other = value == std::numeric_limits<int>::min() ? 0 : std::numeric_limits<int>::min();
        return prefs.GetInt(key, other) == value;
    }
    if (*row == "float nan") return std::isnan(prefs.GetFloat(key, 0.0f));
    if (row->rfind("float ", 0) == 0) {
        const float value = prefs.GetFloat(key, std::numeric_limits<float>::quiet_NaN());
        return *row == StoreSnapshot::FloatRow(value);
    }
    return false;  // a row the game could not have written
}

// Every set must reach the file before it returns: what the game reads back from its store is what
// another connection reads from the file, for every row the file has and every progress key.
void RequireWriteThrough(const engine::prefs::IPlayerPrefs& prefs, const StoreSnapshot& file) {
    std::set<std::string> keys(std::begin(kProgressKeys), std::end(kProgressKeys));
    for (const auto& row : file.rows) keys.insert(row.first);
    for (const auto& key : keys) {
        const auto it = file.rows.find(key);
        const std::string* row = it == file.rows.end() ? nullptr : &it->second;
        if (!GameReadsAs(prefs, key, row))
            throw std::runtime_error("after frame " + std::to_string(file.frame) + " the game's store and the file " +
                                     "disagree on \"" + key + "\": the file holds " + (row ? *row : "(absent)"));
    }
}

int Reference(GameWorld& game, ScriptedPlayer& player, std::int64_t frames, const std::string& tracePath) {
    StoreReader reader(game.prefs->path());
    std::ofstream trace(tracePath, std::ios::trunc);
    StoreSnapshot last = reader.Read(0);
    RequireWriteThrough(*game.prefs, last);
    trace << last.ToLine() << '\n';
    game.afterFrame = [&](std::int64_t frame) {
        if (frame > frames) return;  // the move that runs past the end
        StoreSnapshot now = reader.Read(frame);
        RequireWriteThrough(*game.prefs, now);
        if (now.rows == last.rows) return;
        trace << now.ToLine() << '\n';
        last = std::move(now);
    };
    while (game.framesStepped < frames) player.Act();
    game.afterFrame = nullptr;
    trace.close();
    if (!trace) throw std::runtime_error("cannot write the trace " + tracePath);
    std::cout << "reference: " << frames << " frames, " << player.throws() << " throws, " << player.levelsWon()
              << " won, " << player.levelsFailed() << " failed\n";
    return 0;
}

[[noreturn]] void Victim(GameWorld& game, ScriptedPlayer& player, std::int64_t frames, int reportFd, int holdFd) {
    game.afterFrame = [&](std::int64_t frame) {
        if (frame != frames) return;
        Report(reportFd, std::to_string(frame));
        char byte;
        // Nothing is ever written here: the read ends with the kill, or with the parent gone.
        while (read(holdFd, &byte, 1) < 0) {
        }
        _exit(3);
    };
    for (;;) player.Act();
}

int Restart(GameWorld& game, int reportFd) {
    game.Step();
    if (game.PlayView() == nullptr) throw std::runtime_error("the restarted game shows no game-play screen");
    Report(reportFd, "level " + std::to_string(game.Model().Level()));
    return 0;
}

}  // namespace

bool ChainChild::IsChild(int argc, char** argv) { return argc > 1 && std::strcmp(argv[1], "--child") == 0; }

int ChainChild::Run(int argc, char** argv) {
    try {
        const Options options(argc, argv);
        const std::string mode = options.Text("--child");
        const int reportFd = static_cast<int>(options.Number("--report-fd"));
        GameWorld game(options.Text("--prefs"));
        if (!game.prefs->IsPersistent())
            throw std::runtime_error("the preferences file is not in use: " + game.prefs->failure());
        if (mode == "restart") return Restart(game, reportFd);

        ScriptedPlayer player(game, static_cast<std::uint32_t>(options.Number("--seed")));
        const std::int64_t frames = options.Number("--frames");
        if (mode == "reference") return Reference(game, player, frames, options.Text("--trace"));
        if (mode == "victim")
            Victim(game, player, frames, reportFd, static_cast<int>(options.Number("--hold-fd")));
        throw std::invalid_argument("no child mode " + mode);
    } catch (const std::exception& e) {
        std::cerr << "durability child: " << e.what() << '\n';
        return 2;
    }
}

}  // namespace kv::testing
