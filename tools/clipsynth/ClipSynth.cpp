// Writes the game's ten sound clips, in sound-type order, as small mono 16-bit WAV files.
// Usage: quill_clipsynth <output folder>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Random.h"

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<double>;

// A tone whose pitch glides from f0 to f1, with an attack and an exponential decay.
Samples Tone(double seconds, double f0, double f1, double decay, double attack = 0.005) {
    const int n = static_cast<int>(seconds * kRate);
    Samples s(static_cast<size_t>(n));
    double phase = 0.0;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = f0 + (f1 - f0) * (t / seconds);
        // The phase is summed sample by sample because the pitch moves: each step adds the angle
        // for the current frequency, so the wave stays continuous through the glide.
        phase += 2.0 * kPi * f / kRate;
        // The ramp from zero over `attack` seconds avoids a click at the start; the exponential
        // then fades the tone.
        const double env = std::min(1.0, t / attack) * std::exp(-decay * t);
        // The second sine adds an octave above; the weights sum to 1, so the tone stays within -1
        // and 1.
        s[static_cast<size_t>(i)] = env * (0.7 * std::sin(phase) + 0.3 * std::sin(2.0 * phase));
    }
    return s;
}

// Filtered noise with a decay: bursts and whooshes.
Samples Noise(double seconds, double decay, double smoothing, std::uint32_t seed) {
    // A fixed seed makes a clip's noise the same on every run.
    kv::engine::Random rng(seed);
    const int n = static_cast<int>(seconds * kRate);
    Samples s(static_cast<size_t>(n));
    double y = 0.0;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double x = rng.Range(-1.0f, 1.0f);
        // One-pole low-pass: y moves a fraction `smoothing` of the way to each new sample. 1 would
        // leave the noise unfiltered, and smaller values make it duller.
        y += (x - y) * smoothing;
        s[static_cast<size_t>(i)] = y * std::exp(-decay * t) * std::min(1.0, t / 0.003);
    }
    return s;
}

// Adds b, scaled by gb and delayed by the offset, onto a. The result is long enough for both: two
// 0.1 s tones with an offset of 0.06 s give 0.16 s. Sums may pass 1, since WriteWav rescales them.
Samples Mix(const Samples& a, const Samples& b, double gb = 1.0, double offsetSeconds = 0.0) {
    const size_t off = static_cast<size_t>(offsetSeconds * kRate);
    Samples out(std::max(a.size(), b.size() + off), 0.0);
    for (size_t i = 0; i < a.size(); ++i) out[i] += a[i];
    for (size_t i = 0; i < b.size(); ++i) out[i + off] += gb * b[i];
    return out;
}

// Note k starts at k * step, and notes overlap when `each` is longer than `step`. Four notes of
// 0.35 s at steps of 0.09 s last 0.27 + 0.35 = 0.62 s.
Samples Arpeggio(const std::vector<double>& freqs, double step, double each, double decay) {
    Samples out;
    for (size_t k = 0; k < freqs.size(); ++k) out = Mix(out, Tone(each, freqs[k], freqs[k], decay), 1.0, step * static_cast<double>(k));
    return out;
}

bool WriteWav(const std::filesystem::path& path, Samples s, double gain) {
    // The tiny floor keeps the division below defined for a silent or empty clip.
    double peak = 1e-9;
    for (double v : s) peak = std::max(peak, std::fabs(v));
    std::vector<std::int16_t> pcm(s.size());
    for (size_t i = 0; i < s.size(); ++i)
        pcm[i] = static_cast<std::int16_t>(std::lround(s[i] / peak * gain * 32767.0));
    std::ofstream f(path, std::ios::binary);
    if (!f) return false;
    // Both helpers write the bytes as they lie in memory, which is the order WAV wants on a
    // little-endian machine.
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const std::uint32_t bytes = static_cast<std::uint32_t>(pcm.size() * 2);
    f.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36, plus the samples.
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    // Bytes per second: one channel of 2-byte samples gives 44100. The next two fields are the
    // bytes per frame and the bits per sample.
    u32(kRate * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(bytes);
    f.write(reinterpret_cast<const char*>(pcm.data()), static_cast<std::streamsize>(bytes));
    return static_cast<bool>(f);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);

    struct Clip {
        const char* name;
        std::function<Samples()> make;
        double gain;
    };
    // The order here sets the number in each file name, so moving an entry renumbers the files.
    // The last value is the clip's peak as a share of full scale, whatever levels its recipe
    // mixed; keep it at most 1 so the samples fit 16 bits.
    const std::vector<Clip> clips = {
        {"colored", [] { return Tone(0.12, 660, 990, 30); }, 0.5},
        {"blast", [] { return Mix(Noise(0.35, 10, 0.35, 11), Tone(0.25, 180, 60, 12), 0.8); }, 0.8},
        {"shoot", [] { return Mix(Noise(0.18, 18, 0.15, 21), Tone(0.15, 320, 140, 20), 0.6); }, 0.7},
        {"complete", [] { return Arpeggio({523.25, 659.25, 783.99, 1046.5}, 0.09, 0.35, 7); }, 0.7},
        {"fail", [] { return Arpeggio({392.0, 349.23, 293.66}, 0.14, 0.4, 6); }, 0.6},
        {"confetti", [] { return Mix(Noise(0.5, 6, 0.6, 31), Arpeggio({1318.5, 1568.0, 2093.0}, 0.05, 0.2, 18), 0.5); }, 0.6},
        {"button", [] { return Tone(0.06, 880, 880, 60, 0.002); }, 0.5},
        {"changeBall", [] { return Mix(Tone(0.1, 500, 700, 25), Tone(0.1, 700, 500, 25), 1.0, 0.06); }, 0.5},
        {"starStart", [] { return Tone(0.1, 1200, 1600, 30); }, 0.35},
        {"starEnd", [] { return Tone(0.14, 1568, 1568, 22); }, 0.45},
    };
    for (size_t i = 0; i < clips.size(); ++i) {
        char name[64];
        // The index is padded to two digits: the third clip becomes 02_shoot.wav.
        std::snprintf(name, sizeof name, "%02zu_%s.wav", i, clips[i].name);
        if (!WriteWav(out / name, clips[i].make(), clips[i].gain)) {
            std::fprintf(stderr, "cannot write %s\n", (out / name).c_str());
            return 1;
        }
    }
    return 0;
}
