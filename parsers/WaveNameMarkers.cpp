#include "parsers/WaveNameMarkers.hpp"

#include <algorithm>

#include "core/types/SettingsInfo.hpp"
#include "parsers/CompanionFolder.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/WaveFileParser.hpp"

bool insertWaveMarker(FileNameMarkersManager& markers, const FileNameMarker& marker) {
    if (std::find(markers.begin(), markers.end(), marker) != markers.end())
        return false;
    markers.push_back(marker);
    return true;
}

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
    return companion::findInFolder(companion::folderOf(fileName), wanted);
}

bool addFilePart(FileNameMarkersManager& markers, const std::wstring& name, const std::wstring& fileName,
                 const SettingsInfo& settings, const std::int64_t* /*expectedStart*/,
                 std::int64_t startTimeOfs, const InstrumentFileReader& reader) {
    const bool instrumentAudio = companion::isG45SubType7(settings.unitInfo);
    const auto path = waveFileOf(name, fileName, instrumentAudio);
    if (!path)
        return false;
    SingleFile audio;
    if (!companion::readAudioFile(*path, instrumentAudio, audio, reader))
        return false;
    const UnitInfo& unit = audio.settInfo.unitInfo;
    if (unit.unitType != settings.unitInfo.unitType || unit.unitNumber != settings.unitInfo.unitNumber)
        return false;
    const DateTime& start = audio.settInfo.measureInfo.measureDateTime;
    const DateTime& measurementStart = settings.measureInfo.measureDateTime;
    if (!start.IsValid() || !measurementStart.IsValid())
        return false;
    const SeqCommon* axis = companion::waveAxisOf(audio);
    if (axis == nullptr || axis->getRecsCount() < 1)
        return false;
    // The axis counts in units of 1/k ms when scaled by k.
    const std::int64_t k = axis->getScalingFactor().value_or(1);
    const std::int64_t lengthMs = std::max<std::int64_t>(1, (axis->getTotalRecordTime().span + k - 1) / k);
    markers.append((start - measurementStart).span + 1, name, lengthMs, true, false, startTimeOfs);
    return true;
}
