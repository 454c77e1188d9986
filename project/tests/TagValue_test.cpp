// Tag values: kinds, order, text forms and shared payloads.

#include <gtest/gtest.h>

#include <limits>

#include "project/TagValue.hpp"

namespace trp {
namespace {

TEST(TagValue, KindsOfTheConstructors) {
    EXPECT_EQ(tag_value().kind(), 0);
    ASSERT_NE(tag_value().text(), nullptr);
    EXPECT_EQ(*tag_value().text(), L"");
    const tag_value minusOne(std::int32_t{-1});
    EXPECT_EQ(minusOne.kind(), 1);
    EXPECT_EQ(*minusOne.integer(), -1);
    DateTime invalid(false);
    const tag_value date(invalid);
    EXPECT_EQ(date.kind(), 2);
    EXPECT_FALSE(date.date()->IsValid());
    EXPECT_EQ(tag_value(1.5).kind(), 3);
    EXPECT_EQ(tag_value(L"x").id, -1);
}

TEST(TagValue, CopiesShareThePayload) {
    tag_value v(L"text");
    v.id = 4;
    const tag_value copy = v;
    EXPECT_EQ(copy.id, 4);
    EXPECT_EQ(copy.val_str.get(), v.val_str.get());
}

TEST(TagValue, Order) {
    EXPECT_TRUE(tag_value(L"ABC").equivalent(tag_value(L"abc")));
    EXPECT_TRUE(tag_value(L"abc") < tag_value(L"abd"));
    EXPECT_TRUE(tag_value(std::int64_t{2}).equivalent(tag_value(2.0)));  // no kind in common
    EXPECT_TRUE(tag_value(std::int64_t{1}) < tag_value(std::int64_t{2}));
    EXPECT_TRUE(tag_value(1.0) < tag_value(std::numeric_limits<double>::quiet_NaN()));
    DateTime a, b;
    a.dt = 1;
    b.dt = 2;
    EXPECT_TRUE(tag_value(a) < tag_value(b));
}

TEST(TagValue, TextForms) {
    EXPECT_EQ(tag_value(L"t").to_text(), L"t");
    EXPECT_EQ(tag_value(std::int64_t{-42}).to_text(), L"-42");
    EXPECT_EQ(tag_value(1.5).to_text(), L"1.5000");
    tag_value none;
    none.val_str.reset();
    EXPECT_EQ(none.to_text(), L"");
    EXPECT_EQ(uint64_to_text(0), L"0");
    EXPECT_EQ(uint64_to_text(std::numeric_limits<std::uint64_t>::max()), L"18446744073709551615");
}

}  // namespace
}  // namespace trp
