#pragma once
// Meter, statistics, loudness, tonality and MIRE records with every stored member away from its default,
// and a byte-exact comparison of records through their stored form, for the archive tests and the tests
// of the channel results' stored form.

#include <cstdint>
#include <sstream>
#include <string>

#include <boost/mpl/int.hpp>
#include <boost/mpl/integral_c_tag.hpp>
#include <boost/serialization/version.hpp>

#include "core/archive/AllArchives.hpp"
#include "core/types/DoseMeterResults.hpp"
#include "core/types/LoudnessResults.hpp"
#include "core/types/MIREResults.hpp"
#include "core/types/SLMResults.hpp"
#include "core/types/StatResults.hpp"
#include "core/types/TonalityResults.hpp"
#include "core/types/VLMResults.hpp"

namespace vm::archive::test {

inline SeqInfo sampleDescriptor(std::int32_t simple, std::int32_t complex, std::int32_t seed = 0) {
    SeqInfo s;
    s.seqType = 0;
    s.resultType = ComplexResultType(simple, complex, 0);
    s.resSubType = 2 + seed;
    s.chan = 1;
    s.prof = 2;
    s.userName = L"r\u00e9sultat " + std::to_wstring(seed);
    s.resFlags = 0x41;
    return s;
}

inline Db100 level(std::int32_t raw) {
    return Db100::fromRaw(raw);
}

inline SLMResults sampleSLM(std::int32_t seed = 0) {
    SLMResults r(sampleDescriptor(79, 0, seed));
    r.slmResultsMask = 0x7FFFFF;
    r.undefinedMask = 0x20;
    r.measureTime = DateTimeSpan(3600000 + seed);
    r.overloadTime = DateTimeSpan(1500);
    r.underrange = true;
    std::int32_t n = 1000 + seed;
    for (Db100* l : {&r.peak, &r.min, &r.spl, &r.max, &r.lden, &r.leq, &r.ltm3, &r.ltm5, &r.lr15, &r.lr60,
                     &r.lca, &r.sel, &r.lepd, &r.lr1, &r.lr2, &r.ex, &r.sd, &r.le1, &r.le2})
        *l = level(n += 7);
    r.ldenType = 3;
    r.selfVibOvl = DateTimeSpan(250);
    r.df = Frequency(31.5);
    r.peakTime = DateTimeSpan(4321);
    r.kurtosis = 3.25;
    return r;
}

inline DoseMeterResults sampleDose(std::int32_t seed = 0) {
    DoseMeterResults r(sampleDescriptor(80, 0, seed));
    r.doseMeterResultsMask = 0x3FFFFFFF;
    r.undefinedMask = 0x4;
    r.measureTime = DateTimeSpan(28800000 + seed);
    r.overloadTime = DateTimeSpan(20);
    r.underrange = true;
    std::int32_t n = 2000 + seed;
    for (Db100* l :
         {&r.peak, &r.max,  &r.min,  &r.spl,  &r.leq, &r.ltm3,  &r.ltm5, &r.lav, &r.tlav,  &r.lca,
          &r.sel,  &r.sel8, &r.psel, &r.lepd, &r.twa, &r.prtwa, &r.ex,   &r.sd,  &r.lex8h, &r.lex8hKurtosis})
        *l = level(n += 11);
    r.pctc = 17;
    r.ult = DateTimeSpan(99);
    r.dose = Percx(123.45);
    r.dose_8h = Percx(67.5);
    r.prdose = Percx(250.125);
    r.e = Pa2h100::fromRaw(314);
    r.e_8h = Pa2h100::fromRaw(-2);
    r.pctp = Perc10::fromRaw(555);
    r.idle = DateTimeSpan(60000);
    r.kurtosis = 4.5;
    return r;
}

inline VLMResults sampleVLM(std::int32_t seed = 0) {
    VLMResults r(sampleDescriptor(81, 0, seed));
    r.vlmResultsMask = 0x7FF;
    r.undefinedMask = 0x8;
    r.measureTime = DateTimeSpan(600000 + seed);
    r.overloadTime = DateTimeSpan(5);
    r.underrange = true;
    std::int32_t n = 3000 + seed;
    for (Db100* l : {&r.peak, &r.p_p, &r.max, &r.vdv, &r.rms, &r.vec, &r.msdv, &r.mtvv, &r.vecP2})
        *l = level(n += 13);
    r.crf = 1.75;
    r.isVDV = true;
    r.idle = DateTimeSpan(77);
    return r;
}

inline StatResults sampleStat(std::int32_t seed = 0) {
    StatResults r(sampleDescriptor(70, 0, seed));
    r.statInfo.statN = {1, 10, 90 + seed};
    r.stats = {level(5000), level(Db100::undefinedLevel), level(-12)};
    return r;
}

inline FFTResults sampleFFTResults(std::int32_t seed) {
    FFTResults r(sampleDescriptor(61, 15, seed));
    r.fftFreqInfo.nofLines = 2;
    r.fftFreqInfo.deltaFreq = 0.5 + seed;
    r.overload = true;
    r.fft = {level(10 + seed), level(20)};
    return r;
}

inline TonalityResults sampleTonality(std::int32_t seed = 0) {
    TonalityResults r(sampleDescriptor(120, 0, seed));
    r.shortBandFFT = sampleFFTResults(1);
    r.fullBandFFT = sampleFFTResults(2);
    r.maxToneBand = Perc::fromRaw(15);
    r.toneSeekCriteria = Db10::fromRaw(-30);
    r.regressionRange = Perc::fromRaw(75);
    r.toneBand = Db10::fromRaw(42);
    r.deltaFreq = 1.5;
    r.tonePenalty = Db10::fromRaw(60);
    r.toneLevel = Db10::fromRaw(551);
    r.noiseLevel = Db10::fromRaw(432);
    r.tonalAudibility = Db10::fromRaw(119);
    r.cbCenterLine = 128 + seed;
    r.toneCount = 2;
    r.tones = {120, 130};
    return r;
}

inline LoudnessResults sampleLoudness(std::int32_t seed = 0) {
    LoudnessResults r(sampleDescriptor(121, 0, seed));
    r.loudness = {Int10::fromRaw(11), Int10::fromRaw(22 + seed), Int10::fromRaw(33)};
    r.nofBarks = 2;
    r.nofTotals = 1;
    r.overload = true;
    return r;
}

inline MIREResults sampleMIRE(std::int32_t seed = 0) {
    MIREResults r(sampleDescriptor(83, 0, seed));
    r.lff = level(4000 + seed);
    r.ldf = level(-300);
    return r;
}

// The binary stored form of a value on its own: two values with equal bytes hold equal stored members.
template <class T>
std::string storedBytes(const T& value) {
    std::ostringstream out(std::ios::binary);
    {
        BinaryOArchive ar(out);
        ar << boost::serialization::make_nvp("v", value);
    }
    return out.str();
}

}  // namespace vm::archive::test

