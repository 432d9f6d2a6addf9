// Makes and checks the level files the game ships.
// Usage: quill_levels generate <folder>   writes LevelData_0000_Tutorial.json and LevelData_0001..0057.json
//        quill_levels validate <folder>   checks every file in the folder; exit status 1 on any problem
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "framework/IO/FileSystem.h"
#include "tools/levels/LevelGenerator.h"
#include "tools/levels/LevelSchedule.h"
#include "tools/levels/LevelValidator.h"

using namespace kv::quill::tools::levels;

namespace {

// Counts distinct ids of 0 and up; negative ids add no colour, so 2, 2, -1, 5 gives 2.
int Colours(const kv::quill::game::WrapperLevelData& d) {
    std::set<int> ids;
    for (int id : *d.BallDataList) {
        if (id >= 0) ids.insert(id);
    }
    return static_cast<int>(ids.size());
}

void PrintLine(const std::string& name, const kv::quill::game::WrapperLevelData& d, int moves) {
    std::printf("%-30s %2d x %2d  %d colours  %3d moves  won in %3d\n", name.c_str(), d.Column, d.Row, Colours(d),
                d.BallCount, moves);
}

// Each file is saved before its board is solved for the printed line. A board without a win shows
// -1 there and leaves the status at 0; `Validate` is what turns it into a failure.
int Generate(const std::filesystem::path& folder) {
    for (int n = 0; n <= LevelSchedule::kLastFile; ++n) {
        const auto record = LevelGenerator::Make(n);
        kv::quill::corekit::io::FileSystem::Save(folder / LevelSchedule::FileName(n), record);
        PrintLine(LevelSchedule::FileName(n), record, LevelGenerator::MovesNeeded(record, n));
        std::fflush(stdout);
    }
    return 0;
}

int Validate(const std::filesystem::path& folder) {
    int failed = 0;
    for (const auto& report : LevelValidator::CheckFolder(folder)) {
        // A file that is missing, misnamed or unreadable has no record, so its name is printed
        // alone.
        if (report.Record) PrintLine(report.FileName, *report.Record, report.MovesUsed);
        else std::printf("%s\n", report.FileName.c_str());
        for (const auto& problem : report.Problems) std::printf("    FAIL: %s\n", problem.c_str());
        // Counts files, not problems: a file with three problems adds 1.
        failed += report.Passed() ? 0 : 1;
        std::fflush(stdout);
    }
    std::printf("%s: %d file(s) with problems\n", failed ? "FAILED" : "OK", failed);
    return failed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The count is tested first, so `argv[1]` is read only when it exists. Misuse returns 2, which
    // keeps it apart from the 1 of a failed check.
    if (argc != 3 || (std::string(argv[1]) != "generate" && std::string(argv[1]) != "validate")) {
        std::fprintf(stderr, "usage: %s generate|validate <folder>\n", argv[0]);
        return 2;
    }
    // Turns an exception from either command, such as a folder that cannot be listed, into a
    // message and status 1.
    try {
        return std::string(argv[1]) == "generate" ? Generate(argv[2]) : Validate(argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[1], e.what());
        return 1;
    }
}
