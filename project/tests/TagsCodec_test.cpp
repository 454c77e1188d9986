// Encoded tag texts: building, decoding and reading their references.

#include <gtest/gtest.h>

#include "core/base/ResString.hpp"
#include "project/TagsCodec.hpp"

namespace trp {
namespace {

TEST(TagsCodec, DecodingTable) {
    const std::wstring title = LoadResString(6603);
    struct Case {
        std::wstring in, out;
    };
    const Case cases[] = {
        {L"abc", L"abc"},
        {L"trp!", L""},
        {L"trp!##", L"#"},
        {L"trp!#x#", L"trp!#x#"},      // not a number: the text as it stands
        {L"trp!a#x#b", L"trp!a#x#b"},  //
        {L"trp!ab#12", L"ab"},         // an open reference at the end is dropped
        {L"trp!ab#", L"ab"},
        {L"trp!x#99999#y", L"xy"},                     // no text for that number
        {L"trp!#6603abc#", title},                     // what follows the number is ignored
        {L"trp!# 6603#", title},                       // blanks before it are skipped
        {L"trp!#99999999999#", L"trp!#99999999999#"},  // does not fit an int
        {L"trp!trp_#6603#", L"trp_" + title},
        {L"trp!#6603#a##1", title + L"a#1"},
        {L"trp!#-5#z", L"z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(decode_tag(c.in), c.out);
    }
}

TEST(TagsCodec, EncodingTable) {
    EXPECT_EQ(encode_tag(-1, L"x"), L"trp!x");
    EXPECT_EQ(encode_tag(5, L""), L"trp!#5#");
    EXPECT_EQ(encode_tag(5, L"a#b"), L"trp!#5#a##b");
    EXPECT_EQ(encode_tag(5, L"trp!#6#"), L"trp!#5##6#");  // an encoded text is spliced in unchanged
    EXPECT_EQ(encode_tag(5, L"trp!#6#x"), L"trp!#5##6#x");
    EXPECT_EQ(encode_text_and_id(L"trp_", 6603), L"trp!trp_#6603#");
    EXPECT_EQ(encode_texts(L"a#", L"trp!#7#"), L"trp!a###7#");
    // A user's text with '#' comes back as it was typed.
    EXPECT_EQ(decode_tag(encode_tag(-1, L"#12#")), L"#12#");
    EXPECT_EQ(encode_tag(-1, L"#12#"), L"trp!##12##");
}

TEST(TagsCodec, TheBuilder) {
    tags_codec c;
    EXPECT_TRUE(c.isEmpty());
    EXPECT_TRUE(c.isEmptyText(L"trp!"));
    EXPECT_TRUE(c.isEmptyText(L""));
    EXPECT_FALSE(c.isEmptyText(L"trp!x"));
    EXPECT_TRUE(c.isTagMode());
    c.appendText(5);
    c.appendText(-3);  // nothing
    EXPECT_EQ(c.text(), L"trp!#5#");
    EXPECT_FALSE(c.isEmpty());
    EXPECT_EQ(c.clone()->text(), L"trp!");
    c.appendChar(L'#');
    EXPECT_EQ(c.text(), L"trp!#5###");
    EXPECT_EQ(c.appendThenText(L"v", 7), L"trp!#5###v#7#");
    c.reset();
    EXPECT_EQ(c.text(), L"trp!");
    EXPECT_EQ(tags_codec::escape(L"a#"), L"a##");
    EXPECT_EQ(tags_codec::escape(L"trp!a#"), L"trp!a#");
    EXPECT_TRUE(is_encoded_tag(L"trp!"));
    EXPECT_FALSE(is_encoded_tag(L"trp"));
    EXPECT_FALSE(is_encoded_tag(L"TRP!x"));
}

TEST(TagsCodec, ReadingReferences) {
    struct One {
        std::wstring in;
        bool ok;
        int n;
        bool last;
    };
    for (const One& c : {One{L"trp!#12#", true, 12, true}, One{L"trp!#12##13#", true, 12, false},
                         One{L"trp!##", false, -1, true}, One{L"abc#1#", false, -1, false},
                         One{L"trp!x#7#y", true, 7, true}}) {
        SCOPED_TRACE(c.in);
        int n = 99;
        bool last = false;
        EXPECT_EQ(parse_tag_id(c.in, n, last), c.ok);
        EXPECT_EQ(n, c.n);
        EXPECT_EQ(last, c.last);
    }
    int first = 0, second = 0;
    bool last = false;
    EXPECT_TRUE(parse_tag_ids(L"trp!#1##2#", first, second, last));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_TRUE(last);
    EXPECT_FALSE(parse_tag_ids(L"trp!#1#", first, second, last));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, -1);
    EXPECT_FALSE(parse_tag_ids(L"plain", first, second, last));
    EXPECT_EQ(first, -1);
}

}  // namespace
}  // namespace trp
