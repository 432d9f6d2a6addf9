#pragma once
#include <string>
#include <vector>

#include "game/Scripts/Models/WrapperLevelData.h"

namespace kv::quill::tools::levels {

// Checks that the three tutorial boards fit their tutorials: the step slots the gate asks for, the balls
// the feed scripts and the reach of the crosshair. Level 0 and level 1 are played step by step through the
// gate; level 5 is checked as it opens.
class TutorialLayoutCheck {
public:
    // Whether file `fileNumber` is one of the tutorial boards.
    static bool Applies(int fileNumber);

    // What does not fit, one line each; empty when the board fits its tutorial.
    static std::vector<std::string> Problems(int fileNumber, const game::WrapperLevelData& record);

private:
    static std::vector<std::string> Level0(const game::WrapperLevelData& record);
    static std::vector<std::string> Level1(const game::WrapperLevelData& record);
    static std::vector<std::string> Level5(const game::WrapperLevelData& record);
};

}  // namespace kv::quill::tools::levels
