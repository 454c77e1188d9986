// Stored forms of the meter, statistics, tonality, loudness and merged-sequence records and of the
// result-kind mask: round trips with every member set, older class versions, hand-written bytes and
// damaged archives.

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "core/archive/LoudnessResultsSerialize.hpp"
#include "core/archive/MIREResultsSerialize.hpp"
#include "core/archive/MergedResultSerialize.hpp"
#include "core/archive/MeterResultsSerialize.hpp"
#include "core/archive/ResultsMaskSerialize.hpp"
#include "core/archive/SeqInfoSerialize.hpp"
#include "core/archive/StatResultsSerialize.hpp"
#include "core/archive/TonalityResultsSerialize.hpp"
#include "core/archive/tests/ArchiveTestSupport.hpp"
#include "core/archive/tests/ChannelRecordsSample.hpp"

namespace vm::archive::test {
namespace {

using boost::archive::archive_exception;
using boost::serialization::make_nvp;

ResultsMask maskOf(std::initializer_list<std::size_t> bits) {
    ResultsMask m;
    for (std::size_t b : bits)
        m.set(b);
    return m;
}

MergedSeqInfo sampleMergedInfo() {
    MergedSeqInfo info;
    static_cast<SeqInfo&>(info) = sampleDescriptor(98, 0, 4);
    info.seqType = 5;
    info.mask = 3;
    return info;
}

// Everything the tests write, in one archive.
struct Records {
    SLMResults slm;
    DoseMeterResults dose;
    VLMResults vlm;
    StatResults stat;
    TonalityResults tonality;
    LoudnessResults loudness;
    MIREResults mire;
    ResultsMask mask;
    MergedResult merged;
    MergedSeqInfo mergedInfo;
};

Records sampleRecords() {
    return {sampleSLM(),
            sampleDose(),
            sampleVLM(),
            sampleStat(),
            sampleTonality(),
            sampleLoudness(),
            sampleMIRE(),
            maskOf({0, 3, 408, 767}),
            MergedResult{L"Fi\u00df.svl", DateTimeSpan(45000)},
            sampleMergedInfo()};
}

template <class Kind>
typename Kind::Stored saveRecords(const Records& r) {
    return Kind::save(make_nvp("slm", r.slm), make_nvp("dose", r.dose), make_nvp("vlm", r.vlm),
                      make_nvp("stat", r.stat), make_nvp("tonality", r.tonality),
                      make_nvp("loudness", r.loudness), make_nvp("mire", r.mire), make_nvp("mask", r.mask),
                      make_nvp("merged", r.merged), make_nvp("mergedInfo", r.mergedInfo));
}

template <class Kind>
void loadRecords(const typename Kind::Stored& stored, Records& r) {
    Kind::load(stored, make_nvp("slm", r.slm), make_nvp("dose", r.dose), make_nvp("vlm", r.vlm),
               make_nvp("stat", r.stat), make_nvp("tonality", r.tonality), make_nvp("loudness", r.loudness),
               make_nvp("mire", r.mire), make_nvp("mask", r.mask), make_nvp("merged", r.merged),
               make_nvp("mergedInfo", r.mergedInfo));
}

template <class Kind>
class ChannelRecords : public ::testing::Test {};
using Kinds = ::testing::Types<BinaryKind, WideTextFileKind, WideTextStringKind>;
TYPED_TEST_SUITE(ChannelRecords, Kinds);

TYPED_TEST(ChannelRecords, EveryMemberComesBack) {
    const Records sample = sampleRecords();
    Records loaded;
    loadRecords<TypeParam>(saveRecords<TypeParam>(sample), loaded);
    // Equal binary forms: every stored member came back.
    EXPECT_EQ(storedBytes(loaded.slm), storedBytes(sample.slm));
    EXPECT_EQ(storedBytes(loaded.dose), storedBytes(sample.dose));
    EXPECT_EQ(storedBytes(loaded.vlm), storedBytes(sample.vlm));
    EXPECT_EQ(storedBytes(loaded.stat), storedBytes(sample.stat));
    EXPECT_EQ(storedBytes(loaded.tonality), storedBytes(sample.tonality));
    EXPECT_EQ(storedBytes(loaded.loudness), storedBytes(sample.loudness));
    EXPECT_EQ(storedBytes(loaded.mire), storedBytes(sample.mire));
    // And a few by value, against a form that writes and reads one member in the other's place.
    EXPECT_EQ(loaded.slm.min, sample.slm.min);
    EXPECT_EQ(loaded.slm.kurtosis, 3.25);
    EXPECT_EQ(loaded.dose.dose.perc, 123.45);
    EXPECT_EQ(loaded.dose.pctp, sample.dose.pctp);
    EXPECT_EQ(loaded.vlm.vecP2, sample.vlm.vecP2);
    EXPECT_EQ(loaded.tonality.fullBandFFT.fft, sample.tonality.fullBandFFT.fft);
    EXPECT_EQ(loaded.tonality.tones, sample.tonality.tones);
    EXPECT_EQ(loaded.loudness.nofTotals, 1);
    EXPECT_EQ(loaded.mire.ldf, sample.mire.ldf);
    EXPECT_EQ(loaded.mask, sample.mask);
    EXPECT_EQ(loaded.merged, sample.merged);
    EXPECT_EQ(static_cast<const SeqInfo&>(loaded.mergedInfo), static_cast<const SeqInfo&>(sample.mergedInfo));
    EXPECT_EQ(loaded.mergedInfo.mask, 3u);
    EXPECT_EQ(loaded.mergedInfo.userName, sample.mergedInfo.userName);
}

TYPED_TEST(ChannelRecords, EveryTruncatedPrefixFailsAndChangesNothing) {
    const auto whole = saveRecords<TypeParam>(sampleRecords());
    // A text archive's closing line break carries no data: cut from before it.
    std::size_t end = whole.size();
    if constexpr (!std::is_same_v<TypeParam, BinaryKind>)
        end -= std::is_same_v<TypeParam, WideTextFileKind> ? 2 : 1;
    const Records untouched = [] {
        Records r;
        r.slm.leq = level(1);
        r.merged.filename = L"untouched";
        return r;
    }();
    for (std::size_t n = 0; n < end; ++n) {
        SCOPED_TRACE(n);
        Records target = untouched;
        EXPECT_THROW(loadRecords<TypeParam>(whole.substr(0, n), target), archive_exception);
        EXPECT_EQ(target.slm.leq, level(1));
        EXPECT_EQ(target.merged.filename, L"untouched");
        EXPECT_TRUE(target.mask.none());
    }
}

TEST(ChannelRecordsOlderVersions, LaterMembersKeepTheirDefaults) {
    const SLMResults slm = sampleSLM();
    const SLMResults slm0 = readBackAsVersion<0>(slm);
    EXPECT_EQ(slm0.sel, slm.sel);
    EXPECT_EQ(slm0.ldenType, 3u);
    EXPECT_EQ(slm0.lepd, Db100());
    EXPECT_EQ(slm0.lr2, Db100());
    EXPECT_EQ(slm0.kurtosis, 0.0);
    const SLMResults slm5 = readBackAsVersion<5>(slm);
    EXPECT_EQ(slm5.le2, slm.le2);
    EXPECT_EQ(slm5.selfVibOvl, slm.selfVibOvl);
    EXPECT_EQ(slm5.df, Frequency());
    EXPECT_EQ(slm5.peakTime, DateTimeSpan());

    // Up to version 2 the doses travel in hundredths.
    const DoseMeterResults dose = sampleDose();
    const DoseMeterResults dose2 = readBackAsVersion<2>(dose);
    EXPECT_EQ(dose2.dose.perc, 123.45);
    EXPECT_EQ(dose2.prdose.perc, 250.13);
    EXPECT_EQ(dose2.sd, dose.sd);
    EXPECT_EQ(dose2.lex8h, Db100());
    const DoseMeterResults dose3 = readBackAsVersion<3>(dose);
    EXPECT_EQ(dose3.prdose.perc, 250.125);
    EXPECT_EQ(dose3.idle, dose.idle);
    EXPECT_EQ(dose3.lex8h, Db100());
    EXPECT_EQ(dose3.kurtosis, 0.0);
    EXPECT_EQ(dose3.lex8hKurtosis, Db100());
    const DoseMeterResults dose0 = readBackAsVersion<0>(dose);
    EXPECT_EQ(dose0.twa, dose.twa);
    EXPECT_EQ(dose0.idle, DateTimeSpan());

    const VLMResults vlm1 = readBackAsVersion<1>(sampleVLM());
    EXPECT_EQ(vlm1.idle, DateTimeSpan(77));
    EXPECT_EQ(vlm1.vecP2, Db100());
    EXPECT_TRUE(vlm1.isVDV);

    // A version-0 loudness has as many bands as values, no totals and no overload.
    const LoudnessResults loud0 = readBackAsVersion<0>(sampleLoudness());
    EXPECT_EQ(loud0.loudness.size(), 3u);
    EXPECT_EQ(loud0.nofBarks, 3);
    EXPECT_EQ(loud0.nofTotals, 0);
    EXPECT_FALSE(loud0.overload);
}

TEST(ChannelRecordsGolden, ResultsMaskIsItsBitsHighestFirst) {
    const std::string bits = "1" + std::string(766, '0') + "1";
    const std::string bytes = Bytes().header().classInfo(0).classInfo(0).ascii(bits).str();
    const ResultsMask both = maskOf({0, 767});
    EXPECT_EQ(BinaryKind::save(make_nvp("mask", both)), bytes);
    ResultsMask loaded;
    BinaryKind::load(bytes, make_nvp("mask", loaded));
    EXPECT_EQ(loaded, maskOf({0, 767}));

    // Texts of another length or with other characters are refused; the mask is left as it was.
    const std::string damaged[] = {std::string(767, '0'), std::string(769, '0'), std::string(767, '0') + "2"};
    for (const std::string& text : damaged) {
        ResultsMask target = maskOf({5});
        EXPECT_THROW(BinaryKind::load(Bytes().header().classInfo(0).classInfo(0).ascii(text).str(),
                                      make_nvp("mask", target)),
                     archive_exception);
        EXPECT_EQ(target, maskOf({5}));
    }
}

TEST(ChannelRecordsGolden, MergedRecordAndDescriptor) {
    const MergedResult record{L"A\u00e9", DateTimeSpan(30000)};
    EXPECT_EQ(BinaryKind::save(make_nvp("r", record)),
              Bytes().header().classInfo(0).units(u"A\u00e9").classInfo(0).i64(30000).str());

    // The descriptor: its SeqInfo base as every descriptor writes it, then the mask.
    MergedSeqInfo info = sampleMergedInfo();
    const std::string base = BinaryKind::save(make_nvp("i", static_cast<const SeqInfo&>(info)));
    const std::string whole = BinaryKind::save(make_nvp("i", info));
    const std::string header = Bytes().header().str();
    EXPECT_EQ(whole, header + Bytes().classInfo(0).str() + base.substr(header.size()) + Bytes().u32(3).str());
}

}  // namespace
}  // namespace vm::archive::test
