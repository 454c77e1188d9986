#include "parsers/WaveFileDiscovery.hpp"

#include "core/base/PathText.hpp"
#include "core/results/Results.hpp"
#include "core/storage/SeqCommon.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/CompanionFolder.hpp"
#include "parsers/SingleFile.hpp"

namespace {

constexpr std::int64_t g46Tolerance = 2000;  // ms either side of the logger's span
constexpr std::int32_t presentWaveMarker = 33;
constexpr std::int32_t presentWaveMarkerType = 22;
constexpr std::int32_t missingWaveMarker = 36;

std::vector<DateTimeSpan> spansOf(const RangeList& ranges) {
    return std::vector<DateTimeSpan>(ranges.begin(), ranges.end());
}

}  // namespace

bool discoverWaveFiles(FileNameMarkersManager& waveNameMarkers, const SettingsInfo& settings,
                       const SeqCommon& dataAxis, const std::wstring& fileName,
                       const InstrumentFileReader& reader) {
    const DateTime start = settings.measureInfo.measureDateTime;
    const DateTime end = start + dataAxis.getDuration();
    const bool instrumentAudio = companion::isG45SubType7(settings.unitInfo);
    const std::wstring extension = instrumentAudio ? L".trl" : L".wav";

    for (const std::filesystem::path& entry : companion::regularFiles(companion::folderOf(fileName))) {
        if (!companion::hasExtension(entry, extension))
            continue;
        SingleFile audio;
        if (!companion::readAudioFile(entry, instrumentAudio, audio, reader, companion::skipLoggerBody))
            continue;
        const auto type = audio.headerInfo.fileType.type;
        const SeqCommon* axis = companion::waveAxisOf(audio);
        if ((type != FileInfo::FileType::Wave && type != FileInfo::FileType::InstrumentAudio) ||
            axis == nullptr || axis->getPeriodsCount() < 1)
            continue;
        const UnitInfo& unit = audio.settInfo.unitInfo;
        if (unit.unitType != settings.unitInfo.unitType || unit.unitNumber != settings.unitInfo.unitNumber)
            continue;
        DateTime t = audio.settInfo.measureInfo.measureDateTime;
        if (companion::isG46(unit)) {
            t += settings.measureInfo.startDelayInfo.startDelay;
            if (t < start - DateTimeSpan(g46Tolerance) || t >= end + DateTimeSpan(g46Tolerance))
                continue;
        } else if (t < start || t >= end - DateTimeSpan(1)) {
            continue;
        }
        std::wstring name = PathToText(entry.filename());
        if (!instrumentAudio)
            name = PathToText(entry.stem());
        addFilePart(waveNameMarkers, name, fileName, settings, nullptr, 0, reader);
    }
    return !waveNameMarkers.empty();
}

bool UpdateWaveMarkersFromDisk(FileNameMarkersManager& waveNameMarkers, const SettingsInfo& settings,
                               const SeqCommon& dataAxis, const std::wstring& fileName, bool markerUpdate,
                               int* added, WaveMarkerRanges* ranges, const InstrumentFileReader& reader) {
    if (added != nullptr)
        *added = 0;
    FileNameMarkersManager found;
    if (!discoverWaveFiles(found, settings, dataAxis, fileName, reader))
        return false;
    for (const FileNameMarker& m : found) {
        if (insertWaveMarker(waveNameMarkers, m) && added != nullptr)
            ++*added;
    }
    if (markerUpdate && ranges != nullptr) {
        waveNameMarkers.getMissingRanges(ranges->missing);
        waveNameMarkers.getPresentRanges(ranges->present);
    }
    return true;
}

bool UpdateWaveMarkersFromDisk(Results& results, FileNameMarkersManager& waveNameMarkers,
                               const SettingsInfo& settings, const SeqCommon& dataAxis,
                               const std::wstring& fileName, bool markerUpdate, int* added,
                               const InstrumentFileReader& reader) {
    WaveMarkerRanges ranges;
    if (!UpdateWaveMarkersFromDisk(waveNameMarkers, settings, dataAxis, fileName, markerUpdate, added,
                                   &ranges, reader))
        return false;
    if (!markerUpdate)
        return true;
    if (MarkerSequence* missing = results.findMarkerSequence(missingWaveMarker)) {
        if (ranges.missing.empty())
            results.markerSequences.remove_if([&](const MarkerSequence& s) { return &s == missing; });
        else
            missing->setSpans(spansOf(ranges.missing), false);
    }
    if (MarkerSequence* present = results.findMarkerSequence(presentWaveMarker))
        present->setSpans(spansOf(ranges.present), false);
    else
        results.addMarkerSequence(
            MarkerInfo(presentWaveMarker, presentWaveMarkerType, spansOf(ranges.present)), &settings,
            &dataAxis, false);
    results.setWaveNameMarkers(waveNameMarkers, fileName);
    return true;
}
