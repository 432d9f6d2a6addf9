#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/Scripts/Models/WrapperLevelData.h"

namespace kv::quill::tools::levels {

// Checks shipped level files: each one reads with the game's own reader, is written the way the game's
// saver writes, fits the palette and a stage width, fits its tutorial, and is won within its moves by the
// headless player.
class LevelValidator {
public:
    struct Report {
        std::string FileName;
        // None for a file the game never asks for.
        std::optional<int> FileNumber;
        std::optional<game::WrapperLevelData> Record;
        // Throws of the winning line the solver found, -1 when none.
        int MovesUsed = -1;
        std::vector<std::string> Problems;

        bool Passed() const { return Problems.empty(); }
    };

    // The stage has platforms for these widths only.
    static bool IsStageWidth(int column);

    // Checks a record as the file of that number; `movesUsed` receives the winning line's length.
    static std::vector<std::string> CheckRecord(int fileNumber, const game::WrapperLevelData& record, int* movesUsed = nullptr);

    // Reads and checks one file.
    static Report CheckFile(const std::filesystem::path& path);

    // Every file of a folder, then one report for each shipped file that is missing, in file-name order.
    static std::vector<Report> CheckFolder(const std::filesystem::path& folder);
};

}  // namespace kv::quill::tools::levels
