#pragma once
// Low-frequency level sequences derived from a file's third-octave logger sequences: one level per
// record, computed from the record's low bands when read, over the file's logger axis.

class OctaveSeqInfo;
class SingleFile;

// Whether a third-octave sequence of this descriptor gives a low-frequency level: an acoustic
// channel's plain third-octave spectrum whose channel has no profile of filter code 6, analysed with
// filter code 0 to 5 or the high-pass filter.
bool hasLowFrequencyLevel(const OctaveSeqInfo& info);

// Adds, to each channel's level sequences, the low-frequency level of every third-octave logger
// sequence that gives one (summary results excepted), and sets the measurement's low-frequency range
// to 20 to 200 Hz when it made any. Answers how many it made.
int addLeqLFSequences(SingleFile& file);
