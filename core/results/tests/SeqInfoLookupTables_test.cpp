#include "core/results/SeqInfoLookupTables.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

// Answers the walker like a container would: records what is searched, hits on one list.
template <class List>
struct Recorder {
    List hitOn = List::none;
    std::vector<std::size_t> maskBits;
    std::vector<std::string> searched;

    bool maskBit(std::size_t bit) const {
        for (std::size_t b : maskBits) {
            if (b == bit)
                return true;
        }
        return false;
    }
    bool search(List list) {
        searched.emplace_back(lookupListName(list));
        return list == hitOn;
    }
};

SeqInfo descriptor(std::int32_t seqType, std::int32_t simple, std::int32_t complex) {
    SeqInfo info;
    info.seqType = seqType;
    info.resultType = ComplexResultType(simple, complex, ComplexResultType::extraOrdinary);
    return info;
}

template <class List>
struct Row {
    std::int32_t seqType;
    std::int32_t simple;
    std::int32_t complex;
    List hitOn;
    std::vector<std::size_t> maskBits;
    std::vector<std::string> expected;
};

template <class List, class Steps>
void checkRows(const std::vector<Row<List>>& rows, Steps steps) {
    for (const Row<List>& row : rows) {
        const SeqInfo info = descriptor(row.seqType, row.simple, row.complex);
        Recorder<List> recorder{row.hitOn, row.maskBits, {}};
        const bool hit = runLookupSteps(steps(info.seqType), info, recorder);
        std::string where = "seqType " + std::to_string(row.seqType) + ", kind " +
                            std::to_string(row.simple) + "/" + std::to_string(row.complex);
        EXPECT_EQ(recorder.searched, row.expected) << where;
        EXPECT_EQ(hit, row.hitOn != List::none) << where;
    }
}

using F = FileList;
using C = ChannelList;
using P = ProfileList;
constexpr F noF = F::none;
constexpr C noC = C::none;
constexpr P noP = P::none;

TEST(SeqInfoLookupTablesTest, FileSequencesTryMeasuredThenCalculatedLists) {
    checkRows<F>(
        {
            // Meteo not among the measured: the calculated logger list before the calculated meteo.
            {2, 50, 0, noF, {}, {"meteoSequences", "calcLoggerSequences", "calcMeteoSequences"}},
            {2, 50, 0, F::meteoSequences, {}, {"meteoSequences"}},
            // Reverberation kinds: calculated RT60 sequences before the measured ones.
            {2, 64, 0, noF, {}, {"calcLoggerSequences", "calcRT60Sequences", "rt60Sequences"}},
            {5, 64, 0, F::rt60Sequences, {}, {"calcLoggerSequences", "calcRT60Sequences", "rt60Sequences"}},
            // Calculated time sequences end the search after the measured list of the kind.
            {6, 50, 0, noF, {}, {"meteoSequences", "calcTimeSequences"}},
            {6, 64, 0, noF, {}, {"calcTimeSequences"}},
            // Kinds kept only among the measured sequences.
            {2, 99, 0, noF, {}, {"measureTrackingSequences"}},
            {2, 148, 0, noF, {}, {"vibDoseSequences"}},
            {2, 151, 0, noF, {}, {"vibDoseSequences"}},
            {2, 194, 0, noF, {}, {"systemCheckSequences"}},
            {2, 39, 0, noF, {}, {"loggerSequences", "calcLoggerSequences"}},
            {2, 229, 0, noF, {}, {"loggerSequences", "calcLoggerSequences"}},
            {2, 48, 0, noF, {}, {"rpmSequences", "calcLoggerSequences", "calcRPMSequences"}},
            {2, 143, 0, noF, {}, {"rpmExSequences", "calcLoggerSequences", "calcRPMExSequences"}},
            {2, 157, 0, noF, {}, {"forceSequences", "calcLoggerSequences", "calcForceSequences"}},
            {2, 187, 0, noF, {}, {"forceExSequences", "calcLoggerSequences", "calcForceExSequences"}},
            {2, 215, 0, noF, {}, {"gpsSequences", "calcLoggerSequences", "calcGPSSequences"}},
            {2, 134, 0, noF, {}, {"seatSequences", "calcLoggerSequences", "calcSeatSequences"}},
            {2, 61, 0, noF, {}, {"calcLoggerSequences", "markerSequences"}},
            {2, 1, 25, noF, {}, {"calcLoggerSequences", "soundIntensitySequences"}},
            {2, 98, 0, noF, {}, {"calcLoggerSequences", "mergedSequences"}},
            {5, 282, 0, noF, {}, {"calcLoggerSequences", "calcSoundClassSequences"}},
            {2, 1, 0, F::calcLoggerSequences, {}, {"calcLoggerSequences"}},
            // Levels the file does not serve.
            {7, 39, 0, noF, {}, {}},
            {-1, 39, 0, noF, {}, {}},
            {1, 39, 0, noF, {}, {}},
        },
        [](std::int32_t) { return fileSequenceSteps(); });
}

