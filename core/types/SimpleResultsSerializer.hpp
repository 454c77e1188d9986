#pragma once

#include <stdexcept>

// Writes and reads the results container of one file in its stored form: the channels (each
// through a SimpleChannelResultsSerializer), the mask and the file-level results. Holds a reference
// only, for the duration of one write or read.
template <class Results>
class SimpleResultsSerializer {
public:
    explicit SimpleResultsSerializer(Results* results) : results(results) {}
    SimpleResultsSerializer(const SimpleResultsSerializer&) = default;
    SimpleResultsSerializer& operator=(const SimpleResultsSerializer&) = default;
    virtual ~SimpleResultsSerializer() = default;

    // Called before anything is written or read; a missing container is refused like the others.
    void checkReferences() const {
        if (!results)
            throw std::runtime_error("SimpleResultsSerializer: NULL pointer");
    }

    Results* results;
};
