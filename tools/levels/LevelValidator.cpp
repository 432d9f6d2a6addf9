/*
 * Checks a folder of level files by passing each one from `CheckFolder` through `CheckFile` to
 * `CheckRecord`, and gathers the problems as text in one report per file. A file is matched to a
 * level number by its name, read, compared with its own saved form, and then solved as the level
 * at which it is played. Problems that would make the later steps meaningless end a check early,
 * while the others pile up so that one run shows them together.
 */
#include "tools/levels/LevelValidator.h"

#include <algorithm>
#include <set>

#include "framework/IO/FileSystem.h"
#include "game/Scripts/Models/LevelRecordCheck.h"
#include "tools/levels/HeadlessPlayer.h"
#include "tools/levels/LevelSchedule.h"
#include "tools/levels/LevelSolver.h"
#include "tools/levels/TutorialLayoutCheck.h"

namespace kv::quill::tools::levels {

using corekit::io::FileSystem;
using game::WrapperLevelData;

bool LevelValidator::IsStageWidth(int column) { return column == 9 || column == 11 || column == 13 || column == 15; }

std::vector<std::string> LevelValidator::CheckRecord(int fileNumber, const WrapperLevelData& record, int* movesUsed) {
    // Set before the early return below, so a record that is refused or not won leaves -1 rather
    // than an old value.
    if (movesUsed) *movesUsed = -1;
    // Returns at once, because the steps below read the id list and build a board from the record.
    if (auto problem = game::LevelRecordCheck::ForGame(LevelSchedule::kColourCount).Problem(record)) return {*problem};
    std::vector<std::string> problems;
    if (!IsStageWidth(record.Column))
        problems.push_back("the stage has no platform for " + std::to_string(record.Column) + " columns");
    // The board reads Row x Column ids; anything after them is dead weight in a shipped file.
    const auto places = static_cast<std::size_t>(record.Row) * static_cast<std::size_t>(record.Column);
    if (record.BallDataList->size() != places)
        problems.push_back("\"BallDataList\" holds " + std::to_string(record.BallDataList->size()) + " ids for " +
                           std::to_string(places) + " places");
    if (TutorialLayoutCheck::Applies(fileNumber)) {
        auto tutorial = TutorialLayoutCheck::Problems(fileNumber, record);
        problems.insert(problems.end(), tutorial.begin(), tutorial.end());
    }
    // The level played decides the stored step the player starts with: file 53 is solved as level
    // 99 at step 7, file 5 as level 5 at step 6.
    const int level = LevelSchedule::PlayedAtLevel(fileNumber);
    HeadlessPlayer player(record, level, LevelSchedule::StartStep(level));
    const auto line = LevelSolver().Solve(player);
    if (!line) problems.push_back("no win found within " + std::to_string(record.BallCount) + " moves");
    else if (movesUsed) *movesUsed = static_cast<int>(line->size());
    return problems;
}

LevelValidator::Report LevelValidator::CheckFile(const std::filesystem::path& path) {
    Report report;
    report.FileName = path.filename().string();
    report.FileNumber = LevelSchedule::FileNumber(report.FileName);
    // The name alone settles this, so such a file is never opened.
    if (!report.FileNumber) {
        report.Problems.push_back("not a level file the game asks for");
        return report;
    }
    try {
        report.Record = FileSystem::Load<WrapperLevelData>(path);
        if (!report.Record) {
            report.Problems.push_back("the file is empty");
            return report;
        }
        // What the saver would write for this record, byte for byte: compact, members in order, no
        // byte-order mark, no line break at the end, nothing the reader skips.
        nlohmann::ordered_json json;
        to_json(json, *report.Record);
        // A mismatch is noted without a return, so the record is still checked and solved below.
        if (auto text = FileSystem::ReadAllText(path); text != json.dump())
            report.Problems.push_back("the text is not what the game's saver writes for this record");
    } catch (const std::exception& e) {
        report.Problems.push_back(std::string("the game cannot read it: ") + e.what());
        return report;
    }
    auto problems = CheckRecord(*report.FileNumber, *report.Record, &report.MovesUsed);
    report.Problems.insert(report.Problems.end(), problems.begin(), problems.end());
    return report;
}

std::vector<LevelValidator::Report> LevelValidator::CheckFolder(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    // `directory_iterator` gives no set order, so the sort is what keeps the reports in the same
    // order each run.
    std::sort(files.begin(), files.end());
    std::vector<Report> reports;
    std::set<int> present;
    for (const auto& path : files) {
        reports.push_back(CheckFile(path));
        // A file that is there but fails still counts as present, so it is not reported a second
        // time as missing.
        if (reports.back().FileNumber) present.insert(*reports.back().FileNumber);
    }
    for (int n = 0; n <= LevelSchedule::kLastFile; ++n) {
        if (present.count(n)) continue;
        Report missing;
        missing.FileName = LevelSchedule::FileName(n);
        missing.FileNumber = n;
        missing.Problems.push_back("the file is missing");
        reports.push_back(std::move(missing));
    }
    return reports;
}

}  // namespace kv::quill::tools::levels
