// The plain value records of the project and its exceptions.

#include <gtest/gtest.h>

#include "core/base/TrpException.hpp"
#include "parsers/SingleFile.hpp"
#include "project/ViewInfo.hpp"
#include "project/WndTypeSeqInfo.hpp"

namespace trp {
namespace {

TEST(ValueRecords, SourcesStartEmptyAndCopiesShareTheLoadedFile) {
    data_source_info s;
    EXPECT_EQ(s.srcID, -1);
    EXPECT_TRUE(s.path.empty());
    EXPECT_FALSE(s.seqCommon);
    EXPECT_FALSE(s.settInfo);
    EXPECT_FALSE(s.file);
    s.file = std::make_shared<SingleFile>();
    const data_source_info copy = s;
    EXPECT_EQ(copy.file.get(), s.file.get());
    const multifile_source_info m;
    EXPECT_TRUE(m.id.empty());
    EXPECT_FALSE(m.start);
    EXPECT_FALSE(m.duration);
}

TEST(ValueRecords, WindowKindDescriptions) {
    const wnd_type_seq_info w(13);
    const wnd_type_seq_info copy = w;
    EXPECT_EQ(copy.wnd_type, 13);
    EXPECT_EQ(copy.resSubType, 13);
    EXPECT_EQ(copy.resultType.simple_type, 16403);
}

TEST(ValueRecords, ExceptionsSayTheirClassNameWhateverTheCode) {
    for (int code : {0, 1, 15, 99})
        EXPECT_STREQ(trp_exception(code).what(), "trp_exception");
    EXPECT_EQ(trp_exception().code(), 0);
    EXPECT_EQ(trp_exception(std::string("own")).code(), 0);
    EXPECT_STREQ(trp_exception(std::string("own")).what(), "own");
    const trp_filesystem_exception fs(std::error_code(5, std::generic_category()));
    EXPECT_EQ(fs.code(), 0);
    EXPECT_EQ(fs.error().value(), 5);
    EXPECT_STREQ(fs.what(), "trp_exception");
}

}  // namespace
}  // namespace trp
