// Natural order of names.
#include "core/base/NaturalCompare.hpp"

#include <gtest/gtest.h>

namespace {

TEST(NaturalCompare, Table) {
    struct Case {
        const wchar_t* a;
        const wchar_t* b;
        int sign;
    };
    const Case cases[] = {
        {L"X9", L"X10", -1},     {L"X10", L"X9", 1},  {L"a 2", L"a10", -1}, {L"x01", L"x1", -1},
        {L"x01", L"x02", -1},    {L"abc", L"abc", 0}, {L" abc", L"abc", 0}, {L"B", L"a", -1},
        {L"file", L"file1", -1}, {L"10", L"9a", 1},
    };
    for (const Case& c : cases) {
        const int d = naturalCompare(c.a, c.b);
        EXPECT_EQ((d > 0) - (d < 0), c.sign) << std::wstring(c.a) << " / " << std::wstring(c.b);
    }
}

}  // namespace
