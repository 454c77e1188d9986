#pragma once
// The audio of a logger measurement's events as wave sequences of its channels.

#include <string>

class EventInfo;
class EventsManager;
class Results;
class SeqCommon;
class SettingsInfo;

// The time axis of the events' samples, scaled by the rate in whole hertz: one period per frame at the
// file position of its samples, the events at their start times, pauses between them. Empty without
// a rate or a sample frame size.
SeqCommon eventsWaveAxis(const EventsManager& events, const EventInfo& eventInfo);

// Describes the event recordings as the measurement's wave format and gives every recorded channel
// (a bit of the recording's channel mask, up to the channel records and channel results there are)
// one events wave sequence of kind 193 over the events' samples in `fileName` (in the channel's
// eventsWaveSequences), unless an equal one exists.
// A channel of the setup whose wave range is valid (ChannelInfo::waveRangeDbBit) is scaled by its
// range, reference level and weighting. Nothing happens without events.
void createEventWaveSequences(const EventInfo& eventInfo, const EventsManager& events, Results& results,
                              SettingsInfo& settings, const SeqCommon& dataAxis,
                              const std::wstring& fileName);
