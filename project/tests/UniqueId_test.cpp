// Project object identifiers and the drop lists that carry them.

#include <gtest/gtest.h>

#include "project/DataObject.hpp"
#include "project/FileDropList.hpp"
#include "project/UniqueId.hpp"

namespace trp {
namespace {

TEST(UniqueId, PathsAndSequenceParts) {
    struct Case {
        std::wstring id, path;
        std::optional<std::wstring> part;
    };
    const Case cases[] = {
        {L"", L"", std::nullopt},
        {L"A/B", L"A/B", std::nullopt},
        {L"A/B|0", L"A/B", L""},
        {L"A/B|1xyz", L"A/B", std::nullopt},  // another kind: no part, the path still ends there
        {L"A/B|0x|0y", L"A/B", L"x|0y"},      // only the first separator splits
        {L"|0k", L"", L"k"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const unique_id id(c.id);
        EXPECT_EQ(id.get_path(), c.path);
        EXPECT_EQ(id.get_seq_info_text(), c.part);
    }
}

TEST(UniqueId, Parents) {
    EXPECT_EQ(unique_id().get_parent(), unique_id());
    EXPECT_EQ(unique_id(L"A/B/C").get_parent(), unique_id(L"A/B"));
    EXPECT_EQ(unique_id(L"A\\B\\C").get_parent(), unique_id(L"A\\B"));
    EXPECT_EQ(unique_id(L"A").get_parent(), unique_id());
    SeqInfo item;
    item.seqType = 0;
    item.resultType = ComplexResultType(3, 0, 0);
    SeqInfo parent;
    ASSERT_TRUE(item.makeMainResultsInfo(parent));
    EXPECT_EQ(unique_id(L"A/f", item).get_parent(), unique_id(L"A/f", parent));
    SeqInfo channel;
    channel.seqType = 2;
    EXPECT_EQ(unique_id(L"A/f", channel).get_parent(), unique_id(L"A/f"));
    EXPECT_EQ(unique_id(L"A/f|0garbage").get_parent(), unique_id(L"A/f"));
}

TEST(UniqueId, SequenceDescriptors) {
    SeqInfo s;
    s.resultType = ComplexResultType(12, 1, 0);
    s.chan = 2;
    const unique_id id(L"A/f", s);
    SeqInfo back;
    ASSERT_TRUE(id.get_seq_info(back));
    EXPECT_EQ(back, s);
    SeqInfo untouched;
    untouched.chan = 9;
    EXPECT_FALSE(unique_id(L"A/f|0zz").get_seq_info(untouched));
    EXPECT_EQ(untouched.chan, 9);
    EXPECT_FALSE(unique_id(L"A/f").get_seq_info());
}

TEST(UniqueId, RebaseJoinsWithTheTreeSeparator) {
    const data_object moved(0, L"C/D", 0, 0);
    EXPECT_EQ(unique_id(L"A/B/x/y.trn").rebase(moved, unique_id(L"A/B")), unique_id(L"C/D/x/y.trn"));
    EXPECT_EQ(unique_id(L"A/B/x.trn|0key").rebase(moved, unique_id(L"A\\B")), unique_id(L"C/D/x.trn|0key"));
    EXPECT_EQ(unique_id(L"A/B").rebase(moved, unique_id(L"A/B")), unique_id(L"C/D"));
}

TEST(UniqueId, OrderAndEquality) {
    unique_id a(L"P/x"), b(L"P/x");
    b.sep = L'#';
    EXPECT_EQ(a, b);                                          // the separator is not compared
    EXPECT_TRUE(unique_id(L"A/B/c") < unique_id(L"A/B|0k"));  // children before sequences
    // UTF-16 code unit order: a character outside the basic plane sorts before U+E000.
    EXPECT_TRUE(unique_id(L"\U0001F600") < unique_id(L"\uE000"));
    EXPECT_FALSE(unique_id(L"\uE000") < unique_id(L"\U0001F600"));
    EXPECT_TRUE(unique_id(L"\u00E9") < unique_id(L"\U0001F600"));
}

TEST(UniqueId, DropListsCarryWholeTexts) {
    EXPECT_TRUE(make_file_drop_list({}).empty());
    const std::wstring longPath = L"Project Objects/" + std::wstring(1500, L'x') + L".trl";
    const std::vector<unique_id> ids{unique_id(L"B"), unique_id(longPath), unique_id(L"A|0k"),
                                     unique_id(L"B")};
    const std::string block = make_ids_drop_list(ids);
    // The header: the list at offset 20, wide texts.
    EXPECT_EQ(block[0], 20);
    EXPECT_EQ(block[16], 1);
    EXPECT_EQ(block.size() % 32, 0u);
    std::set<unique_id> back;
    ASSERT_TRUE(read_ids_drop_list(block, back));
    EXPECT_EQ(back, (std::set<unique_id>{unique_id(L"A|0k"), unique_id(L"B"), unique_id(longPath)}));
    std::set<std::wstring> files;
    ASSERT_TRUE(read_files_drop_list(make_file_drop_list({L"/tmp/a b.trl", L"/tmp/\u00e9.wav"}), files));
    EXPECT_EQ(files, (std::set<std::wstring>{L"/tmp/a b.trl", L"/tmp/\u00e9.wav"}));
    EXPECT_FALSE(read_files_drop_list(std::string(10, '\0'), files));
    EXPECT_FALSE(read_files_drop_list(std::string("\xff\x00\x00\x00", 4) + std::string(40, '\0'), files));
    // An ANSI block.
    std::string ansi(20, '\0');
    ansi[0] = 20;
    ansi += std::string("C:\\x.trl\0\0", 10);
    ASSERT_TRUE(read_files_drop_list(ansi, files));
    EXPECT_EQ(files, std::set<std::wstring>{L"C:\\x.trl"});
}

}  // namespace
}  // namespace trp
