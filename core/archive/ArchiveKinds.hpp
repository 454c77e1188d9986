#pragma once
// The four archive classes, declared only, and the macros that declare and instantiate a type's
// serialize body for all of them. Light header: no Boost.
//
// In the type's <Type>Serialize.hpp:
//     VM_DECLARE_SERIALIZE(MyRecord)        // template declaration + extern instances
//     BOOST_CLASS_VERSION(MyRecord, 3)      // needs <boost/serialization/version.hpp>
// In <Type>Serialize.cpp, after including "core/archive/AllArchives.hpp" and the body:
//     VM_INSTANTIATE_SERIALIZE(MyRecord)

namespace vm::archive {
class BinaryIArchive;
class BinaryOArchive;
class WideTextIArchive;
class WideTextOArchive;
}  // namespace vm::archive

#define VM_ARCHIVE_KINDS(X, T)          \
    X(vm::archive::BinaryIArchive, T)   \
    X(vm::archive::BinaryOArchive, T)   \
    X(vm::archive::WideTextIArchive, T) \
    X(vm::archive::WideTextOArchive, T)

#define VM_SERIALIZE_EXTERN_ONE(A, T) extern template void serialize<A>(A&, T&, const unsigned);
#define VM_SERIALIZE_INSTANTIATE_ONE(A, T) template void serialize<A>(A&, T&, const unsigned);

#define VM_DECLARE_SERIALIZE(T)                                    \
    template <class Archive>                                       \
    void serialize(Archive& ar, T& value, const unsigned version); \
    VM_ARCHIVE_KINDS(VM_SERIALIZE_EXTERN_ONE, T)

#define VM_INSTANTIATE_SERIALIZE(T) VM_ARCHIVE_KINDS(VM_SERIALIZE_INSTANTIATE_ONE, T)
