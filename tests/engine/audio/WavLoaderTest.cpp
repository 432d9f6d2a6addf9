/*
 * Builds WAV files byte by byte and checks what the loader makes of them, both from memory and
 * from disk. Small writers append numbers, tags and chunks to a buffer, and Wave puts the chunks
 * together into a file that a test can spoil in one chosen place. Good files must give the exact
 * samples; bad ones must give no clip and an error that names the cause.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/WavLoader.h"
#include "support/TempDir.h"

using namespace kv::engine::audio;
using kv::testing::TempDir;

namespace {

using Bytes = std::vector<std::uint8_t>;

// WAV numbers are little-endian: 0x1234 is stored as 34 12. Bits above the low 16 are dropped.
void Put16(Bytes& b, unsigned v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
void PutTag(Bytes& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}
// The declared size is passed apart from the body so that the two can disagree. An odd body is
// followed by a pad byte that the declared size does not count, as RIFF requires.
void PutChunk(Bytes& b, const char* tag, const Bytes& body, std::uint32_t declared) {
    PutTag(b, tag);
    Put32(b, declared);
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() % 2) b.push_back(0);
}

// A negative blockAlign means the right one is worked out: 2 channels of 16 bits give 4 bytes a
// frame, and at 44100 Hz a byte rate of 176400.
Bytes Fmt(unsigned tag, unsigned channels, std::uint32_t rate, unsigned bits, int blockAlign = -1) {
    Bytes f;
    Put16(f, tag);
    Put16(f, channels);
    Put32(f, rate);
    const unsigned align = blockAlign >= 0 ? static_cast<unsigned>(blockAlign) : channels * bits / 8;
    Put32(f, rate * align);
    Put16(f, align);
    Put16(f, bits);
    return f;
}

Bytes ExtensibleFmt(unsigned channels, std::uint32_t rate, unsigned bits, std::uint8_t subFormatFirst) {
    Bytes f = Fmt(0xFFFE, channels, rate, bits);
    // The extension's size: 2 bytes of valid bits, 4 of channel mask and the 16-byte identifier
    // make 22.
    Put16(f, 22);
    Put16(f, bits);
    Put32(f, 0);
    // The first byte carries the real sample format behind the 0xFFFE tag; the tests pass 1 for
    // PCM, which loads, and 3 for float, which is refused.
    const std::uint8_t guid[16] = {subFormatFirst, 0, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
    f.insert(f.end(), guid, guid + 16);
    return f;
}

// A RIFF/WAVE file from its chunks, in order; `dataDeclared` lets a test lie about the data size.
Bytes Wave(const Bytes& fmt, const Bytes& data, const Bytes& extraBefore = {}, long dataDeclared = -1) {
    Bytes b;
    PutTag(b, "RIFF");
    Put32(b, 0);  // left wrong on purpose: players ignore it, and so must we
    PutTag(b, "WAVE");
    PutChunk(b, "fmt ", fmt, static_cast<std::uint32_t>(fmt.size()));
    if (!extraBefore.empty()) PutChunk(b, "LIST", extraBefore, static_cast<std::uint32_t>(extraBefore.size()));
    PutChunk(b, "data", data,
             dataDeclared >= 0 ? static_cast<std::uint32_t>(dataDeclared) : static_cast<std::uint32_t>(data.size()));
    return b;
}

Bytes Pcm16(std::initializer_list<int> samples) {
    Bytes b;
    // The cast to 16 bits keeps the two's complement pattern, so -2 becomes 0xFFFE and is stored
    // as FE FF.
    for (int s : samples) Put16(b, static_cast<unsigned>(static_cast<std::uint16_t>(s)));
    return b;
}

TEST(WavLoader, LoadsAGenerated16BitMonoFileNamedAfterItsStem) {
    TempDir dir;
    const Bytes file = Wave(Fmt(1, 1, 22050, 16), Pcm16({0, 32767, -32768, -1, 100}));
    TempDir::WriteBytes(dir / "shoot.wav", std::string(file.begin(), file.end()));

    auto result = WavLoader::Load(dir / "shoot.wav");
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(result.clip->name(), "shoot");
    EXPECT_EQ(result.clip->sampleRate(), 22050);
    EXPECT_EQ(result.clip->channels(), 1);
    EXPECT_EQ(result.clip->samples(), (std::vector<std::int16_t>{0, 32767, -32768, -1, 100}));
    EXPECT_EQ(result.clip->frameCount(), 5u);
}

TEST(WavLoader, Decodes8BitStereoAndExtensibleFilesWithOtherChunks) {
    auto eight = WavLoader::Parse("blip", Wave(Fmt(1, 2, 8000, 8), Bytes{0, 128, 255, 129}));
    ASSERT_TRUE(eight) << eight.error;
    EXPECT_EQ(eight.clip->channels(), 2);
    EXPECT_EQ(eight.clip->frameCount(), 2u);
    // 8-bit samples are unsigned with silence at 128, so each becomes (v - 128) * 256: 0 gives
    // -32768, 129 gives 256, and 255 gives 32512, not quite full scale.
    EXPECT_EQ(eight.clip->samples(), (std::vector<std::int16_t>{-32768, 0, 32512, 256}));

    // An odd-sized chunk before the data exercises the pad byte.
    auto ext = WavLoader::Parse("ext", Wave(ExtensibleFmt(2, 44100, 16, 1), Pcm16({1, -2, 3, -4}), Bytes{'a', 'b', 'c'}));
    ASSERT_TRUE(ext) << ext.error;
    EXPECT_EQ(ext.clip->samples(), (std::vector<std::int16_t>{1, -2, 3, -4}));
    EXPECT_DOUBLE_EQ(ext.clip->lengthSeconds(), 2.0 / 44100);
}

TEST(WavLoader, MalformedInputIsAReturnedFailure) {
    const Bytes okFmt = Fmt(1, 1, 8000, 16);
    const Bytes okData = Pcm16({1, 2});
    // This file and the next are put together by hand because Wave writes both a format and a data
    // chunk.
    Bytes noData;
    PutTag(noData, "RIFF");
    Put32(noData, 0);
    PutTag(noData, "WAVE");
    PutChunk(noData, "fmt ", okFmt, static_cast<std::uint32_t>(okFmt.size()));
    Bytes noFmt;
    PutTag(noFmt, "RIFF");
    Put32(noFmt, 0);
    PutTag(noFmt, "WAVE");
    PutChunk(noFmt, "data", okData, static_cast<std::uint32_t>(okData.size()));
    Bytes notWave = Wave(okFmt, okData);
    // Byte 8 is the first letter of WAVE, after the 4-byte RIFF tag and the 4-byte size.
    notWave[8] = 'X';
    // The chunk will declare these 10 bytes truthfully, so the only thing wrong is that a format
    // needs 16.
    Bytes shortFmt(okFmt.begin(), okFmt.begin() + 10);

    struct Case {
        const char* name;
        Bytes bytes;
        const char* reason;
    };
    // The sizes are picked to fail one check each. For the block mismatch, 2 channels of 16 bits
    // need 4 bytes but 2 are declared; the partial frame has 6 bytes where a frame takes 4. The
    // size 0xFFFFFFFF would wrap around if it were added to a 32-bit offset, so it must be
    // compared without such a sum.
    const Case cases[] = {
        {"empty", {}, "not a RIFF/WAVE"},
        {"garbage", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!'}, "not a RIFF/WAVE"},
        {"not wave", notWave, "not a RIFF/WAVE"},
        {"no fmt", noFmt, "no format chunk"},
        {"no data", noData, "no data chunk"},
        {"float samples", Wave(Fmt(3, 1, 8000, 32), Pcm16({0, 0})), "only PCM"},
        {"extensible float", Wave(ExtensibleFmt(1, 8000, 16, 3), okData), "only PCM"},
        {"24-bit", Wave(Fmt(1, 1, 8000, 24), Bytes{0, 0, 0}), "8- and 16-bit"},
        {"three channels", Wave(Fmt(1, 3, 8000, 16), Pcm16({0, 0, 0})), "mono and stereo"},
        {"zero rate", Wave(Fmt(1, 1, 0, 16), okData), "sample rate"},
        {"block mismatch", Wave(Fmt(1, 2, 8000, 16, 2), okData), "block size"},
        {"short fmt", Wave(shortFmt, okData), "too short"},
        {"data past the end", Wave(okFmt, okData, {}, 4000), "truncated"},
        {"size 0xFFFFFFFF", Wave(okFmt, okData, {}, 0xFFFFFFFFL), "truncated"},
        {"partial frame", Wave(Fmt(1, 2, 8000, 16), Pcm16({1, 2, 3})), "whole number of frames"},
        {"no samples", Wave(okFmt, {}), "no samples"},
    };
    for (const auto& c : cases) {
        auto result = WavLoader::Parse("clip", c.bytes);
        EXPECT_FALSE(result) << c.name;
        EXPECT_EQ(result.clip, nullptr) << c.name;
        // The reason is only a part of the message, so the rest of the wording may change.
        EXPECT_NE(result.error.find(c.reason), std::string::npos) << c.name << ": " << result.error;
    }
}

TEST(WavLoader, MissingFilesAndFoldersAreFailures) {
    TempDir dir;
    // A folder exists but cannot be read as a file, so it must fail in the same way as a missing
    // one.
    for (const auto& path : {dir / "absent.wav", dir.path()}) {
        auto result = WavLoader::Load(path);
        EXPECT_FALSE(result) << path;
        EXPECT_NE(result.error.find("cannot read"), std::string::npos) << result.error;
    }
}

}  // namespace
