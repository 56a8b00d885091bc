/*
 * Finds data assets by name, builds them from JSON and owns them in a cache. A name is looked up
 * in the cache, then in the JSON registered in memory, then in an index of the asset folder that
 * is made on first need. Load builds the object, caches it, lets it read its fields through
 * AssetReader and then starts it; reading can come back into Load for the assets it names. LoadAny
 * takes the class from the file and passes the rest to Load.
 */
#include "engine/assets/AssetRegistry.h"

#include "engine/assets/AssetReader.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

namespace engine {
namespace {

// "engine::AudioClip" for a compiler's type name.
std::string ReadableTypeName(const char* typeName) {
    int status = 0;
    // The demangled text is allocated with malloc, hence std::free as the deleter. When demangling
    // fails, the name is returned as it came.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(typeName, nullptr, nullptr, &status),
                                                    std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(typeName);
}

// Whether a file's class names the type it is read as (without a registered factory): its own
// name, or the editor name of a run-time type ("AnimatorController" for RuntimeAnimatorController).
bool NamesType(const std::string& cls, const char* typeName) {
    std::string name = ReadableTypeName(typeName);
    // Files write class names without a namespace, so "engine::AudioClip" is cut down to
    // "AudioClip" before the comparison.
    std::size_t scope = name.rfind("::");
    if (scope != std::string::npos) {
        name = name.substr(scope + 2);
    }
    return cls == name || "Runtime" + cls == name;
}

} // namespace

// Dropping the index makes the next lookup scan the new folder. Assets already cached stay loaded,
// and JSON held in memory stays registered.
void AssetRegistry::SetRoot(std::filesystem::path root) {
    root_ = std::move(root);
    rootSet_ = true;
    indexed_ = false;
    files_.clear();
}

// The default is worked out on the first call and then kept, so an engine made later, or a later
// change to its content folder, does not move it; SetRoot does.
const std::filesystem::path& AssetRegistry::root() {
    if (!rootSet_) {
        Engine* engine = Engine::currentOrNull();
        root_ =
            std::filesystem::path(engine ? engine->config().contentFolder : std::string(HUNT_CONTENT_DIR)) /
            "assets";
        rootSet_ = true;
    }
    return root_;
}

void AssetRegistry::Index() {
    if (indexed_) {
        return;
    }
    // Set before the scan, so a missing folder is not looked for again on each lookup. SetRoot
    // clears it.
    indexed_ = true;
    std::error_code ec;
    const auto& dir = root();
    if (!std::filesystem::is_directory(dir, ec)) {
        return;
    }
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") {
            continue;
        }
        // The name is the file name without its extension and folders do not count:
        // enemies/Wolf.json is "Wolf".
        std::string name = it->path().stem().string();
        // emplace keeps the entry that is there, so of two files with one name the first one met
        // is used.
        auto [pos, inserted] = files_.emplace(name, it->path());
        if (!inserted) {
            Log::Warningf("two asset files are called '{}': {} and {}", name, pos->second.string(),
                          it->path().string());
        }
    }
}

// nullopt means that nothing goes by this name. The file argument is filled for messages and, for
// JSON held in memory, gets a label in place of a path.
std::optional<nlohmann::json> AssetRegistry::Source(const std::string& name, std::string& file) {
    if (auto it = memory_.find(name); it != memory_.end()) {
        file = "<memory:" + name + ">";
        return it->second;
    }
    Index();
    auto it = files_.find(name);
    if (it == files_.end()) {
        return std::nullopt;
    }
    file = it->second.string();
    std::ifstream in(it->second);
    std::stringstream text;
    text << in.rdbuf();
    // A number too large to hold reads as null, so only its own field falls back to the default.
    nlohmann::json document = JsonText::Parse(text.str());
    if (document.is_discarded()) {
        Log::Errorf("asset file {} is not valid JSON; the asset keeps its defaults", file);
        // An empty object still counts as a source, so Load goes on and makes an asset with its
        // defaults instead of returning nullptr.
        return nlohmann::json::object();
    }
    return document;
}

DataAsset* AssetRegistry::Cached(const std::string& name) const {
    auto it = cache_.find(name);
    return it == cache_.end() ? nullptr : it->second.get();
}

