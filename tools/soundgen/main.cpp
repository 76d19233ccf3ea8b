// soundgen: renders every clip of SoundClips.h to a mono 16-bit WAV file.
//   soundgen [--out DIR] [--list]
// DIR defaults to the project's assets/Resources/Sounds; files go to DIR/Effects and DIR/Musics.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/WavWriter.h"
#include "tools/soundgen/SoundClips.h"
#include "tools/soundgen/Synth.h"

namespace fs = std::filesystem;

// Reads all arguments first, then either lists the clips or renders them in table order, one at a
// time: create the folder, synthesise the samples, wrap them in a clip, write the WAV and print a
// line. The exit code is 2 for bad arguments and 1 as soon as a folder or file cannot be written.
// Files finished before such a failure stay on disk.
int main(int argc, char** argv) {
  fs::path out = fs::path(OVITRON_ASSETS_DIR) / "Resources" / "Sounds";
  bool listOnly = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // A trailing --out without a value fails this test and ends in the usage message.
    if (arg == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else if (arg == "--list") {
      listOnly = true;
    } else {
      std::fprintf(stderr, "usage: soundgen [--out DIR] [--list]\n");
      return 2;
    }
  }

  if (listOnly) {
    for (const soundgen::ClipRecipe& r : soundgen::kClips)
      std::printf("%s/%s\t%s\n", std::string(FolderName(r.folder)).c_str(), std::string(r.name).c_str(),
                  std::string(r.character).c_str());
    return 0;
  }

  size_t totalBytes = 0;
  for (const soundgen::ClipRecipe& r : soundgen::kClips) {
    const fs::path dir = out / FolderName(r.folder);
    std::error_code ec;
    // A folder that already exists sets no error, so repeated runs and clips sharing a folder
    // pass.
    fs::create_directories(dir, ec);
    if (ec) {
      std::fprintf(stderr, "soundgen: cannot create %s: %s\n", dir.string().c_str(), ec.message().c_str());
      return 1;
    }
    const engine::AudioClip clip(std::string(r.name), soundgen::Synth::kSampleRate, 1, soundgen::Synth::Render(r));
    const fs::path file = dir / (std::string(r.name) + ".wav");
    if (!engine::WavWriter::WriteFile(clip, file)) return 1;
    totalBytes += fs::file_size(file, ec);
    std::printf("%-8s %-22s %6.2f s\n", std::string(FolderName(r.folder)).c_str(), std::string(r.name).c_str(),
                clip.length());
  }
  // Megabytes are decimal: 2,500,000 bytes print as 2.50 MB.
  std::printf("%zu clips, %.2f MB in %s\n", std::size(soundgen::kClips), totalBytes / 1e6, out.string().c_str());
  return 0;
}
