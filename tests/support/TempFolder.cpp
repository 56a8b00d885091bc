/*
 * Makes a uniquely named folder, lists what a test left in it and deletes it at the end.
 */
#include "tests/support/TempFolder.h"

#include <stdlib.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <system_error>

namespace hunt::test {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "hunt-test-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so `pattern` holds the real name afterwards.
    if (!::mkdtemp(pattern.data())) {
        throw std::runtime_error("could not make a temporary folder");
    }
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::vector<std::filesystem::path> TempFolder::Files() const {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // An iteration error ends the walk, and the files found up to then are returned.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_directory()) {
            files.push_back(std::filesystem::relative(it->path(), path_));
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace hunt::test
