#pragma once
#include <optional>
#include <string>

namespace kv::quill::tools::levels {

// Which level files ship and how the game plays each one: the file names the lookup asks for, the level
// number a file is played at, and the tutorial step the game has stored when it starts.
class LevelSchedule {
public:
    static constexpr int kLastFile = 57;  // the lookup asks for 1 to TotalLevel + 5 with TotalLevel 52
    static constexpr int kColourCount = 7;  // colour ids 0..6 of the shipped palette
    static constexpr int kHammerLevel = 5;

    // "LevelData_0000_Tutorial.json" for 0, "LevelData_0007.json" for 7.
    static std::string FileName(int fileNumber);
    // The file number of a shipped file name; none for any other name.
    static std::optional<int> FileNumber(const std::string& fileName);
    // The first level number that reads the file (files past 52 are reached only after the first round).
    static int PlayedAtLevel(int fileNumber);
    // The stored tutorial step when the level starts: 0 on level 0, 1 on level 1, 6 once level 1 is done
    // and again when level 5 is shown, 7 once level 5 is won.
    static int StartStep(int level);
};

}  // namespace kv::quill::tools::levels
