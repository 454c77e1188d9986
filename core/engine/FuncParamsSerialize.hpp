#pragma once
// Stored form of the calculation parameters ("funcParams", class version 26) and of the parameter
// records it points to, each with a class version of its own. A member that an older stored version
// lacks keeps the value of the record's default constructor. Nested records are written through
// their shared pointers, so a record shared by two pointers of one archive is read back shared.

#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/engine/FuncParams.hpp"

// The records of FuncParams with their own stored forms.
#define VM_FUNC_PARAMS_RECORDS(X)        \
    X(SmoothingParams)                   \
    X(FuncParams::EavElvParams)          \
    X(FuncParams::VectorParams)          \
    X(FuncParams::LdenParams)            \
    X(FuncParams::LdnParams)             \
    X(FuncParams::LdParams)              \
    X(FuncParams::LeParams)              \
    X(FuncParams::LnParams)              \
    X(FuncParams::ImpulsivityParams)     \
    X(FuncParams::TonalityParams)        \
    X(FuncParams::TonalitySimpleParams)  \
    X(FuncParams::TonalityLoggerParams)  \
    X(FuncParams::PeakDetParams)         \
    X(FuncParams::HarmDetParams)         \
    X(FuncParams::StatsParams)           \
    X(FuncParams::SelParams)             \
    X(FuncParams::Rt60Params)            \
    X(FuncParams::SoundInsulationParams) \
    X(FuncParams::CrossSpectrumParams)   \
    X(FuncParams::AcousticDoseParams)    \
    X(FuncParams::PctcParams)            \
    X(FuncParams::PctpParams)            \
    X(FuncParams::LeqParams)             \
    X(FuncParams::SpectrumCompParams)    \
    X(FuncParams::NRParams)              \
    X(FuncParams::NCParams)              \
    X(FuncParams::FilterRecalcParams)    \
    X(FuncParams::AeqParams)             \
    X(FuncParams::LvajParams)            \
    X(FuncParams::MarkerParams)          \
    X(FuncParams::EpnlParams)            \
    X(FuncParams::PnlParams)             \
    X(FuncParams::PnltParams)            \
    X(FuncParams::WecpnlParams)          \
    X(FuncParams::LrParams)              \
    X(FuncParams::BandRecalcParams)      \
    X(FuncParams)

#define VM_FUNC_PARAMS_DECLARE_ONE(T) \
    VM_DECLARE_SERIALIZE(T)           \
    BOOST_CLASS_VERSION(T, T::classVersion)

VM_FUNC_PARAMS_RECORDS(VM_FUNC_PARAMS_DECLARE_ONE)
#undef VM_FUNC_PARAMS_DECLARE_ONE

// Stored files hold calculation parameters through pointers too, so every FuncParams in an archive
// carries an object number, wherever it stands.
BOOST_CLASS_TRACKING(FuncParams, boost::serialization::track_always)
