#pragma once
// Frees the object a pointer load allocated when the load fails. The library allocates the object,
// writes its address into the caller's pointer and then loads its contents; when that load throws,
// nobody owns the object (a shared pointer takes it only after the load returns), so every failed
// load of a damaged file leaked it. The input archives run each load through around(): a pointer load
// opens a frame on the caller's pointer, the first load of an object at the address it received names
// that object's exact class, and a load that fails destroys that object and clears the pointer.
//
// An object whose contents were never reached (its construction data failed to load) or that was an
// earlier object referenced again is left alone: the former may not be constructed, the latter belongs
// to someone else.

#include <type_traits>
#include <vector>

#include <boost/archive/detail/iserializer.hpp>

namespace vm::archive {

class FreshObjectGuard {
public:
    template <class T, class F>
    void around(T& t, F&& load) {
        if constexpr (std::is_pointer_v<T> && std::is_class_v<std::remove_cv_t<std::remove_pointer_t<T>>>) {
            t = nullptr;
            m_frames.push_back({reinterpret_cast<void* const*>(&t), nullptr});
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
            m_frames.pop_back();
        } else {
            if constexpr (std::is_class_v<T> && std::is_destructible_v<T> && !std::is_abstract_v<T>) {
                if (!m_frames.empty()) {
                    Frame& f = m_frames.back();
                    if (f.destroy == nullptr && *f.slot == static_cast<const void*>(&t))
                        f.destroy = &destroy<std::remove_cv_t<T>>;
                }
            }
            load();
        }
    }

private:
    // Undoes what the library's pointer load did: construction on memory from its own allocation.
    template <class T>
    static void destroy(const void* p) {
        T* object = static_cast<T*>(const_cast<void*>(p));
        object->T::~T();  // the library built exactly a T here
        boost::archive::detail::heap_allocation<T>::invoke_delete(object);
    }

    struct Frame {
        void* const* slot;  // the caller's pointer, written by the library as a void*
        void (*destroy)(const void*);
    };
    std::vector<Frame> m_frames;
};

}  // namespace vm::archive
