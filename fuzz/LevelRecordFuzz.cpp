// Bytes as a level file, read the way the level manager reads one, and every record the reader and
// the checks accept built as the plain board; up to kSceneBuildPlaces places, also as the real headless
// board with its slot and piece objects: each size the first time it comes, and one record in
// kSceneBuildEvery after (every one with QUILL_FUZZ_EVERY_BOARD=1). No input may crash, hang, or pass
// the checks as a record the board then refuses.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/prefs/HeldPlayerPrefs.h"
#include "engine/prefs/InMemoryPlayerPrefs.h"
#include "game/Scripts/Level/BoardModel.h"
#include "game/Scripts/Models/GameModel.h"
#include "game/Scripts/Models/LevelRecordCheck.h"
#include "support/TempDir.h"
#include "support/game/BoardWorld.h"

namespace {

using kv::quill::game::LevelRecordCheck;
using kv::quill::gametemplate::level::BoardModel;

// The scene build costs tens of milliseconds per hundred places under the sanitizers; past this the
// run would do little else. Over twice the largest shipped level.
constexpr long long kSceneBuildPlaces = 1000;
// A scene build takes as long as a few hundred reads; most of the run goes to the reader and checks.
constexpr std::uint32_t kSceneBuildEvery = 16;

[[noreturn]] void Fault(const std::string& what) {
    std::fprintf(stderr, "level record fault: %s\n", what.c_str());
    std::abort();
}

// The data folder with the one level file every input replaces, and the model that reads it.
struct LevelFolder {
    kv::testing::TempDir dir;
    kv::engine::prefs::InMemoryPlayerPrefs prefs;
    kv::engine::prefs::HeldPlayerPrefs held{prefs};
    kv::engine::Application app;
    kv::quill::game::GameModel model;

    LevelFolder() {
        app.SetDataPath(dir.path());
        model.Construct(held, app);
        model.SetLevel(1);  // past the tutorial: the numbered file of level 1
    }
    void Write(std::string_view bytes) const { dir.Write("LevelDatas/LevelData_0001.json", std::string(bytes)); }
};

// Whether this record gets the scene build: a size not built before, or the ids' hash picks it.
bool PickedForScene(const kv::quill::game::WrapperLevelData& record) {
    static const bool every = std::getenv("QUILL_FUZZ_EVERY_BOARD") != nullptr;
    static std::set<std::pair<int, int>> sizes;
    if (every || sizes.insert({record.Column, record.Row}).second) return true;
    std::uint32_t hash = 2166136261u;
    for (int id : *record.BallDataList) hash = (hash ^ static_cast<std::uint32_t>(id)) * 16777619u;
    return hash % kSceneBuildEvery == 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Every refused input logs a line; a million of them only slow the run down.
    // QUILL_FUZZ_LOG=1 keeps them, to see why a saved input fails.
    if (!std::getenv("QUILL_FUZZ_LOG")) kv::engine::Log::SetSink([](kv::engine::LogLevel, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static LevelFolder folder;
    folder.Write(std::string_view(reinterpret_cast<const char*>(data), size));
    const auto record = folder.model.GetLevelData(folder.model.Level());
    if (!record) return 0;
    if (!record->BallDataList) Fault("an accepted record has no id list");
    const auto& ids = *record->BallDataList;

    // What the structural check passes, the plain board must build, whatever the colours.
    const auto plain = BoardModel::Create(record->Column, record->Row, ids);
    if (!plain) Fault("the plain board refuses a record the structural check accepts");
    const long long places = static_cast<long long>(record->Column) * record->Row;
    if (static_cast<long long>(plain->Models().size()) != places) Fault("the plain board has the wrong slot count");
    if (places > kSceneBuildPlaces || !PickedForScene(*record)) return 0;

    // A scene of its own per record, so that nothing of one input is left for the next.
    kv::testing::BoardWorld world;
    auto& controller = world.Controller();
    const int colours = world.materials->ColorCount();
    const bool fits = !LevelRecordCheck::ForBoard(colours).Problem(*record).has_value();
    const bool built = controller.CreateBoard(record->Column, record->Row, ids, {});
    if (built != fits)
        Fault(built ? "the board builds a record its colour check refuses"
                    : "the board refuses a record its checks accept");
    if (!built) {
        if (controller.ContainerItemModels()) Fault("a refused record left a board");
        return 0;
    }
    if (controller.Column() != record->Column || controller.Row() != record->Row) Fault("the board has the wrong size");
    for (long long uid = 0; uid < places; ++uid)
        if (!controller.SlotOf(static_cast<int>(uid))) Fault("slot " + std::to_string(uid) + " has no object");
    if (controller.SlotOf(static_cast<int>(places))) Fault("the board has a slot past its last place");
    // The first frame after a build: the feed starts.
    world.Step(1);
    return 0;
}
