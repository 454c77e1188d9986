#pragma once
// Loading that changes nothing unless it succeeds. A failed load leaves the objects it was reading
// partly loaded, so top-level objects are read into fresh default-constructed values (members that an
// older stored version lacks keep their defaults) and handed over only when every one of them loaded.
//
//     vm::archive::BinaryIArchive ar(in);
//     vm::archive::loadCommitted(ar, boost::serialization::make_nvp("settInfo", settings),
//                                boost::serialization::make_nvp("calcResults", results));
//
// T must be default-constructible and move- or copy-assignable.

#include <tuple>
#include <utility>

#include <boost/serialization/nvp.hpp>

namespace vm::archive {

template <class Archive, class... T>
void loadCommitted(Archive& ar, const boost::serialization::nvp<T>&... targets) {
    std::tuple<T...> fresh{};
    std::apply(
        [&](auto&... f) {
            std::size_t i = 0;
            const char* names[] = {targets.name()...};
            ((ar >> boost::serialization::make_nvp(names[i++], f)), ...);
        },
        fresh);
    std::apply(
        [&](auto&... f) {
            // Only the moved-from object's address is used after the move: the archive's tracking moves
            // from it to the target.
            // NOLINTNEXTLINE(bugprone-use-after-move)
            ((targets.value() = std::move(f), ar.reset_object_address(&targets.value(), &f)), ...);
        },
        fresh);
}

// One whole archive on a stream holding one top-level object.
template <class Archive, class Stream, class T>
void loadArchive(Stream& in, const char* name, T& target) {
    Archive ar(in);
    loadCommitted(ar, boost::serialization::make_nvp(name, target));
}

template <class Archive, class Stream, class T>
void saveArchive(Stream& out, const char* name, const T& value) {
    Archive ar(out);
    ar << boost::serialization::make_nvp(name, value);
}

}  // namespace vm::archive
