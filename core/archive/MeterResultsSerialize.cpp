#include "core/archive/MeterResultsSerialize.hpp"

#include <cstdint>

#include <boost/serialization/base_object.hpp>

#include "core/archive/AllArchives.hpp"
#include "core/archive/DateTimeSpanSerialize.hpp"
#include "core/archive/FixedPointSerialize.hpp"
#include "core/archive/FrequencySerialize.hpp"
#include "core/archive/ResultBaseSerialize.hpp"

using boost::serialization::make_nvp;

template <class Archive>
void serialize(Archive& ar, Pa2h100& v, const unsigned /*version*/) {
    ar& make_nvp("pa2h100", v.pa2h100);
}
template <class Archive>
void serialize(Archive& ar, Perc100& v, const unsigned /*version*/) {
    ar& make_nvp("perc100", v.perc100);
}
template <class Archive>
void serialize(Archive& ar, Perc10& v, const unsigned /*version*/) {
    ar& make_nvp("perc10", v.perc10);
}
template <class Archive>
void serialize(Archive& ar, Percx& v, const unsigned /*version*/) {
    ar& make_nvp("perc", v.perc);
}

namespace {

// The fields every meter record begins with, in archive order: the result base, the record's own
// results mask (under the record's name for it), the undefined-values mask, the measurement and
// overload times, the under-range flag and the peak.
template <class Archive, class Record>
void meterHead(Archive& ar, Record& v, const char* maskName, std::uint32_t& mask) {
    ar& make_nvp("ResultBase", boost::serialization::base_object<ResultBaseEx<SeqInfo>>(v));
    ar& make_nvp(maskName, mask);
    ar& make_nvp("undefinedMask", v.undefinedMask);
    ar& make_nvp("measureTime", v.measureTime);
    ar& make_nvp("overloadTime", v.overloadTime);
    ar& make_nvp("underrange", v.underrange);
    ar& make_nvp("peak", v.peak);
}

}  // namespace

template <class Archive>
void serialize(Archive& ar, SLMResults& v, const unsigned version) {
    meterHead(ar, v, "slmResultsMask", v.slmResultsMask);
    ar& make_nvp("min", v.min);
    ar& make_nvp("spl", v.spl);
    ar& make_nvp("max", v.max);
    ar& make_nvp("lden", v.lden);
    ar& make_nvp("leq", v.leq);
    ar& make_nvp("ltm3", v.ltm3);
    ar& make_nvp("ltm5", v.ltm5);
    ar& make_nvp("lr15", v.lr15);
    ar& make_nvp("lr60", v.lr60);
    ar& make_nvp("lca", v.lca);
    ar& make_nvp("ldenType", v.ldenType);
    ar& make_nvp("sel", v.sel);
    if (version >= 1)
        ar& make_nvp("lepd", v.lepd);
    if (version >= 2) {
        ar& make_nvp("lr1", v.lr1);
        ar& make_nvp("lr2", v.lr2);
    }
    if (version >= 3)
        ar& make_nvp("selfVibOvl", v.selfVibOvl);
    if (version >= 4) {
        ar& make_nvp("ex", v.ex);
        ar& make_nvp("sd", v.sd);
    }
    if (version >= 5) {
        ar& make_nvp("le1", v.le1);
        ar& make_nvp("le2", v.le2);
    }
    if (version >= 6) {
        ar& make_nvp("df", v.df);
        ar& make_nvp("peakTime", v.peakTime);
    }
    if (version >= 7)
        ar& make_nvp("kurtosis", v.kurtosis);
}

template <class Archive>
void serialize(Archive& ar, DoseMeterResults& v, const unsigned version) {
    meterHead(ar, v, "doseMeterResultsMask", v.doseMeterResultsMask);
    ar& make_nvp("max", v.max);
    ar& make_nvp("min", v.min);
    ar& make_nvp("spl", v.spl);
    ar& make_nvp("leq", v.leq);
    ar& make_nvp("ltm3", v.ltm3);
    ar& make_nvp("ltm5", v.ltm5);
    ar& make_nvp("lav", v.lav);
    ar& make_nvp("tlav", v.tlav);
    ar& make_nvp("pctc", v.pctc);
    ar& make_nvp("ult", v.ult);
    ar& make_nvp("lca", v.lca);
    ar& make_nvp("sel", v.sel);
    ar& make_nvp("sel8", v.sel8);
    ar& make_nvp("psel", v.psel);
    ar& make_nvp("lepd", v.lepd);
    if (version >= 3) {
        ar& make_nvp("dose", v.dose);
        ar& make_nvp("dose_8h", v.dose_8h);
        ar& make_nvp("prdose", v.prdose);
    } else {
        // Older archives hold the doses in hundredths.
        Perc100 dose(v.dose.perc);
        Perc100 dose8h(v.dose_8h.perc);
        Perc100 prdose(v.prdose.perc);
        ar& make_nvp("_dose", dose);
        ar& make_nvp("_dose_8h", dose8h);
        ar& make_nvp("_prdose", prdose);
        if constexpr (Archive::is_loading::value) {
            v.dose = Percx(dose.perc100 / 100.0);
            v.dose_8h = Percx(dose8h.perc100 / 100.0);
            v.prdose = Percx(prdose.perc100 / 100.0);
        }
    }
    ar& make_nvp("e", v.e);
    ar& make_nvp("e_8h", v.e_8h);
    ar& make_nvp("pctp", v.pctp);
    ar& make_nvp("twa", v.twa);
    ar& make_nvp("prtwa", v.prtwa);
    if (version >= 1)
        ar& make_nvp("idle", v.idle);
    if (version >= 2) {
        ar& make_nvp("ex", v.ex);
        ar& make_nvp("sd", v.sd);
    }
    if (version >= 4)
        ar& make_nvp("lex8h", v.lex8h);
    if (version >= 5) {
        ar& make_nvp("kurtosis", v.kurtosis);
        ar& make_nvp("lex8hKurtosis", v.lex8hKurtosis);
    }
}

template <class Archive>
void serialize(Archive& ar, VLMResults& v, const unsigned version) {
    meterHead(ar, v, "vlmResultsMask", v.vlmResultsMask);
    ar& make_nvp("p_p", v.p_p);
    ar& make_nvp("max", v.max);
    ar& make_nvp("vdv", v.vdv);
    ar& make_nvp("rms", v.rms);
    ar& make_nvp("vec", v.vec);
    ar& make_nvp("msdv", v.msdv);
    ar& make_nvp("mtvv", v.mtvv);
    ar& make_nvp("crf", v.crf);
    ar& make_nvp("isVDV", v.isVDV);
    if (version >= 1)
        ar& make_nvp("idle", v.idle);
    if (version >= 2)
        ar& make_nvp("vecP2", v.vecP2);
}

VM_INSTANTIATE_SERIALIZE(Pa2h100)
VM_INSTANTIATE_SERIALIZE(Perc100)
VM_INSTANTIATE_SERIALIZE(Perc10)
VM_INSTANTIATE_SERIALIZE(Percx)
VM_INSTANTIATE_SERIALIZE(SLMResults)
VM_INSTANTIATE_SERIALIZE(DoseMeterResults)
VM_INSTANTIATE_SERIALIZE(VLMResults)
