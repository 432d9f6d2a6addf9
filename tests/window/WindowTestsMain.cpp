#include <gtest/gtest.h>

#include <string_view>

#include "window/WindowChildren.h"

// The test program doubles as the apps whose windows it looks at: started with a child's flag it is one.
int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "--window-child") return kv::testing::RunWindowCloseChild(argc, argv);
    if (argc > 1 && std::string_view(argv[1]) == "--part-child") return kv::testing::RunPartPresentChild(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
