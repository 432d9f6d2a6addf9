/*
 * Checks reading and saving of text and JSON records on a real temporary folder. Reads take a path
 * or a file URL, drop a byte order mark, and turn the text into a Sample through the conversion
 * functions below. Saves go the other way, and the tests then look at the file's bytes, its
 * permissions and the folder listing, so a stray temporary file shows up. The failure tests expect
 * an exception and then confirm that what was on disk is unchanged. Reads that could block run in
 * a child process.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "framework/IO/FileSystem.h"
#include "framework/IO/JsonFieldError.h"
#include "framework/IO/JsonFields.h"
#include "support/ForkedChild.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using kv::quill::corekit::io::FileSystem;
using kv::quill::corekit::io::JsonFieldError;
using kv::quill::corekit::io::JsonFields;
using kv::testing::ForkedChild;
using kv::testing::TempDir;

namespace testrecords {

// A small record in the shape of the game's: two integers and a list.
struct Sample {
    int First = 0;
    int Second = 0;
    // No list and an empty list are different values: the first is written as null, the second as
    // [].
    std::optional<std::vector<int>> Items;
    bool operator==(const Sample&) const = default;
};

// The JSON library finds this pair by argument-dependent lookup, so both functions must stay in
// the namespace of Sample. The ordered JSON type keeps insertion order, so the order of these
// assignments is the order in the saved file.
void to_json(nlohmann::ordered_json& json, const Sample& s) {
    json = nlohmann::ordered_json::object();
    json["First"] = s.First;
    json["Second"] = s.Second;
    json["Items"] = JsonFields::FromIntList(s.Items);
}
// A missing key leaves the field at its default, so {"Second":3} reads as First 0 and no list. A
// value of the wrong kind makes the read throw.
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
    // The same file as a bare path, a URL with an empty host, one with localhost, one with an
    // upper-case scheme, and one with the space written as %20. The folder name contains a space,
    // so raw and escaped spaces must both work.
    for (const std::string& location :
         {abs, "file://" + abs, "file://localhost" + abs, "FILE://" + abs, "file://" + escaped})
        EXPECT_EQ(FileSystem::ReadAllText(location), "text") << location;

    // A relative path is a file too.
    const fs::path previous = fs::current_path();
    // The working directory belongs to the whole process, so it is put back for the code that
    // follows.
    fs::current_path(dir.path());
    EXPECT_EQ(FileSystem::ReadAllText("my levels/a.json"), "text");
    fs::current_path(previous);

    // Refused in turn: another scheme, a file URL wrapped in another scheme, a host other than
    // localhost, and an escape cut short after "%2".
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
        // Each 16-bit unit becomes two bytes: U+20AC is 20 AC in big-endian order and AC 20 in
        // little-endian. The emoji lies above U+FFFF, so it takes two units.
        for (char16_t u : units) {
            const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
            bytes += big ? std::string{hi, lo} : std::string{lo, hi};
        }
        return bytes;
    };
    auto utf32 = [&](bool big) {
        const std::u32string points = U"{\"k\":\"\u00E9\u20AC\U0001F600\"}";
        // The length is given because these marks contain zero bytes, at which a plain C string
        // would end.
        std::string bytes = big ? std::string("\x00\x00\xFE\xFF", 4) : std::string("\xFF\xFE\x00\x00", 4);
        // Big-endian shifts by 24, 16, 8 and 0, little-endian by 0, 8, 16 and 24, so U+1F600
        // becomes 00 01 F6 00 or 00 F6 01 00.
        for (char32_t p : points)
            for (int i = 0; i < 4; ++i) bytes += static_cast<char>(p >> (8 * (big ? 3 - i : i)));
        return bytes;
    };
    // The UTF-32 little-endian mark FF FE 00 00 begins with the UTF-16 little-endian mark FF FE,
    // so a reader has to rule out the longer one first.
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
    // One byte after the mark cannot form a 16-bit unit.
    EXPECT_THROW(FileSystem::ReadAllText(odd), fs::filesystem_error);
    // The bytes 00 D8 read as the unit D800, the first half of a surrogate pair whose second half
    // never comes.
    const auto lone = dir.Write("lone.json", std::string("\xFF\xFE\x00\xD8", 4));
    EXPECT_THROW(FileSystem::ReadAllText(lone), fs::filesystem_error);
}

TEST(FileSystem, LoadGivesNoneOnlyForEmptyTextAndPassesEveryErrorOn) {
    TempDir dir;
    EXPECT_EQ(FileSystem::Load<Sample>(dir.Write("empty.json", "")), std::nullopt);
    // White space is not empty text: it reaches the parser, which finds no value and throws.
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
    // The int limits must load and the next number beyond either limit must fail. 3.0 and 1e2 are
    // whole numbers in value, but JSON parses them as floating point, so they fail too, as does
    // text after the closing brace.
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
            // The failures arise at different stages, some in parsing and some in reading a field,
            // so the type of the exception is left open.
            EXPECT_ANY_THROW(FileSystem::Load<Sample>(file)) << c.json;
        }
    }
}

TEST(FileSystem, SaveWritesCompactJsonInDeclarationOrderIntoNewFolders) {
    TempDir dir;
    const fs::path file = dir.path() / "a" / "b" / "c" / "sample.json";
    FileSystem::Save(file, Sample{7, -1, {{3, 2, 1}}});
    EXPECT_EQ(TempDir::Read(file), R"({"First":7,"Second":-1,"Items":[3,2,1]})");
    // This record is shorter than the one before, so bytes left over from the old file would show
    // in the comparison.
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

    // The rename cannot happen: the target is a folder. The half-made temporary file goes away.
    const fs::path folder = dir.path() / "levels" / "folder.json";
    // The inner folder makes the target non-empty and lets the test see that the failed save did
    // not remove its contents.
    fs::create_directories(folder / "x");
    EXPECT_THROW(FileSystem::Save(folder, Sample{}), fs::filesystem_error);
    EXPECT_TRUE(fs::is_directory(folder / "x"));

    // A folder on the way is a file.
    EXPECT_THROW(FileSystem::Save(file / "child.json", Sample{}), fs::filesystem_error);
    EXPECT_EQ(TempDir::Read(file), old);
    // An exact listing after both failed saves, so a leftover temporary file under any name would
    // fail it.
    EXPECT_EQ(TempDir::Listing(dir.path() / "levels"), (std::set<std::string>{"folder.json", "keep.json"}));
}

// A link planted beside the target, under the name a save could pick for its temporary file, or at the
// target itself, never makes a save write anywhere but the target's own name.
TEST(FileSystem, SaveNeverWritesThroughAPlantedLinkOrFile) {
    TempDir dir;
    const fs::path outside = dir.Write("outside/victim.txt", "keep me");
    const fs::path levels = dir.path() / "levels";
    const fs::path file = dir.Write("levels/LevelData_0007.json", "{}");
    // Both links lead to the victim file, so opening either name for writing would change its
    // text.
    fs::create_symlink(outside, levels / "LevelData_0007.json.tmp");
    fs::create_symlink(outside, levels / ".LevelData_0007.json.tmp");
    dir.Write("levels/LevelData_0007.json.tmp.old", "not ours");

    FileSystem::Save(file, Sample{7, 7, {{7}}});
    // Runs in the folder as the first save left it, over a file that save made.
    FileSystem::Save(file, Sample{8, 8, {{8}}});
    EXPECT_EQ(TempDir::Read(file), R"({"First":8,"Second":8,"Items":[8]})");
    EXPECT_EQ(TempDir::Read(outside), "keep me");
    // The planted link must still be a link: the save neither replaced it nor cleaned it up as its
    // own.
    EXPECT_TRUE(fs::is_symlink(levels / "LevelData_0007.json.tmp"));
    EXPECT_EQ(TempDir::Read(levels / "LevelData_0007.json.tmp.old"), "not ours");
    EXPECT_EQ(TempDir::Listing(levels), (std::set<std::string>{".LevelData_0007.json.tmp", "LevelData_0007.json",
                                                      "LevelData_0007.json.tmp", "LevelData_0007.json.tmp.old"}));

    // A link at the target is replaced by the file; what it pointed at stays.
    const fs::path linked = levels / "LevelData_0008.json";
    fs::create_symlink(outside, linked);
    FileSystem::Save(linked, Sample{1, 1, std::nullopt});
    EXPECT_FALSE(fs::is_symlink(linked));
    EXPECT_EQ(TempDir::Read(linked), R"({"First":1,"Second":1,"Items":null})");
    EXPECT_EQ(TempDir::Read(outside), "keep me");
}

TEST(FileSystem, SaveKeepsAFilesPermissionsAndRefusesAReadOnlyOne) {
    TempDir dir;
    const fs::path own = dir.Write("own.json", "{}");
    // Narrower than the usual mode of a new file, so a save that swaps in a fresh file has to
    // carry these bits over.
    fs::permissions(own, fs::perms::owner_read | fs::perms::owner_write);
    FileSystem::Save(own, Sample{1, 2, std::nullopt});
    EXPECT_EQ(fs::status(own).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

    const std::string old = R"({"First":4,"Second":4,"Items":[4]})";
    const fs::path locked = dir.Write("locked.json", old);
    const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(locked, readOnly);
    // Replacing a file by rename needs write permission on the folder, not on the file, so the
    // file's mode alone would not stop it. The save has to refuse by itself and say why.
    try {
        FileSystem::Save(locked, Sample{9, 9, std::nullopt});
        ADD_FAILURE() << "a read-only file was written over";
    } catch (const fs::filesystem_error& e) {
        EXPECT_NE(std::string(e.what()).find("read-only"), std::string::npos) << e.what();
    }
    EXPECT_EQ(TempDir::Read(locked), old);
    EXPECT_EQ(fs::status(locked).permissions() & fs::perms::all, readOnly);
    EXPECT_EQ(TempDir::Listing(dir.path()), (std::set<std::string>{"locked.json", "own.json"}));
}

// Reads that could hang or exhaust memory are refused at once. Each runs in a child that an alarm ends,
// so a read that does hang fails the test instead of stalling the run.
TEST(FileSystem, OnlyRegularFilesOfBoundedSizeAreRead) {
    TempDir dir;
    const fs::path fifo = dir.path() / "LevelData_0001.json";
    // Opening a pipe for reading normally blocks until a writer opens it, and none ever does here.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const fs::path zero = dir.path() / "LevelData_0002.json";
    // The device never runs out of bytes. It is reached through a link, so the check has to look
    // at the type of what the link leads to.
    fs::create_symlink("/dev/zero", zero);
    // One byte over the limit, while the next file is exactly at it and must still be read in
    // full: the limit itself is allowed.
    const fs::path huge = dir.Write("LevelData_0003.json", std::string(FileSystem::kMaxReadBytes + 1, ' '));
    const fs::path full = dir.Write("LevelData_0004.json", std::string(FileSystem::kMaxReadBytes, ' '));
    for (const auto& [path, reason] : {std::pair{fifo, "not a regular file"}, std::pair{zero, "not a regular file"},
                                       std::pair{huge, "larger than"}}) {
        // The child exits with 0 for a refusal with the expected reason, 3 for another message and
        // 4 if the read returned. A child ended by the alarm did not exit normally, so WIFEXITED
        // is false and the check fails.
        const int status = ForkedChild::Run(
            [&] {
                try {
                    FileSystem::ReadAllText(path);
                } catch (const fs::filesystem_error& e) {
                    // Ends the child at once, without running the destructors or exit handlers it
                    // copied from the parent.
                    _exit(std::string(e.what()).find(reason) != std::string::npos ? 0 : 3);
                }
                _exit(4);
            },
            30);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << path << " ended with status " << status;
    }
    EXPECT_EQ(FileSystem::ReadAllText(full).size(), FileSystem::kMaxReadBytes);
}
