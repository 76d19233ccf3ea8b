/*
 * Turns resource paths into cached asset objects. A loader table maps a type key to file endings
 * and a build function; LoadByKey looks in the cache, then tries the type's endings in order and
 * stores what the loader builds. LoadAllByKey lists a folder and sends each name through
 * LoadByKey, so both share one cache and one set of checks. KindOf decides which loader owns a
 * file and keeps overlapping endings apart. Data assets use a single key of their own and a cache
 * held by the current Runtime, while the rest live in a process-wide State.
 */
#include "engine/Resources.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/ComponentRegistry.h"
#include "engine/DataAsset.h"
#include "engine/Debug.h"
#include "engine/JsonFieldReader.h"
#include "engine/Runtime.h"
#include "engine/TemplateAsset.h"
#include "engine/TextAsset.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// One readable type. Type keys are compared by address, and the endings are tried in the order
// listed.
struct LoaderEntry {
  const void* typeKey;
  std::vector<std::string> extensions;
  Resources::Loader loader;
};

using AssetCache = std::map<std::pair<const void*, std::string>, std::unique_ptr<Object>>;

// Where assets come from and how they are read, and the assets no code changes once read (templates,
// texts, sounds, sprites): the process's, shared by every run.
struct State {
  fs::path root;
  std::vector<LoaderEntry> loaders;
  bool builtinsRegistered = false;
  AssetCache cache;
  // Keys are added just before a loader runs and removed right after, so a key found here means a
  // load that loops back to itself.
  std::set<std::pair<const void*, std::string>> loading;  // loaders running now (nested through fields)
};

// Data assets are the ones run-time code writes to (the settings asset): each run (the current Runtime)
// loads its own, as shipped.
struct LoadedDataAssets {
  AssetCache cache;
};
AssetCache& DataAssets() { return Runtime::State<LoadedDataAssets>().cache; }

// Only the address of the static matters, as a unique key. All data asset classes share it, and
// Load<T> narrows the result with a dynamic_cast.
const void* DataAssetKey() {
  static const char key = 0;
  return &key;
}

