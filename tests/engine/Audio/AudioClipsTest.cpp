/*
 * Walks soundgen's clip table, loads the WAV file that each recipe names and checks its format and
 * length, then lists the sound folders for files that no recipe claims. The set of expected paths
 * links the two passes and also exposes duplicate recipes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/Audio/WavLoader.h"
#include "tools/soundgen/SoundClips.h"

using namespace engine;

// The committed sounds match soundgen's table: every clip the game asks for loads, and no file is stray.
TEST(AudioClips, EveryClipOfTheTableIsALoadableFile) {
  const std::filesystem::path root = std::filesystem::path(OVITRON_ASSETS_DIR) / "Resources" / "Sounds";
  std::set<std::filesystem::path> expected;
  for (const soundgen::ClipRecipe& r : soundgen::kClips) {
    const auto file = root / soundgen::FolderName(r.folder) / (std::string(r.name) + ".wav");
    EXPECT_TRUE(expected.insert(file).second) << "clip listed twice: " << r.name;
    auto clip = WavLoader::LoadFile(file);
    ASSERT_NE(clip, nullptr) << file;
    EXPECT_EQ(clip->name, r.name);
    EXPECT_EQ(clip->channels(), 1) << r.name;
    EXPECT_EQ(clip->sampleRate(), 22050) << r.name;
    if (r.folder == soundgen::Folder::Musics) {
      EXPECT_GE(clip->length(), 10) << r.name;
      EXPECT_LE(clip->length(), 20) << r.name;
    } else {
      EXPECT_LE(clip->length(), 5) << r.name;
    }
  }
  // Paths are compared as written, not by file identity, which works because both passes build
  // them from the same root.
  for (const char* folder : {"Effects", "Musics"})
    for (const auto& entry : std::filesystem::directory_iterator(root / folder))
      EXPECT_TRUE(expected.contains(entry.path())) << "not in soundgen's table: " << entry.path();
}
