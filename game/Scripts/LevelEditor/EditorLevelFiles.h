#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "framework/IO/FileSystem.h"
#include "game/Scripts/Models/WrapperLevelData.h"

namespace kv::quill::gametemplate::levelEditor {

// The level files of one data folder as the editor reads and writes them: the same names and format the
// game reads, and no tutorial file or wrap-around (level n is always file n).
class EditorLevelFiles {
public:
    // The largest number of columns, and of rows, the editor lays out.
    static constexpr int kMaxSide = 100;

    // What a read gave: the record, or why there is none.
    struct ReadResult {
        std::filesystem::path path;
        std::optional<game::WrapperLevelData> record;
        std::string problem;
    };

    explicit EditorLevelFiles(std::filesystem::path dataFolder) : dataFolder_(std::move(dataFolder)) {}

    // "LevelDatas/LevelData_" + four digits + ".json" in the data folder, made from the number alone.
    // A negative number has no file and throws std::invalid_argument.
    std::filesystem::path PathOf(int fileNumber) const;

    // The record of a file when the editor can lay it out; never throws.
    ReadResult Read(int fileNumber) const;

    // Writes a record to the file of that number, atomically: a failed write throws and leaves the old
    // file as it was.
    template <class T>
    std::filesystem::path Write(int fileNumber, const T& record) const {
        const std::filesystem::path path = PathOf(fileNumber);
        corekit::io::FileSystem::Save(path, record);
        return path;
    }

    // Why a record cannot be laid out: a side below 0 or above kMaxSide, or fewer ids than places. Unknown
    // colour ids are fine; they are kept as they are.
    static std::optional<std::string> LayoutProblem(const game::WrapperLevelData& record);

private:
    std::filesystem::path dataFolder_;
};

}  // namespace kv::quill::gametemplate::levelEditor
