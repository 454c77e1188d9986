#include "core/testsupport/ScratchFolder.hpp"

#include <stdlib.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "core/testsupport/FileBytes.hpp"
#include "platform/TempFolder.hpp"

namespace vm::testsupport {

ScratchFolder::ScratchFolder(std::string_view prefix) {
    std::string pattern = (vm::platform::privateTempDir() / prefix).string() + "XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::system_error(errno, std::generic_category(), "cannot make scratch folder " + pattern);
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    // A destructor must not throw; a folder that cannot be removed goes with the private folder.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path ScratchFolder::write(const std::filesystem::path& relative,
                                           std::string_view bytes) const {
    std::filesystem::path file = path_ / relative;
    writeFile(file, bytes);
    return file;
}

}  // namespace vm::testsupport
