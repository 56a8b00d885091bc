/*
 * Keeps typed preferences in memory and mirrors them to a JSON file and a backup beside it.
 * Construction loads the map once; after that, getters read only the map, while setters and
 * deletes change it and then call Save, which writes the whole map out. Load merges the file and
 * its backup through ReadContents, and saves when it has recovered something.
 */
#include "engine/storage/PreferenceStore.h"

#include "engine/core/Engine.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/JsonNumber.h"
#include "engine/storage/TextFile.h"

#include <nlohmann/json.hpp>

#include <cstring>
#include <vector>

namespace engine {
namespace {

constexpr const char* kCategory = "PreferenceStore";

void Warn(std::string message) {
    Log::Write(LogLevel::Warning, kCategory, message);
}

// Same value of the same kind; NaN floats compare by bits so re-setting one does not rewrite.
template <class V>
bool SameValue(const V& a, const V& b) {
    // The kinds must match first, since std::get<float> below throws when b holds another kind.
    if (a.index() != b.index()) {
        return false;
    }
    if (const float* x = std::get_if<float>(&a)) {
        // Comparing bits also makes 0.0 and -0.0 different values, so switching between them is
        // written.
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

std::filesystem::path PreferenceStore::backupFile() const {
    std::filesystem::path backup = file_;
    backup += ".bak";
    return backup;
}

// What one preference file held.
struct PreferenceStore::Contents {
    TextFile::Status status = TextFile::Status::Missing;
    std::string error;                // why the whole file is unusable, when Failed
    Values values;                    // the entries that could be read
    std::vector<std::string> damaged; // keys whose entries could not be read
};

// Parses one file without touching the store, so Load can compare the main file and the backup
// before it takes values from either. A file that fails as a whole comes back with empty values; a
// bad entry only adds its key to damaged.
PreferenceStore::Contents PreferenceStore::ReadContents(const std::filesystem::path& file) {
    Contents contents;
    TextFile::ReadResult read = TextFile::Read(file);
    contents.status = read.status;
    if (read.status != TextFile::Status::Ok) {
        contents.error = read.error;
        return contents;
    }
    nlohmann::json document = JsonText::Parse(read.text);
    if (document.is_discarded() || !document.is_object()) {
        contents.status = TextFile::Status::Failed;
        contents.error = document.is_discarded() ? "not JSON" : "not a JSON object";
        return contents;
    }
    for (const auto& [key, entry] : document.items()) {
        // An entry must be an object with exactly one member, the kind name. {"int": 5} passes,
        // while a bare 5 or {"int": 5, "float": 1.0} is damaged.
        bool good = entry.is_object() && entry.size() == 1;
        if (good) {
            auto only = entry.begin();
            const std::string& kind = only.key();
            const nlohmann::json& value = only.value();
            int i = 0;
            float f = 0.0f;
            // The kind name and the value must both fit. {"int": 2.5} fails ToInt, matches no
            // later branch and ends up as damaged, not rounded.
            if (kind == "int" && JsonNumber::ToInt(value, i)) {
                contents.values[key] = i;
            } else if (kind == "float" && JsonNumber::ToFloat(value, f)) {
                contents.values[key] = f;
            } else if (kind == "string" && value.is_string()) {
                contents.values[key] = value.get<std::string>();
            } else {
                good = false;
            }
        }
        if (!good) {
            contents.damaged.push_back(key);
        }
    }
    return contents;
}

// Runs once, from the constructor. A sound main file is taken as it is and nothing is written.
void PreferenceStore::Load() {
    TextFile::RemoveStaleTemporaries(file_.parent_path(), kCategory);
    Contents main = ReadContents(file_);
    if (main.status == TextFile::Status::Ok && main.damaged.empty()) {
        values_ = std::move(main.values);
        return;
    }
    Contents backup = ReadContents(backupFile());
    if (main.status == TextFile::Status::Missing && backup.status == TextFile::Status::Missing) {
        // A first start leaves the map empty and writes no file; the first change creates it.
        wasMissing_ = true;
        return;
    }
    // A missing main file with an existing backup also counts as damage, so wasDamaged is true
    // then.
    wasDamaged_ = true;
    if (main.status != TextFile::Status::Ok) {
        std::string why = main.status == TextFile::Status::Missing ? std::string("missing") : main.error;
        if (backup.status == TextFile::Status::Ok) {
            Warn(fmt::format("{} is damaged ({}); using its last good copy {}", file_.string(), why,
                             backupFile().string()));
            values_ = std::move(backup.values);
        } else {
            Warn(fmt::format("could not read {} ({}) and it has no good copy; starting with no preferences",
                             file_.string(), why));
            // Returning before the Save below leaves the unreadable file on disk until the next
            // change or explicit Save.
            return;
        }
    } else {
        // Readable entries of the main file win, as they may be newer than the backup. The backup
        // fills in only the damaged keys, and its other keys are ignored, so a preference deleted
        // since does not come back. An unusable backup has empty values, so each damaged key is
        // dropped.
        values_ = std::move(main.values);
        for (const std::string& key : main.damaged) {
            auto kept = backup.values.find(key);
            if (kept != backup.values.end()) {
                values_[key] = kept->second;
                Warn(fmt::format("{}: preference \"{}\" is damaged; restored from the last good copy",
                                 file_.string(), key));
            } else {
                Warn(fmt::format("{}: preference \"{}\" is damaged; dropped", file_.string(), key));
            }
        }
    }
    // Write back what was recovered, so the next start finds a sound file again.
    Save();
}

// Rebuilds the whole document from the map, so anything in the file that the map lacks is gone
// afterwards. The result tells only whether the main file was written.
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
    // The error is not checked here: without the folder the write below fails, and that is what
    // the caller sees.
    std::filesystem::create_directories(file_.parent_path(), error);
    // Text that is not UTF-8 cannot be JSON; its bad bytes become U+FFFD instead of failing.
    std::string text = document.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
    text.push_back('\n');
    bool written = TextFile::WriteAtomically(file_, text, kCategory);
    // The copy is refreshed even when the file itself cannot be (a folder in its place, say).
    TextFile::WriteAtomically(backupFile(), text, kCategory);
    return written;
}

// Replaces the value whatever its old kind. Setting int 1 over float 1.0 counts as a change, is
// saved, and makes GetFloat return its default from then on.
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
    // Find gives null both for an absent key and for another kind, so a stored float is never
    // converted to an int.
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
    // The map must own its text, so the view is copied before it is stored.
    Set(key, std::string(value));
}

void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        // An absent key changes nothing, so no write is made.
        return;
    }
    values_.erase(it);
    Save();
}

// Save also overwrites the backup with an empty object, so the removed values cannot be restored
// from it.
void PreferenceStore::DeleteAll() {
    values_.clear();
    Save();
}

} // namespace engine
