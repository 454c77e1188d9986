// Stored form of a channel's impulse sequences: the channel's calculated part with impulse sequences
// through a file of each archive kind, damaged archives that leave the channel as it was, the construct
// data that a load refuses, and the list form against the library's own.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <list>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include <boost/serialization/collection_size_type.hpp>
#include <boost/serialization/item_version_type.hpp>
#include <boost/serialization/list.hpp>
#include <boost/serialization/shared_ptr.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/vector.hpp>

#include "core/archive/AllArchives.hpp"
#include "core/archive/ImpulseSeqInfoSerialize.hpp"
#include "core/engine/CalcSequenceSerialize.hpp"
#include "core/engine/FuncParamsSerialize.hpp"
#include "core/results/ChannelResultsSerialize.hpp"
#include "core/results/ImpulseSequenceSerialize.hpp"
#include "core/results/Results.hpp"
#include "core/storage/SeqBinFileConvFuncSerialize.hpp"
#include "core/storage/SeqCommonSerialize.hpp"
#include "core/storage/SeqPeriod.hpp"
#include "core/testsupport/ScratchFile.hpp"

namespace {

using boost::archive::archive_exception;
using boost::serialization::make_nvp;
using vm::archive::BinaryIArchive;
using vm::archive::BinaryOArchive;
using vm::archive::WideTextIArchive;
using vm::archive::WideTextOArchive;
using ImpulseList = ImpulseSequence::ImpulseList;

std::shared_ptr<SeqCommon> axisOf(std::int64_t records) {
    auto axis = std::make_shared<SeqCommon>();
    axis->addPeriod(SeqPeriod(DateTimeSpan(1), DateTimeSpan(1000), 0, records, 0, DateTimeSpan(0)));
    return axis;
}

ImpulseResult impulse(std::int32_t no, double level) {
    ImpulseResult r;
    r.impulseNo = no;
    r.impulseVal = Db100(level);
    return r;
}

ImpulseSeqInfo impulseInfo(std::int32_t subType) {
    ImpulseSeqInfo info;
    info.seqType = 4;
    info.resultType = ComplexResultType(62, 0, 0);
    info.resSubType = subType;
    info.chan = 0;
    info.userName = L"impulses " + std::to_wstring(subType);
    return info;
}

std::vector<ImpulseResult> records(ImpulseSequence& seq) {
    std::vector<ImpulseResult> out;
    for (std::int64_t i = 0; i < seq.getSeqCommon()->getRecsCount(); ++i) {
        ImpulseResult r = impulse(99, 1.0);
        DateTimeSpan time, step;
        unsigned char status = 0;
        EXPECT_TRUE(seq.getRecord(i, r, time, status, step));
        out.push_back(r);
    }
    return out;
}

// Two impulse sequences on one time axis, their parameters sharing a record; the second one's impulse
// list is empty.
ChannelResults channelWithImpulses() {
    ChannelResults c(1);
    auto axis = axisOf(3);
    FuncParams params;
    params.interval = DateTimeSpan(60000);
    params.markerName = L"P1";
    params.pLnParams = std::make_shared<FuncParams::LnParams>();
    params.pLnParams->dReferenceLevel = -32.5;
    auto list =
        std::make_shared<ImpulseList>(ImpulseList{impulse(1, 80.5), impulse(2, 91.25), impulse(4, 70)});
    c.impulseSequences.emplace_back(axis, impulseInfo(1), list, params).setReadBlockCount(8);
    // Its parameters share their record with the first one's.
    c.impulseSequences.emplace_back(axis, impulseInfo(2), std::make_shared<ImpulseList>(), params);
    return c;
}

// A channel that a failed load must leave as it was.
ChannelResults untouchedChannel() {
    ChannelResults c(1);
    c.impulseSequences.emplace_back(axisOf(1), impulseInfo(9),
                                    std::make_shared<ImpulseList>(1, impulse(9, 9)), FuncParams());
    return c;
}

void expectUntouched(ChannelResults& c) {
    ASSERT_EQ(c.impulseSequences.size(), 1u);
    EXPECT_EQ(c.impulseSequences.front().getInfo()->resSubType, 9);
    EXPECT_EQ(records(c.impulseSequences.front()), ImpulseList{impulse(9, 9)});
}

void expectSameSequences(std::list<ImpulseSequence>& loaded, std::list<ImpulseSequence>& saved) {
    ASSERT_EQ(loaded.size(), saved.size());
    for (auto l = loaded.begin(), s = saved.begin(); l != loaded.end(); ++l, ++s) {
        EXPECT_EQ(*l->getInfo(), *s->getInfo());
        EXPECT_EQ(l->getInfo()->userName, s->getInfo()->userName);
        EXPECT_EQ(*l->pImpulses, *s->pImpulses);
        EXPECT_EQ(records(*l), records(*s));
        EXPECT_EQ(*l->getSeqCommon(), *s->getSeqCommon());
        EXPECT_TRUE(l->funcParams == s->funcParams);
        EXPECT_EQ(l->getReadBlockCount(), s->getReadBlockCount());
    }
}

template <class OArchive, class IArchive>
struct FileKind {
    using Out = OArchive;
    using In = IArchive;
};
using BinaryFile = FileKind<BinaryOArchive, BinaryIArchive>;
using WideTextFile = FileKind<WideTextOArchive, WideTextIArchive>;

template <class Kind>
class ImpulseChannelFile : public ::testing::Test {};
using FileKinds = ::testing::Types<BinaryFile, WideTextFile>;
TYPED_TEST_SUITE(ImpulseChannelFile, FileKinds);

TYPED_TEST(ImpulseChannelFile, TwoImpulseSequencesComeBackOnOneAxis) {
    Results owner;
    ChannelResults saved = channelWithImpulses();
    std::list<SeqInfo> savedInfos;
    std::filesystem::path written;
    {
        const vm::testsupport::ScratchFile file("impulses-");
        written = file.path();
        {
            std::ofstream out(file.path(), std::ios::binary);
            typename TypeParam::Out ar(out);
            const CalcChannelResultsSerializer form(&owner, &saved, &savedInfos);
            ar << make_nvp("channel", form);
        }
        ChannelResults loaded = untouchedChannel();
        std::list<SeqInfo> loadedInfos;
        {
            std::ifstream in(file.path(), std::ios::binary);
            typename TypeParam::In ar(in);
            CalcChannelResultsSerializer form(&owner, &loaded, &loadedInfos);
            ar >> make_nvp("channel", form);
        }
        expectSameSequences(loaded.impulseSequences, saved.impulseSequences);
        EXPECT_EQ(loaded.impulseSequences.front().pSeqCommon, loaded.impulseSequences.back().pSeqCommon)
            << "sequences that shared a time axis share it again";
        EXPECT_EQ(loaded.impulseSequences.front().funcParams.pLnParams,
                  loaded.impulseSequences.back().funcParams.pLnParams);
        EXPECT_EQ(loadedInfos, savedInfos);
        ASSERT_EQ(savedInfos.size(), 2u);
        EXPECT_EQ(savedInfos.back().resSubType, 2);
    }
    EXPECT_FALSE(std::filesystem::exists(written));
}

template <class Kind>
class ImpulseChannelDamage : public ::testing::Test {};
TYPED_TEST_SUITE(ImpulseChannelDamage, FileKinds);

TYPED_TEST(ImpulseChannelDamage, EveryCutLeavesTheChannelAsItWas) {
    Results owner;
    ChannelResults saved = channelWithImpulses();
    std::list<SeqInfo> infos;
    std::ostringstream out(std::ios::binary);
    {
        typename TypeParam::Out ar(out);
        const CalcChannelResultsSerializer form(&owner, &saved, &infos);
        ar << make_nvp("channel", form);
    }
    const std::string whole = out.str();
    // The wide text ends in a blank that no value needs.
    const std::size_t end = std::is_same_v<TypeParam, BinaryFile> ? whole.size() : whole.size() - 2;
    const std::size_t stride = std::is_same_v<TypeParam, BinaryFile> ? 1 : 2;
    for (std::size_t n = 0; n < end; n += stride) {
        SCOPED_TRACE(n);
        ChannelResults target = untouchedChannel();
        std::list<SeqInfo> collected;
        EXPECT_ANY_THROW({
            std::istringstream in(whole.substr(0, n), std::ios::binary);
            typename TypeParam::In ar(in);
            CalcChannelResultsSerializer form(&owner, &target, &collected);
            ar >> make_nvp("channel", form);
        });
        expectUntouched(target);
        EXPECT_TRUE(collected.empty());
    }
}

// One list element written field by field, so that a test can store what the program never writes.
struct ForgedPart {
    ResultBaseEx<ImpulseSeqInfo> base{impulseInfo(5)};
    std::int32_t bufCount = 1;
};
struct ForgedBody {  // stands for the sequence: class version 0, not tracked
    ForgedPart part;
};
struct ForgedList {  // stands for the list: class version 0, not tracked
    std::shared_ptr<SeqCommon> axis;
    std::shared_ptr<ImpulseList> impulses;
    FuncParams params;
    ForgedBody body;
};

template <class Archive>
void serialize(Archive& ar, ForgedPart& p, const unsigned) {
    ar& make_nvp("BaseType", p.base);
    ar& make_nvp("bufCount", p.bufCount);
}
template <class Archive>
void serialize(Archive& ar, ForgedBody& b, const unsigned) {
    ar& make_nvp("ImpulseSequenceBaseType", b.part);
}
template <class Archive>
void serialize(Archive& ar, ForgedList& l, const unsigned) {
    const boost::serialization::collection_size_type count(1);
    const boost::serialization::item_version_type itemVersion(0);
    const ImpulseSeqInfo info = impulseInfo(5);
    ar << make_nvp("count", count) << make_nvp("item_version", itemVersion);
    ar << make_nvp("pSeqCommon", l.axis) << make_nvp("info", info) << make_nvp("pImpulses", l.impulses);
    ar << make_nvp("funcParams", l.params) << make_nvp("item", l.body);
}

}  // namespace

