#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "framework/IO/FileSystem.h"
#include "framework/IO/JsonFieldError.h"
#include "framework/IO/JsonFields.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using kv::quill::corekit::io::FileSystem;
using kv::quill::corekit::io::JsonFieldError;
using kv::quill::corekit::io::JsonFields;
using kv::testing::TempDir;

namespace testrecords {

// A small record in the shape of the game's: two integers and a list.
struct Sample {
    int First = 0;
    int Second = 0;
    std::optional<std::vector<int>> Items;
    bool operator==(const Sample&) const = default;
};

void to_json(nlohmann::ordered_json& json, const Sample& s) {
    json = nlohmann::ordered_json::object();
    json["First"] = s.First;
    json["Second"] = s.Second;
    json["Items"] = JsonFields::FromIntList(s.Items);
}
void from_json(const nlohmann::ordered_json& json, Sample& s) {
    JsonFields::RequireObject(json, "a sample");
    JsonFields::ReadInt(json, "First", s.First);
    JsonFields::ReadInt(json, "Second", s.Second);
    JsonFields::ReadIntList(json, "Items", s.Items);
}

}  // namespace testrecords

using testrecords::Sample;

TEST(FileSystem, PlainPathsAndFileUrlsReadFromDiskOtherSchemesFail) {
    TempDir dir;
    const fs::path file = dir.Write("my levels/a.json", "text");
    const std::string abs = file.string();
    const std::string escaped = (dir.path() / "my%20levels/a.json").string();
    for (const std::string& location :
         {abs, "file://" + abs, "file://localhost" + abs, "FILE://" + abs, "file://" + escaped})
        EXPECT_EQ(FileSystem::ReadAllText(location), "text") << location;

    // A relative path is a file too.
    const fs::path previous = fs::current_path();
    fs::current_path(dir.path());
    EXPECT_EQ(FileSystem::ReadAllText("my levels/a.json"), "text");
    fs::current_path(previous);

    for (const std::string& location : {std::string("http://example.invalid/a.json"), "jar:file://" + abs,
                                        "file://otherhost" + abs, "file://" + abs + "%2"}) {
        try {
            FileSystem::ReadAllText(location);
            ADD_FAILURE() << "read " << location;
        } catch (const fs::filesystem_error& e) {
            EXPECT_FALSE(std::string(e.what()).empty());
        }
    }
}

TEST(FileSystem, ByteOrderMarksAreDecodedAndDropped) {
    TempDir dir;
    const std::string text = "{\"k\":\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\"}";  // é € and an emoji
    auto utf16 = [&](bool big) {
        const std::u16string units = u"{\"k\":\"\u00E9\u20AC\U0001F600\"}";
        std::string bytes = big ? "\xFE\xFF" : "\xFF\xFE";
        for (char16_t u : units) {
            const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
            bytes += big ? std::string{hi, lo} : std::string{lo, hi};
        }
        return bytes;
    };
    auto utf32 = [&](bool big) {
        const std::u32string points = U"{\"k\":\"\u00E9\u20AC\U0001F600\"}";
        std::string bytes = big ? std::string("\x00\x00\xFE\xFF", 4) : std::string("\xFF\xFE\x00\x00", 4);
        for (char32_t p : points)
            for (int i = 0; i < 4; ++i) bytes += static_cast<char>(p >> (8 * (big ? 3 - i : i)));
        return bytes;
    };
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"utf8-bom", "\xEF\xBB\xBF" + text}, {"utf8", text},
        {"utf16le", utf16(false)},           {"utf16be", utf16(true)},
        {"utf32le", utf32(false)},           {"utf32be", utf32(true)},
    };
    for (const auto& [name, bytes] : cases) {
        const auto file = dir.Write(name + ".json", bytes);
        EXPECT_EQ(FileSystem::ReadAllText(file), text) << name;
        EXPECT_EQ(FileSystem::ReadAllText("file://" + file.string()), text) << name;
    }
    // A mark that the rest of the bytes do not fit is refused, not guessed at.
    const auto odd = dir.Write("odd.json", std::string("\xFF\xFE{", 3));
    EXPECT_THROW(FileSystem::ReadAllText(odd), fs::filesystem_error);
    const auto lone = dir.Write("lone.json", std::string("\xFF\xFE\x00\xD8", 4));
    EXPECT_THROW(FileSystem::ReadAllText(lone), fs::filesystem_error);
}

