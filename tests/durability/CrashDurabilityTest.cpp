#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "durability/ChildProcess.h"
#include "durability/StoreReader.h"
#include "durability/StoreSnapshot.h"
#include "support/TempDir.h"

namespace {

using kv::testing::ChildProcess;
using kv::testing::StoreReader;
using kv::testing::StoreSnapshot;
namespace fs = std::filesystem;

// The chain's size. A kill loses the board in play (only the preferences last), so a segment wins a
// level only when it outlasts it from the level's start: about 400 frames for the tutorial, 1100 to 1400
// for the first level with its guided throws, some hundreds to a couple of thousand later. Segments of
// 300 to 2000 frames cut levels anywhere and still win about ten in 20 kills. The uninterrupted run and
// the victim of a segment play side by side, so the chain takes about its frame total times one frame's
// cost: 2 to 4 ms here, depending on the machine's load (one to two minutes), but 35 to 50 ms in the
// unoptimised ASan build, where 4 longer kills (some 4800 frames, three to four minutes) still win the
// tutorial and three levels.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kKills = 4;
constexpr std::int64_t kMinFrames = 900;
constexpr std::int64_t kMaxFrames = 1500;
constexpr int kMinLevelsGained = 3;
#else
constexpr int kKills = 20;
constexpr std::int64_t kMinFrames = 300;
constexpr std::int64_t kMaxFrames = 2000;
constexpr int kMinLevelsGained = 8;
#endif
constexpr std::uint32_t kChainSeed = 20261226;

const char* const kStoreFiles[] = {"", "-wal", "-shm"};

// The store's files as they are, to another name; a file the store lacks is absent there too.
void CopyStore(const fs::path& from, const fs::path& to) {
    for (const char* suffix : kStoreFiles) {
        const fs::path source = from.string() + suffix, target = to.string() + suffix;
        fs::remove(target);
        if (fs::exists(source)) fs::copy_file(source, target);
    }
}

void RemoveStore(const fs::path& store) {
    for (const char* suffix : kStoreFiles) fs::remove(store.string() + suffix);
}

// The trace's snapshots up to the frame given.
std::vector<StoreSnapshot> ReadTrace(const fs::path& trace, std::int64_t lastFrame) {
    std::vector<StoreSnapshot> out;
    std::ifstream in(trace);
    std::string line;
    while (std::getline(in, line)) {
        auto snapshot = StoreSnapshot::FromLine(line);
        if (!snapshot) throw std::runtime_error("a malformed trace line: " + line);
        if (snapshot->frame <= lastFrame) out.push_back(std::move(*snapshot));
    }
    return out;
}

// The game is killed with SIGKILL again and again at frames drawn from a fixed seed, each time started
// anew over what the last kill left. After every kill the file must hold exactly what an uninterrupted
// run from the same start had stored by that frame: the last change before the kill, none lost or torn.
TEST(CrashDurability, AfterEveryKillTheStoreHoldsWhatTheUninterruptedRunHadStored) {
    kv::testing::TempDir dir;
    const fs::path store = dir / "prefs.sqlite3";
    const fs::path reference = dir / "reference.sqlite3";
    const fs::path trace = dir / "trace.txt";
    std::mt19937 draw(kChainSeed);

    int level = 0;  // the first start plays the tutorial, level 0
    std::int64_t framesPlayed = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        const std::int64_t frames = kMinFrames + static_cast<std::int64_t>(draw() % (kMaxFrames - kMinFrames + 1));
        const std::string seed = std::to_string(100 + kill);
        SCOPED_TRACE("kill " + std::to_string(kill) + " at frame " + std::to_string(frames));

        // The uninterrupted run and the victim start from the same files and play side by side.
        CopyStore(store, reference);
        ChildProcess uninterrupted({"--child", "reference", "--prefs", reference.string(), "--frames",
                                    std::to_string(frames), "--seed", seed, "--trace", trace.string()});
        {
            ChildProcess victim({"--child", "victim", "--prefs", store.string(), "--frames", std::to_string(frames),
                                 "--seed", seed});
            const std::optional<std::string> reached = victim.ReadLine();
            ASSERT_EQ(reached, std::to_string(frames)) << "the game ended before the kill";
            victim.Kill(SIGKILL);
            const int status = victim.Wait();
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << ChildProcess::Describe(status);
        }
        while (uninterrupted.ReadLine()) {
        }
        const int referenceStatus = uninterrupted.Wait();
        ASSERT_TRUE(WIFEXITED(referenceStatus) && WEXITSTATUS(referenceStatus) == 0)
            << "the uninterrupted run ended with " << ChildProcess::Describe(referenceStatus);
        const std::vector<StoreSnapshot> snapshots = ReadTrace(trace, frames);
        ASSERT_FALSE(snapshots.empty());
        framesPlayed += frames;

        StoreReader back(store);
        ASSERT_EQ(back.IntegrityCheck(), "ok");
        const StoreSnapshot stored = back.Read(frames);
        const StoreSnapshot& last = snapshots.back();
        if (stored.rows != last.rows) {
            std::string match = "none";
            for (auto it = snapshots.rbegin(); it != snapshots.rend(); ++it)
                if (it->rows == stored.rows) {
                    match = "frame " + std::to_string(it->frame);
                    break;
                }
            FAIL() << "the file after the kill is not the uninterrupted run's last store (frame " << last.frame
                   << "); an earlier one it equals: " << match << "\n"
                   << stored.DifferenceFrom(last);
        }
        const int storedLevel = stored.IntValue("Level").value_or(0);
        EXPECT_GE(storedLevel, level) << "the stored level went back";
        std::cout << "kill " << kill << " at frame " << frames << ": the store is the run's at frame " << last.frame
                  << ", level " << storedLevel << "\n";
        level = storedLevel;
        RemoveStore(reference);
    }
    EXPECT_GE(level, kMinLevelsGained) << "the chain must win levels to prove anything";

    // A last start over the killed file loads the stored level.
    ChildProcess restart({"--child", "restart", "--prefs", store.string()});
    EXPECT_EQ(restart.ReadLine(), "level " + std::to_string(level));
    const int status = restart.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ChildProcess::Describe(status);
    std::cout << kKills << " kills over " << framesPlayed << " frames reached level " << level << "\n";
}

}  // namespace
