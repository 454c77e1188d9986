#pragma once
// The parameters of one reading pass over a sequence's record file: where the records come from and the
// buffer one block of them is read into. A pass is a seek and reads into the buffer, so two passes must
// not share one SeqDataParams at the same time; a reader on another thread builds a SeqDataParamsEx, which
// reads through a private clone of the data access.

#include <memory>
#include <vector>

#include "core/engine/SequenceDataAccess.hpp"

struct SeqDataParams {
    explicit SeqDataParams(SequenceDataAccess* dataAccess) : dataAccess(dataAccess) {}
    SeqDataParams(const SeqDataParams&) = delete;
    SeqDataParams& operator=(const SeqDataParams&) = delete;
    virtual ~SeqDataParams() = default;

    // Room for n records of the data access's size; bytes already there are kept.
    void resize(int n);
    // Makes room for at least n records without shrinking.
    void reserveRecords(std::size_t n);

    SequenceDataAccess* dataAccess;  // not owned
    std::vector<char> buffer;
    // Set by a block walk whose record file ended inside a run: fewer records were delivered than the
    // time axis promised. Callers that care clear it before a pass.
    bool truncated = false;
};

// Holds the clone ahead of the SeqDataParams part, so that the clone exists before the part reads from it
// and is deleted after it.
template <class S>
struct SeqDataParamsExInit {
    explicit SeqDataParamsExInit(S& sequence) : ownAccess(sequence.getDataAccess()->clone()) {}
    std::unique_ptr<SequenceDataAccess> ownAccess;
};

template <class S>
struct SeqDataParamsEx : SeqDataParamsExInit<S>, SeqDataParams {
    explicit SeqDataParamsEx(S& sequence)
        : SeqDataParamsExInit<S>(sequence), SeqDataParams(this->ownAccess.get()) {
        resize(sequence.getReadBlockCount());
    }
};
