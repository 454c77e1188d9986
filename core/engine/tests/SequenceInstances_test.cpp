#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <tuple>
#include <type_traits>
#include <vector>

#include "core/engine/RecordTransforms.hpp"
#include "core/engine/Sequence.hpp"
#include "core/engine/ValueEdit.hpp"
#include "core/engine/tests/SequenceTestFixture.hpp"
#include "core/storage/SeqBinFile_OctaveSeqConvFunc.hpp"

namespace {

// Every compiled pair, from the same list the instance units come from.
#define VM_SEQUENCE_INSTANCE(R, I) Sequence<R, I>*,
using AllSequences = std::tuple<
#include "core/engine/SequenceInstances.def"
    std::nullptr_t>;
#undef VM_SEQUENCE_INSTANCE

template <class S>
void checkInstance() {
    using R = typename S::ResultType;
    using I = typename S::InfoType;
    SCOPED_TRACE(typeid(S).name());
    SeqCommon axis;
    axis.addPeriod(SeqPeriod(DateTimeSpan(1), DateTimeSpan(100), 0, 3, 0, DateTimeSpan()));
    I info;
    info.userName = L"instance";
    S seq(&axis, nullptr, info, nullptr);
    S copy(seq);
    EXPECT_TRUE(copy.isSeqInfo(*seq.getInfo()));
    EXPECT_EQ(copy.getSeqCommon(), &axis);
    EXPECT_EQ(copy.getReadBlockCount(), 1);

    // Without a record file nothing is delivered and the record stays as it was.
    R record{};
    DateTimeSpan time(50);
    unsigned char status = 7;
    DateTimeSpan step;
    EXPECT_FALSE(copy.getRecord(0, record, time, status, step));
    int kind = -1;
    EXPECT_FALSE(copy.getRecordAt(record, time, status, kind, step, axis));
    EXPECT_EQ(time, DateTimeSpan(50));
    EXPECT_EQ(status, 7);
}

template <class S>
void checkOne(S*) {
    checkInstance<S>();
}
void checkOne(std::nullptr_t) {}

// Every instance links, builds, copies and reads through its own virtual table.
TEST(SequenceInstances, EveryPairBuildsCopiesAndReads) {
    std::apply([](auto... p) { (checkOne(p), ...); }, AllSequences{});
}

const Db100 undefinedLevel = Db100::fromRaw(Db100::undefinedLevel);

OctaveResults spectrum(std::vector<Db100> bands) {
    OctaveResults r;
    r.octaves = std::move(bands);
    return r;
}

// The level spectra change every value they count; an undefined band stays undefined.
TEST(RecordTransforms, SpectraChangeEveryBandOrLine) {
    const OctaveResults oct = spectrum({Db100(95.0), Db100(85.0), undefinedLevel, Db100(60.0)});
    EXPECT_EQ(RecordTransforms<OctaveResults>::limit(oct, 90.0).octaves,
              (std::vector<Db100>{Db100(90.0), Db100(85.0), undefinedLevel, Db100(60.0)}));
    EXPECT_EQ(RecordTransforms<OctaveResults>::offset(oct, 2.5).octaves,
              (std::vector<Db100>{Db100(97.5), Db100(87.5), undefinedLevel, Db100(62.5)}));
    EXPECT_EQ(oct.octaves[0], Db100(95.0));  // the source record is left alone

    FFTResults fft;
    fft.fft = {Db100(60.0), Db100(70.0)};
    fft.toneMarks.emplace();
    const FFTResults edited =
        RecordTransforms<FFTResults>::limit(RecordTransforms<FFTResults>::offset(fft, 2.5), 61.0);
    EXPECT_EQ(edited.fft, (std::vector<Db100>{Db100(61.0), Db100(61.0)}));
    EXPECT_TRUE(edited.toneMarks.has_value());
}

// Records whose values are not levels in dB, or whose spectra are of real values, come back unchanged.
TEST(RecordTransforms, OtherRecordsComeBackUnchanged) {
    OctaveRealResults real;
    real.octaves = {Db100(95.0)};
    real.realOctaves = {95.0};
    const OctaveRealResults limited = RecordTransforms<OctaveRealResults>::limit(real, 90.0);
    EXPECT_EQ(limited.octaves, real.octaves);
    EXPECT_EQ(limited.realOctaves, real.realOctaves);
    EXPECT_FALSE(RecordTransforms<OctaveRealResults>::changesValues);
    EXPECT_FALSE(RecordTransforms<FFTRealResults>::changesValues);
    EXPECT_FALSE(RecordTransforms<SLMResults>::changesValues);
    EXPECT_FALSE(RecordTransforms<DoseMeterResults>::changesValues);
    EXPECT_FALSE(RecordTransforms<StatResults>::changesValues);
    EXPECT_TRUE(RecordTransforms<OctaveResults>::changesValues);
    EXPECT_TRUE(RecordTransforms<FFTResults>::changesValues);

    SLMResults slm;
    slm.seqInfo.userName = L"meter";
    EXPECT_EQ(RecordTransforms<SLMResults>::offset(slm, 3.0).seqInfo.userName, L"meter");
}

// An octave logger file: an overload word, then one hundredths word per band and total.
struct OctaveLogger {
    seqtest::TempFile file;
    SeqCommon axis;
    static constexpr int bands = 3;