DataAsset* AssetRegistry::Load(const std::string& name, const Factory& make,
                               const std::function<bool(DataAsset*)>& fits, const char* typeName) {
    if (DataAsset* cached = Cached(name)) {
        // One name holds one object, so a request for another type fails here and does not load a
        // second copy.
        if (fits(cached)) {
            return cached;
        }
        Log::Errorf("asset '{}' is not a {}", name, typeName);
        return nullptr;
    }
    std::string file;
    auto source = Source(name, file);
    if (!source) {
        Log::Errorf("no asset called '{}'", name);
        return nullptr;
    }
    std::unique_ptr<DataAsset> asset;
    if (source->is_object() && source->contains("class") && (*source)["class"].is_string()) {
        std::string cls = (*source)["class"].get<std::string>();
        if (auto t = types_.find(cls); t != types_.end()) {
            // The class named in the file wins over make, which lets a file hold a type derived
            // from the one asked for.
            asset = t->second();
            // Checked before anything is cached, so an object of the wrong kind is destroyed here
            // and the name stays unloaded.
            if (!fits(asset.get())) {
                Log::Errorf("asset '{}' holds a {}, not a {}", name, cls, typeName);
                return nullptr;
            }
        } else if (!NamesType(cls, typeName)) {
            Log::Errorf("{}: field 'class': unknown class '{}'; read as the {} it is used as", file, cls,
                        ReadableTypeName(typeName));
        }
    }
    if (!asset) {
        // Reached when the file names no class or one that is not registered; the requested type
        // is then built.
        asset = make();
    }
    asset->SetName(name);
    asset->SetSourcePath(file);
    // The pointer stays good after the move and when nested loads grow the map, because the map
    // holds the object through a unique_ptr.
    DataAsset* raw = asset.get();
    cache_[name] = std::move(asset); // cached before reading, so assets may name each other
    // An exception ends the reading but not the load: the asset stays cached with the fields read
    // so far, and OnEnable still runs.
    try {
        AssetReader reader(*source, file);
        raw->Read(reader);
    } catch (const std::exception& e) {
        Log::Errorf("reading asset {} failed: {}", file, e.what());
    }
    // Assets loaded during Read have been started by now. If A names B and B names A, B finds A in
    // the cache, finishes and starts first, while A is still being read.
    try {
        raw->OnEnable();
    } catch (const std::exception& e) {
        Log::Errorf("asset '{}' failed to start: {}", name, e.what());
    }
    return raw;
}

DataAsset* AssetRegistry::LoadAny(const std::string& name) {
    if (DataAsset* cached = Cached(name)) {
        return cached;
    }
    std::string file;
    auto source = Source(name, file);
    if (!source) {
        Log::Errorf("no asset called '{}'", name);
        return nullptr;
    }
    if (!source->is_object() || !source->contains("class") || !(*source)["class"].is_string()) {
        Log::Errorf("asset {} does not say its class", file);
        return nullptr;
    }
    std::string cls = (*source)["class"].get<std::string>();
    auto t = types_.find(cls);
    if (t == types_.end()) {
        Log::Errorf("asset {} names an unknown class '{}'", file, cls);
        return nullptr;
    }
    Factory make = t->second;
    // Load fetches the source again and finds the same class in types_. The test accepts anything
    // because the file alone decides the kind here.
    return Load(
        name, make, [](DataAsset*) { return true; }, cls.c_str());
}

// The asset must not be null. Neither Read nor OnEnable is called for it, and an asset cached
// under the same name is destroyed by the assignment.
DataAsset* AssetRegistry::Add(std::string name, std::unique_ptr<DataAsset> asset) {
    asset->SetName(name);
    DataAsset* raw = asset.get();
    cache_[std::move(name)] = std::move(asset);
    return raw;
}

// This has no effect on a name that is already cached, since Load looks there first.
void AssetRegistry::AddJson(std::string name, nlohmann::json json) {
    memory_[std::move(name)] = std::move(json);
}

void AssetRegistry::RegisterType(std::string className, Factory factory) {
    types_[std::move(className)] = std::move(factory);
}

std::vector<std::string> AssetRegistry::Names() {
    Index();
    std::vector<std::string> names;
    for (const auto& [name, path] : files_) {
        names.push_back(name);
    }
    for (const auto& [name, json] : memory_) {
        // A name found both in memory and in the folder is listed once.
        if (!files_.contains(name)) {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace engine
