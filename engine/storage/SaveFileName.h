#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Turns save identifiers into file names that always stay inside the saves folder, and back.
//
// A plain identifier (letters, digits, '_', '-', '.', ' ' and well-formed non-ASCII UTF-8, not
// empty, not starting with '.' nor ending with '.' or ' ', without "..") is used as it is. Any other
// identifier is encoded: a '~' prefix, then every byte other than ASCII letters, digits, '_', '-' and
// well-formed non-control UTF-8 as "%XX". Plain names never hold '~' or '%', so no two identifiers ever share
// a file, and the decoded name of every file maps back to it.
class SaveFileName {
public:
    // The extension every stored value's file carries.
    static constexpr std::string_view kExtension = ".json";

    // Whether `identifier` is used as its own file name.
    static bool IsPlain(std::string_view identifier);
    // The file name (with extension) for `identifier`.
    static std::string Encode(std::string_view identifier);
    // The identifier whose file is `fileName`, or nothing when no identifier encodes to it.
    static std::optional<std::string> Decode(std::string_view fileName);
};

} // namespace engine
