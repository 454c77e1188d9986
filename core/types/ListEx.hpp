#pragma once

#include <cstddef>
#include <iterator>
#include <list>
#include <utility>

// The setup records' list: a std::list whose stored form is its list base.
template <class T>
class list_ex : public std::list<T> {
public:
    using std::list<T>::list;
    list_ex() = default;

    // The element at a 0-based position; null outside the list.
    const T* itemAt(int index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= this->size())
            return nullptr;
        return &*std::next(this->begin(), index);
    }
    T* itemAt(int index) { return const_cast<T*>(std::as_const(*this).itemAt(index)); }
};
