/*
 * Decodes a WAV image held in memory into a clip of signed 16-bit samples. Load reads the file
 * into a buffer and hands it to Parse, which walks the chunks, has ReadFormat check the format,
 * and converts the samples only after the walk. Bad input comes back as a Result with a null clip
 * and a reason, and every size read from the file is checked before it is used to index.
 */
#include "engine/audio/WavLoader.h"

#include <array>
#include <cstring>
#include <fstream>
#include <optional>
#include <vector>

namespace kv::engine::audio {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr std::array<std::uint8_t, 16> kSubFormatPcm = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                                        0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
// Also keeps the rate well inside int, which Parse casts it to.
constexpr std::uint32_t kMaxSampleRate = 768000;

std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
// Each byte is widened before its shift, because a top byte of 0x80 or more shifted by 24 would
// not fit a signed int.
std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
bool Tag(const std::uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

WavLoader::Result Fail(const std::string& name, const std::string& why) {
    return {nullptr, "audio clip " + name + ": " + why};
}

struct Format {
    std::uint16_t channels;
    std::uint32_t sampleRate;
    std::uint16_t blockAlign;
    std::uint16_t bits;
};

// Returns the reason for a refusal, or nullopt when the format is accepted. The fields of out are
// filled before they are checked, so use them only after nullopt.
std::optional<std::string> ReadFormat(std::span<const std::uint8_t> fmt, Format& out) {
    if (fmt.size() < 16) return "the format chunk is too short";
    std::uint16_t tag = U16(&fmt[0]);
    if (tag == kFormatExtensible) {
        if (fmt.size() < 40) return "the extensible format chunk is too short";
        // An extensible chunk names its real sample type in the 16 bytes from offset 24, which is
        // why 40 bytes are required first.
        if (std::memcmp(&fmt[24], kSubFormatPcm.data(), kSubFormatPcm.size()) != 0)
            return "only PCM samples are supported";
        tag = kFormatPcm;
    }
    if (tag != kFormatPcm) return "only PCM samples are supported (format " + std::to_string(tag) + ")";
    out = {U16(&fmt[2]), U32(&fmt[4]), U16(&fmt[12]), U16(&fmt[14])};
    if (out.channels != 1 && out.channels != 2)
        return "only mono and stereo are supported (" + std::to_string(out.channels) + " channels)";
    if (out.bits != 8 && out.bits != 16)
        return "only 8- and 16-bit samples are supported (" + std::to_string(out.bits) + " bits)";
    if (out.sampleRate == 0 || out.sampleRate > kMaxSampleRate)
        return "unusable sample rate " + std::to_string(out.sampleRate);
    // For 16-bit stereo this is 2 * 16 / 8 = 4. A match also means blockAlign is at least 1, so
    // Parse can divide by it.
    if (out.blockAlign != out.channels * out.bits / 8)
        return "block size " + std::to_string(out.blockAlign) + " does not match the format";
    return std::nullopt;
}

}  // namespace

WavLoader::Result WavLoader::Load(const std::filesystem::path& path) {
    const std::string name = path.stem().string();
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return Fail(name, "cannot read " + path.string() + ": " + ec.message());
    // Checked before the buffer is allocated; Parse repeats the limit for callers that bring their
    // own bytes.
    if (size > kMaxFileBytes) return Fail(name, path.string() + " is too large for a clip");
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return Fail(name, "cannot read " + path.string());
    return Parse(name, bytes);
}

WavLoader::Result WavLoader::Parse(std::string name, std::span<const std::uint8_t> bytes) {
    if (bytes.size() > kMaxFileBytes) return Fail(name, "too large for a clip");
    if (bytes.size() < 12 || !Tag(&bytes[0], "RIFF") || !Tag(&bytes[8], "WAVE"))
        return Fail(name, "not a RIFF/WAVE file");

    // Walk the chunks by their own sizes; the RIFF size in the header is often wrong and is not trusted.
    std::optional<Format> format;
    std::optional<std::span<const std::uint8_t>> data;
    std::size_t pos = 12;
    // pos never exceeds the size here, so the unsigned subtraction cannot wrap. A tail of fewer
    // than 8 bytes cannot hold a chunk header and is ignored.
    while (bytes.size() - pos >= 8) {
        const std::uint8_t* header = &bytes[pos];
        const std::size_t size = U32(header + 4);
        const std::size_t body = pos + 8;
        // Compared with what is left rather than added to body, so a huge size cannot overflow the
        // sum.
        if (size > bytes.size() - body) return Fail(name, "truncated chunk");
        const auto chunk = bytes.subspan(body, size);
        // The first chunk of each kind wins, and later ones are skipped like unknown chunks.
        // Either may come first, as decoding waits for the end of the walk.
        if (Tag(header, "fmt ") && !format) {
            Format f{};
            if (auto why = ReadFormat(chunk, f)) return Fail(name, *why);
            format = f;
        } else if (Tag(header, "data") && !data) {
            data = chunk;
        }
        // A 5-byte chunk with its body at 20 ends at 25, so the next header is at 26.
        pos = body + size + (size & 1u);  // chunks are padded to even lengths
        if (pos > bytes.size()) break;    // a missing last pad byte is harmless
    }
    if (!format) return Fail(name, "no format chunk");
    if (!data) return Fail(name, "no data chunk");
    if (data->empty()) return Fail(name, "no samples");
    if (data->size() % format->blockAlign != 0) return Fail(name, "the data is not a whole number of frames");

    std::vector<std::int16_t> samples;
    // Scaling by 256 maps 0 to -32768, 128 to 0 and 255 to 32512.
    if (format->bits == 8) {
        samples.reserve(data->size());
        // 8-bit WAV is unsigned with silence at 128.
        for (std::uint8_t b : *data) samples.push_back(static_cast<std::int16_t>((b - 128) * 256));
    } else {
        samples.reserve(data->size() / 2);
        for (std::size_t i = 0; i + 1 < data->size(); i += 2)
            samples.push_back(static_cast<std::int16_t>(U16(&(*data)[i])));
    }
    // The checks above already satisfy the AudioClip constructor: one or two channels, a positive
    // rate and whole frames.
    return {std::make_shared<const AudioClip>(std::move(name), static_cast<int>(format->sampleRate),
                                              format->channels, std::move(samples)),
            {}};
}

}  // namespace kv::engine::audio
