#pragma once
// What the session tests share: stored instrument files written to the private temporary folder, the
// model parsers registered, scripted user services in place, and every file made removed afterwards
// with its parse log.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/ScriptedUserServices.hpp"
#include "core/testsupport/FileBytes.hpp"
#include "documents/VeltramondDoc.hpp"
#include "parsers/TRNExtraDataHeader.hpp"
#include "parsers/models/ModelParsers.hpp"
#include "parsers/testkit/H51FileWriter.hpp"
#include "platform/TempFolder.hpp"

namespace session_tests {

// A stored instrument file: the extra-data block with `modelCode` and `multiFileFlag`, then `body`.
inline std::vector<std::uint8_t> storedFile(const std::vector<std::uint8_t>& body, int modelCode = 0,
                                            int multiFileFlag = 0) {
    TRNExtraDataHeader header;
    header.modelCode = modelCode;
    header.multiFileFlag = multiFileFlag;
    std::ostringstream out;
    header.SaveTrnExtraData(out);
    std::string bytes = out.str();
    bytes.append(body.begin(), body.end());
    return {bytes.begin(), bytes.end()};
}

inline std::filesystem::path writeFile(const std::vector<std::uint8_t>& bytes,
                                       std::string_view prefix = "session",
                                       std::string_view suffix = ".trl") {
    std::filesystem::path path = vm::platform::uniqueTempPath(prefix, suffix);
    vm::testsupport::writeFile(path, bytes);
    return path;
}

class SessionFixture : public ::testing::Test {
protected:
    void SetUp() override {
        static const bool registered = (registerModelParsers(), true);
        (void)registered;
        previousUser_ = setUserServices(user_);
    }
    void TearDown() override {
        setUserServices(previousUser_);
        std::error_code ec;
        for (const std::filesystem::path& p : made_) {
            std::filesystem::remove(p, ec);
            std::filesystem::remove(CVeltramondDoc::parseLogPathOf(p.wstring()), ec);
        }
    }
    // A kit-written H51 logger as a stored file, removed after the test.
    std::filesystem::path loggerFile(const vm::testkit::H51FileOptions& options = {},
                                     std::string_view prefix = "session") {
        made_.push_back(writeFile(storedFile(vm::testkit::h51LoggerFile(options)), prefix));
        return made_.back();
    }

    std::shared_ptr<ScriptedUserServices> user_ = std::make_shared<ScriptedUserServices>();
    std::shared_ptr<UserServices> previousUser_;
    std::vector<std::filesystem::path> made_;
};

}  // namespace session_tests