namespace vm::archive::test {

// A record written as the serialize body of an older class version writes it, for reading back.
template <class T, unsigned V>
struct StoredAsVersion {
    const T* value;
};
template <class Archive, class T, unsigned V>
void serialize(Archive& ar, StoredAsVersion<T, V>& form, const unsigned) {
    serialize(ar, const_cast<T&>(*form.value), V);
}

}  // namespace vm::archive::test

namespace boost::serialization {
template <class T, unsigned V>
struct version<vm::archive::test::StoredAsVersion<T, V>> {
    typedef mpl::integral_c_tag tag;
    typedef mpl::int_<V> type;
    BOOST_STATIC_CONSTANT(int, value = V);
};
}  // namespace boost::serialization

namespace vm::archive::test {

// The value after a binary write at class version V and a read at the current version.
template <unsigned V, class T>
T readBackAsVersion(const T& value) {
    const StoredAsVersion<T, V> form{&value};
    std::ostringstream out(std::ios::binary);
    {
        BinaryOArchive ar(out);
        ar << boost::serialization::make_nvp("v", form);
    }
    std::istringstream in(out.str(), std::ios::binary);
    BinaryIArchive ar(in);
    T read;
    ar >> boost::serialization::make_nvp("v", read);
    return read;
}

}  // namespace vm::archive::test
