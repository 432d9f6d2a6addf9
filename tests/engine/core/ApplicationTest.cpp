#include "engine/core/Application.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/ScopedEnv.h"
#include "support/TempDir.h"

using kv::engine::Application;

// The data folder is looked for from the program's own folder up: an installed prefix, a build tree's
// programs and its test programs a folder deeper all find the same one; with none, the installed place is
// the one named.
TEST(Application, FindsTheDataFolderFromWhereTheProgramIs) {
    kv::testing::TempDir dir;
    const auto installed = dir / "prefix";
    std::filesystem::create_directories(installed / "bin");
    std::filesystem::create_directories(installed / "share/quill/LevelDatas");
    EXPECT_EQ(Application::DataPathBeside(installed / "bin/quill_game"), installed / "share/quill");

    const auto build = dir / "build";
    std::filesystem::create_directories(build / "app");
    std::filesystem::create_directories(build / "tests/players");
    std::filesystem::create_directories(dir / "repo/assets");
    std::filesystem::create_directories(build / "share");
    std::filesystem::create_directory_symlink(dir / "repo/assets", build / "share/quill");
    for (const char* program : {"app/quill_editor", "tests/e2e_tests", "tests/players/headless_player"})
        EXPECT_EQ(Application::DataPathBeside(build / program), build / "share/quill") << program;

    const auto bare = dir / "elsewhere";
    std::filesystem::create_directories(bare / "bin");
    EXPECT_EQ(Application::DataPathBeside(bare / "bin/quill_game"), bare / "share/quill");
}

// QUILL_DATA_DIR still wins over the folder beside the program, and the running program finds its own.
TEST(Application, TheEnvironmentOverridesTheDataFolderBesideTheProgram) {
    {
        kv::testing::ScopedEnv env("QUILL_DATA_DIR", "/some/where");
        EXPECT_EQ(Application::DefaultDataPath(), std::filesystem::path("/some/where"));
    }
    kv::testing::ScopedEnv env("QUILL_DATA_DIR", std::nullopt);
    ASSERT_FALSE(Application::ExecutablePath().empty());
    EXPECT_EQ(Application::DefaultDataPath(), Application::DataPathBeside(Application::ExecutablePath()));
    EXPECT_TRUE(std::filesystem::exists(Application::DefaultDataPath() / "LevelDatas/LevelData_0001.json"))
        << "the build tree's data, beside this test program";
}
