#include "core/types/ResultBase.hpp"

#include <gtest/gtest.h>

#include "core/types/ResultsMask.hpp"
#include "core/types/SettingsInfo.hpp"

namespace {

using Kind = ComplexResultType;

SeqInfo leqInfo() {
    SeqInfo s;
    s.resultType = Kind(6, 0, 0);
    s.resSubType = 2;
    s.chan = 0;
    return s;
}

TEST(ResultBase, AnswersForItsDescriptor) {
    const ResultBaseEx<> r(leqInfo());
    EXPECT_TRUE(r.isResultType(Kind(6, 0, 0)));
    EXPECT_FALSE(r.isResultType(Kind(6, 0, 1)));
    EXPECT_FALSE(r.isResultType(Kind(6, 4, 0)));

    EXPECT_TRUE(r.isSeqInfo(leqInfo()));
    SeqInfo renamed = leqInfo();
    renamed.userName = L"other name";
    EXPECT_TRUE(r.isSeqInfo(renamed));
    SeqInfo sub = leqInfo();
    sub.resSubType = 3;
    EXPECT_FALSE(r.isSeqInfo(sub));

    EXPECT_EQ(r.getInfo(), &r.seqInfo);
    EXPECT_TRUE(r.checkHook(nullptr, nullptr));
}

TEST(ResultBase, CopiesAndRenames) {
    ResultBaseEx<> r(leqInfo());
    r.setUserName(L"Night level");
    EXPECT_EQ(r.getInfo()->getName(L"LAeq"), L"Night level");
    r.setUserName(L"");
    EXPECT_EQ(r.getInfo()->getName(L"LAeq", 0x08), L"LAeq");

    ResultBaseEx<> copy(r);
    EXPECT_TRUE(copy.isSeqInfo(r.seqInfo));
    ResultBaseEx<> assigned;
    assigned = r;
    EXPECT_EQ(assigned.seqInfo.resSubType, 2);
    EXPECT_NE(assigned.getInfo(), r.getInfo());
}

TEST(ResultBase, AttachSettingsHonoursKeepSource) {
    const SettingsInfo setupA, setupB;
    const SettingsInfo* a = &setupA;
    const SettingsInfo* b = &setupB;
    ResultBaseEx<> r(leqInfo());
    r.seqInfo.resFlags = SeqInfo::keepSourceFlag;
    r.attachSettings(a);
    r.attachSettings(b);
    EXPECT_EQ(r.seqInfo.settingsInfo, a);
}

TEST(ResultsMask, StartsClearAndCopiesEveryBit) {
    ResultsMask m;
    EXPECT_EQ(m.size(), 768u);
    EXPECT_TRUE(m.none());
    m.set(0);
    m.set(767);
    m.set(383);
    const ResultsMask copy(m);
    EXPECT_EQ(copy.count(), 3u);
    EXPECT_TRUE(copy.test(767));
    EXPECT_TRUE(copy.test(383));
    EXPECT_FALSE(copy.test(766));
}

}  // namespace
