#pragma once

#include <cstdint>
#include <vector>

#include "core/types/FrequencyTotal.hpp"
#include "core/types/OctaveFreqInfo.hpp"
#include "core/types/RT60OctaveResult.hpp"
#include "core/types/ResultBase.hpp"
#include "core/types/SeqInfo.hpp"

// Reverberation-time results of one measurement position: one band result per band of the layout,
// in band order.
class RT60Results : public ResultBaseEx<SeqInfo> {
public:
    static constexpr unsigned int classVersion = 0;

    RT60Results() = default;
    explicit RT60Results(const SeqInfo& info) : ResultBaseEx<SeqInfo>(info) {}
    RT60Results(const RT60Results&) = default;
    RT60Results& operator=(const RT60Results&) = default;
    RT60Results(RT60Results&&) = default;
    RT60Results& operator=(RT60Results&&) = default;
    ~RT60Results() override = default;

    virtual bool hasSameInfo(const ResultBaseEx<SeqInfo>& other) const;
    virtual const OctaveFreqInfo& getOctFreqInfo() const { return octFreqInfo; }
    // out = the bands from `from` to `to`; answers the index of the first of them in this record,
    // -1 when the range is empty, inverted or reaches beyond the band results (out is then a copy).
    virtual int getBandRange(RT60Results& out, const FrequencyTotal& from, const FrequencyTotal& to) const;

    // The bits present in any band.
    std::int32_t getResultsMask() const;
    bool anyCalculated() const;

    // The stored form of `oct1_3` is a bool, true only for 1.
    bool oct1_3Stored() const { return oct1_3 == 1; }
    void setOct1_3Stored(bool thirds) { oct1_3 = thirds ? 1 : 0; }

    OctaveFreqInfo octFreqInfo;
    std::int32_t oct1_3 = 1;  // 1 third-octave bands, 0 octave bands
    std::vector<RT60OctaveResult> rt60;
};