TEST(SeqInfoLookupTablesTest, FileResultsByKindAndMask) {
    const std::vector<std::size_t> allBits{258, 259, 260, 265, 267, 268, 269};
    checkRows<F>(
        {
            {2, 49, 0, noF, {}, {"self"}},
            {2, 49, 0, F::self, {}, {"self"}},
            {2, 78, 0, noF, {}, {"channelResults"}},
            // Calculated results of the file.
            {5, 1, 4, noF, {}, {"calcOctaveResultsList", "calcOctaveRealResultsList"}},
            {6, 1, 21, noF, {}, {"calcFFTResultsList", "calcFFTRealResultsList"}},
            {5, 1, 27, noF, {}, {"calcFFTRealResultsList"}},
            {5, 82, 0, noF, {}, {"calcFFTRealResultsList"}},
            {5, 63, 0, noF, {}, {"calcRT60Results"}},
            {5, 50, 0, noF, allBits, {}},
            // The ELC kinds of a calculated descriptor are searched with the measured ones.
            {5, 69, 4, noF, {}, {"elcOctave1_1ResultsList", "elcGridOctave1_1ResultsList"}},
            {2, 70, 33, noF, {}, {"elcOctave1_12ResultsList", "elcGridOctave1_12ResultsList"}},
            {2, 1, 7, noF, {}, {"elcOctave1_3ResultsList", "elcGridOctave1_3ResultsList"}},
            {2, 1, 29, noF, {}, {"elcOctave1_6ResultsList", "elcGridOctave1_6ResultsList"}},
            {2, 65, 0, noF, allBits, {"avgRT60ChanResults"}},
            {2, 66, 0, noF, {}, {"avgRT60AvgChanResults"}},
            // Single members are compared only while their mask bit is set.
            {2,
             50,
             0,
             noF,
             allBits,
             {"vectorResults", "vec1_3Results", "vec4_6Results", "rpmResults", "seatResults", "stipaResults",
              "force1_3Results", "force4_6Results", "meteoResults"}},
            {2, 50, 0, noF, {259}, {"vec1_3Results", "vec4_6Results", "meteoResults"}},
            {2, 50, 0, F::vec1_3Results, allBits, {"vectorResults", "vec1_3Results"}},
            {2, 242, 0, noF, {}, {"stipaExResults"}},
            {2, 99, 0, noF, {}, {"measureTrackings"}},
            {2, 1, 22, noF, {}, {"crossSpectrumResultsList"}},
            {2, 1, 25, noF, {}, {"soundIntensityResultsList"}},
            // Vibration dose: computed, and nothing after it.
            {2, 148, 0, noF, {258}, {"vectorResults", "vibDose1_3"}},
            {2, 150, 0, noF, {}, {"vibDose1_3"}},
            {2, 149, 0, noF, {}, {"vibDose4_6"}},
            {6, 151, 0, noF, {}, {}},
            {2, 1, 0, noF, {}, {}},
            {0, 49, 0, noF, {}, {}},
        },
        [](std::int32_t) { return fileResultSteps(); });
}