    explicit OctaveLogger(const std::vector<std::vector<std::int32_t>>& records) {
        std::ofstream out(file.path(), std::ios::binary);
        for (std::size_t i = 0; i < records.size(); ++i) {
            const std::uint32_t overload = i % 2 == 1 ? 1u : 0u;
            out.write(reinterpret_cast<const char*>(&overload), 4);
            out.write(reinterpret_cast<const char*>(records[i].data()), std::streamsize{4} * bands);
        }
        axis.addPeriod(SeqPeriod(DateTimeSpan(1), DateTimeSpan(1000), 0,
                                 static_cast<std::int64_t>(records.size()), 0, DateTimeSpan()));
    }
};

struct CollectOctaves : SeqResultFunc<OctaveResults> {
    std::vector<std::vector<Db100>> bands;
    std::vector<unsigned char> status;
    bool operator()(const OctaveResults& r, const DateTimeSpan&, unsigned char s) override {
        bands.push_back(r.octaves);
        status.push_back(s);
        return true;
    }
};

// The representative instance: value edits change every band of the records they cover, in the order
// they were added; records outside their ranges and undefined bands keep their values.
TEST(SequenceInstances, OctaveEditsApplyToEveryBandOfCoveredRecords) {
    const std::int32_t undef = Db100::undefinedLevel;
    OctaveLogger logger({{6000, 7000, 8000}, {6000, 7000, undef}, {5000, 9900, 6050}, {6000, 7000, 8000}});
    OctaveSeqInfo info;
    info.octFreqInfo.nofOctaves = 2;
    info.octFreqInfo.nofTotals = 1;
    auto* access = new SequenceDataAccess(0);
    ASSERT_TRUE(access->open(logger.file.path().wstring(), 4 + 4 * OctaveLogger::bands));
    Sequence<OctaveResults, OctaveSeqInfo> seq(access, logger.axis, info,
                                               std::make_shared<SeqBinFile_OctaveSeqConvFunc>(0));
    TimeRange middle;
    middle.add(DateTimeSpan(1001), DateTimeSpan(3000));  // records 1 and 2
    seq.addValueEdit(ValueEdit(middle, ValueEdit::Offset, 2.5));
    seq.addValueEdit(ValueEdit(middle, ValueEdit::Limit, 61.0));

    CollectOctaves got;
    seq.readRecordRange(0, 4, &got, nullptr, seq.getDataParams());
    const auto db = [](std::int32_t v) { return Db100::fromRaw(v); };
    EXPECT_EQ(got.bands, (std::vector<std::vector<Db100>>{{db(6000), db(7000), db(8000)},
                                                          {db(6100), db(6100), undefinedLevel},
                                                          {db(5250), db(6100), db(6100)},
                                                          {db(6000), db(7000), db(8000)}}));
    EXPECT_EQ(got.status, (std::vector<unsigned char>{0, 1, 0, 1}));
}

}  // namespace
