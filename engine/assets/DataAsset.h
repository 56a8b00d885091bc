#pragma once

#include "engine/core/NamedObject.h"

#include <string>

namespace engine {

class AssetReader;

// Base of the game's data assets: one instance per asset name for the whole run, loaded from
// `content/assets/**/<name>.json`. Run state the game keeps in an asset lives as long as the run.
class DataAsset : public NamedObject {
public:
    DataAsset() = default;
    ~DataAsset() override = default;

    // Reads the asset's fields from its file; each class reads its own after calling its base.
    virtual void Read(AssetReader& in) { (void)in; }
    // Called once, right after the asset is loaded.
    virtual void OnEnable() {}

    // The file the asset came from (empty for assets made in memory).
    const std::string& sourcePath() const { return sourcePath_; }
    void SetSourcePath(std::string path) { sourcePath_ = std::move(path); }

private:
    std::string sourcePath_;
};

} // namespace engine
