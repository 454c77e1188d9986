#include <gtest/gtest.h>

#include <boost/archive/archive_exception.hpp>
#include <boost/serialization/shared_ptr.hpp>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <typeinfo>
#include <vector>

#include "core/archive/AllArchives.hpp"
#include "core/base/PathText.hpp"
#include "core/storage/SeqBinFile.hpp"
#include "core/storage/SeqBinFile64.hpp"
#include "core/storage/SeqBinFileConvFuncSerialize.hpp"
#include "core/storage/SeqBinFileLayout.hpp"
#include "core/testsupport/ScratchFile.hpp"
#include "core/types/DoseMeterResults.hpp"
#include "core/types/SLMResults.hpp"
#include "core/types/VLMResults.hpp"
#include "platform/PositionalFile.hpp"

namespace {

const DateTimeSpan noTime;

// Writes records through the writer and reads them back through a positional reader, as a sequence's
// data access does.
class ConvFuncRoundTrip : public ::testing::Test {
protected:
    std::vector<char> record(std::int64_t i, std::size_t recLen) const {
        const vm::platform::PositionalFile in(path);
        std::vector<char> buf(recLen);
        EXPECT_EQ(in.readAt(static_cast<std::uint64_t>(i) * recLen, buf.data(), recLen), recLen);
        return buf;
    }

    const vm::testsupport::ScratchFile file{"seq"};
    const std::filesystem::path& path = file.path();
};

TEST_F(ConvFuncRoundTrip, LevelLoggerWithFlags) {
    const std::vector<std::pair<std::int32_t, bool>> values = {
        {0, false}, {-100, true}, {12345, false}, {seq_bin::packedMax, true}, {seq_bin::packedMin, false}};
    SeqBinFile f;
    ASSERT_TRUE(f.open(PathToText(path), false));
    for (const auto& [v, flag] : values)
        ASSERT_TRUE(f.write(Db100::fromRaw(v), flag));
    ASSERT_TRUE(f.close());

    const SeqBinFile_LoggerSeqConvFunc conv(0);
    const SeqInfo info;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const auto rec = record(static_cast<std::int64_t>(i), 4);
        Db100 out;
        bool status = !values[i].second;
        conv.convert(rec.data(), info, out, status, noTime, noTime);
        EXPECT_EQ(out.db100, values[i].first);
        EXPECT_EQ(status, values[i].second);
    }
}