TEST(SeqInfoLookupTablesTest, ChannelSequencesMeasuredAndCalculated) {
    checkRows<C>(
        {
            // Octave spectra end after the four octave lists, whatever the band group.
            {1,
             1,
             4,
             noC,
             {},
             {"octave1_1Sequences", "octave1_3Sequences", "octave1_6Sequences", "octave1_12Sequences"}},
            {1,
             1,
             34,
             C::octave1_6Sequences,
             {},
             {"octave1_1Sequences", "octave1_3Sequences", "octave1_6Sequences"}},
            {1, 1, 16, noC, {}, {"fftSequences"}},
            // Everything else tries the Ln statistics first.
            {1, 50, 0, noC, {}, {"octaveStatSequences", "loggerSequences", "doubleSequences"}},
            {1,
             1,
             9,
             noC,
             {},
             {"octaveStatSequences", "octaveHistogramSequences", "loggerSequences", "doubleSequences"}},
            {1, 1, 11, noC, {}, {"octaveStatSequences", "loggerSequences", "doubleSequences"}},
            {1,
             64,
             0,
             noC,
             {},
             {"octaveStatSequences", "rt60Sequences", "loggerSequences", "doubleSequences"}},
            {1,
             193,
             0,
             noC,
             {},
             {"octaveStatSequences", "waveSequences", "eventsWaveSequences", "wavesWaveSequences",
              "oscilloscopeWaveSequences", "loggerSequences", "doubleSequences"}},
            {1, 83, 0, noC, {}, {"octaveStatSequences", "mireSequences"}},
            {1, 83, 2, noC, {}, {"octaveStatSequences", "loggerSequences", "doubleSequences"}},
            {1,
             219,
             0,
             noC,
             {},
             {"octaveStatSequences", "tonalityNordicSequences", "loggerSequences", "doubleSequences"}},
            {1, 50, 0, C::octaveStatSequences, {}, {"octaveStatSequences"}},
            // Calculated sequences of the channel.
            {4,
             16385,
             4,
             noC,
             {},
             {"calcOctave1_1Sequences", "calcOctave1_3Sequences", "calcOctave1_6Sequences",
              "calcOctave1_12Sequences", "calcTonalitySequences"}},
            {4,
             1,
             4,
             noC,
             {},
             {"calcOctave1_1Sequences", "calcOctave1_3Sequences", "calcOctave1_6Sequences",
              "calcOctave1_12Sequences"}},
            {4, 1, 21, noC, {}, {"calcFFTSequences"}},
            {4, 62, 0, noC, {}, {"impulseSequences"}},
            {4,
             1,
             14,
             noC,
             {},
             {"calcOctave1_1LNSequences", "calcOctave1_3LNSequences", "calcOctaveHistogramSequences"}},
            {4, 63, 0, noC, {}, {"calcRT60Sequences", "calcLoggerSequences", "calcDoubleSequences"}},
            {4,
             219,
             0,
             noC,
             {},
             {"calcTonalityNordicSequences", "calcLoggerSequences", "calcDoubleSequences"}},
            {4, 50, 0, C::calcDoubleSequences, {}, {"calcLoggerSequences", "calcDoubleSequences"}},
            {0, 50, 0, noC, {}, {}},
            {2, 50, 0, noC, {}, {}},
        },
        channelSequenceSteps);
}

TEST(SeqInfoLookupTablesTest, ChannelResultsMeasuredAndCalculated) {
    checkRows<C>(
        {
            // A profile not found by its descriptor goes on to the channel's own record.
            {1, 79, 0, noC, {}, {"profileResults", "mireResults"}},
            {1, 79, 0, C::profileResults, {}, {"profileResults"}},
            {1,
             1,
             5,
             noC,
             {},
             {"octave1_1ResultsList", "octave1_3ResultsList", "octave1_6ResultsList",
              "octave1_12ResultsList"}},
            // A tonality record not found goes on with the later steps.
            {1, 64, 26, noC, {}, {"tonalityResults", "avgRT60Results", "mireResults"}},
            {1, 1, 16, noC, {}, {"tonalityShortBandFFT"}},
            {1, 1, 17, noC, {}, {"tonalityFullBandFFT"}},
            {1, 1, 21, noC, {}, {"fftResultsList"}},
            {1, 1, 9, noC, {}, {"octave1_1Histograms"}},
            {1, 1, 12, noC, {}, {"octave1_3Histograms"}},
            {1, 1, 30, noC, {}, {"octave1_6Histograms"}},
            {1, 1, 35, noC, {}, {"octave1_12Histograms"}},
            {1, 72, 0, noC, {}, {"loudnessResults"}},
            {1, 72, 3, noC, {}, {"mireResults"}},
            {1, 63, 0, noC, {}, {"rt60Results"}},
            {1, 64, 0, noC, {}, {"avgRT60Results", "mireResults"}},
            {1, 83, 0, noC, {}, {"mireResults"}},
            {4,
             1,
             8,
             noC,
             {},
             {"calcOctave1_1ResultsList", "calcOctave1_3ResultsList", "calcOctave1_6ResultsList",
              "calcOctave1_12ResultsList"}},
            {4, 1, 37, noC, {}, {"calcOctavePeaksResultsList"}},
            {4, 1, 15, noC, {}, {"calcFFTResultsList"}},
            {4, 1, 19, noC, {}, {"calcFFTPeaksResultsList"}},
            {4, 1, 12, noC, {}, {"calcOctave1_3HistogramResultsList"}},
            {4, 1, 35, noC, {}, {"calcOctave1_12HistogramResultsList"}},
            {4, 66, 0, noC, {}, {"calcRT60ResultsList"}},
            {4, 50, 0, noC, {}, {}},
            {3, 63, 0, noC, {}, {}},
        },
        channelResultSteps);
}

