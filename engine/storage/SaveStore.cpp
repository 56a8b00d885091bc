/*
 * Keeps one JSON document per identifier in a folder and reports disk trouble through log warnings
 * and false or empty results. A write makes sure the folder exists, wraps the value with its kind
 * and hands the text to TextFile; a read goes the other way and checks the kind before Load in the
 * header converts the value. SaveFileName::Encode picks the file on both paths, and StoredKeys
 * turns names back with Decode. The folder path is the only state held, so each call looks at the
 * disk afresh.
 */
#include "engine/storage/SaveStore.h"

#include "engine/core/Engine.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/SaveFileName.h"
#include "engine/storage/TextFile.h"

#include <algorithm>
#include <system_error>

namespace engine {
namespace {

constexpr const char* kCategory = "SaveStore";

void Warn(std::string message) {
    Log::Write(LogLevel::Warning, kCategory, message);
}

} // namespace

SaveStore::SaveStore() : SaveStore(DataFolder::Resolve(Engine::current().config()) / "saves") {}

// A folder that cannot be created does not stop construction; WriteValue tries again on every
// save.
SaveStore::SaveStore(std::filesystem::path folder) : folder_(std::move(folder)) {
    if (EnsureFolder()) {
        // A write cut short by a crash or a kill leaves its temporary file behind; none is in
        // progress yet, so every one found now is stale.
        TextFile::RemoveStaleTemporaries(folder_, kCategory);
    }
}

std::filesystem::path SaveStore::FileFor(std::string_view identifier) const {
    return folder_ / SaveFileName::Encode(identifier);
}

bool SaveStore::EnsureFolder() const {
    std::error_code error;
    // The return value is false for a folder that already exists, so only the error code tells
    // failure.
    std::filesystem::create_directories(folder_, error);
    if (error) {
        Warn(fmt::format("could not create saves folder {}: {}", folder_.string(), error.message()));
        return false;
    }
    return true;
}

bool SaveStore::WriteValue(std::string_view identifier, std::string_view kind, nlohmann::json value) {
    if (!EnsureFolder()) {
        return false;
    }
    // Each inner pair starts with a string, so the braces build an object, not an array: saving
    // the int 3 gives {"kind": "int", "value": 3}.
    nlohmann::json document = {{"kind", kind}, {"value", std::move(value)}};
    // Text that is not UTF-8 cannot be JSON; its bad bytes become U+FFFD instead of failing.
    std::string text = document.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
    text.push_back('\n');
    return TextFile::WriteAtomically(FileFor(identifier), text, kCategory);
}

std::optional<nlohmann::json> SaveStore::ReadValue(std::string_view identifier, std::string_view kind,
                                                   std::string& where) const {
    std::filesystem::path file = FileFor(identifier);
    where = file.string();
    TextFile::ReadResult read = TextFile::Read(file);
    // No warning here, since a key that was never saved is an ordinary case.
    if (read.status == TextFile::Status::Missing) {
        return std::nullopt;
    }
    if (read.status == TextFile::Status::Failed) {
        WarnUnreadable(where, read.error);
        return std::nullopt;
    }
    // A number too large to hold becomes null, spoiling only the field that holds it.
    nlohmann::json document = JsonText::Parse(read.text);
    if (document.is_discarded() || !document.is_object()) {
        WarnUnreadable(where, "it is not a valid save file");
        return std::nullopt;
    }
    auto storedKind = document.find("kind");
    auto value = document.find("value");
    // The order matters: an end iterator must not be dereferenced, and get_ref below throws on a
    // kind that is not a string.
    if (storedKind == document.end() || !storedKind->is_string() || value == document.end()) {
        WarnUnreadable(where, "it is not a valid save file");
        return std::nullopt;
    }
    // Kinds must match exactly: an int 3 loaded as a float is refused, not converted. Every list
    // shares the kind "list", so a wrong element type passes here and is left to stored::FromJson
    // in Load.
    if (storedKind->get_ref<const std::string&>() != kind) {
        WarnUnreadable(where, fmt::format("it holds a(n) {}, not a(n) {}",
                                          storedKind->get_ref<const std::string&>(), kind));
        return std::nullopt;
    }
    return std::move(*value);
}

void SaveStore::WarnUnreadable(const std::string& where, std::string_view why) const {
    Warn(fmt::format("could not read {} ({}); using the default", where, why));
}

void SaveStore::WarnUnwritable(std::string_view identifier, std::string_view why) const {
    Warn(fmt::format("could not save {} ({})", FileFor(identifier).string(), why));
}

// True does not promise a successful Load, as the content is not looked at. A failed check counts
// as false.
bool SaveStore::KeyExists(std::string_view identifier) const {
    std::error_code error;
    return std::filesystem::is_regular_file(FileFor(identifier), error);
}

bool SaveStore::DeleteKey(std::string_view identifier) {
    std::error_code error;
    // A file that is not there sets no error, so deleting an unknown key returns false without a
    // warning.
    bool removed = std::filesystem::remove(FileFor(identifier), error);
    if (error) {
        Warn(fmt::format("could not remove {}: {}", FileFor(identifier).string(), error.message()));
    }
    return removed;
}

void SaveStore::DeleteAll() {
    // StoredKeys returns a finished list, so no file is removed while the folder is being walked.
    // Files whose names do not decode stay.
    for (const std::string& identifier : StoredKeys()) {
        DeleteKey(identifier);
    }
}

void SaveStore::Clear() {
    std::error_code error;
    // This takes the folder itself too, which is why it is created again below.
    std::filesystem::remove_all(folder_, error);
    if (error) {
        Warn(fmt::format("could not clear saves folder {}: {}", folder_.string(), error.message()));
    }
    EnsureFolder();
}

std::vector<std::string> SaveStore::StoredKeys() const {
    std::vector<std::pair<std::string, std::string>> found; // file name, identifier
    std::error_code error;
    std::filesystem::directory_iterator it(folder_, error);
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        // Kept apart from the loop's error so that one entry that cannot be examined is skipped
        // without ending the listing.
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) {
            continue;
        }
        std::string name = it->path().filename().string();
        if (std::optional<std::string> identifier = SaveFileName::Decode(name)) {
            found.emplace_back(std::move(name), std::move(*identifier));
        }
    }
    // A missing folder just means no keys. After other errors the keys found so far are still
    // returned.
    if (error && error != std::errc::no_such_file_or_directory) {
        Warn(fmt::format("could not list saves folder {}: {}", folder_.string(), error.message()));
    }
    // Directory order is unspecified; pairs compare by file name first, which makes the result
    // repeatable.
    std::sort(found.begin(), found.end());
    std::vector<std::string> identifiers;
    identifiers.reserve(found.size());
    for (auto& entry : found) {
        identifiers.push_back(std::move(entry.second));
    }
    return identifiers;
}

} // namespace engine
