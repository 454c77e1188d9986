#pragma once
// Rejects stored class versions newer than the program's. The library reads them without complaint
// and hands them to serialize routines that would then misread the members; the input archives
// instead keep the class of each object whose preamble may come next and check the version there.

#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <boost/archive/archive_exception.hpp>
#include <boost/core/demangle.hpp>
#include <boost/serialization/level.hpp>
#include <boost/serialization/version.hpp>

namespace vm::archive {

class ClassVersionCheck {
public:
    // Runs `load` with T as the class whose stored version is read next. Objects reached through
    // pointers are of a class known only from the archive; their version is not checked here.
    template <class T, class F>
    void around(F&& load) {
        if constexpr (std::is_pointer_v<T>) {
            Scope s(*this, nullptr, 0);
            load();
        } else if constexpr (std::is_class_v<T> && boost::serialization::implementation_level<T>::value >=
                                                       boost::serialization::object_class_info) {
            Scope s(*this, &typeid(T), boost::serialization::version<T>::value);
            load();
        } else {
            load();
        }
    }

    // Called with each stored class version as it is read.
    void check(unsigned stored) const {
        if (m_pending.empty() || m_pending.back().type == nullptr || stored <= m_pending.back().current)
            return;
        const std::string name = boost::core::demangle(m_pending.back().type->name());
        throw boost::archive::archive_exception(boost::archive::archive_exception::unsupported_class_version,
                                                name.c_str());
    }

private:
    struct Pending {
        const std::type_info* type;
        unsigned current;
    };
    struct Scope {
        Scope(ClassVersionCheck& c, const std::type_info* t, unsigned v) : check(c) {
            check.m_pending.push_back({t, v});
        }
        ~Scope() { check.m_pending.pop_back(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ClassVersionCheck& check;
    };
    std::vector<Pending> m_pending;
};

}  // namespace vm::archive