// Every stored field of a main record reads back at its own offset through the logger converter
// (levels) or the double converter (flagged doubles).
TEST_F(ConvFuncRoundTrip, EveryMainResultsFieldReadsBackAtItsOffset) {
    SLMResults slm;
    slm.slmResultsMask = 0xFFFFFFFFu;
    slm.overloadTime = DateTimeSpan(1);
    slm.ldenType = 3;
    slm.peak = Db100::fromRaw(101);
    slm.max = Db100::fromRaw(102);
    slm.min = Db100::fromRaw(-103);
    slm.spl = Db100::fromRaw(104);
    slm.leq = Db100::fromRaw(105);
    slm.sel = Db100::fromRaw(106);
    slm.lden = Db100::fromRaw(107);
    slm.le2 = Db100::fromRaw(119);

    DoseMeterResults dose;
    dose.doseMeterResultsMask = 0xFFFFFFFFu;
    dose.lepd = Db100::fromRaw(8000);
    dose.dose = Percx(150.25);
    dose.dose_8h = Percx(-1.5);
    dose.prdose = Percx(1e9);
    dose.kurtosis = 3.75;
    dose.twa = Db100::fromRaw(8500);
    dose.lex8hKurtosis = Db100::fromRaw(-42);

    VLMResults vlm;
    vlm.vlmResultsMask = 0xFFFFFFFFu;
    vlm.vecP2 = Db100::fromRaw(77);
    vlm.crf = 4.256;                  // 425.6 -> 426 hundredths
    vlm.idle = DateTimeSpan(-61500);  // truncated toward zero: -61 s

    SeqBinFile f;
    ASSERT_TRUE(f.open(PathToText(path), false));
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(f.write(slm));
        ASSERT_TRUE(f.write(dose));
        ASSERT_TRUE(f.write(vlm));
    }
    ASSERT_TRUE(f.close());
    const int slmLen = seq_bin::slmRecordBytes(slm.slmResultsMask);
    const int doseLen = seq_bin::doseRecordBytes(dose.doseMeterResultsMask);
    const int vlmLen = seq_bin::vlmRecordBytes(vlm.vlmResultsMask);
    const std::size_t triple = static_cast<std::size_t>(slmLen) + doseLen + vlmLen;
    const auto all = record(2, triple);  // the third group of records
    const char* slmRec = all.data();
    const char* doseRec = slmRec + slmLen;
    const char* vlmRec = doseRec + doseLen;
    const SeqInfo info;

    auto level = [&](const char* rec, int ofs, bool& status) {
        EXPECT_GE(ofs, 0);
        Db100 out;
        SeqBinFile_LoggerSeqConvFunc(ofs).convert(rec, info, out, status, noTime, noTime);
        return out.db100;
    };
    for (const auto& fld : seq_bin::slmFields()) {
        SCOPED_TRACE(fld.bit);
        bool status = false;
        const int got = level(slmRec, seq_bin::slmFieldOffset(slm.slmResultsMask, fld.bit), status);
        EXPECT_EQ(got, fld.level(slm));
        EXPECT_TRUE(status);
        if (fld.bit == SLMResults::ldenBit) {
            EXPECT_EQ(seq_bin::unpackExtra(seq_bin::load32(slmRec + seq_bin::slmFieldOffset(~0u, fld.bit))),
                      3u);
        }
    }
    for (const auto& fld : seq_bin::doseFields()) {
        SCOPED_TRACE(fld.bit);
        const int ofs = seq_bin::doseFieldOffset(dose.doseMeterResultsMask, fld.bit);
        bool status = false;
        if (fld.enc == seq_bin::FieldEnc::FlaggedDouble) {
            double out = 0;
            SeqBinFile_DoubleSeqConvFunc(ofs).convert(doseRec, info, out, status, noTime, noTime);
            EXPECT_EQ(out, fld.real(dose));
        } else {
            EXPECT_EQ(level(doseRec, ofs, status), fld.level(dose));
        }
        EXPECT_FALSE(status);  // no overload time
    }
    bool status = true;
    EXPECT_EQ(level(vlmRec, seq_bin::vlmFieldOffset(vlm.vlmResultsMask, VLMResults::vecP2Bit), status), 77);
    EXPECT_EQ(level(vlmRec, seq_bin::vlmFieldOffset(vlm.vlmResultsMask, VLMResults::crfBit), status), 426);
    EXPECT_EQ(level(vlmRec, seq_bin::vlmFieldOffset(vlm.vlmResultsMask, VLMResults::idleBit), status), -6100);
    EXPECT_EQ(seq_bin::vlmFieldOffset(vlm.vlmResultsMask, 0x800), -1);
}

TEST_F(ConvFuncRoundTrip, DurationsAndDoubles) {
    {
        SeqBinFile64 f;
        ASSERT_TRUE(f.open(PathToText(path), false));
        ASSERT_TRUE(f.write(DateTimeSpan(90000)));
        ASSERT_TRUE(f.write(DateTimeSpan(-86400000LL * 400)));
        ASSERT_TRUE(f.close());
    }
    DateTimeSpan span;
    bool status = true;
    SeqBinFile64_TimeSeqConvFunc().convert(record(1, 8).data(), SeqInfo(), span, status, noTime, noTime);
    EXPECT_EQ(span.GetTotalMilliseconds(), -86400000LL * 400);
    EXPECT_FALSE(status);

    SeqBinFile f;
    ASSERT_TRUE(f.open(PathToText(path), false));
    ASSERT_TRUE(f.write(-0.125, true));
    ASSERT_TRUE(f.close());
    double d = 0;
    SeqBinFile_DoubleSeqConvFunc(0).convert(record(0, 12).data(), SeqInfo(), d, status, noTime, noTime);
    EXPECT_EQ(d, -0.125);
    EXPECT_TRUE(status);
}

