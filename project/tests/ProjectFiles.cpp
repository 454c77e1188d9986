// Hand-made project files for the tests of opening a database folder.

#include <string>

// GCC 12 takes the moved-from text of a stored-form item for uninitialised once these inline here;
// it is not (the same builders pass in the record tests).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include "project/tests/MinimalProject.hpp"

namespace trp::test {

// A project file whose data object has a class version this program does not know.
std::string newerProjectFile() {
    MinimalOptions o;
    o.dataObjectVersion = 9;
    return minimalProject(o, ObjectSpec{u"X"}).binary();
}

// The older text form of a project holding one object "X".
std::wstring textProjectFile() {
    MinimalOptions o;
    return minimalProject(o, ObjectSpec{u"X"}).text();
}

}  // namespace trp::test

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
