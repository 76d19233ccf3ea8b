/*
 * Sends audio through real files and hand-made byte vectors to check that WavLoader and WavWriter
 * agree and that bad input is refused. The first test writes generated samples with WavWriter and
 * loads them back; the two in the middle give LoadMemory bytes that mostly come from WavBytes and
 * compare the decoded 16-bit samples or the logged error. The last one loads from disk again, with
 * one absent file and one that holds plain text. Files go below OVITRON_TEST_TMP and are not
 * removed afterwards.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Audio/WavLoader.h"
#include "engine/Audio/WavWriter.h"
#include "engine/LogCapture.h"

using namespace engine;

namespace {

// Builds RIFF/WAVE bytes field by field, so a test can spoil exactly one of them.
struct WavBytes {
  uint16_t format = 1;
  uint16_t channels = 1;
  uint32_t rate = 22050;
  uint16_t bits = 16;
  // An int, so that -1 can stand apart from the 16-bit values; 0 and above are written as given.
  int blockAlign = -1;  // -1: the right value
  // Two little-endian 16-bit samples: 0x0010 is 16 and 0xFFF0 is -16.
  std::vector<uint8_t> samples{0x10, 0x00, 0xF0, 0xFF};
  // Changes the declared size but not the bytes that follow: with 100 and the default samples the
  // chunk declares 104 bytes and holds 4.
  int dataSizeDelta = 0;         // added to the data chunk's declared size
  bool withFmt = true, withData = true;
  std::vector<uint8_t> extraChunk;  // placed between fmt and data

  // Appends the low 16 bits of v, low byte first as RIFF stores numbers. 22050 is 0x5622 and
  // becomes 22 56.
  static void U16(std::vector<uint8_t>& o, uint32_t v) {
    o.push_back(v & 0xFF);
    o.push_back((v >> 8) & 0xFF);
  }
  static void U32(std::vector<uint8_t>& o, uint32_t v) {
    U16(o, v & 0xFFFF);
    U16(o, v >> 16);
  }
  static void Tag(std::vector<uint8_t>& o, const char* t) {
    for (int i = 0; i < 4; ++i) o.push_back(static_cast<uint8_t>(t[i]));
  }

  std::vector<uint8_t> Build() const {
    std::vector<uint8_t> body;
    Tag(body, "WAVE");
    if (withFmt) {
      // Stereo 16-bit gives 2 * 16 / 8 = 4. The byte rate below is computed from this value, so a
      // spoiled block align still agrees with its byte rate.
      const uint16_t align = blockAlign >= 0 ? blockAlign : channels * bits / 8;
      Tag(body, "fmt ");
      // 16 bytes are the plain fields. The extensible form adds 2 + 2 + 4 + 16 = 24 bytes, which
      // makes 40.
      U32(body, format == 0xFFFE ? 40 : 16);
      U16(body, format);
      U16(body, channels);
      U32(body, rate);
      U32(body, rate * align);
      U16(body, align);
      U16(body, bits);
      if (format == 0xFFFE) {  // cbSize, valid bits, channel mask, then the PCM sub-format GUID
        // Counts the extension bytes after this field: 2 + 4 + 16.
        U16(body, 22);
        U16(body, bits);
        U32(body, 0);
        U16(body, 1);
        for (int i = 0; i < 14; ++i) body.push_back(0);
      }
    }
    body.insert(body.end(), extraChunk.begin(), extraChunk.end());
    if (withData) {
      Tag(body, "data");
      U32(body, static_cast<uint32_t>(samples.size() + dataSizeDelta));
      body.insert(body.end(), samples.begin(), samples.end());
    }
    std::vector<uint8_t> out;
    Tag(out, "RIFF");
    // The RIFF size leaves out the tag and itself. By default the body is 4 + 24 + 12 = 40 bytes
    // and the file 48.
    U32(out, static_cast<uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
  }
};

std::filesystem::path TempDir() {
  auto dir = std::filesystem::path(OVITRON_TEST_TMP) / "audio_wav";
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace

TEST(WavLoader, WriterOutputLoadsBackSampleForSample) {
  struct Case { int channels, rate; };
  for (Case c : {Case{1, 22050}, Case{2, 44100}}) {
    std::vector<int16_t> pcm;
    // Walks the 16-bit range in steps of 977 and wraps: i = 1 gives -31791, i = 68 gives 66436 -
    // 65536 - 32768 = -31868. The result always fits int16_t.
    for (int i = 0; i < 1000 * c.channels; ++i) pcm.push_back(static_cast<int16_t>((i * 977) % 65536 - 32768));
    pcm[0] = -32768, pcm[1] = 32767;
    const AudioClip clip("Tone", c.rate, c.channels, pcm);

    const auto file = TempDir() / ("Tone" + std::to_string(c.channels) + ".wav");
    ASSERT_TRUE(WavWriter::WriteFile(clip, file));
    auto loaded = WavLoader::LoadFile(file);
    ASSERT_NE(loaded, nullptr);
    // The name comes from the file, not from the clip that was written, which was called Tone.
    EXPECT_EQ(loaded->name, "Tone" + std::to_string(c.channels));
    EXPECT_EQ(loaded->sampleRate(), c.rate);
    EXPECT_EQ(loaded->channels(), c.channels);
    // Frames, not samples: the stereo case holds 2000 values in 1000 frames.
    EXPECT_EQ(loaded->frameCount(), 1000u);
    EXPECT_FLOAT_EQ(loaded->length(), 1000.0f / c.rate);
    EXPECT_EQ(loaded->pcm(), pcm);
  }
}

TEST(WavLoader, ReadsEightBitExtensibleAndSkipsOtherChunks) {
  WavBytes eight;
  eight.bits = 8;
  eight.samples = {0x00, 0x80, 0xFF};  // odd size: the last frame of a mono file is still whole
  auto clip = WavLoader::LoadMemory(eight.Build(), "eight", "Eight");
  ASSERT_NE(clip, nullptr);
  // 8-bit WAV samples are unsigned around 128 and scale by 256: (0 - 128) * 256 = -32768, and (255
  // - 128) * 256 = 32512.
  EXPECT_EQ(clip->pcm(), (std::vector<int16_t>{-32768, 0, 32512}));

  WavBytes extensible;
  extensible.format = 0xFFFE;
  extensible.channels = 2;
  // The declared size 3 leaves out the pad byte. A reader that moved on by 3 instead of 4 would
  // miss the data tag.
  extensible.extraChunk = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};  // odd chunk, padded
  extensible.samples = {1, 0, 2, 0, 3, 0, 4, 0, 5, 0};  // two stereo frames and a stray byte
  clip = WavLoader::LoadMemory(extensible.Build(), "ext", "Ext");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->channels(), 2);
  // The 10 bytes hold two whole 4-byte frames; what is left over is dropped.
  EXPECT_EQ(clip->pcm(), (std::vector<int16_t>{1, 2, 3, 4}));
}

TEST(WavLoader, BadFilesAnswerNullWithOneErrorNamingTheFile) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reason;
  };
  // Starts from a fresh valid WavBytes, so an edit for one case cannot leak into the next.
  auto with = [](auto edit) {
    WavBytes w;
    edit(w);
    return w.Build();
  };
  const std::vector<Case> cases = {
      {"empty", {}, "too short"},
      {"not riff", {'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, "no RIFF/WAVE header"},
      {"float samples", with([](WavBytes& w) { w.format = 3; }), "not integer PCM"},
      {"24-bit", with([](WavBytes& w) { w.bits = 24; }), "24-bit"},
      {"3 channels", with([](WavBytes& w) { w.channels = 3; }), "3 channels"},
      {"no rate", with([](WavBytes& w) { w.rate = 0; }), "sample rate 0"},
      {"bad align", with([](WavBytes& w) { w.blockAlign = 7; }), "block align"},
      {"truncated", with([](WavBytes& w) { w.dataSizeDelta = 100; }), "truncated"},
      {"no fmt", with([](WavBytes& w) { w.withFmt = false; }), "no fmt chunk"},
      {"no data", with([](WavBytes& w) { w.withData = false; }), "no data chunk"},
      {"no samples", with([](WavBytes& w) { w.samples.clear(); }), "no samples"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    const std::string source = std::string("Sounds/Effects/") + c.what;
    EXPECT_EQ(WavLoader::LoadMemory(c.bytes, source, c.what), nullptr) << c.what;
    // The capture is new in each round, so this counts one case. ASSERT stops before Entries()[0]
    // would be read from an empty list.
    ASSERT_EQ(log.Entries().size(), 1u) << c.what;
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
    EXPECT_TRUE(log.Contains("'" + source + "'")) << c.what;
    EXPECT_TRUE(log.Contains(c.reason)) << c.what << ": " << log.Entries()[0].message;
  }
}

TEST(WavLoader, UnreadableOrBadFileOnDiskIsNamedInTheLog) {
  LogCapture log;
  const auto missing = TempDir() / "Missing.wav";
  EXPECT_EQ(WavLoader::LoadFile(missing), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error, missing.string()), 1);

  const auto garbage = TempDir() / "Garbage.wav";
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // load.
  std::ofstream(garbage, std::ios::binary) << "this is not a wave file";
  EXPECT_EQ(WavLoader::LoadFile(garbage), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error, garbage.string()), 1);
}
