#pragma once
// Object checks of the input archives, around every load of a class object or of a pointer.
//
// Failed pointer loads: the library allocates the object, writes its address into the caller's
// pointer and then loads its contents; when that load throws, nobody owns the object (a shared
// pointer takes it only after the load returns), so every failed load of a damaged file leaked it.
// The input archives run each load through around(): a pointer load opens a frame on the caller's
// pointer, the first load of an object at the address it received names that object's exact class,
// and a load that fails destroys that object and clears the pointer. An object whose contents were
// never reached (its construction data failed to load) or that was an earlier object referenced again
// is left alone: the former may not be constructed, the latter belongs to someone else.
//
// References: a stored pointer may name an object read earlier by its number, and the library hands
// out that object's address whatever its class, so a damaged file could make a pointer of one class
// point at an object of another. Each object number is recorded with the class of its object (the
// class of a value being read, or of a pointer's new object), numbers must come in order, and a
// pointer that takes an earlier object must be able to point at that object's class.
//
// Class numbers: the library takes a stored class number as an index into its classes without looking
// at it. The classes it has numbered are followed here (every class of a value or a pointer met, and a
// new class named in the file, which only a pointer to a polymorphic class may bring), and a number
// outside them is refused.

#include <type_traits>
#include <typeindex>
#include <unordered_set>
#include <vector>

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/detail/iserializer.hpp>
#include <boost/serialization/extended_type_info.hpp>
#include <boost/serialization/level.hpp>
#include <boost/serialization/singleton.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/type_info_implementation.hpp>
#include <boost/serialization/void_cast.hpp>
#include <boost/serialization/wrapper.hpp>

namespace vm::archive {

class FreshObjectGuard {
public:
    template <class T, class F>
    void around(T& t, F&& load) {
        if constexpr (std::is_pointer_v<T> && std::is_class_v<std::remove_cv_t<std::remove_pointer_t<T>>>) {
            using Pointee = std::remove_cv_t<std::remove_pointer_t<T>>;
            t = nullptr;
            knownClass(typeid(Pointee), false);
            m_frames.push_back(Frame{reinterpret_cast<void* const*>(&t), nullptr, &typeInfo<Pointee>()});
            m_frames.back().polymorphic = std::is_polymorphic_v<Pointee>;
            try {
                load();
            } catch (...) {
                const Frame f = m_frames.back();
                m_frames.pop_back();
                if (f.destroy != nullptr && *f.slot != nullptr)
                    f.destroy(*f.slot);
                t = nullptr;
                throw;
            }
            const Frame f = m_frames.back();
            m_frames.pop_back();
            if (f.reference >= 0 && t != nullptr && !canPoint(f, static_cast<std::size_t>(f.reference))) {
                t = nullptr;
                fail();
            }
        } else if constexpr (isObject<T>()) {
            bool namedInFile = false;
            if (!m_frames.empty()) {
                Frame& f = m_frames.back();
                if (f.slot != nullptr && f.destroy == nullptr && *f.slot == static_cast<const void*>(&t)) {
                    f.destroy = &destroy<std::remove_cv_t<T>>;
                    if (f.pending >= 0)
                        m_objects[static_cast<std::size_t>(f.pending)] = &typeInfo<std::remove_cv_t<T>>();
                    f.pending = -1;
                    namedInFile = f.newClass;
                    f.newClass = false;
                }
            }
            knownClass(typeid(std::remove_cv_t<T>), namedInFile);
            m_frames.push_back(Frame{nullptr, nullptr, &typeInfo<std::remove_cv_t<T>>()});
            try {
                load();
            } catch (...) {
                m_frames.pop_back();
                throw;
            }
            m_frames.pop_back();
        } else {
            load();
        }
    }

    // Called with each class number as it is read.
    void classNumber(int number) {
        if (number == -1)  // a null pointer
            return;
        if (number >= 0 && static_cast<std::size_t>(number) < m_classCount)
            return;
        Frame* top = m_frames.empty() ? nullptr : &m_frames.back();
        if (number >= 0 && static_cast<std::size_t>(number) == m_classCount && top != nullptr &&
            top->slot != nullptr && top->polymorphic && !top->newClass) {
            ++m_classCount;
            top->newClass = true;
            return;
        }
        throw boost::archive::archive_exception(boost::archive::archive_exception::input_stream_error,
                                                "stored class number out of range");
    }

    // Called with each object number as it is read.
    void objectNumber(unsigned number) {
        if (number > m_objects.size())
            fail();
        Frame* top = m_frames.empty() ? nullptr : &m_frames.back();
        if (number == m_objects.size()) {
            // A new object: a value's number names the value's class; a pointer's new object is
            // named when it is read.
            const bool value = top != nullptr && top->slot == nullptr;
            m_objects.push_back(value ? top->type : nullptr);
            if (top != nullptr && top->slot != nullptr)
                top->pending = static_cast<int>(number);
        } else if (top != nullptr && top->slot != nullptr) {
            top->reference = static_cast<int>(number);
        }
    }

private:
    using TypeInfo = boost::serialization::extended_type_info;

    struct Frame {
        void* const* slot;  // the caller's pointer, written by the library as a void*; null for a value
        void (*destroy)(const void*);
        const TypeInfo* type;  // the pointer's class, or the value's
        int pending = -1;      // the number of the pointer's new object, not yet named
        int reference = -1;    // the number of the earlier object the pointer takes
        bool polymorphic = false;
        bool newClass = false;  // the file named a new class for the pointer's object
    };

    // A class the library numbers as it meets it; one the file named is numbered already.
    void knownClass(const std::type_info& type, bool namedInFile) {
        if (m_known.insert(std::type_index(type)).second && !namedInFile)
            ++m_classCount;
    }

    // A value the library reads with its class numbered (and possibly its object numbered): a class
    // stored with class information, or one stored without it whose objects may be tracked.
    template <class T>
    static constexpr bool isObject() {
        using U = std::remove_cv_t<T>;
        if constexpr (std::is_class_v<U> && !std::is_abstract_v<U> && std::is_destructible_v<U>) {
            using namespace boost::serialization;
            constexpr int level = implementation_level<U>::value;
            return !is_wrapper<U>::type::value &&
                   (level >= object_class_info ||
                    (level == object_serializable && tracking_level<U>::value != track_never));
        } else {
            return false;
        }
    }

    template <class T>
    static const TypeInfo& typeInfo() {
        return boost::serialization::singleton<
            typename boost::serialization::type_info_implementation<T>::type>::get_const_instance();
    }

    bool canPoint(const Frame& f, std::size_t number) const {
        const TypeInfo* stored = m_objects[number];
        if (stored == nullptr)
            return false;
        if (*stored == *f.type)
            return true;
        // Any non-null address serves to ask whether the classes are related.
        static const char probe[16] = {};
        return boost::serialization::void_upcast(*stored, *f.type, probe + 8) != nullptr;
    }

    [[noreturn]] static void fail() {
        throw boost::archive::archive_exception(boost::archive::archive_exception::input_stream_error,
                                                "stored pointer names an object of another class");
    }

    // Undoes what the library's pointer load did: construction on memory from its own allocation.
    template <class T>
    static void destroy(const void* p) {
        T* object = static_cast<T*>(const_cast<void*>(p));
        object->T::~T();  // the library built exactly a T here
        boost::archive::detail::heap_allocation<T>::invoke_delete(object);
    }

    std::vector<Frame> m_frames;
    std::vector<const TypeInfo*> m_objects;
    std::unordered_set<std::type_index> m_known;
    std::size_t m_classCount = 0;
};

}  // namespace vm::archive
