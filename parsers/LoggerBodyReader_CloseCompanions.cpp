// Closing steps of a logger body that concern the events and the files beside the logger file:
// comment files and wave files.

#include "core/base/ParserException.hpp"
#include "core/results/Results.hpp"
#include "core/types/DeviceInfo.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/CommentFiles.hpp"
#include "parsers/CompanionWaveFile.hpp"
#include "parsers/EventWaveSequences.hpp"
#include "parsers/LoggerBodyReader.hpp"
#include "parsers/LoggerBodyReader_Body.hpp"
#include "parsers/LoggerEvents.hpp"
#include "parsers/ParserEvents.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/UnitFileParser.hpp"
#include "parsers/WaveFileDiscovery.hpp"

namespace {

constexpr int eventsStage = 3;
constexpr unsigned textCreatingEventsMarker = 2641;
constexpr std::uint32_t parseDiscoverWaves = 0x40;
constexpr std::uint32_t parseCommentFiles = 0x100;
constexpr std::uint32_t copyWithoutEvents = 0x1;

[[noreturn]] void cancelled() {
    throw ParserException(5, "Operation terminated by user!");
}

}  // namespace

void LoggerBodyReader::closeEventsAndCompanions(Body& b, SeqCommon& dataAxis) {
    UnitFileParser& p = parser_;
    const std::wstring& fileName = p.state.fileName;
    const EventInfo& eventInfo = p.deviceInfo->eventInfo;

    EventsManager& events = this->events();
    if (!events.isEmpty()) {
        if (b.owner && !b.owner->stage(eventsStage))
            cancelled();
        p.logMessage(textCreatingEventsMarker, -1);
        const DateTimeSpan axisStart = dataAxis.getStartTime();
        // Sound recorded before the axis starts goes, in whole frames.
        if (events.getFirstEvent().getStartTime() < axisStart)
            events.cutRanges({events.getFirstEvent().getStartTime(), axisStart - DateTimeSpan(1)}, eventInfo,
                             dataAxis.getMinStep(), EventsManager::cutSplit);
        if (!logger_events::addEventsMarker(markers, events, eventInfo, axisStart.span, b.owner))
            cancelled();
        if ((p.state.copyFlags & copyWithoutEvents) == 0)
            createEventWaveSequences(eventInfo, events, *p.results, *p.settings, dataAxis, fileName);
    }

    if ((p.state.parseFlags & parseCommentFiles) != 0 && p.readsCommentFiles() &&
        p.file->headerInfo.fileType.type == FileInfo::FileType::Logger)
        addCommentFiles(*p.settings, dataAxis, comments, fileName);

    if (waveNameMarkers.hasWaveParts()) {
        if (waveNameMarkers.hasMissingParts())
            UpdateWaveMarkersFromDisk(waveNameMarkers, *p.settings, dataAxis, fileName, false, nullptr);
        if (waveNameMarkers.hasPresentParts())
            attachWaveFile(waveNameMarkers, *p.results, *p.settings, dataAxis, fileName);
    } else if ((p.state.parseFlags & parseDiscoverWaves) != 0) {
        waveNameMarkers.clear();
        if (companion::discoversWaveFiles(p.settings->unitInfo))
            discoverWaveFiles(waveNameMarkers, *p.settings, dataAxis, fileName);
        if (waveNameMarkers.hasPresentParts())
            attachWaveFile(waveNameMarkers, *p.results, *p.settings, dataAxis, fileName);
    }
    // The results keep the audio parts and the measurement's part files, so that a later refresh
    // and the cuts of the time line find what the body named.
    p.results->waveNameMarkersManager = waveNameMarkers;
    p.results->fileNameMarkersManager = fileNameMarkers;
}
