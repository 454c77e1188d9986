#include "core/base/ExceptionText.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <system_error>

#include "core/base/CommException.hpp"
#include "core/base/FrameworkException.hpp"
#include "core/base/ParserException.hpp"
#include "core/base/ResString.hpp"
#include "core/base/ScriptedUserServices.hpp"
#include "core/base/SetupFileDataException.hpp"
#include "core/base/TrpException.hpp"
#include "core/base/UserFileParserException.hpp"
#include "core/base/WaveFileParserException.hpp"

namespace {

struct Case {
    const char* name;
    std::function<void()> raise;
    std::wstring expected;
};

std::wstring widened(const std::string& ascii) {
    return std::wstring(ascii.begin(), ascii.end());
}

std::wstring textOfThrown(const std::function<void()>& raise) {
    try {
        raise();
    } catch (const std::exception& e) {
        return exceptionText(e);
    }
    return L"<nothing thrown>";
}

// Every exception type and the codes that pick different texts; the expected texts are written out
// so that a wrong number in a table shows as a wrong sentence.
TEST(ExceptionText, EachTypeAndCodeGivesItsText) {
    const Case cases[] = {
        {"comm timeout", [] { throw CommException(1); },
         L"Communication failure.\nThe instrument didn't respond within specified timeout."},
        {"comm 0", [] { throw CommException(0); }, L"Communication failure."},
        {"comm 38", [] { throw CommException(38); }, L"Catalogue contents do not match."},
        {"comm 12 unlisted", [] { throw CommException(12, 0, "link gone"); }, L"link gone"},
        {"comm negative", [] { throw CommException(-1, 0, "odd"); }, L"odd"},
        {"comm 39", [] { throw CommException(39, 0, "beyond"); }, L"beyond"},
        {"comm 42 drops system error", [] { throw CommException(42, 5, "own text"); }, L"own text"},
        {"comm 44 drops system error", [] { throw CommException(44, 5, "own text"); }, L"own text"},
        {"comm break", [] { throw CommBreakException(); }, L"Operation terminated by user!"},
        {"parser 0", [] { throw ParserException(0, "bad block"); }, L"bad block"},
        {"parser 0 without text", [] { throw ParserException(0); }, L"Unknown Exception"},
        {"parser open", [] { throw ParserException(1, "x"); }, L"Failed to open file.\n"},
        {"parser read", [] { throw ParserException(2); }, L"Failed to read file!"},
        {"parser write", [] { throw ParserException(3); }, L"Cannot write data to file."},
        {"parser eof", [] { throw ParserException(4); }, L"Unexpected end of file."},
        {"parser stopped", [] { throw ParserException(5); }, L"Operation terminated by user!"},
        {"parser other", [] { throw ParserException(9, "odd record"); }, L"odd record"},
        {"file type", [] { throw UnsupportedFileTypeException(); }, L"Unsupported file type."},
        {"format short record", [] { throw InvalidFileFormatException(1, 4, 8, 26); },
         L"File format error.\nHeader with ID 0x1A is too short (length = 4, expected length >= 8)"},
        {"format no info", [] { throw InvalidFileFormatException(2); },
         L"File format error.\nMissing file info header"},
        {"format no unit", [] { throw InvalidFileFormatException(3); },
         L"File format error.\nMissing unit header"},
        {"format channel", [] { throw InvalidFileFormatException(4); },
         L"File format error.\nInvalid channel number"},
        {"format profile", [] { throw InvalidFileFormatException(5); },
         L"File format error.\nInvalid profile number"},
        {"format other", [] { throw InvalidFileFormatException(6); }, L"File format error."},
        {"instrument", [] { throw UnsupportedInstrumentException(2270); },
         L"The instrument TREL 2270 is not supported by this version of Veltramond."},
        {"file system", [] { throw UnsupportedFilesysverException(150, 120, 2250, 3); },
         L"Miniumum TREL 2250 (3) firmware file system version supported by this release of Veltramond is "
         L"1.50.\nSoftware version in the file is 1.20."},
        {"setup as measurement", [] { throw UnsupportedSetupFileException(); },
         L"This is an instrument setup file that cannot be opened."},
        {"missing results", [] { throw MissingResultsException(); },
         L"The file is corrupted because not all results defined in file header have been found in the "
         L"file."},
        {"multifile", [] { throw MultiFileNotAllowedException(); }, L"Multifiles are not allowed."},
        {"setup open", [] { throw SetupFileDataException(0); }, L"Failed to open file.\n"},
        {"setup not setup", [] { throw SetupFileDataException(1); },
         L"Setup file loading failed: File is not a setup file!"},
        {"setup firmware", [] { throw SetupFileDataException(5); },
         L"The device's firmware is not supported by Setup Editor. Please upgrade the firmware."},
        {"setup other", [] { throw SetupFileDataException(6, "setup odd"); }, L"setup odd"},
        {"wave fmt", [] { throw WaveFileParserException(0); }, L"Invalid 'fmt' chunk."},
        {"wave channel", [] { throw WaveFileParserException(3, 7); },
         L"Channel number found in samples info (7) is invalid."},
        {"wave stopped", [] { throw WaveFileParserException(5); }, L"Operation terminated by user!"},
        {"wave other", [] { throw WaveFileParserException(6); }, L"Unknown Exception"},
        {"project 1", [] { throw trp::trp_exception(1); }, L"Invalid path for temporary data."},
        {"project 15", [] { throw trp::trp_exception(15); },
         L"The file is not a valid database file or database is corrupted"},
        {"project other", [] { throw trp::trp_exception(16); }, L"Unknown Exception"},
        {"project file system",
         [] { throw trp::trp_filesystem_exception(std::error_code(0x1F, std::generic_category())); },
         widened(std::generic_category().message(0x1F)) + L" (0000001f)"},
        {"project newer", [] { throw trp::trp_unsupported_class_version_exception("class 7"); },
         L"The project cannot be opened because it has been created with newer version of Veltramond.\n"
         L"Please upgrade your Veltramond version and try again.\n(class 7)."},
        {"tag query 8", [] { throw trp::tag_query_parser_exception(8); }, L"Missing ')'."},
        {"tag query other", [] { throw trp::tag_query_parser_exception(0); }, L"Unknown Exception"},
        {"user file 5", [] { throw UserFileParserException(5); },
         L"Cannot decompress Trel Project contents."},
        {"user file 7", [] { throw UserFileParserException(7); }, L"Missing tru main document file."},
        {"user file other", [] { throw UserFileParserException(8); }, L"Unknown Exception"},
        {"plain", [] { throw std::out_of_range("index 9"); }, L"Unhandled exception!\nindex 9"},
        {"utf-8 what",
         [] {
             throw std::runtime_error(
                 "Gr\xC3\xB6\xC3\x9F"
                 "e");
         },
         L"Unhandled exception!\nGr\u00F6\u00DFe"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(textOfThrown(c.raise), c.expected) << c.name;
    }
}

TEST(ExceptionText, MatchesOnlyTheExactType) {
    struct OwnParserError : ParserException {
        OwnParserError() : ParserException(2, "own parser error") {}
    };
    struct OwnProjectError : trp::trp_exception {
        OwnProjectError() : trp::trp_exception(1, "own project error") {}
    };
    EXPECT_EQ(exceptionText(OwnParserError()), L"Unhandled exception!\nown parser error");
    EXPECT_EQ(exceptionText(OwnProjectError()), L"Unhandled exception!\nown project error");
}

TEST(ExceptionText, SystemNumbersAddTheSystemsMessage) {
    EXPECT_EQ(exceptionText(CommException(1, 5)),
              LoadResString(1000) + L"\n" + GetSystemErrorText(5) + L"(0x00000005)");
    EXPECT_EQ(exceptionText(CommException(12, 0x1c, "lost")),
              L"lost\n" + GetSystemErrorText(0x1c) + L"(0x0000001C)");
    EXPECT_EQ(exceptionText(TempDataException(0x1c)),
              L"Failed to create temporary data.\nThe reason is (0x0000001c):\n" + GetSystemErrorText(0x1c));
    const std::system_error error(std::make_error_code(std::errc::permission_denied));
    EXPECT_EQ(exceptionText(error), std::wstring(L"Permission denied"));
}

class ReportTest : public ::testing::Test {
protected:
    void SetUp() override { previous = setUserServices(services); }
    void TearDown() override { setUserServices(previous); }
    std::shared_ptr<ScriptedUserServices> services = std::make_shared<ScriptedUserServices>();
    std::shared_ptr<UserServices> previous;
};

TEST_F(ReportTest, ShowsTheTextAsAnError) {
    reportException(UnsupportedFileTypeException());
    const auto shown = services->messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, L"Unsupported file type.");
    EXPECT_EQ(shown[0].options.icon, MessageIcon::error);
    EXPECT_EQ(shown[0].options.buttons, MessageButtons::ok);
}

TEST_F(ReportTest, ToolkitExceptionsGiveTheirOwnMessage) {
    struct Described : FrameworkException {
        bool has = true;
        bool getErrorMessage(std::wstring& message) const override {
            message = L"Disk full";
            return has;
        }
    };
    Described e;
    EXPECT_EQ(mfcExceptionText(&e), L"Disk full");
    e.has = false;
    EXPECT_EQ(mfcExceptionText(&e), L"");
    EXPECT_EQ(mfcExceptionText(nullptr), L"");
    e.has = true;
    reportMfcException(&e);
    ASSERT_EQ(services->messages().size(), 1u);
    EXPECT_EQ(services->messages()[0].text, L"Disk full");
}

}  // namespace
