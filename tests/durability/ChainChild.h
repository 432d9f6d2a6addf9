#pragma once

namespace kv::testing {

// The game side of the durability chain, run in a child process: the real game headless over a
// preferences file, played by the scripted player.
//   --child reference --prefs F --frames K --seed S --trace T
//       plays K frames and writes to T a snapshot line of the file's rows at the start and after every
//       frame that changed them; after every frame the game's own store must read as the file does.
//   --child victim --prefs F --frames K --seed S
//       plays, reports "K" after frame K and blocks until it is killed.
//   --child restart --prefs F
//       starts the game, steps its first frame and reports "level L" of the level it shows.
// Every mode also gets --report-fd and --hold-fd from ChildProcess.
class ChainChild {
public:
    // True when the arguments ask for a child.
    static bool IsChild(int argc, char** argv);
    // Runs the child the arguments ask for; the process's exit code.
    static int Run(int argc, char** argv);
};

}  // namespace kv::testing
