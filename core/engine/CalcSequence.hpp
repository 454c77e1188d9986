#pragma once
// A sequence the program calculated: its records lie back to back in a data file of its own (record i
// at byte i * recSize, no header), and it carries the parameters of the calculation, the descriptor of
// its source, a saved copy of its time axis and, while the file is temporary, the deleter of the file.
//
// Copies share the time axis, the saved axis, the data access and the file deleter: every copy reads the
// same file, and a temporary file is deleted when the last copy holding its deleter goes.
//
// Bodies are in CalcSequence_impl.hpp, compiled once per pair of CalcSequenceInstances.def.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/base/DateTime.hpp"
#include "core/base/DateTimeSpan.hpp"
#include "core/engine/DeleteFileOnDestroy.hpp"
#include "core/engine/FuncParams.hpp"
#include "core/engine/Sequence.hpp"
#include "core/storage/SeqCommon.hpp"

template <class R, class I>
class CalcSequence : public Sequence<R, I> {
public:
    using Base = Sequence<R, I>;
    using typename Base::ConvFuncPtr;

    CalcSequence(std::shared_ptr<SeqCommon> axis, const I& info, ConvFuncPtr convFunc,
                 std::shared_ptr<SequenceDataAccess> dataAccess, const FuncParams& params);
    CalcSequence(const CalcSequence& other);
    CalcSequence& operator=(const CalcSequence&) = delete;
    ~CalcSequence() override;

    // Saves the time axis into orgSeqCommon and makes it the reference axis; false when one is set.
    virtual bool saveOrgSeqCommon();
    // Clears the reference axis and copies a saved axis back into the time axis.
    virtual void restoreOrgSeqCommon();
    bool backupSeqCommon() override { return saveOrgSeqCommon(); }
    void restoreSeqCommon() override { restoreOrgSeqCommon(); }
    // A calculated sequence keeps its reference axis itself.
    bool setBackupSeqCommon(SeqCommon*) override { return false; }

    bool isExtraType2() const override;
    void setupAgregFunc(SeqAgregFunc<R, I>& func, const std::int64_t& factor, const DateTimeSpan& step,
                        bool& not3s, bool& not5s) override;

    // The total of the run around `time` (a time on the sequence's clock), or of the whole sequence
    // with bCumulate; false for kinds without a total and times outside every period.
    virtual bool getTotalResult(const DateTimeSpan& time, R& out);
    // Attaches an existing data file. On failure nothing changes and the file read so far stays open.
    virtual bool openSeqFile(const std::wstring& path, std::int32_t recordSize, bool deleteOnDestroy);
    // Replaces the data file (as openSeqFile) and the time axis in one change, so that no reader sees
    // the one without the other; false, and nothing changed, when the file cannot be opened.
    virtual bool replaceData(const std::wstring& path, std::int32_t recordSize, bool deleteOnDestroy,
                             const SeqCommon& axis);
    // Replaces the time axis, dropping what was aggregated from the old one.
    virtual void replaceTimeAxis(const SeqCommon& axis);
    // Creates an empty data file in the private temporary folder and attaches it as temporary.
    virtual bool createTempSeqFile(std::int32_t recordSize);
    virtual bool setDeleteOnDestroy(bool deleteOnDestroy);
    virtual bool isDeleteOnDestroy() const { return static_cast<bool>(fileDeleter); }
    // Drops the records of the last `span` of the time axis and cuts the file after the records left;
    // the number of records dropped.
    virtual std::int64_t removeLastSpan(const DateTimeSpan& span);

    const std::wstring& getSeqFile() const { return seqFile; }
    std::int32_t getRecSize() const { return recSize; }
    const std::shared_ptr<SeqCommon>& getTimeAxis() const { return timeAxis; }
    const std::shared_ptr<SeqCommon>& getOrgSeqCommon() const { return orgSeqCommon; }
    const std::shared_ptr<SequenceDataAccess>& getDataAccessPtr() const { return dataAccess; }

    // The stored members, as an archive reads them (the stored file name has no folder). The saved axis
    // becomes the reference axis; the descriptor is bound to the parameters' settings when it asks for
    // its source to be kept.
    void applyStored(const I& info, int readBlockCount, std::wstring fileName, std::int32_t recordSize,
                     std::optional<DateTime> mergedMeasDate, std::shared_ptr<SeqCommon> savedAxis);

    FuncParams funcParams;
    std::optional<SeqInfo> sourceSeqInfo;  // not stored
    std::optional<DateTime> lastMergedMeasDate;

private:
    std::shared_ptr<DeleteFileOnDestroy> fileDeleter;
    std::shared_ptr<SeqCommon> timeAxis;
    std::shared_ptr<SeqCommon> orgSeqCommon;
    std::shared_ptr<SequenceDataAccess> dataAccess;
    std::wstring seqFile;
    std::int32_t recSize = 0;
};

// Runs of a time axis: periods joined without a break. -1 when no period holds the time or the run
// holds no record.
std::int64_t seqSegmentStartIndex(const SeqCommon& axis, const DateTimeSpan& time);
std::int64_t seqSegmentEndIndex(const SeqCommon& axis, const DateTimeSpan& time);
// Drops the records that start within the last `span` before the end of the last record; the periods
// after the cut go, and no pause is left at the end. The number of records dropped.
std::int64_t seqDropLastSpan(SeqCommon& axis, const DateTimeSpan& span);

#include "core/engine/CalcSequenceInstances.hpp"
