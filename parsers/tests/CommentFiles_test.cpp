#include "parsers/CommentFiles.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/storage/SeqCommon.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/tests/CompanionFixtures.hpp"

using namespace companion_test;

namespace {

constexpr std::int32_t unitType = 108;
constexpr std::int32_t serial = 77;

// Stand-in for the instrument file parser: a test file holds "type unitType serial owner h m s ms".
void readDescribedFile(const std::filesystem::path& path, std::uint32_t flags, SingleFile& out) {
    EXPECT_EQ(flags, 0x8u);  // the logger body is skipped
    std::ifstream in(path);
    std::int32_t type = 0;
    int h = 0, m = 0, s = 0, ms = 0;
    std::string owner;
    if (!(in >> type >> out.settInfo.unitInfo.unitType >> out.settInfo.unitInfo.unitNumber >> owner >> h >>
          m >> s >> ms))
        throw std::runtime_error("not an instrument file");
    out.headerInfo.fileType.type = static_cast<FileInfo::FileType::Type>(type);
    out.headerInfo.ownerName = std::wstring(owner.begin(), owner.end());
    out.settInfo.measureInfo.measureDateTime = DateTime(at(h, m, s, ms));
}

std::string describe(int type, std::int32_t number, const std::string& owner, int s, int ms) {
    std::ostringstream o;
    o << type << ' ' << unitType << ' ' << number << ' ' << owner << " 10 0 " << s << ' ' << ms;
    return o.str();
}

}  // namespace

TEST(CommentFiles, CommentsOfThisLoggerLandOnTheRecordOfTheirTime) {
    Folder folder;
    writeFile(folder / "L0001.trl", describe(3, serial, "-", 0, 0));
    writeFile(folder / "C0001.TRL", describe(5, serial, "l0001", 10, 500));    // 10,500 ms after the start
    writeFile(folder / "C0002.trl", describe(5, serial, "L0001", 25, 0));      // in the break: 25,000 ms
    writeFile(folder / "C0003.trl", describe(5, serial, "L0001", 10, 900));    // the same record as C0001
    writeFile(folder / "C0004.trl", describe(3, serial, "L0001", 12, 0));      // another logger file
    writeFile(folder / "C0005.trl", describe(5, serial + 1, "L0001", 13, 0));  // another instrument
    writeFile(folder / "C0006.trl", describe(5, serial, "L0002", 14, 0));      // another logger's comment
    writeFile(folder / "c0007.trl", describe(5, serial, "L0001", 15, 0));      // named in the body already
    writeFile(folder / "C0008.trl", "damaged");
    writeFile(folder / "C0009.txt", describe(5, serial, "L0001", 16, 0));
    std::filesystem::create_directory(folder / "sub.trl");

    SettingsInfo settings;
    settings.unitInfo.unitType = unitType;
    settings.unitInfo.unitNumber = serial;
    settings.measureInfo.measureDateTime = DateTime(at(10, 0, 0));
    settings.measureInfo.bufStep = DateTimeSpan(1000);
    SeqCommon axis;
    axis.addPeriod(SeqPeriod(DateTimeSpan(1), DateTimeSpan(1000), 0, 20, 0, DateTimeSpan(10000)));
    axis.addPeriod(SeqPeriod(DateTimeSpan(30001), DateTimeSpan(1000), 20, 10, 0, DateTimeSpan()));

    CommentMap comments{{{5001, 6000}, L"C0007.TRL"}};
    addCommentFiles(settings, axis, comments, folder.file("L0001.trl"), readDescribedFile);
    const CommentMap expected{
        {{5001, 6000}, L"C0007.TRL"},
        {{10001, 11000}, L"C0001.TRL"},  // the first file scanned keeps the record
        {{24001, 25000}, L"C0002.trl"},
    };
    EXPECT_EQ(comments, expected);

    addCommentFiles(settings, axis, comments, folder.file("L0001.trl"), readDescribedFile);
    EXPECT_EQ(comments, expected);
}

TEST(CommentFiles, FolderThatCannotBeListedAddsNothing) {
    SettingsInfo settings;
    SeqCommon axis;
    CommentMap comments;
    addCommentFiles(settings, axis, comments, L"/nonexistent-folder/L0001.trl", readDescribedFile);
    EXPECT_TRUE(comments.empty());
}
