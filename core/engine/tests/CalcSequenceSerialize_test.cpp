#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>

#include <boost/serialization/list.hpp>
#include <boost/serialization/nvp.hpp>

#include "core/archive/tests/ArchiveTestSupport.hpp"
#include "core/engine/CalcSequenceSerialize.hpp"
#include "core/engine/tests/VersionedForm.hpp"
#include "core/storage/SeqBinFile_LoggerSeqConvFunc.hpp"
#include "core/storage/SeqBinFile_OctaveSeqConvFunc.hpp"

namespace {

using boost::serialization::make_nvp;
using vm::archive::test::BinaryKind;
using CalcLevels = CalcSequence<Db100, SeqInfo>;

SeqCommon someAxis() {
    SeqCommon axis;
    axis.addPeriod(SeqPeriod(DateTimeSpan(1), DateTimeSpan(100), 0, 5, 0, DateTimeSpan(50)));
    axis.addPeriod(SeqPeriod(DateTimeSpan(551), DateTimeSpan(200), 5, 2, 20, DateTimeSpan()));
    return axis;
}

CalcLevels blank(const FuncParams& params = FuncParams()) {
    return CalcLevels(std::make_shared<SeqCommon>(), SeqInfo(), nullptr,
                      std::make_shared<SequenceDataAccess>(0), params);
}

// Every stored member away from its default.
CalcLevels fullSequence() {
    SeqInfo info;
    info.seqType = SeqInfo::calcChannelLevel;
    info.resultType = ComplexResultType(7, 0, 2);
    info.resSubType = 3;
    info.chan = 0;
    info.resFlags = SeqInfo::keepSourceFlag;
    CalcLevels seq(std::make_shared<SeqCommon>(someAxis()), info, nullptr,
                   std::make_shared<SequenceDataAccess>(0), FuncParams());
    seq.applyStored(info, 9, L"/some/folder/seq0042.tmp", 4, FuncParams::timeOfDay(10), nullptr);
    seq.lastMergedMeasDate = FuncParams::timeOfDay(11, 30);
    EXPECT_TRUE(seq.saveOrgSeqCommon());
    return seq;
}

// A calculated sequence is loaded in place (it has no default constructor): its own load commits only
// when everything was read.
template <class Archive = vm::archive::BinaryIArchive>
void loadInPlace(const std::string& bytes, CalcLevels& target) {
    std::istringstream in(bytes, std::ios::binary);
    Archive ar(in);
    ar >> make_nvp("seq", target);
}
void loadInPlace(const std::wstring& text, CalcLevels& target) {
    vm::archive::WideTextIArchive ar(text);
    ar >> make_nvp("seq", target);
}

template <class Kind>
class CalcSequenceRoundTrip : public ::testing::Test {};
using Kinds =
    ::testing::Types<BinaryKind, vm::archive::test::WideTextFileKind, vm::archive::test::WideTextStringKind>;
TYPED_TEST_SUITE(CalcSequenceRoundTrip, Kinds);

TYPED_TEST(CalcSequenceRoundTrip, StoredMembersComeBack) {
    const CalcLevels written = fullSequence();
    const auto stored = TypeParam::save(make_nvp("seq", written));
    CalcLevels read = blank();
    if constexpr (std::is_same_v<TypeParam, vm::archive::test::WideTextFileKind>)
        loadInPlace<vm::archive::WideTextIArchive>(stored, read);
    else
        loadInPlace(stored, read);
    EXPECT_EQ(*read.getInfo(), *written.getInfo());
    EXPECT_EQ(read.getReadBlockCount(), 9);
    EXPECT_EQ(read.getSeqFile(), L"seq0042.tmp") << "stored without its folder";
    EXPECT_EQ(read.getRecSize(), 4);
    EXPECT_EQ(read.lastMergedMeasDate, written.lastMergedMeasDate);
    ASSERT_NE(read.getOrgSeqCommon(), nullptr);
    EXPECT_EQ(*read.getOrgSeqCommon(), someAxis());
    EXPECT_EQ(read.getBackupSeqCommon(), read.getOrgSeqCommon().get()) << "the saved axis is the reference";
    EXPECT_EQ(read.getInfo()->settingsInfo, nullptr) << "no settings in the parameters: nothing to bind";
}

TEST(CalcSequenceStored, OlderVersionsKeepWhatTheyLack) {
    const CalcLevels full = fullSequence();
    const vmtest::VersionedForm<CalcLevels, 1> v1{&full};
    const std::string stored1 = BinaryKind::save(make_nvp("seq", v1));
    CalcLevels read1 = blank();
    loadInPlace(stored1, read1);
    EXPECT_EQ(read1.lastMergedMeasDate, full.lastMergedMeasDate);
    EXPECT_EQ(read1.getOrgSeqCommon(), nullptr);
    EXPECT_EQ(read1.getBackupSeqCommon(), nullptr);

    const vmtest::VersionedForm<CalcLevels, 0> v0{&full};
    const std::string stored0 = BinaryKind::save(make_nvp("seq", v0));
    CalcLevels read0 = blank();
    loadInPlace(stored0, read0);
    EXPECT_FALSE(read0.lastMergedMeasDate.has_value());
    EXPECT_EQ(read0.getSeqFile(), L"seq0042.tmp");
}

TEST(CalcSequenceStored, KeptSourceIsBoundToTheParametersSettings) {
    const CalcLevels full = fullSequence();
    const std::string stored = BinaryKind::save(make_nvp("seq", full));
    FuncParams params;
    params.pSettInfo = std::make_shared<SettingsInfo>();
    CalcLevels read = blank(params);
    loadInPlace(stored, read);
    EXPECT_EQ(read.getInfo()->settingsInfo, params.pSettInfo.get());
}

TEST(CalcSequenceStored, DamagedOrHostileArchivesChangeNothing) {
    const CalcLevels full = fullSequence();
    const std::string stored = BinaryKind::save(make_nvp("seq", full));

    CalcLevels bad = fullSequence();
    bad.applyStored(*bad.getInfo(), 9, L"..", 4, std::nullopt, nullptr);
    CalcLevels huge = fullSequence();
    huge.setReadBlockCount(maxStoredReadBlockCount + 1);
    CalcLevels negative = fullSequence();
    negative.applyStored(*negative.getInfo(), 9, L"seq.tmp", -4, std::nullopt, nullptr);

    const std::string damaged[] = {
        stored.substr(0, stored.size() / 2),         stored.substr(0, stored.size() - 1),
        BinaryKind::save(make_nvp("seq", bad)),      BinaryKind::save(make_nvp("seq", huge)),
        BinaryKind::save(make_nvp("seq", negative)),
    };
    for (const std::string& bytes : damaged) {
        CalcLevels target = blank();
        EXPECT_THROW(loadInPlace(bytes, target), std::exception);
        EXPECT_EQ(target.getSeqFile(), L"");
        EXPECT_EQ(target.getRecSize(), 0);
        EXPECT_EQ(target.getReadBlockCount(), 1);
        EXPECT_EQ(target.getInfo()->resultType, ComplexResultType());
        EXPECT_EQ(target.getBackupSeqCommon(), nullptr);
    }
}

// A list of calculated sequences as the owners store them: each element preceded by its construct data.
TEST(CalcSequenceList, ElementsComeBackOnTheirSharedAxisWithConverterAndParameters) {
    const auto axis = std::make_shared<SeqCommon>(someAxis());
    const auto conv = std::make_shared<SeqBinFile_LoggerSeqConvFunc>(8);
    FuncParams params;
    params.bCumulate = true;
    params.markerName = L"m";
    std::list<CalcLevels> written;
    for (std::int32_t sub : {1, 2}) {
        SeqInfo info;
        info.seqType = SeqInfo::calcChannelLevel;
        info.resultType = ComplexResultType(7, 0, 0);
        info.resSubType = sub;
        written.emplace_back(axis, info, conv, std::make_shared<SequenceDataAccess>(0), params);
        written.back().applyStored(info, 4, L"seq" + std::to_wstring(sub) + L".tmp", 12, std::nullopt,
                                   nullptr);
    }
    written.emplace_back(std::make_shared<SeqCommon>(), SeqInfo(), nullptr,
                         std::make_shared<SequenceDataAccess>(0), FuncParams());

    for (const bool text : {false, true}) {
        SCOPED_TRACE(text);
        std::list<CalcLevels> read;
        if (text) {
            const std::wstring stored =
                vm::archive::test::WideTextStringKind::save(make_nvp("list", written));
            vm::archive::test::WideTextStringKind::load(stored, make_nvp("list", read));
        } else {
            const std::string stored = BinaryKind::save(make_nvp("list", written));
            BinaryKind::load(stored, make_nvp("list", read));
        }
        ASSERT_EQ(read.size(), 3u);
        const CalcLevels& first = read.front();
        const CalcLevels& second = *std::next(read.begin());
        EXPECT_EQ(first.getInfo()->resSubType, 1);
        EXPECT_EQ(second.getSeqFile(), L"seq2.tmp");
        EXPECT_EQ(second.getRecSize(), 12);
        EXPECT_EQ(*first.getTimeAxis(), someAxis());
        EXPECT_EQ(first.getTimeAxis(), second.getTimeAxis()) << "one axis, shared again";
        ASSERT_NE(*first.getConvFunc(), nullptr);
        EXPECT_NE(dynamic_cast<const SeqBinFile_LoggerSeqConvFunc*>(first.getConvFunc()->get()), nullptr);
        EXPECT_EQ((*first.getConvFunc())->getOfsInRec(), 8);
        EXPECT_EQ(*first.getConvFunc(), *second.getConvFunc());
        EXPECT_TRUE(second.funcParams.bCumulate);
        EXPECT_EQ(second.funcParams.markerName, L"m");
        EXPECT_EQ(*read.back().getConvFunc(), nullptr) << "an empty converter stays empty";
        EXPECT_NE(read.back().getTimeAxis(), first.getTimeAxis());
    }
}

TEST(CalcSequenceList, SpectrumSequencesKeepTheirDerivedDescriptor) {
    using CalcOctaves = CalcSequence<OctaveResults, OctaveSeqInfo>;
    OctaveSeqInfo info;
    info.seqType = SeqInfo::calcChannelLevel;
    info.resultType = ComplexResultType(61, 6, 0);
    info.resSubType = 2;
    info.octFreqInfo.nofOctaves = 31;
    info.octFreqInfo.base = 10;
    info.spectInfo.window = 3;
    std::list<CalcOctaves> written;
    written.emplace_back(std::make_shared<SeqCommon>(someAxis()), info,
                         std::make_shared<SeqBinFile_OctaveSeqConvFunc>(4),
                         std::make_shared<SequenceDataAccess>(0), FuncParams());
    written.back().applyStored(info, 2, L"seq7.tmp", 128, std::nullopt, nullptr);
    std::list<CalcOctaves> read;
    BinaryKind::load(BinaryKind::save(make_nvp("list", written)), make_nvp("list", read));
    ASSERT_EQ(read.size(), 1u);
    const OctaveSeqInfo& got = *read.front().getInfo();
    EXPECT_EQ(got, info);
    EXPECT_EQ(got.resSubType, 2);
    EXPECT_EQ(got.octFreqInfo, info.octFreqInfo);
    EXPECT_EQ(got.spectInfo, info.spectInfo);
    EXPECT_EQ(read.front().getRecSize(), 128);
    EXPECT_NE(dynamic_cast<const SeqBinFile_OctaveSeqConvFunc*>(read.front().getConvFunc()->get()), nullptr);
}

TEST(CalcSequenceList, ElementWithoutTimeAxisIsRefused) {
    std::list<CalcLevels> axisLess;
    axisLess.emplace_back(nullptr, SeqInfo(), nullptr, std::make_shared<SequenceDataAccess>(0), FuncParams());
    const std::string stored = BinaryKind::save(make_nvp("list", axisLess));
    std::list<CalcLevels> loaded;
    loaded.push_back(blank());
    try {
        BinaryKind::load(stored, make_nvp("list", loaded));
        FAIL() << "an element without a time axis was built";
    } catch (const boost::archive::archive_exception& e) {
        EXPECT_EQ(e.code, boost::archive::archive_exception::pointer_conflict);
    }
    EXPECT_EQ(loaded.size(), 1u) << "the target list is left as it was";
}

}  // namespace
