#include "core/archive/VibDoseInfoSerialize.hpp"

#include "core/archive/AllArchives.hpp"
#include "core/archive/DateTimeSpanSerialize.hpp"
#include "core/archive/SetupSerializeSupport.hpp"
#include "core/archive/StdOptionalSerialize.hpp"

template <class Archive>
void serialize(Archive& ar, VibDoseInfo& v, const unsigned version) {
    using boost::serialization::make_nvp;
    ar& make_nvp("xAxisChannel", v.xAxisChannel);
    ar& make_nvp("yAxisChannel", v.yAxisChannel);
    ar& make_nvp("zAxisChannel", v.zAxisChannel);
    ar& make_nvp("vibDoseType", v.vibDoseType);
    ar& make_nvp("exposureTime", v.exposureTime);
    ar& make_nvp("vibDoseStandard", v.vibDoseStandard);
    vm::archive::bitSet(ar, "features", v.features);
    ar& make_nvp("haEAV", v.haEAV);
    ar& make_nvp("haELV", v.haELV);
    ar& make_nvp("wbEAV", v.wbEAV);
    ar& make_nvp("wbEAVs2", v.wbEAVs2);
    ar& make_nvp("wbELV", v.wbELV);
    ar& make_nvp("wbELVs2", v.wbELVs2);
    ar& make_nvp("ndn8", v.ndn8);
    ar& make_nvp("wbEAV_X", v.wbEAV_X);
    ar& make_nvp("wbEAV_Xs2", v.wbEAV_Xs2);
    ar& make_nvp("wbELV_X", v.wbELV_X);
    ar& make_nvp("wbELV_Xs2", v.wbELV_Xs2);
    ar& make_nvp("wbEAV_Y", v.wbEAV_Y);
    ar& make_nvp("wbEAV_Ys2", v.wbEAV_Ys2);
    ar& make_nvp("wbELV_Y", v.wbELV_Y);
    ar& make_nvp("wbELV_Ys2", v.wbELV_Ys2);
    ar& make_nvp("wbEAV_Z", v.wbEAV_Z);
    ar& make_nvp("wbEAV_Zs2", v.wbEAV_Zs2);
    ar& make_nvp("wbELV_Z", v.wbELV_Z);
    ar& make_nvp("wbELV_Zs2", v.wbELV_Zs2);
    if (version >= 1) {
        ar& make_nvp("haEAV_X", v.haEAV_X);
        ar& make_nvp("haEAV_Xs2", v.haEAV_Xs2);
        ar& make_nvp("haELV_X", v.haELV_X);
        ar& make_nvp("haELV_Xs2", v.haELV_Xs2);
        ar& make_nvp("haEAV_Y", v.haEAV_Y);
        ar& make_nvp("haEAV_Ys2", v.haEAV_Ys2);
        ar& make_nvp("haELV_Y", v.haELV_Y);
        ar& make_nvp("haELV_Ys2", v.haELV_Ys2);
        ar& make_nvp("haEAV_Z", v.haEAV_Z);
        ar& make_nvp("haEAV_Zs2", v.haEAV_Zs2);
        ar& make_nvp("haELV_Z", v.haELV_Z);
        ar& make_nvp("haELV_Zs2", v.haELV_Zs2);
    }
    if (version >= 2) {
        ar& make_nvp("eavLimit", v.eavLimit);
        ar& make_nvp("elvLimit", v.elvLimit);
        vm::archive::fixedArray(ar, "wbCrfEAVaw", v.wbCrfEAVaw);
        vm::archive::fixedArray(ar, "wbCrfEAVvdv", v.wbCrfEAVvdv);
        vm::archive::fixedArray(ar, "wbCrfELVaw", v.wbCrfELVaw);
        vm::archive::fixedArray(ar, "wbCrfELVvdv", v.wbCrfELVvdv);
    }
    if (version >= 3) {
        vm::archive::fixedArray(ar, "xyzCoefs", v.xyzCoefs);
        ar& make_nvp("axesOrientation", v.axesOrientation);
        ar& make_nvp("orientation", v.orientation);
    }
}

VM_INSTANTIATE_SERIALIZE(VibDoseInfo)
