#include <gtest/gtest.h>

#include "durability/ChainChild.h"

// The test program doubles as the game it kills: started with --child it is one.
int main(int argc, char** argv) {
    if (kv::testing::ChainChild::IsChild(argc, argv)) return kv::testing::ChainChild::Run(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
