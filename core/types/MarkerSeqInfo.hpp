#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/types/MarkerInfo.hpp"
#include "core/types/ResultBase.hpp"
#include "core/types/SeqInfo.hpp"

// Descriptor of a marker sequence (a sequence of marker states over time): the marker it shows.
class MarkerSeqInfo : public SeqInfo {
public:
    static constexpr unsigned int classVersion = 0;
    // Result kind of markers.
    static constexpr ComplexResultType::SimpleType markerKind = 61;

    MarkerSeqInfo() = default;
    // The added members start at their defaults.
    explicit MarkerSeqInfo(const SeqInfo& info) : SeqInfo(info) {}
    // A whole-file marker descriptor of the measurement's setup: level 5 (calculated) or 2 (measured),
    // the marker kind, no channel or profile; resSubType is the marker's number, so that the
    // descriptors of two markers of one measurement differ.
    MarkerSeqInfo(const SettingsInfo* settings, const MarkerInfo& marker, bool calculated);
    MarkerSeqInfo(const MarkerSeqInfo&) = default;
    MarkerSeqInfo& operator=(const MarkerSeqInfo&) = default;
    ~MarkerSeqInfo() override = default;

    // Records of the two sequences can be combined: they show the same marker number. The descriptor
    // parts are not compared.
    virtual bool isCompatible(const MarkerSeqInfo& other, bool loose) const;
    virtual MarkerInfo& getMarkerInfo() { return markerInfo; }
    virtual const MarkerInfo& getMarkerInfo() const { return markerInfo; }

    // A user name names the sequence; else a marker-kind sequence takes its marker's name (built
    // with the base name, none for the long text); else the descriptor's own naming applies.
    using SeqInfo::getName;
    using SeqInfo::getText;
    const std::wstring& getName(std::wstring_view baseName, unsigned flags, const SeqInfo* other,
                                string_codec& codec) const override;
    const std::wstring& getText(unsigned flags, const SeqDescriptionInfo* context, const int* quantity,
                                const SeqInfo* other, string_codec& codec) const override;

    MarkerInfo markerInfo;
};

extern template class ResultBaseEx<MarkerSeqInfo>;