TEST(ConvFuncFit, ReadsMustStayInsideTheRecord) {
    const SeqInfo info;
    EXPECT_TRUE(SeqBinFile_LoggerSeqConvFunc(8).fitsRecord(info, 12));
    EXPECT_FALSE(SeqBinFile_LoggerSeqConvFunc(12).fitsRecord(info, 12));
    EXPECT_FALSE(SeqBinFile_LoggerSeqConvFunc(-4).fitsRecord(info, 12));
    EXPECT_TRUE(SeqBinFile_DoubleSeqConvFunc(4).fitsRecord(info, 16));
    EXPECT_FALSE(SeqBinFile_DoubleSeqConvFunc(8).fitsRecord(info, 16));
    EXPECT_TRUE(SeqBinFile64_TimeSeqConvFunc().fitsRecord(info, 8));
    EXPECT_FALSE(SeqBinFile64_TimeSeqConvFunc().fitsRecord(info, 4));
}

// Converters travel as the target of a sequence's converter pointer. Stream is a string stream for
// the binary archives and the text itself for the wide-text ones.
template <class OArchive, class IArchive, class Stream, class T>
std::shared_ptr<T> roundTrip(const std::shared_ptr<T>& p) {
    Stream s;
    {
        OArchive oa(s);
        oa << boost::serialization::make_nvp("pConvFunc", p);
    }
    std::shared_ptr<T> back;
    IArchive ia(s);
    ia >> boost::serialization::make_nvp("pConvFunc", back);
    return back;
}

using LevelConv = SeqRawDataConvertFunc<Db100, SeqInfo>;

TEST(ConvFuncArchive, OffsetsSurviveSavingAndLoading) {
    const std::shared_ptr<LevelConv> logger = std::make_shared<SeqBinFile_LoggerSeqConvFunc>(8);
    const auto bin =
        roundTrip<vm::archive::BinaryOArchive, vm::archive::BinaryIArchive, std::stringstream>(logger);
    ASSERT_TRUE(std::dynamic_pointer_cast<SeqBinFile_LoggerSeqConvFunc>(bin));
    EXPECT_EQ(bin->getOfsInRec(), 8);
    // It reads the third word of a record.
    const std::uint32_t rec[3] = {0, 0, seq_bin::packLevel(-250, 0, true)};
    Db100 out;
    bool status = false;
    bin->convert(reinterpret_cast<const char*>(rec), SeqInfo(), out, status, noTime, noTime);
    EXPECT_EQ(out.db100, -250);
    EXPECT_TRUE(status);

    const auto text =
        roundTrip<vm::archive::WideTextOArchive, vm::archive::WideTextIArchive, std::wstring>(logger);
    EXPECT_EQ(text->getOfsInRec(), 8);

    const std::shared_ptr<SeqRawDataConvertFunc<double, SeqInfo>> dbl =
        std::make_shared<SeqBinFile_DoubleSeqConvFunc>(20);
    EXPECT_EQ((roundTrip<vm::archive::BinaryOArchive, vm::archive::BinaryIArchive, std::stringstream>(dbl)
                   ->getOfsInRec()),
              20);

    // The duration converter keeps no offset: it loads with 0 whatever it had.
    const std::shared_ptr<SeqRawDataConvertFunc<DateTimeSpan, SeqInfo>> time =
        std::make_shared<SeqBinFile64_TimeSeqConvFunc>(16);
    EXPECT_EQ((roundTrip<vm::archive::BinaryOArchive, vm::archive::BinaryIArchive, std::stringstream>(time)
                   ->getOfsInRec()),
              0);
}