BOOST_CLASS_TRACKING(ForgedList, boost::serialization::track_never)

namespace {

TEST(ImpulseSequenceList, ConstructDataALoadRefuses) {
    enum Outcome { loads, pointerConflict, badBuffer };
    const struct {
        const char* what;
        bool axis;
        std::shared_ptr<ImpulseList> impulses;
        std::int32_t bufCount;
        Outcome outcome;
    } cases[] = {
        {"no time axis", false, std::make_shared<ImpulseList>(1, impulse(1, 50)), 1, pointerConflict},
        {"no impulse list", true, nullptr, 1, pointerConflict},
        {"no read buffer", true, std::make_shared<ImpulseList>(), 0, badBuffer},
        {"huge read buffer", true, std::make_shared<ImpulseList>(), maxStoredReadBlockCount + 1, badBuffer},
        {"empty impulse list", true, std::make_shared<ImpulseList>(), 4, loads},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ForgedList forged{c.axis ? axisOf(2) : nullptr, c.impulses, FuncParams(), {}};
        forged.body.part.bufCount = c.bufCount;
        std::ostringstream out(std::ios::binary);
        {
            BinaryOArchive ar(out);
            ar << make_nvp("list", forged);
        }
        ChannelResults target = untouchedChannel();
        ImpulseSequenceList form{&target.impulseSequences};
        std::istringstream in(out.str(), std::ios::binary);
        BinaryIArchive ar(in);
        switch (c.outcome) {
            case loads: {
                ar >> make_nvp("list", form);
                ASSERT_EQ(target.impulseSequences.size(), 1u);
                ImpulseSequence& seq = target.impulseSequences.front();
                EXPECT_EQ(seq.getInfo()->resSubType, 5);
                EXPECT_EQ(seq.getReadBlockCount(), 4);
                EXPECT_EQ(records(seq), ImpulseList(2)) << "every record is the empty impulse";
                break;
            }
            case pointerConflict:
                try {
                    ar >> make_nvp("list", form);
                    ADD_FAILURE() << "loaded";
                } catch (const archive_exception& e) {
                    EXPECT_EQ(e.code, archive_exception::pointer_conflict);
                }
                expectUntouched(target);
                break;
            case badBuffer:
                EXPECT_THROW(ar >> make_nvp("list", form), StoredSequenceError);
                expectUntouched(target);
                break;
        }
    }
}

TEST(ImpulseSequenceList, ListFormIsTheLibrarysOwn) {
    ChannelResults saved = channelWithImpulses();
    const auto bytes = [](const auto& value) {
        std::ostringstream out(std::ios::binary);
        {
            BinaryOArchive ar(out);
            ar << make_nvp("list", value);
        }
        return out.str();
    };
    const std::string own = bytes(ImpulseSequenceList{&saved.impulseSequences});
    EXPECT_EQ(own, bytes(saved.impulseSequences));

    // The library's list loading builds each element from its construct data too (and then copies it).
    std::list<ImpulseSequence> loaded;
    std::istringstream in(own, std::ios::binary);
    BinaryIArchive ar(in);
    ar >> make_nvp("list", loaded);
    ASSERT_EQ(loaded.size(), 2u);
    auto l = loaded.begin();
    for (ImpulseSequence& s : saved.impulseSequences) {
        EXPECT_EQ(*l->getInfo(), *s.getInfo());
        EXPECT_EQ(records(*l), records(s));
        ++l;
    }
}

}  // namespace
