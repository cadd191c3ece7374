#include "app/audio/placeholder_sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace bc::app {

namespace {

constexpr int kRate = 22050;  // the rate of placeholderSounds()
constexpr double kPi = 3.14159265358979323846;

void put16(Bytes& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(Bytes& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}
void putTag(Bytes& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

std::vector<float> silence(double seconds, int rate) {
  return std::vector<float>(static_cast<std::size_t>(seconds * rate), 0.0f);
}

// A sine tone with a fast attack and an exponential decay, mixed into `out` from `start` seconds.
// The sine and the decay advance by one multiplication per sample (a rotation, a factor) instead of
// a sine and an exponential each: the placeholders are made at the device's rate when the window
// opens its audio, and this keeps that to about a millisecond.
void addTone(std::vector<float>& out, int rate, double start, double freq, double length, double gain, double decay) {
  auto first = static_cast<std::size_t>(start * rate);
  auto count = static_cast<std::size_t>(length * rate);
  const double step = 2 * kPi * freq / rate;
  const double stepCos = std::cos(step), stepSin = std::sin(step);
  const double fade = std::exp(-decay / rate);
  double sine = 0.0, cosine = 1.0, decayed = 1.0;
  for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    double env = std::min(1.0, t * 400.0) * decayed;
    out[first + i] += static_cast<float>(gain * env * sine);
    const double nextSine = sine * stepCos + cosine * stepSin;
    cosine = cosine * stepCos - sine * stepSin;
    sine = nextSine;
    decayed *= fade;
  }
}

// Noise bursts from a fixed-seed generator, so the clap is the same on every run.
void addNoiseBurst(std::vector<float>& out, int rate, double start, double length, double gain, std::uint32_t& seed) {
  auto first = static_cast<std::size_t>(start * rate);
  auto count = static_cast<std::size_t>(length * rate);
  const double fade = std::exp(-60.0 / rate);
  double decayed = 1.0;
  for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
    seed = seed * 1664525u + 1013904223u;
    double noise = static_cast<double>(seed >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
    out[first + i] += static_cast<float>(gain * noise * decayed);
    decayed *= fade;
  }
}

std::vector<float> click(int rate) {
  auto s = silence(0.06, rate);
  addTone(s, rate, 0, 1800, 0.06, 0.5, 90);
  return s;
}

std::vector<float> chime(int rate) {
  auto s = silence(0.5, rate);
  addTone(s, rate, 0.00, 1046.5, 0.5, 0.35, 7);  // C6
  addTone(s, rate, 0.08, 1318.5, 0.42, 0.30, 7);  // E6
  addTone(s, rate, 0.16, 1568.0, 0.34, 0.28, 8);  // G6
  return s;
}

std::vector<float> clap(int rate) {
  auto s = silence(1.2, rate);
  std::uint32_t seed = 12345;
  for (int i = 0; i < 9; ++i) addNoiseBurst(s, rate, 0.05 + i * 0.12 + (i % 3) * 0.013, 0.09, 0.6, seed);
  return s;
}

// Four bars of a quiet arpeggio that loops without a click at the seam (each note decays to
// near silence before the end).
std::vector<float> musicLoop(int rate) {
  const double beat = 0.3;
  const double notes[] = {261.6, 329.6, 392.0, 329.6, 220.0, 261.6, 329.6, 261.6,
                          174.6, 220.0, 261.6, 220.0, 196.0, 246.9, 293.7, 246.9};
  auto s = silence(beat * 16, rate);
  for (int i = 0; i < 16; ++i) addTone(s, rate, i * beat, notes[i], beat, 0.18, 9);
  return s;
}

}  // namespace

Bytes encodeWav(const std::vector<float>& samples, int rate, int channels) {
  channels = std::max(channels, 1);
  const auto frameBytes = static_cast<std::uint32_t>(2 * channels);
  Bytes out;
  auto dataBytes = static_cast<std::uint32_t>(samples.size()) * frameBytes;
  out.reserve(44 + dataBytes);
  putTag(out, "RIFF");
  put32(out, 36 + dataBytes);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, static_cast<std::uint16_t>(channels));
  put32(out, static_cast<std::uint32_t>(rate));
  put32(out, static_cast<std::uint32_t>(rate) * frameBytes);
  put16(out, static_cast<std::uint16_t>(frameBytes));
  put16(out, 16);
  putTag(out, "data");
  put32(out, dataBytes);
  for (float f : samples) {
    auto v = static_cast<std::int16_t>(std::lround(std::clamp(f, -1.0f, 1.0f) * 32767.0f));
    for (int c = 0; c < channels; ++c) put16(out, static_cast<std::uint16_t>(v));  // the same on every channel
  }
  return out;
}

std::vector<PlaceholderSoundSet> placeholderSoundSets(int rate, int channels) {
  rate = std::max(rate, 8000);
  return {
      {{"arrowsnd", "arrowsnd_2"}, encodeWav(click(rate), rate, channels)},
      {{"itemcollect", "itemcollect_2"}, encodeWav(chime(rate), rate, channels)},
      {{"clap", "clap_2"}, encodeWav(clap(rate), rate, channels)},
      {{"soundBg", "soundBg_2"}, encodeWav(musicLoop(rate), rate, channels)},
  };
}

std::vector<PlaceholderSound> placeholderSounds() {
  std::vector<PlaceholderSound> out;
  for (PlaceholderSoundSet& set : placeholderSoundSets(kRate, 1))
    for (std::string& name : set.classNames) out.push_back({std::move(name), set.wav});
  return out;
}

}  // namespace bc::app
