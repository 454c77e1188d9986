#pragma once
// The record converters that the block walk calls directly rather than through their virtual table: the
// converters of the long loggers (levels, numbers, spectra). A walk whose converter is exactly one of
// these (not a class derived from it) converts each record through an inlined call; every other
// converter goes through its virtual operation as before. Results are the same either way: the direct
// call runs the very same body. Included only by the instance units.

#include <tuple>
#include <typeinfo>

#include "core/storage/SeqBinFile64_TimeSeqConvFunc.hpp"
#include "core/storage/SeqBinFile_DoubleSeqConvFunc.hpp"
#include "core/storage/SeqBinFile_FFTSeqConvFunc.hpp"
#include "core/storage/SeqBinFile_ForceSeqConvFunc.hpp"
#include "core/storage/SeqBinFile_LoggerSeqConvFunc.hpp"
#include "core/storage/SeqBinFile_OctaveSeqConvFunc.hpp"
#include "core/storage/SeqRawDataConvertFunc.hpp"

template <class R, class I>
struct WalkConverters {
    using types = std::tuple<>;
};
template <>
struct WalkConverters<Db100, SeqInfo> {
    using types = std::tuple<SeqBinFile_LoggerSeqConvFunc>;
};
template <>
struct WalkConverters<double, SeqInfo> {
    using types = std::tuple<SeqBinFile_DoubleSeqConvFunc>;
};
template <>
struct WalkConverters<DateTimeSpan, SeqInfo> {
    using types = std::tuple<SeqBinFile64_TimeSeqConvFunc>;
};
template <>
struct WalkConverters<Int100, ForceSeqInfo> {
    using types = std::tuple<SeqBinFile_ForceSeqConvFunc>;
};
template <>
struct WalkConverters<OctaveResults, OctaveSeqInfo> {
    using types = std::tuple<SeqBinFile_OctaveSeqConvFunc>;
};
template <>
struct WalkConverters<FFTResults, FFTSeqInfo> {
    using types = std::tuple<SeqBinFile_FFTSeqConvFunc>;
};

namespace walk_detail {

// Calls body with a callable that converts one record: the direct one when conv is exactly a known
// converter type, else the virtual one.
template <class R, class I, class Body, class... C>
void withConverter(const SeqRawDataConvertFunc<R, I>& conv, Body&& body, std::tuple<C...>*) {
    const std::type_info& actual = typeid(conv);
    const bool direct =
        ((actual == typeid(C) &&
          (body([&c = static_cast<const C&>(conv)](auto&&... args) { c.C::convert(args...); }), true)) ||
         ...);
    if (!direct) {
        body([&conv](auto&&... args) { conv.convert(args...); });
    }
}

}  // namespace walk_detail

template <class R, class I, class Body>
void withWalkConverter(const SeqRawDataConvertFunc<R, I>& conv, Body&& body) {
    walk_detail::withConverter(conv, body, static_cast<typename WalkConverters<R, I>::types*>(nullptr));
}
