#include "engine/storage/PreferenceStore.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/JsonNumber.h"
#include "engine/storage/TextFile.h"

#include <nlohmann/json.hpp>

#include <cstring>

namespace engine {
namespace {

constexpr const char* kCategory = "PreferenceStore";

void Warn(std::string message) {
    Log::Write(LogLevel::Warning, kCategory, message);
}

// Same value of the same kind; NaN floats compare by bits so re-setting one does not rewrite.
template <class V>
bool SameValue(const V& a, const V& b) {
    if (a.index() != b.index()) {
        return false;
    }
    if (const float* x = std::get_if<float>(&a)) {
        return std::memcmp(x, &std::get<float>(b), sizeof(float)) == 0;
    }
    return a == b;
}

} // namespace

PreferenceStore::PreferenceStore()
    : PreferenceStore(DataFolder::Resolve(Engine::current().config()) / "prefs.json") {}

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {
    Load();
}

void PreferenceStore::Load() {
    TextFile::ReadResult read = TextFile::Read(file_);
    if (read.status == TextFile::Status::Missing) {
        return;
    }
    if (read.status == TextFile::Status::Failed) {
        Warn(fmt::format("could not read {} ({}); starting with no preferences", file_.string(), read.error));
        return;
    }
    nlohmann::json document = nlohmann::json::parse(read.text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        Warn(fmt::format("{} is damaged; starting with no preferences", file_.string()));
        return;
    }
    for (const auto& [key, entry] : document.items()) {
        bool good = entry.is_object() && entry.size() == 1;
        if (good) {
            auto only = entry.begin();
            const std::string& kind = only.key();
            const nlohmann::json& value = only.value();
            int i = 0;
            float f = 0.0f;
            if (kind == "int" && JsonNumber::ToInt(value, i)) {
                values_[key] = i;
            } else if (kind == "float" && JsonNumber::ToFloat(value, f)) {
                values_[key] = f;
            } else if (kind == "string" && value.is_string()) {
                values_[key] = value.get<std::string>();
            } else {
                good = false;
            }
        }
        if (!good) {
            Warn(fmt::format("{}: preference \"{}\" is damaged; dropped", file_.string(), key));
        }
    }
}

bool PreferenceStore::Save() {
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        if (const int* i = std::get_if<int>(&value)) {
            document[key] = {{"int", *i}};
        } else if (const float* f = std::get_if<float>(&value)) {
            document[key] = {{"float", JsonNumber::FromFloat(*f)}};
        } else {
            document[key] = {{"string", std::get<std::string>(value)}};
        }
    }
    std::error_code error;
    std::filesystem::create_directories(file_.parent_path(), error);
    // Text that is not UTF-8 cannot be JSON; its bad bytes become U+FFFD instead of failing.
    std::string text = document.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
    text.push_back('\n');
    return TextFile::WriteAtomically(file_, text, kCategory);
}

void PreferenceStore::Set(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it != values_.end() && SameValue(it->second, value)) {
        return; // nothing changed: spare the rewrite (some games set a key every frame)
    }
    values_.insert_or_assign(std::string(key), std::move(value));
    Save();
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const int* value = Find<int>(key);
    return value ? *value : defaultValue;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    Set(key, value);
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const float* value = Find<float>(key);
    return value ? *value : defaultValue;
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return;
    }
    values_.erase(it);
    Save();
}

void PreferenceStore::DeleteAll() {
    values_.clear();
    Save();
}

} // namespace engine
