#pragma once
// Copies a calculated sequence into a new calculated sequence with a data file of its own: the same time
// axis (a copy, period for period), the same descriptor (resSubType renumbered when the target list holds
// an equal descriptor), the same calculation parameters, the converter of its kind at offset 0, and every
// record written again into the new file.
//
// API for the results adder (its member copyCalcSequence forwards here):
//
//   std::shared_ptr<CalcSequence<R, I>> out;
//   bool ok = copyCalcSequence(source, list, out, dataFolder, alignStart);
//
// - CalcSeqStorage<R, I>::File / ::ConvFunc name the record file kind and the converter of each of the
//   eighteen (R, I) pairs whose calculated sequences keep their records in a file.
// - out receives the new sequence before any file work, so that a caller can look at it after a failure;
//   on failure it has no data file (getSeqFile() empty, getRecSize() 0) and must not be stored.
// - dataFolder naming an existing folder: the file is "seq" + hex digits + ".tmp" in it, and it stays
//   there after the sequence goes (the project refers to it). Any other dataFolder (empty included): the
//   file is made in the process's private temporary folder and is deleted with the last copy of the new
//   sequence.
// - Failure (false) when no file can be made, the records cannot all be written (the writer's buffered
//   writes included), or the written file cannot be attached. No partial file is left behind.
// - alignStart, when given, runs on the new sequence after a successful copy (the adder's mode 1 passes
//   its start alignment; mode 0 passes nothing).

#include <algorithm>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>

#include "core/engine/CalcSequence.hpp"
#include "core/engine/SequenceDataAccess.hpp"
#include "core/results/CopySeqData.hpp"
#include "core/storage/SeqBinFile64_TimeSeqConvFunc.hpp"
#include "core/storage/SeqBinFile_DoubleSeqConvFunc.hpp"
#include "core/storage/SeqBinFile_FFTSeqConvFunc.hpp"
#include "core/storage/SeqBinFile_ForceSeqConvFunc.hpp"
#include "core/storage/SeqBinFile_GPSSeqConvFunc.hpp"
#include "core/storage/SeqBinFile_Histogram64SeqConvFunc.hpp"
#include "core/storage/SeqBinFile_LoggerSeqConvFunc.hpp"
#include "core/storage/SeqBinFile_MeteoSeqConvFunc.hpp"
#include "core/storage/SeqBinFile_OctaveHistogram64SeqConvFunc.hpp"
#include "core/storage/SeqBinFile_OctaveSeqConvFunc.hpp"
#include "core/storage/SeqBinFile_OctaveStatSeqConvFunc.hpp"
#include "core/storage/SeqBinFile_RPMSeqConvFunc.hpp"
#include "core/storage/SeqBinFile_RT60SeqConvFunc.hpp"
#include "core/storage/SeqBinFile_SeatSeqConvFunc.hpp"
#include "core/storage/SeqBinFile_SoundClassSeqConvFunc.hpp"
#include "core/storage/SeqBinFile_StatSeqConvFunc.hpp"
#include "core/storage/SeqBinFile_TonalityNordicSeqConvFunc.hpp"
#include "core/storage/SeqBinFile_TonalitySeqConvFunc.hpp"

template <class R, class I>
struct CalcSeqStorage;

#define VM_CALC_SEQ_STORAGE(R, I, FILE, CONV) \
    template <>                               \
    struct CalcSeqStorage<R, I> {             \
        using File = FILE;                    \
        using ConvFunc = CONV;                \
    };
VM_CALC_SEQ_STORAGE(DateTimeSpan, SeqInfo, SeqBinFile64, SeqBinFile64_TimeSeqConvFunc)
VM_CALC_SEQ_STORAGE(double, SeqInfo, SeqBinFile, SeqBinFile_DoubleSeqConvFunc)
VM_CALC_SEQ_STORAGE(FFTResults, FFTSeqInfo, SeqBinFile, SeqBinFile_FFTSeqConvFunc)
VM_CALC_SEQ_STORAGE(Int100, ForceSeqInfo, SeqBinFile, SeqBinFile_ForceSeqConvFunc)
VM_CALC_SEQ_STORAGE(GPSResults, GPSSeqInfo, SeqBinFile, SeqBinFile_GPSSeqConvFunc)
VM_CALC_SEQ_STORAGE(HistogramResults, HistogramSeqInfo, SeqBinFile, SeqBinFile_Histogram64SeqConvFunc)
VM_CALC_SEQ_STORAGE(Db100, SeqInfo, SeqBinFile, SeqBinFile_LoggerSeqConvFunc)
VM_CALC_SEQ_STORAGE(MeteoResults, MeteoSeqInfo, SeqBinFile, SeqBinFile_MeteoSeqConvFunc)
VM_CALC_SEQ_STORAGE(OctaveHistogramResults, OctaveStatSeqInfo, SeqBinFile,
                    SeqBinFile_OctaveHistogram64SeqConvFunc)