// False only when the file cannot be opened; an empty file gives an empty string and true.
bool ReadFile(const fs::path& file, std::string& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

void RegisterBuiltins(State& s);

// The first call picks the root and registers the built-in loaders. An unset or empty
// OVITRON_ASSETS falls back to the built-in folder; with /data/a the root becomes
// /data/a/Resources.
State& S() {
  static State s;
  if (!s.builtinsRegistered) {
    s.builtinsRegistered = true;
    const char* env = std::getenv("OVITRON_ASSETS");
    s.root = fs::path(env && *env ? env : OVITRON_ASSETS_DIR) / "Resources";
    RegisterBuiltins(s);
  }
  return s;
}

// "ui/menu/title" gives "title"; a path without a slash is returned whole.
std::string BaseName(std::string_view path) {
  size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// The order of these entries does not decide who owns a file, since KindOf takes the longest
// ending. Loaders return null for a file they cannot read, and LoadByKey then caches nothing.
void RegisterBuiltins(State& s) {
  s.loaders.push_back({detail::TypeKey<TextAsset>(), {".json", ".txt"},
                       [](const fs::path& file, std::string_view path) -> std::unique_ptr<Object> {
                         auto t = std::make_unique<TextAsset>();
                         if (!ReadFile(file, t->text)) return nullptr;
                         t->name = BaseName(path);
                         return t;
                       }});
  s.loaders.push_back({detail::TypeKey<TemplateAsset>(), {".template.json", ".scene.json"},
                       [](const fs::path& file, std::string_view path) -> std::unique_ptr<Object> {
                         std::string text;
                         if (!ReadFile(file, text)) return nullptr;
                         return TemplateAsset::FromText(text, path);
                       }});
  s.loaders.push_back({DataAssetKey(), {".asset.json"},
                       [](const fs::path& file, std::string_view path) -> std::unique_ptr<Object> {
                         std::string text;
                         if (!ReadFile(file, text)) return nullptr;
                         return Resources::DataAssetFromText(text, path);
                       }});
}

// The pointer leads into the loaders vector, so registering a new type can invalidate it.
const LoaderEntry* FindLoader(const void* key) {
  for (const LoaderEntry& e : S().loaders)
    if (e.typeKey == key) return &e;
  return nullptr;
}

bool EndsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The longest registered ending of a file name, so "a.template.json" is a template, not a text.
const LoaderEntry* KindOf(const std::string& fileName, std::string& stem) {
  // For "a.template.json" both ".json" (5 characters) and ".template.json" (14) match; the longer
  // wins and the stem is "a". Between equal lengths the first registered stays.
  const LoaderEntry* best = nullptr;
  size_t bestLen = 0;
  for (const LoaderEntry& e : S().loaders)
    for (const std::string& ext : e.extensions)
      if (ext.size() > bestLen && EndsWith(fileName, ext)) {
        best = &e;
        bestLen = ext.size();
      }
  // Without a match the caller's stem is left untouched and the result is null.
  if (best) stem = fileName.substr(0, fileName.size() - bestLen);
  return best;
}

}  // namespace

// The root is used as given, with no "Resources" appended. Clearing the caches destroys the
// assets, so pointers obtained earlier become invalid; only the current Runtime's data assets are
// dropped.
void Resources::SetRoot(const fs::path& root) {
  State& s = S();
  s.root = root;
  s.cache.clear();
  DataAssets().clear();
}

const fs::path& Resources::Root() { return S().root; }

// Registering a known type replaces its entry in place; assets already cached stay as they were
// read.
void Resources::RegisterLoader(const void* typeKey, std::vector<std::string> extensions, Loader loader) {
  State& s = S();
  for (LoaderEntry& e : s.loaders)
    if (e.typeKey == typeKey) {
      e.extensions = std::move(extensions);
      e.loader = std::move(loader);
      return;
    }
  s.loaders.push_back({typeKey, std::move(extensions), std::move(loader)});
}

bool Resources::IsValidPath(std::string_view path) {
  // The empty path names the root folder itself, which LoadAllByKey accepts and LoadByKey does
  // not.
  if (path.empty()) return true;
  if (path.front() == '/' || path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos ||
      path.find(':') != std::string_view::npos)
    return false;
  // Checks the path part by part: "a/../b" and "a//b" are refused, while "a..b" passes because
  // only whole parts count. A single trailing slash passes, as its empty part is the last one.
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    std::string_view part = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (part == ".." || part == ".") return false;
    if (part.empty() && end != std::string_view::npos) return false;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return true;
}

std::optional<fs::path> Resources::Resolve(std::string_view path, std::string_view extension) {
  if (!IsValidPath(path)) {
    Debug::LogError("Resource path '" + std::string(path) + "' leaves the resources folder; refused");
    return std::nullopt;
  }
  // The ending is joined as text before the path is appended to the root, so "ui/a" with ".json"
  // becomes "ui/a.json" under it.
  return S().root / (std::string(path) + std::string(extension));
}

Object* Resources::LoadByKey(const void* typeKey, std::string_view path) {
  State& s = S();
  AssetCache& cache = typeKey == DataAssetKey() ? DataAssets() : s.cache;
  // The type is part of the key, so one path can hold a separate asset for each type.
  auto key = std::make_pair(typeKey, std::string(path));
  if (auto it = cache.find(key); it != cache.end()) return it->second.get();
  const LoaderEntry* loader = FindLoader(typeKey);
  if (!loader) return nullptr;
  if (!IsValidPath(path) || path.empty()) {
    if (!path.empty()) Resolve(path, "");  // logs the refusal
    return nullptr;
  }
  // If loading a leads to b and b asks for a again, this inner request returns null, b is finished
  // and cached without that reference, and a then completes.
  if (s.loading.count(key)) {
    Debug::LogError("Asset '" + key.second + "' is needed while it is being loaded (its references loop back to it); " +
                    "that reference reads none");
    return nullptr;
  }
  for (const std::string& ext : loader->extensions) {
    auto file = Resolve(path, ext);
    if (!file) return nullptr;
    std::error_code ec;
    if (!fs::is_regular_file(*file, ec)) continue;
    // A shorter ending must not pick up a file that belongs to a longer one ("x.template" + ".json").
    std::string stem;
    if (KindOf(file->filename().string(), stem) != loader) continue;
    s.loading.insert(key);
    std::unique_ptr<Object> obj = loader->loader(*file, path);
    s.loading.erase(key);
    // A file that fails to build ends the search without trying further endings. Nothing is
    // cached, so the next call reads it again.
    if (!obj) return nullptr;
    Object* raw = obj.get();
    cache[key] = std::move(obj);
    return raw;
  }
  return nullptr;
}

DataAsset* Resources::LoadDataAsset(std::string_view path) {
  return dynamic_cast<DataAsset*>(LoadByKey(DataAssetKey(), path));
}

std::vector<Object*> Resources::LoadAllByKey(const void* typeKey, std::string_view folder) {
  std::vector<Object*> out;
  // LoadAll passes null for data assets, because their key is private to this code.
  if (!typeKey) typeKey = DataAssetKey();
  auto dir = Resolve(folder, "");
  if (!dir) return out;
  std::error_code ec;
  if (!fs::is_directory(*dir, ec)) return out;
  const LoaderEntry* loader = FindLoader(typeKey);
  if (!loader) return out;
  std::vector<std::string> names;
  // The error_code overloads keep the iteration from throwing; an error ends the loop and the
  // names found so far are still loaded.
  for (fs::directory_iterator it(*dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fileError;  // an unreadable entry is skipped, not the rest of the folder
    if (!it->is_regular_file(fileError)) continue;
    std::string stem;
    if (KindOf(it->path().filename().string(), stem) == loader) names.push_back(stem);
  }
  // Directory order is unspecified, so names are sorted. "a.json" and "a.txt" both give the stem
  // "a", which must be loaded once; LoadByKey then takes the ".json" file, its first ending.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  std::string prefix = folder.empty() ? std::string() : std::string(folder) + "/";
  for (const std::string& n : names)
    if (Object* o = LoadByKey(typeKey, prefix + n)) out.push_back(o);
  return out;
}

// Destroys the cached assets but keeps the root and loaders, so the next load reads from disk
// again.
void Resources::ClearCache() {
  S().cache.clear();
  DataAssets().clear();
}

// Builds the asset without caching it; path only supplies its name and the text of messages.
// Parsing runs with exceptions off, so bad JSON arrives as a discarded value.
std::unique_ptr<DataAsset> Resources::DataAssetFromText(std::string_view text, std::string_view path) {
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("type") || !j["type"].is_string()) {
    Debug::LogError("Data asset '" + std::string(path) + "' is not valid JSON with a \"type\"");
    return nullptr;
  }
  std::string type = j["type"].get<std::string>();
  const ComponentType* t = ComponentRegistry::Find(type);
  // The registry holds components as well, and those are refused here like unknown names.
  if (!t || t->isComponent) {
    Debug::LogError("Data asset '" + std::string(path) + "' has the unknown type '" + type + "'");
    return nullptr;
  }
  std::unique_ptr<Object> obj = t->create();
  auto* asset = dynamic_cast<DataAsset*>(obj.get());
  if (!asset) return nullptr;
  // Ownership moves only after the cast succeeded; before that, obj still frees the object on the
  // early return.
  obj.release();
  std::unique_ptr<DataAsset> owned(asset);
  owned->name = BaseName(path);
  // Static because fields below is a reference and needs an object that outlives the expression.
  // Otherwise it points into j, which must live until VisitFields is done.
  static const nlohmann::json empty = nlohmann::json::object();
  const nlohmann::json& fields = j.contains("fields") ? j["fields"] : empty;
  JsonFieldReader reader(fields, "Data asset '" + std::string(path) + "'", nullptr);
  owned->VisitFields(reader);
  return owned;
}

}  // namespace engine
