#pragma once
// Stored form of a calculated sequence (class version 2): "CalcSeqBaseType" (the sequence part: its
// descriptor "BaseType" and the read-buffer size "bufCount"), "seqFile" (the data file's name without
// its folder), "recSize", from version 1 "lastMergedMeasDate", from version 2 "orgSeqCommon" (the saved
// time axis, through a shared pointer). The calculation parameters travel in the owner's construct data.
//
// Loading reads into temporaries and changes the sequence only when everything was read and checked:
// a file name that is not a plain name, a negative or huge record size and a read-buffer size out of
// range are refused with StoredSequenceError. A loaded saved axis becomes the reference axis; a
// descriptor that keeps its source is bound to the parameters' settings.
//
// As a list element a calculated sequence has no default constructor: its construct data, written
// before it, are the time axis it was made on ("pSeqCommon", shared between sequences of one archive),
// its record converter ("pConvFunc", through its exported class, may be empty) and the calculation
// parameters ("funcParams"). An element without a time axis is refused.
//
// Compiled for the pairs of VM_CALC_SEQUENCE_STORED: those whose descriptor has a stored form.

#include <cstdint>
#include <stdexcept>

#include <boost/mpl/int.hpp>
#include <boost/mpl/integral_c_tag.hpp>
#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/engine/CalcSequence.hpp"

class StoredSequenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Caps on what a stored sequence may ask for.
inline constexpr std::int32_t maxStoredReadBlockCount = 1 << 16;
inline constexpr std::int32_t maxStoredRecordSize = 16 << 20;

template <class Archive, class R, class I>
void serialize(Archive& ar, CalcSequence<R, I>& value, const unsigned version);
template <class Archive, class R, class I>
void save_construct_data(Archive& ar, const CalcSequence<R, I>* value, const unsigned version);
template <class Archive, class R, class I>
void load_construct_data(Archive& ar, CalcSequence<R, I>* value, const unsigned version);

namespace boost::serialization {
template <class R, class I>
struct version<CalcSequence<R, I>> {
    typedef mpl::integral_c_tag tag;
    typedef mpl::int_<2> type;
    BOOST_STATIC_CONSTANT(int, value = 2);
};
}  // namespace boost::serialization

#define VM_CALC_SEQUENCE_STORED(X)               \
    X(Db100, SeqInfo)                            \
    X(double, SeqInfo)                           \
    X(DateTimeSpan, SeqInfo)                     \
    X(OctaveResults, OctaveSeqInfo)              \
    X(FFTResults, FFTSeqInfo)                    \
    X(StatResults, StatSeqInfo)                  \
    X(HistogramResults, HistogramSeqInfo)        \
    X(OctaveStatResults, OctaveStatSeqInfo)      \
    X(OctaveHistogramResults, OctaveStatSeqInfo) \
    X(RT60Results, RT60SeqInfo)                  \
    X(TonalityResultsEx, TonalitySeqInfo)        \
    X(TonalityNordicResults, TonalityNordicSeqInfo)

#define VM_CALC_SEQUENCE_SERIALIZE_EXTERN(R, I)                                                          \
    extern template void serialize(vm::archive::BinaryIArchive&, CalcSequence<R, I>&, const unsigned);   \
    extern template void serialize(vm::archive::BinaryOArchive&, CalcSequence<R, I>&, const unsigned);   \
    extern template void serialize(vm::archive::WideTextIArchive&, CalcSequence<R, I>&, const unsigned); \
    extern template void serialize(vm::archive::WideTextOArchive&, CalcSequence<R, I>&, const unsigned); \
    extern template void save_construct_data(vm::archive::BinaryOArchive&, const CalcSequence<R, I>*,    \
                                             const unsigned);                                            \
    extern template void save_construct_data(vm::archive::WideTextOArchive&, const CalcSequence<R, I>*,  \
                                             const unsigned);                                            \
    extern template void load_construct_data(vm::archive::BinaryIArchive&, CalcSequence<R, I>*,          \
                                             const unsigned);                                            \
    extern template void load_construct_data(vm::archive::WideTextIArchive&, CalcSequence<R, I>*,        \
                                             const unsigned);
VM_CALC_SEQUENCE_STORED(VM_CALC_SEQUENCE_SERIALIZE_EXTERN)
#undef VM_CALC_SEQUENCE_SERIALIZE_EXTERN