// A damaged offset loads, and the owner's check right after loading refuses it with a clear error.
TEST(ConvFuncArchive, BrokenOffsetsAreRefusedAfterLoading) {
    const std::int32_t recSize = 16;
    for (const std::int32_t stored : {12, -4, 6, 16, 1 << 30}) {
        SCOPED_TRACE(stored);
        const std::shared_ptr<LevelConv> p = std::make_shared<SeqBinFile_LoggerSeqConvFunc>(123456);
        std::wstring text;
        {
            vm::archive::WideTextOArchive oa(text);
            oa << boost::serialization::make_nvp("pConvFunc", p);
        }
        const auto at = text.find(L"123456");
        ASSERT_NE(at, std::wstring::npos);
        text.replace(at, 6, std::to_wstring(stored));
        vm::archive::WideTextIArchive ia(text);
        std::shared_ptr<LevelConv> back;
        ia >> boost::serialization::make_nvp("pConvFunc", back);
        ASSERT_TRUE(back);
        if (stored == 12) {
            EXPECT_NO_THROW(checkStoredConverter(back, SeqInfo(), recSize, "Leq"));
        } else {
            EXPECT_THROW(checkStoredConverter(back, SeqInfo(), recSize, "Leq"), StoredConverterError);
        }
    }
    EXPECT_THROW(checkStoredConverter(std::shared_ptr<LevelConv>(), SeqInfo(), recSize, "Leq"),
                 StoredConverterError);
}

// Every converter class travels through both archive kinds as the target of its base pointer and
// comes back as itself with its offset.
template <class Conv>
void expectRoundTrip(std::int32_t ofs) {
    using Base = SeqRawDataConvertFunc<typename Conv::ResultType, typename Conv::InfoType>;
    SCOPED_TRACE(typeid(Conv).name());
    const std::shared_ptr<Base> p = std::make_shared<Conv>(ofs);
    const auto bin =
        roundTrip<vm::archive::BinaryOArchive, vm::archive::BinaryIArchive, std::stringstream>(p);
    const auto text =
        roundTrip<vm::archive::WideTextOArchive, vm::archive::WideTextIArchive, std::wstring>(p);
    for (const auto& back : {bin, text}) {
        ASSERT_TRUE(std::dynamic_pointer_cast<Conv>(back));
        EXPECT_EQ(back->getOfsInRec(), ofs);
    }
}

TEST(ConvFuncArchive, EveryConverterClassRoundTrips) {
    expectRoundTrip<SeqBinFileEmpty_MergedSeqConvFunc>(0);
    expectRoundTrip<SeqBinFile_FFTSeqConvFunc>(4);
    expectRoundTrip<SeqBinFile_ForceSeqConvFunc>(8);
    expectRoundTrip<SeqBinFile_GPSSeqConvFunc>(12);
    expectRoundTrip<SeqBinFile_Histogram64SeqConvFunc>(16);
    expectRoundTrip<SeqBinFile_HistogramSeqConvFunc>(20);
    expectRoundTrip<SeqBinFile_MeteoSeqConvFunc>(24);
    expectRoundTrip<SeqBinFile_OctaveHistogram64SeqConvFunc>(28);
    expectRoundTrip<SeqBinFile_OctaveHistogramSeqConvFunc>(32);
    expectRoundTrip<SeqBinFile_OctaveSeqConvFunc>(36);
    expectRoundTrip<SeqBinFile_OctaveStatSeqConvFunc>(40);
    expectRoundTrip<SeqBinFile_RT60SeqConvFunc>(44);
    expectRoundTrip<SeqBinFile_SeatSeqConvFunc>(48);
    expectRoundTrip<SeqBinFile_SoundClassSeqConvFunc>(52);
    expectRoundTrip<SeqBinFile_SoundIntensitySeqConvFunc>(56);
    expectRoundTrip<SeqBinFile_StatSeqConvFunc>(60);
    expectRoundTrip<SeqBinFile_TonalityNordicSeqConvFunc>(64);
    expectRoundTrip<SeqBinFile_TonalitySeqConvFunc>(68);
}

// The 32-bit and 64-bit histogram readers share a base-object name but not a class: a loaded one
// must keep reading the width it was saved for.
TEST(ConvFuncArchive, ExportKeysAreTheClassNames) {
    const std::shared_ptr<SeqRawDataConvertFunc<HistogramResults, HistogramSeqInfo>> p =
        std::make_shared<SeqBinFile_HistogramSeqConvFunc>(0);
    std::wstring text;
    {
        vm::archive::WideTextOArchive oa(text);
        oa << boost::serialization::make_nvp("pConvFunc", p);
    }
    EXPECT_NE(text.find(L"SeqBinFile_HistogramSeqConvFunc"), std::wstring::npos);
    EXPECT_EQ(text.find(L"Histogram64"), std::wstring::npos);
}

