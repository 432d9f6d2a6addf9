/*
 * Maps a level number to its file and reads it, turning a failure into text in ReadResult: Read
 * takes the path from PathOf, loads the record and hands it out only once LayoutProblem finds
 * nothing wrong.
 */
#include "game/Scripts/LevelEditor/EditorLevelFiles.h"

#include <exception>
#include <stdexcept>

#include "game/Scripts/Models/LevelNumberFormat.h"
#include "game/Scripts/Models/LevelRecordCheck.h"

namespace kv::quill::gametemplate::levelEditor {

std::filesystem::path EditorLevelFiles::PathOf(int fileNumber) const {
    if (fileNumber < 0) throw std::invalid_argument("level numbers start at 0; " + std::to_string(fileNumber) + " has no file");
    return dataFolder_ / "LevelDatas" / ("LevelData_" + game::LevelNumberFormat::FourDigits(fileNumber) + ".json");
}

EditorLevelFiles::ReadResult EditorLevelFiles::Read(int fileNumber) const {
    ReadResult result;
    try {
        // The path is stored before loading so that a failed load can still be reported with it; a
        // negative number throws here and leaves the path empty.
        result.path = PathOf(fileNumber);
        auto record = corekit::io::FileSystem::Load<game::WrapperLevelData>(result.path);
        if (!record) {
            result.problem = "the file is empty";
        } else if (auto problem = LayoutProblem(*record)) {
            result.problem = "it is no level record the editor can show: " + *problem;
        } else {
            result.record = std::move(record);
        }
    } catch (const std::exception& e) {
        result.problem = e.what();
    } catch (...) {
        result.problem = "it cannot be read";
    }
    return result;
}

std::optional<std::string> EditorLevelFiles::LayoutProblem(const game::WrapperLevelData& record) {
    // The editor's own limit comes first: 101 columns are refused here, while 100 go on to the
    // shared check.
    if (record.Column > kMaxSide || record.Row > kMaxSide)
        return "the grid is " + std::to_string(record.Column) + " columns by " + std::to_string(record.Row) +
               " rows; at most " + std::to_string(kMaxSide) + " of each";
    return game::LevelRecordCheck::SizeAndLength().Problem(record);
}

}  // namespace kv::quill::gametemplate::levelEditor
