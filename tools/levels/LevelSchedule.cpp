#include "tools/levels/LevelSchedule.h"

#include "game/Scripts/Models/LevelNumberFormat.h"

namespace kv::quill::tools::levels {

namespace {
constexpr int kTotalLevel = 52;  // the stored default
}

std::string LevelSchedule::FileName(int fileNumber) {
    if (fileNumber == 0) return "LevelData_0000_Tutorial.json";
    return "LevelData_" + game::LevelNumberFormat::FourDigits(fileNumber) + ".json";
}

std::optional<int> LevelSchedule::FileNumber(const std::string& fileName) {
    for (int n = 0; n <= kLastFile; ++n) {
        if (FileName(n) == fileName) return n;
    }
    return std::nullopt;
}

int LevelSchedule::PlayedAtLevel(int fileNumber) {
    // Past the first round level L reads file (L mod 52) + 6, so 53 first comes up at level 99.
    return fileNumber <= kTotalLevel ? fileNumber : fileNumber - 6 + kTotalLevel;
}

int LevelSchedule::StartStep(int level) {
    if (level == 0) return 0;
    if (level == 1) return 1;
    if (level <= kHammerLevel) return 6;
    return 7;
}

}  // namespace kv::quill::tools::levels