using ImpulseConv = SeqRawDataConvertFunc<ImpulseResult, ImpulseSeqInfo>;

TEST(ConvFuncArchive, ImpulseConverterCarriesItsList) {
    auto list = std::make_shared<ImpulseSeqDataConvertFunc::ImpulseList>();
    list->push_back({4, Db100::fromRaw(-250)});
    list->push_back({9, Db100::fromRaw(13000)});
    for (const auto& l : {list, std::make_shared<ImpulseSeqDataConvertFunc::ImpulseList>()}) {
        const std::shared_ptr<ImpulseConv> p = std::make_shared<ImpulseSeqDataConvertFunc>(l);
        const auto bin =
            roundTrip<vm::archive::BinaryOArchive, vm::archive::BinaryIArchive, std::stringstream>(p);
        const auto text =
            roundTrip<vm::archive::WideTextOArchive, vm::archive::WideTextIArchive, std::wstring>(p);
        for (const auto& back : {bin, text}) {
            const auto conv = std::dynamic_pointer_cast<ImpulseSeqDataConvertFunc>(back);
            ASSERT_TRUE(conv);
            ASSERT_TRUE(conv->getImpulses());
            EXPECT_EQ(*conv->getImpulses(), *l);
            EXPECT_EQ(conv->getOfsInRec(), 0);
        }
    }
}

TEST(ConvFuncArchive, ImpulseConverterWithoutListFailsToLoad) {
    const std::shared_ptr<ImpulseConv> p = std::make_shared<ImpulseSeqDataConvertFunc>(nullptr);
    std::stringstream s;
    {
        vm::archive::BinaryOArchive oa(s);
        oa << boost::serialization::make_nvp("pConvFunc", p);
    }
    vm::archive::BinaryIArchive ia(s);
    std::shared_ptr<ImpulseConv> back;
    try {
        ia >> boost::serialization::make_nvp("pConvFunc", back);
        FAIL() << "loaded a converter without its impulse list";
    } catch (const boost::archive::archive_exception& e) {
        EXPECT_EQ(e.code, boost::archive::archive_exception::pointer_conflict);
    }
    EXPECT_FALSE(back);
}

// A stored converter whose reads would leave the sequence's records, for the sequence's descriptor,
// is refused right after loading.
TEST(ConvFuncArchive, ConvertersReadingOutsideTheRecordAreRefused) {
    OctaveSeqInfo info;
    info.octFreqInfo.nofOctaves = 36;
    info.octFreqInfo.nofTotals = 3;
    const std::int64_t recSize = 4 + 4 * 39;
    using OctConv = SeqRawDataConvertFunc<OctaveResults, OctaveSeqInfo>;
    const auto loaded = [](std::int32_t ofs) {
        const std::shared_ptr<OctConv> p = std::make_shared<SeqBinFile_OctaveSeqConvFunc>(ofs);
        return roundTrip<vm::archive::BinaryOArchive, vm::archive::BinaryIArchive, std::stringstream>(p);
    };
    EXPECT_NO_THROW(checkStoredConverter(loaded(0), info, recSize, "1/3 octave"));
    EXPECT_THROW(checkStoredConverter(loaded(4), info, recSize, "1/3 octave"), StoredConverterError);
    info.octFreqInfo.nofTotals = -1;  // a damaged descriptor has no layout at all
    EXPECT_THROW(checkStoredConverter(loaded(0), info, recSize, "1/3 octave"), StoredConverterError);

    HistogramSeqInfo hist;
    hist.histInfo.nofClasses = 10;
    const std::shared_ptr<SeqRawDataConvertFunc<HistogramResults, HistogramSeqInfo>> h32 =
        std::make_shared<SeqBinFile_HistogramSeqConvFunc>(0);
    const std::shared_ptr<SeqRawDataConvertFunc<HistogramResults, HistogramSeqInfo>> h64 =
        std::make_shared<SeqBinFile_Histogram64SeqConvFunc>(0);
    EXPECT_NO_THROW(checkStoredConverter(h32, hist, 40, "histogram"));
    EXPECT_THROW(checkStoredConverter(h64, hist, 40, "histogram"), StoredConverterError);
}

}  // namespace
