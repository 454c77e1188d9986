// The container's wave-name markers.
#include "core/results/Results.hpp"

void Results::setWaveNameMarkers(const FileNameMarkersManager& markers, const std::wstring& path) {
    waveNameMarkersManager = markers;
    for (ChannelResults& channel : channelResults) {
        for (WavesWaveSequence& s : channel.wavesWaveSequences)
            s.setWaveNameMarkers(markers, path);
    }
}

void Results::refreshEventsAndFileNameMarkers(const std::wstring& path) {
    for (ChannelResults& channel : channelResults) {
        for (WavesWaveSequence& s : channel.wavesWaveSequences)
            s.setWaveNameMarkers(waveNameMarkersManager, path);
    }
}