TEST(SeqInfoLookupTablesTest, ProfileSequencesAndResults) {
    checkRows<P>(
        {
            {0,
             74,
             0,
             noP,
             {},
             {"loggerSequences", "doubleSequences", "statSequences", "histogramSequences", "slmSequences"}},
            {0,
             75,
             0,
             noP,
             {},
             {"loggerSequences", "doubleSequences", "statSequences", "histogramSequences", "vlmSequences"}},
            {0,
             76,
             0,
             noP,
             {},
             {"loggerSequences", "doubleSequences", "statSequences", "histogramSequences",
              "doseMeterSequences"}},
            {0,
             150,
             0,
             noP,
             {},
             {"loggerSequences", "doubleSequences", "statSequences", "histogramSequences"}},
            {0, 76, 0, P::statSequences, {}, {"loggerSequences", "doubleSequences", "statSequences"}},
            // Calculated profile sequences: no kind test.
            {3,
             74,
             0,
             noP,
             {},
             {"calcLoggerSequences", "calcDoubleSequences", "calcStatSequences", "calcHistogramSequences"}},
            {1, 74, 0, noP, {}, {}},
        },
        profileSequenceSteps);
    checkRows<P>(
        {
            {0, 74, 0, noP, {}, {"statResults", "histogramResults", "calcHistogramResultsList"}},
            {0,
             74,
             0,
             noP,
             {0},
             {"slmResults", "statResults", "histogramResults", "calcHistogramResultsList"}},
            {3,
             1,
             0,
             noP,
             {0, 1, 2},
             {"slmResults", "vlmResults", "doseMeterResults", "statResults", "histogramResults",
              "calcHistogramResultsList"}},
            {0, 75, 0, P::vlmResults, {1, 2}, {"vlmResults"}},
            {2, 74, 0, noP, {0}, {}},
        },
        profileResultSteps);
}

TEST(SeqInfoLookupTablesTest, RoutingChecksChannelAndProfileBounds) {
    struct Case {
        std::int32_t seqType, chan, prof;
        LookupLevel level;
        bool found;
    };
    // Two channels with one and three profiles.
    const auto profiles = [](std::size_t channel) -> std::size_t { return channel == 0 ? 1 : 3; };
    const Case cases[] = {
        {1, 0, -1, LookupLevel::channel, true},  {4, 1, 7, LookupLevel::channel, true},
        {1, 2, 0, LookupLevel::channel, false},  {4, -1, 0, LookupLevel::channel, false},
        {0, 1, 2, LookupLevel::profile, true},   {3, 0, 0, LookupLevel::profile, true},
        {0, 0, 1, LookupLevel::profile, false},  {3, 1, 3, LookupLevel::profile, false},
        {0, 1, -1, LookupLevel::profile, false}, {0, 2, 0, LookupLevel::profile, false},
        {0, -5, 0, LookupLevel::profile, false}, {2, 99, 99, LookupLevel::file, true},
        {6, -1, -1, LookupLevel::file, true},    {7, 0, 0, LookupLevel::file, true},
        {-1, 0, 0, LookupLevel::file, true},
    };
    for (const Case& c : cases) {
        SeqInfo info;
        info.seqType = c.seqType;
        info.chan = c.chan;
        info.prof = c.prof;
        const LookupRoute route = routeSeqInfo(info, 2, profiles);
        EXPECT_EQ(route.level, c.level) << c.seqType << "/" << c.chan << "/" << c.prof;
        EXPECT_EQ(route.found, c.found) << c.seqType << "/" << c.chan << "/" << c.prof;
        if (route.found && route.level != LookupLevel::file) {
            EXPECT_EQ(route.channel, static_cast<std::size_t>(c.chan));
            if (route.level == LookupLevel::profile) {
                EXPECT_EQ(route.profile, static_cast<std::size_t>(c.prof));
            }
        }
    }
}

}  // namespace
