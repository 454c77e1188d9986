#include "parsers/WaveNameMarkers.hpp"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "core/base/PathText.hpp"
#include "core/storage/SeqCommon.hpp"

#include "core/types/DeviceInfo.hpp"
#include "core/types/SettingsInfo.hpp"
#include "core/types/TriggerInfo.hpp"
#include "core/types/UnitInfo.hpp"
#include "parsers/CompanionFolder.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/WaveFileParser.hpp"

bool insertWaveMarker(FileNameMarkersManager& markers, const FileNameMarker& marker) {
    if (std::find(markers.begin(), markers.end(), marker) != markers.end())
        return false;
    markers.push_back(marker);
    return true;
}

namespace {

// Clock alignment of a first wave part: continuous recording starts with the measurement, so a part
// up to a minute off is taken to start with it; a G46 recording started by the measurement is taken
// to start with it when within 2 s once the start delay is added.
constexpr std::int64_t continuousAlignment = 60000;
constexpr std::int64_t startDelayAlignment = 2000;
// Measure-information feature: the part's start is its own and is not snapped to the one expected.
constexpr std::uint32_t exactStartFeature = 0x20000;

// The folder to look in: the location itself when it is a folder, else the folder of the file it
// names.
std::filesystem::path folderOfLocation(const std::wstring& location) {
    std::error_code ec;
    std::filesystem::path path = PathFromText(location);
    if (std::filesystem::is_directory(path, ec))
        return path;
    return companion::folderOf(location);
}

bool sameInstrument(const UnitInfo& a, const UnitInfo& b) {
    return a.unitType == b.unitType && a.unitNumber == b.unitNumber;
}

// The part's length in whole ms, rounded up: an axis scaled by k counts k units per ms. None when
// the part holds no record.
std::optional<std::int64_t> partDuration(const SingleFile& part) {
    const SeqCommon* axis = companion::waveAxisOf(part);
    if (axis == nullptr || axis->getRecsCount() < 1)
        return std::nullopt;
    const std::int64_t k = std::max<std::int64_t>(1, axis->getScalingFactor().value_or(1));
    return std::max<std::int64_t>(1, (axis->getTotalRecordTime().span + k - 1) / k);
}

void alignFirstPart(DateTime& partStart, const SettingsInfo& settings) {
    const DateTime& start = settings.measureInfo.measureDateTime;
    const DeviceInfo& device = settings.deviceInfo;
    const TriggerInfo& trigger = device.waveInfo.trigInfo;
    if ((device.featuresMask & DeviceInfo::waveInfoBit) != 0 &&
        trigger.recordingMode == TriggerInfo::RecordingMode::Continuous &&
        std::abs((partStart - start).span) <= continuousAlignment)
        partStart = start;
    if (companion::isG46(settings.unitInfo) && trigger.triggerMode == 0 &&
        std::abs((partStart + settings.measureInfo.startDelayInfo.startDelay - start).span) <=
            startDelayAlignment)
        partStart = start;
}

}  // namespace

std::optional<std::filesystem::path> waveFileOf(const std::wstring& name, const std::wstring& fileName,
                                                bool instrumentAudio) {
    // A measurement read without a path has no folder to look in.
    if (fileName.empty() || !companion::isPlainFileName(name))
        return std::nullopt;
    std::wstring wanted = name;
    if (!instrumentAudio) {
        // The part's name with the extension ".wav" in place of any it has.
        if (const auto dot = wanted.rfind(L'.'); dot != std::wstring::npos && dot > 0)
            wanted.resize(dot);
        wanted += L".wav";
    }
    return companion::findInFolder(folderOfLocation(fileName), wanted);
}

bool addFilePart(FileNameMarkersManager& markers, const std::wstring& name, const std::wstring& location,
                 const SettingsInfo& settings, const std::int64_t* expectedStart, std::int64_t startTimeOfs,
                 const InstrumentFileReader& reader) {
    try {
        const bool measurementParts = companion::isG45SubType7(settings.unitInfo);
        const auto path = waveFileOf(name, location, measurementParts);
        if (!path)
            return false;
        const DateTime& measurementStart = settings.measureInfo.measureDateTime;
        SingleFile part;
        if (measurementParts) {
            // The measurement file is no part of itself.
            std::error_code ec;
            if (std::filesystem::equivalent(*path, PathFromText(location), ec))
                return false;
            reader(*path, 0, part);
        } else if (!companion::readAudioFile(*path, false, part, reader)) {
            return false;
        }
        if (!sameInstrument(part.settInfo.unitInfo, settings.unitInfo))
            return false;
        // A recording without the instrument's own chunk has no start to place it by.
        DateTime partStart = part.settInfo.measureInfo.measureDateTime;
        if (!partStart.IsValid() || !measurementStart.IsValid())
            return false;
        const auto duration = partDuration(part);
        if (!duration)
            return false;
        if (!measurementParts && markers.empty())
            alignFirstPart(partStart, settings);
        std::int64_t startTime = (partStart - measurementStart).span + 1;
        if (!measurementParts && !part.settInfo.measureInfo.hasFeature(exactStartFeature) &&
            expectedStart != nullptr && *expectedStart > 0 &&
            std::abs(startTime - *expectedStart) <= FileNameMarkersManager::startTolerance)
            startTime = *expectedStart;
        markers.insertSorted(FileNameMarker(startTime, name, *duration, true, false, startTimeOfs));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
