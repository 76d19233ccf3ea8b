// Stored JSON values: the text of a stored key read back as each kind of value the service package
// stores (objects, arrays and dictionaries of numbers and texts).
#include <map>
#include <string>
#include <vector>

#include "engine/KeyValueStore.h"
#include "engine/PlayerPrefs.h"
#include "fennick/Abstracts/ADataManager.h"
#include "fuzz/FuzzTarget.h"

void fuzz::FuzzOne(std::span<const std::uint8_t> data) {
  using DM = fennick::ADataManager;
  static engine::KeyValueStore store;  // in memory
  engine::PlayerPrefs::SetStore(&store);
  const std::string_view text = AsText(data);
  DM::SetString("VALUE", text);
  DM::GetObject<std::map<std::string, double>>("VALUE");
  DM::GetObject<std::map<std::string, int>>("VALUE");
  DM::GetObject<std::map<int, std::string>>("VALUE");
  DM::GetArray<int>("VALUE");
  DM::GetArray<unsigned char>("VALUE");
  DM::GetArray<int64_t>("VALUE");
  DM::GetArray<float>("VALUE");
  DM::GetArray<bool>("VALUE");
  DM::GetArray<std::string>("VALUE");
  DM::GetArray<std::vector<int>>("VALUE");
  DM::GetDictionary<std::string, int>("VALUE");
  DM::GetDictionary<int, double>("VALUE");
  DM::GetDictionary<std::string, std::string>("VALUE");
  // The default text is the caller's, but it is parsed the same way.
  DM::GetObject<std::map<std::string, int>>("ABSENT", text);
}
