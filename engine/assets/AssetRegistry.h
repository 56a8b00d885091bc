#pragma once

#include "engine/assets/DataAsset.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine {

// The engine's data assets: loaded once per name and kept for the run. Resources is its static face.
class AssetRegistry {
public:
    using Factory = std::function<std::unique_ptr<DataAsset>()>;

    // Loads (or returns the cached) asset `name`; `make` builds an instance of the requested type,
    // `fits` tells whether an asset is of it. Returns nullptr (and logs) when there is no such asset.
    DataAsset* Load(const std::string& name, const Factory& make, const std::function<bool(DataAsset*)>& fits,
                    const char* typeName);
    // Loads by the "class" named in the file.
    DataAsset* LoadAny(const std::string& name);
    // Adds an asset made in code; it replaces any file of that name.
    DataAsset* Add(std::string name, std::unique_ptr<DataAsset> asset);
    // Registers an asset's JSON in memory; it is read on first load, before any file.
    void AddJson(std::string name, nlohmann::json json);
    // Registers a class name for files that say which class they hold.
    void RegisterType(std::string className, Factory factory);
    bool HasType(const std::string& className) const { return types_.contains(className); }

    // The asset folder (content folder + "/assets" by default).
    void SetRoot(std::filesystem::path root);
    const std::filesystem::path& root();
    // Every asset name the folder and memory hold, sorted.
    std::vector<std::string> Names();
    // The asset if it is loaded already.
    DataAsset* Cached(const std::string& name) const;

private:
    std::optional<nlohmann::json> Source(const std::string& name, std::string& file);
    void Index();

    std::unordered_map<std::string, std::unique_ptr<DataAsset>> cache_;
    std::unordered_map<std::string, nlohmann::json> memory_;
    std::unordered_map<std::string, Factory> types_;
    std::unordered_map<std::string, std::filesystem::path> files_;
    std::filesystem::path root_;
    bool indexed_ = false;
    bool rootSet_ = false;
};

} // namespace engine
