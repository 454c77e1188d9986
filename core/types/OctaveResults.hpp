#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/base/FixedPoint.hpp"
#include "core/types/BitMask.hpp"
#include "core/types/FrequencyTotal.hpp"
#include "core/types/OctaveFreqInfo.hpp"
#include "core/types/ResultBase.hpp"
#include "core/types/SeqInfo.hpp"
#include "core/types/SpectrumInfo.hpp"

struct ReferenceLevels;
struct UserFilterInfo;

// One fractional-octave spectrum: a level per band, lowest band first, then the broadband totals.
// A band holding the undefined level (Db100::undefinedLevel) has no level; every operation passes it
// through unchanged. The octaves type of the bands is that of the result kind in the descriptor.
class OctaveResults : public ResultBaseEx<SeqInfo> {
public:
    static constexpr unsigned int classVersion = 0;

    OctaveResults() = default;
    explicit OctaveResults(const SeqInfo& info) : ResultBaseEx<SeqInfo>(info) {}
    OctaveResults(const OctaveResults&) = default;
    OctaveResults& operator=(const OctaveResults&) = default;
    OctaveResults(OctaveResults&&) = default;
    OctaveResults& operator=(OctaveResults&&) = default;
    ~OctaveResults() override = default;

    virtual bool hasSameInfo(const OctaveResults& other) const { return seqInfo == other.seqInfo; }
    virtual void setOctaves(const std::vector<Db100>& values) { octaves = values; }
    virtual const std::vector<Db100>& getOctaves() const { return octaves; }
    virtual bool isEmpty() const { return octaves.empty(); }
    virtual bool getOverload() const { return overload; }
    virtual int getCount() const { return static_cast<int>(octaves.size()); }
    virtual const OctaveFreqInfo& getOctFreqInfo() const { return octFreqInfo; }
    virtual void setOctFreqInfo(const OctaveFreqInfo& layout) { octFreqInfo = layout; }

    // Vibration quantity conversions of the bands; the totals keep their levels.
    virtual void velocityToAcceleration(OctaveResults& target, const ReferenceLevels& refLevels) const;
    virtual void displacementToAcceleration(OctaveResults& target, const ReferenceLevels& refLevels) const;
    virtual void accelerationToVelocity(OctaveResults& target, const ReferenceLevels& refLevels) const;
    virtual void displacementToVelocity(OctaveResults& target, const ReferenceLevels& refLevels) const;
    virtual void accelerationToDisplacement(OctaveResults& target, const ReferenceLevels& refLevels) const;
    virtual void velocityToDisplacement(OctaveResults& target, const ReferenceLevels& refLevels) const;
    // Converts from the quantity of the spectrum's filter to `quantity` (0 acceleration, 1 velocity,
    // 2 displacement) and marks the totals whose filters measure that quantity as the valid ones.
    virtual void convertQuantity(OctaveResults& target, const ReferenceLevels& refLevels, int quantity) const;

    virtual void clear();
    // Every value in dB.
    virtual void getValues(std::vector<double>& out) const;
    // Adds the filter's coefficients (tenths of a dB, one per band) to the bands; the channel's total
    // with the filter's weighting, when it has one, becomes the only total. False when the
    // coefficients do not match the bands.
    virtual bool applyUserFilter(OctaveResults& target, const UserFilterInfo& userFilter,
                                 const ChannelInfo* channelInfo) const;
    virtual Db100 getMaxValue() const;
    // Joins `level` bands into one by the reduction of the result kind. False (with a plain copy) when
    // the kind has no reduction; with `checkOnly` only that is asked.
    virtual bool aggregate(OctaveResults& target, int level, bool checkOnly) const;
    // Status 3 outside the values, for an undefined level and for a total not valid for the current
    // quantity; 0 otherwise.
    virtual Db100 getValueWithStatus(int i, int& status) const;
    // Keeps the bands between two positions (no totals); the first kept band, -1 (with a plain copy)
    // when none.
    virtual int cutToRange(OctaveResults& target, const FrequencyTotal& from, const FrequencyTotal& to) const;
    virtual bool isTotalValid(int i) const;
    virtual int getMaxBandIndex() const;
    // A-weighted level of the third-octave bands 20 Hz to 200 Hz; 0 when the spectrum lacks them.
    virtual Db100 getLowFreqAWeighted() const;

    // The octaves type of the record's kind (0 1/1, 1 1/3, 2 1/6, 3 1/12; -1 unknown).
    int getOctavesType() const;
    // The same for range cuts, which also know the kinds of single bands (1/1, 1/3, 1/6, 1/12, FFT).
    static int getRangeOctavesType(const ComplexResultType& kind);
    void getDisplayName(std::wstring& out) const;
    // Whether a low-frequency level sequence can be derived from a third-octave sequence with this
    // descriptor and these settings.
    static bool canDeriveLowFreqLevel(const SeqInfo& seqInfo, const SpectrumInfo& spectInfo);

    SpectrumInfo spectInfo;
    OctaveFreqInfo octFreqInfo;
    bool overload = false;
    std::vector<Db100> octaves;
    std::optional<BitMask> toneMarks;
    // One bit per total valid for the current quantity; set by the quantity conversion, not stored.
    std::optional<BitMask> totalsMask;

private:
    void convert(OctaveResults& target, const ReferenceLevels& refLevels, int from, int to) const;
};
