#include "core/testsupport/ScratchFile.hpp"

#include <system_error>

#include "platform/TempFolder.hpp"

namespace vm::testsupport {

ScratchFile::ScratchFile(std::string_view prefix, std::string_view suffix)
    : path_(vm::platform::uniqueTempPath(prefix, suffix)) {}

ScratchFile::~ScratchFile() {
    std::error_code ec;
    std::filesystem::remove(path_, ec);
}

}  // namespace vm::testsupport
