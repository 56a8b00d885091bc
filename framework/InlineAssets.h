#pragma once

#include "engine/assets/AssetReader.h"
#include "engine/assets/Resources.h"
#include "engine/core/Ref.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace KorvelScripts {

namespace detail {
// One entry of an inline-capable field: a name loads that asset, a row becomes a new asset
// called `rowName` (or the row's "name"). nullptr, logged, when neither works.
template <class T>
T* ReadInlineAsset(engine::AssetReader& in, const nlohmann::json& entry, const std::string& where,
                   const std::string& rowName) {
    if (entry.is_string()) {
        T* named = engine::Resources::Load<T>(entry.get<std::string>());
        if (named == nullptr) {
            in.Error(where, "no asset '" + entry.get<std::string>() + "' of the right kind");
        }
        return named;
    }
    if (entry.is_object()) {
        std::string assetName =
            entry.contains("name") && entry["name"].is_string() ? entry["name"].get<std::string>() : rowName;
        T* made = engine::Resources::Add(assetName, std::make_unique<T>());
        made->SetSourcePath(in.file());
        engine::AssetReader rowReader(entry, in.file(), where);
        made->Read(rowReader);
        made->OnEnable();
        return made;
    }
    if (!entry.is_null()) {
        in.Error(where, "expected an asset name or a row");
    }
    return nullptr;
}
} // namespace detail

// Reads a data-asset field that a designer may either name (another file) or write inline as a
// row of the owning file (a skin's material, say). An inline row becomes an asset of its own,
// named `rowName` unless the row gives a "name".
template <class T>
void ReadInlineAsset(engine::AssetReader& in, std::string_view key, engine::Ref<T>& out,
                     const std::string& rowName) {
    if (!in.Has(key)) {
        return;
    }
    out = detail::ReadInlineAsset<T>(in, in.json().at(std::string(key)), std::string(key), rowName);
}

// Reads a list of data assets that a designer may either name (another file) or write inline as
// rows of the owning file, so a level set holds its missions and a weapon its skins as one
// compact table. An inline row becomes an asset of its own, named by `rowName` (or by the row's
// "name" field when it has one), so other files and code can load it by name afterwards.
template <class T>
void ReadInlineAssets(engine::AssetReader& in, std::string_view key, std::vector<engine::Ref<T>>& out,
                      const std::function<std::string(std::size_t)>& rowName) {
    if (!in.Has(key)) {
        return;
    }
    const nlohmann::json& rows = in.json().at(std::string(key));
    if (!rows.is_array()) {
        in.Error(key, "expected a list of asset names or rows");
        return;
    }
    std::vector<engine::Ref<T>> assets;
    assets.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::string where = std::string(key) + "[" + std::to_string(i) + "]";
        assets.emplace_back(detail::ReadInlineAsset<T>(in, rows[i], where, rowName(i)));
    }
    out = std::move(assets);
}

} // namespace KorvelScripts
