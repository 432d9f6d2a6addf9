#include "durability/ChainChild.h"

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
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

int Reference(GameWorld& game, ScriptedPlayer& player, std::int64_t frames, const std::string& tracePath) {
    StoreReader reader(game.prefs->path());
    std::ofstream trace(tracePath, std::ios::trunc);
    StoreSnapshot last = reader.Read(0);
    trace << last.ToLine() << '\n';
    game.afterFrame = [&](std::int64_t frame) {
        if (frame > frames) return;  // the move that runs past the end
        StoreSnapshot now = reader.Read(frame);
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
