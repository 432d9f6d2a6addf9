/*
 * Converts raw file bytes to UTF-8, going by the byte-order mark at the front. ToUtf8 picks a
 * decoder and hands it the offset just past the mark; the decoder assembles code points and
 * AppendUtf8 encodes them one by one. Malformed UTF-16 or UTF-32 throws std::runtime_error, while
 * other bytes are passed on as they are.
 */
#include "framework/IO/TextDecoding.h"

#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace kv::quill::corekit::io {

namespace {

bool StartsWith(const std::string& s, std::string_view prefix) {
    // substr stops at the end of the text, so input shorter than the mark compares unequal instead
    // of throwing.
    return std::string_view(s).substr(0, prefix.size()) == prefix;
}

// Goes through unsigned char because plain char may be signed: 0xFF would widen to 0xFFFFFFFF and
// spoil the shifts and ORs.
std::uint32_t Byte(const std::string& s, std::size_t i) { return static_cast<unsigned char>(s[i]); }

// Relies on the decoders to pass no surrogate and nothing above 0x10FFFF. For example, 0x20AC
// takes the three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string FromUtf16(const std::string& bytes, std::size_t start, bool bigEndian) {
    if ((bytes.size() - start) % 2 != 0) throw std::runtime_error("UTF-16 text with an odd number of bytes");
    auto unit = [&](std::size_t i) {
        return bigEndian ? (Byte(bytes, i) << 8 | Byte(bytes, i + 1)) : (Byte(bytes, i + 1) << 8 | Byte(bytes, i));
    };
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = start; i < bytes.size(); i += 2) {
        std::uint32_t u = unit(i);
        if (u >= 0xDC00 && u <= 0xDFFF) throw std::runtime_error("UTF-16 text with a stray low surrogate");
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 2 >= bytes.size()) throw std::runtime_error("UTF-16 text ends inside a surrogate pair");
            const std::uint32_t low = unit(i + 2);
            if (low < 0xDC00 || low > 0xDFFF) throw std::runtime_error("UTF-16 text with an unpaired high surrogate");
            // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600. The extra step below skips the low half.
            u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        }
        AppendUtf8(out, u);
    }
    return out;
}

std::string FromUtf32(const std::string& bytes, std::size_t start, bool bigEndian) {
    if ((bytes.size() - start) % 4 != 0) throw std::runtime_error("UTF-32 text whose length is not a multiple of 4");
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = start; i < bytes.size(); i += 4) {
        const std::uint32_t cp =
            bigEndian
                ? (Byte(bytes, i) << 24 | Byte(bytes, i + 1) << 16 | Byte(bytes, i + 2) << 8 | Byte(bytes, i + 3))
                : (Byte(bytes, i + 3) << 24 | Byte(bytes, i + 2) << 16 | Byte(bytes, i + 1) << 8 | Byte(bytes, i));
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            throw std::runtime_error("UTF-32 text with a value that is no character");
        AppendUtf8(out, cp);
    }
    return out;
}

}  // namespace

std::string TextDecoding::ToUtf8(std::string bytes) {
    using namespace std::string_view_literals;
    if (StartsWith(bytes, "\xEF\xBB\xBF"sv)) return bytes.substr(3);
    // The UTF-32 little-endian mark begins with the UTF-16 one, so it is tested first.
    if (StartsWith(bytes, "\xFF\xFE\x00\x00"sv)) return FromUtf32(bytes, 4, false);
    // The sv suffix keeps the zero bytes; as a plain C string this mark would be empty and match
    // every input.
    if (StartsWith(bytes, "\x00\x00\xFE\xFF"sv)) return FromUtf32(bytes, 4, true);
    if (StartsWith(bytes, "\xFF\xFE"sv)) return FromUtf16(bytes, 2, false);
    if (StartsWith(bytes, "\xFE\xFF"sv)) return FromUtf16(bytes, 2, true);
    return bytes;
}

}  // namespace kv::quill::corekit::io
