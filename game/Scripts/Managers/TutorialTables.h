#pragma once
#include <vector>

namespace kv::quill::gametemplate::managers {

// The slot uids each tutorial step asks for, in the order their highlights are sent. A scope holds one set:
// the input manager's properties give these very lists (the game-play screen reads them there), and the
// highlight messages carry them; the board scroll, which the input manager depends on, reads them here.
class TutorialTables {
public:
    // Level 0, steps 0 to 2.
    const std::vector<int>& TutorialStep0() const { return tutorialStep0_; }
    const std::vector<int>& TutorialStep1() const { return tutorialStep1_; }
    const std::vector<int>& TutorialStep2() const { return tutorialStep2_; }
    // Level 1, steps 1 to 5.
    const std::vector<int>& Tutorial1Step1() const { return tutorial1Step1_; }
    const std::vector<int>& Tutorial1Step2() const { return tutorial1Step2_; }
    const std::vector<int>& Tutorial1Step3() const { return tutorial1Step3_; }
    const std::vector<int>& Tutorial1Step4() const { return tutorial1Step4_; }
    const std::vector<int>& Tutorial1Step5() const { return tutorial1Step5_; }
    // The hammer booster step.
    const std::vector<int>& Tutorial2Step1() const { return tutorial2Step1_; }

private:
    const std::vector<int> tutorialStep0_{4, 12, 13, 14, 20, 21, 22, 23, 24};
    const std::vector<int> tutorialStep1_{0, 1, 2, 9, 10, 11, 18, 19};
    const std::vector<int> tutorialStep2_{6, 7, 8, 15, 16, 17, 25, 26};
    const std::vector<int> tutorial1Step1_{13, 21, 22, 23, 30, 31, 32};
    const std::vector<int> tutorial1Step2_{65, 74, 75, 84};
    const std::vector<int> tutorial1Step3_{72, 81, 82, 83, 90, 91, 92, 99};
    const std::vector<int> tutorial1Step4_{129, 138};
    const std::vector<int> tutorial1Step5_{146, 148, 150, 155, 157, 159, 165, 166, 167, 175};
    const std::vector<int> tutorial2Step1_{76, 84, 85, 86, 93, 94, 95};
};

}  // namespace kv::quill::gametemplate::managers