VM_CALC_SEQ_STORAGE(OctaveResults, OctaveSeqInfo, SeqBinFile, SeqBinFile_OctaveSeqConvFunc)
VM_CALC_SEQ_STORAGE(OctaveStatResults, OctaveStatSeqInfo, SeqBinFile, SeqBinFile_OctaveStatSeqConvFunc)
VM_CALC_SEQ_STORAGE(RPMSingleResult, SeqInfo, SeqBinFile, SeqBinFile_RPMSeqConvFunc)
VM_CALC_SEQ_STORAGE(RT60Results, RT60SeqInfo, SeqBinFile, SeqBinFile_RT60SeqConvFunc)
VM_CALC_SEQ_STORAGE(SeatResults, SeatSeqInfo, SeqBinFile, SeqBinFile_SeatSeqConvFunc)
VM_CALC_SEQ_STORAGE(SoundClassResults, SoundClassSeqInfo, SeqBinFile, SeqBinFile_SoundClassSeqConvFunc)
VM_CALC_SEQ_STORAGE(StatResults, StatSeqInfo, SeqBinFile, SeqBinFile_StatSeqConvFunc)
VM_CALC_SEQ_STORAGE(TonalityNordicResults, TonalityNordicSeqInfo, SeqBinFile,
                    SeqBinFile_TonalityNordicSeqConvFunc)
VM_CALC_SEQ_STORAGE(TonalityResultsEx, TonalitySeqInfo, SeqBinFile, SeqBinFile_TonalitySeqConvFunc)
#undef VM_CALC_SEQ_STORAGE

// A reserved, empty data file for a new calculated sequence.
struct SeqDataFileName {
    std::wstring path;       // empty when no file could be made
    bool temporary = false;  // made in the private temporary folder: delete it with its sequence
};

// Reserves a new, unique, empty data file named from "seq": in dataFolder when it names an existing
// folder, else in the process's private temporary folder.
SeqDataFileName makeSeqDataFile(const std::wstring& dataFolder);
// Removes a data file that a failed copy leaves; errors are ignored (it may be gone).
void removeSeqDataFile(const std::wstring& path);

template <class R, class I>
bool copyCalcSequence(CalcSequence<R, I>& source, const std::list<CalcSequence<R, I>>& list,
                      std::shared_ptr<CalcSequence<R, I>>& out, const std::wstring& dataFolder,
                      const std::function<void(CalcSequence<R, I>&)>& alignStart = {}) {
    using Storage = CalcSeqStorage<R, I>;
    CopySeqData<typename Storage::File> file(0);

    const SeqCommon* sourceAxis = source.getSeqCommon();
    auto axis =
        sourceAxis != nullptr ? std::make_shared<SeqCommon>(*sourceAxis) : std::make_shared<SeqCommon>();
    auto access = std::make_shared<SequenceDataAccess>(0);
    auto conv = std::make_shared<typename Storage::ConvFunc>(0);

    I info(*source.getInfo());
    const bool taken = std::any_of(list.begin(), list.end(), [&info](const CalcSequence<R, I>& element) {
        return *element.getInfo() == info;
    });
    if (taken) {
        // One more than the largest resSubType of the list's elements of the same result type (at least 1).
        std::int32_t largest = 0;
        for (const CalcSequence<R, I>& element : list) {
            const SeqInfo& other = *element.getInfo();
            if (other.resultType == info.resultType && other.resSubType > largest)
                largest = other.resSubType;
        }
        info.resSubType = largest + 1;
    }

    out = std::make_shared<CalcSequence<R, I>>(axis, info, conv, access, source.funcParams);

    const SeqDataFileName name = makeSeqDataFile(dataFolder);
    if (name.path.empty())
        return false;
    // Every write is checked, and so is the flush at close: the writer buffers records.
    const bool written = file.open(name.path, true) && file.copy(source, nullptr, false) && file.close();
    if (!written) {
        file.close();
        removeSeqDataFile(name.path);
        return false;
    }
    if (!out->openSeqFile(name.path, source.getRecSize(), name.temporary)) {
        removeSeqDataFile(name.path);
        return false;
    }
    if (alignStart)
        alignStart(*out);
    return true;
}
