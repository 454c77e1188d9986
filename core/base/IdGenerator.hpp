#pragma once
// Hands out integer identifiers: a freed identifier is taken again before a new one is made, the one
// freed first going first; a new identifier is the last one plus one (the first is 0). Freeing the last
// identifier handed out lowers it instead of keeping it in the list.

#include <algorithm>
#include <list>

template <class T>
class id_generator {
public:
    virtual ~id_generator() = default;

    T new_id() {
        if (!unused_ids.empty()) {
            const T id = unused_ids.front();
            unused_ids.pop_front();
            return id;
        }
        return ++last_id;
    }

    void release(T id) {
        if (id == last_id)
            --last_id;
        else
            unused_ids.push_back(id);
    }

    template <class Range>
    void release_all(const Range& ids) {
        for (const T& id : ids)
            release(id);
    }

    void reset() {
        last_id = T(-1);
        unused_ids.clear();
    }

    friend bool operator==(const id_generator& a, const id_generator& b) {
        return a.last_id == b.last_id && a.unused_ids == b.unused_ids;
    }

    T last_id = T(-1);
    std::list<T> unused_ids;
};