TEST(FileSystem, LoadGivesNoneOnlyForEmptyTextAndPassesEveryErrorOn) {
    TempDir dir;
    EXPECT_EQ(FileSystem::Load<Sample>(dir.Write("empty.json", "")), std::nullopt);
    EXPECT_THROW(FileSystem::Load<Sample>(dir.Write("blank.json", " \n\t")), nlohmann::json::parse_error);
    try {
        FileSystem::Load<Sample>(dir.path() / "missing.json");
        ADD_FAILURE() << "loaded a missing file";
    } catch (const fs::filesystem_error& e) {
        EXPECT_EQ(e.code(), std::errc::no_such_file_or_directory);
    }
    EXPECT_THROW(FileSystem::Load<Sample>(dir.path()), fs::filesystem_error);  // a folder
}

TEST(FileSystem, ReadsAreStrictAboutIntegers) {
    TempDir dir;
    struct Case {
        const char* json;
        std::optional<Sample> expected;  // none: the read must fail
    };
    const std::vector<Case> cases = {
        {R"({"First":2147483647,"Second":-2147483648,"Items":[0,-1]})", Sample{2147483647, -2147483648, {{0, -1}}}},
        {R"({"Second":3,"Extra":{"x":[1.5]}})", Sample{0, 3, std::nullopt}},  // missing default, unknown ignored
        {R"({"First":1,"Items":null})", Sample{1, 0, std::nullopt}},          // null list: no list
        {R"({"First":1,"Items":[]})", Sample{1, 0, std::vector<int>{}}},
        {R"({"First":2147483648})", std::nullopt},
        {R"({"First":-2147483649})", std::nullopt},
        {R"({"First":3.0})", std::nullopt},
        {R"({"First":1e2})", std::nullopt},
        {R"({"First":"3"})", std::nullopt},
        {R"({"First":true})", std::nullopt},
        {R"({"First":null})", std::nullopt},
        {R"({"Items":[1,2.5]})", std::nullopt},
        {R"({"Items":[1,99999999999]})", std::nullopt},
        {R"({"Items":{"0":1}})", std::nullopt},
        {R"([1,2])", std::nullopt},
        {R"({"First":1} trailing)", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto file = dir.Write("case.json", c.json);
        if (c.expected) {
            EXPECT_EQ(FileSystem::Load<Sample>(file), c.expected) << c.json;
        } else {
            EXPECT_ANY_THROW(FileSystem::Load<Sample>(file)) << c.json;
        }
    }
}

TEST(FileSystem, SaveWritesCompactJsonInDeclarationOrderIntoNewFolders) {
    TempDir dir;
    const fs::path file = dir.path() / "a" / "b" / "c" / "sample.json";
    FileSystem::Save(file, Sample{7, -1, {{3, 2, 1}}});
    EXPECT_EQ(TempDir::Read(file), R"({"First":7,"Second":-1,"Items":[3,2,1]})");
    FileSystem::Save(file, Sample{1, 2, std::nullopt});
    EXPECT_EQ(TempDir::Read(file), R"({"First":1,"Second":2,"Items":null})");
    EXPECT_EQ(FileSystem::Load<Sample>(file), (Sample{1, 2, std::nullopt}));
    // Nothing is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1);
}

TEST(FileSystem, AFailedSaveLeavesTheOldFileAsItWas) {
    TempDir dir;
    const std::string old = R"({"First":1,"Second":2,"Items":[5]})";
    const fs::path file = dir.Write("levels/keep.json", old);

    // The temporary file cannot be made: its name is taken by a folder.
    fs::create_directories(dir.path() / "levels" / "keep.json.tmp" / "inside");
    EXPECT_THROW(FileSystem::Save(file, Sample{9, 9, {{9}}}), fs::filesystem_error);
    EXPECT_EQ(TempDir::Read(file), old);
    EXPECT_TRUE(fs::exists(dir.path() / "levels" / "keep.json.tmp" / "inside"));

    // The rename cannot happen: the target is a folder. The half-made temporary file goes away.
    const fs::path folder = dir.path() / "levels" / "folder.json";
    fs::create_directories(folder / "x");
    EXPECT_THROW(FileSystem::Save(folder, Sample{}), fs::filesystem_error);
    EXPECT_TRUE(fs::is_directory(folder / "x"));
    EXPECT_FALSE(fs::exists(dir.path() / "levels" / "folder.json.tmp"));

    // A folder on the way is a file.
    EXPECT_THROW(FileSystem::Save(file / "child.json", Sample{}), fs::filesystem_error);
    EXPECT_EQ(TempDir::Read(file), old);
}
