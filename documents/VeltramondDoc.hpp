#pragma once
// The document of one opened measurement session: the parsed files with their Results, the time axes
// all views of the session share, the parse log of the open, and the edits views make (markers,
// calculated results, reference results). Views reach the session's data only through it.
//
// Opening parses the file on a worker thread under the document's progress dialog
// (VeltramondDoc_Open.cpp); the document answers the parser's progress and questions through its
// ParserEvents side. Everything else runs on the main thread.
//
// The document is not deleted when its last view goes (auto-delete off): views come and go while the
// session stays open. OnCloseDocument, or a failed open or new, turns auto-delete on again.

#include <array>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "core/base/TimeRange.hpp"
#include "core/storage/SeqCommon.hpp"
#include "documents/BasicDoc.hpp"
#include "documents/ParseLogFile.hpp"
#include "documents/ProgressDlg.hpp"
#include "documents/SessionMarkers.hpp"
#include "documents/VeltramondDoc_trp.hpp"
#include "documents/ViewEvents.hpp"
#include "parsers/MultiFile.hpp"
#include "parsers/ParserEvents.hpp"
#include "parsers/TRNExtraDataHeader.hpp"
#include "parsers/WaveFileParserEvents.hpp"

class CResultsView;
class CResultsViewSeq;
class FuncParams;
class MarkerSeqInfo;
class Results;
class SeqInfo;
class SeqCommon;
class SettingsInfo;
class SingleFile;

class CVeltramondDoc : public CBasicDoc,
                       public ParserEvents,
                       public WaveFileParserEvents,
                       public ViewsSynchronizer,
                       public VeltramondDoc_trp {
public:
    // Update hint of every edit of the session.
    static constexpr long hintDataChanged = 4;
    // Results of the open worker.
    static constexpr int openSucceeded = 1;
    static constexpr int openFailed = 2;
    // Parse flags of an open.
    static constexpr std::uint32_t openParseFlags = 0x340;

    CVeltramondDoc();
    explicit CVeltramondDoc(IBasicDocEvents* events);
    ~CVeltramondDoc() override;

    // Document steps.
    void DeleteContents() override;
    bool OnNewDocument() override;
    bool OnOpenDocument(std::wstring_view path) override;
    // Copies the session's file to `path` (moves it when it is a temporary copy) under the progress
    // dialog; the document then stands for the file at `path`. A target that exists already is taken
    // as it is.
    bool OnSaveDocument(std::wstring_view path) override;
    void OnCloseDocument() override;
    void SetPathName(std::wstring_view path, bool addToRecent = true) override;
    void SetModifiedFlag(bool modified = true) override;

    // Save and Save As go to the project document of a bound document; enabled only then.
    bool canSaveToProject() const;

    // Accessors of the views (main thread).
    Results* getResults(const SettingsInfo** settings = nullptr, SingleFile** file = nullptr);
    // The shared time axes of the current file (they stand for its time-axis manager); null when
    // there is no current file.
    using TimeAxisManager = std::array<SingleFile::TimeAxis, SingleFile::timeAxisCount>;
    TimeAxisManager* getTimeAxisManager();
    SingleFile* getCurrentFile();
    SingleFile* getFirstFile();
    const SingleFile* getFirstFile() const;
    bool isMultiFile() const { return m_files.isMultiFile(); }
    bool firstFileHasKind3() const;
    const SeqCommon* getCommonAxis() const { return &m_seqCommon; }
    const SeqCommon* getCommonAxis1s() const { return &m_seqCommon1s; }
    MultiFile* getFiles() { return &m_files; }
    virtual void SetTempFiles(std::vector<std::wstring> paths) { m_tempFiles = std::move(paths); }
    void setTemporary(bool temporary);
    bool isTemporary() const noexcept { return m_bTemporary; }
    void setCurrentFileId(std::int32_t id) noexcept { m_nCurrentFileId = id; }
    void refreshViews();

    CProgressDlg& progressDlg() noexcept { return m_progressDlg; }
    const std::wstring& logPath() const noexcept { return m_strLogPath; }
    const TRNExtraDataHeader& extraData() const noexcept { return m_extraData; }
    int openResult() const noexcept { return m_nOpenResult; }

    // After a successful open: the reference results, then the time axes.
    virtual void AfterOpen();

    // Time axes and aggregation.
    bool computeTimeAxes(unsigned flags);
    virtual bool RebuildTimeAxes(unsigned flags);
    double stepRatio() const noexcept { return m_dStepRatio; }
    std::int64_t aggregation() const noexcept { return m_nAggregation; }
    void setAggregationValue(std::int64_t multiplier) noexcept {
        m_nAggregation = multiplier < 1 ? 1 : multiplier;
    }

    // ---- Logger data, aggregation and the relay between views (VeltramondDoc_Logger.cpp,
    // VeltramondDoc_Views.cpp) -----------------------------------------------------------------------
    // Deletion modes of logger blocks: the time closes up; breaks with the deleted blocks marked;
    // as the latter, a block at the start or end closing up.
    static constexpr std::int32_t deleteCompress = 0;
    static constexpr std::int32_t deleteMarkBreaks = 1;
    static constexpr std::int32_t deleteMarkBreaksTrimEnds = 3;
    // Sets the aggregation multiplier (at least 1), applies it to the results and tells every
    // sequence view; `sender` is the view that asked.
    void setAggregation(std::int64_t multiplier, bool flag, std::int32_t context, CResultsView* sender);
    // Deletes the logger blocks (pairs of ms) under the progress dialog. A cancelled or failed
    // deletion leaves the data as it was.
    void deleteLoggerData(const TimeRange& ranges, std::int32_t mode);
    // Back to the data as read: every deletion, shift and cut undone.
    void restoreLoggerData();
    // What the first sequence view reports; -1 without one.
    std::int32_t firstSequenceViewValue();
    const TimeRange& deletedRanges() const noexcept { return m_deletedRanges; }
    std::int32_t deleteMode() const noexcept { return m_nDeleteMode; }

    // ViewsSynchronizer: each event goes to every other result view of the session, in view order;
    // a query stops at the first view that answers.
    void OnCurrentTimeChanged(CResultsView* caller, std::int64_t time, int flagA, int flagB) override;
    void OnVisibleTimeChanged(CResultsView* caller, std::int64_t time, int flagA, int flagB) override;
    void OnClassChanged(CResultsView* caller, double value, int flag) override;
    void OnLineChanged(CResultsView* caller, int line, int flag) override;
    void OnFrequencyChanged(CResultsView* caller, double frequency, int flag) override;
    void OnPositionChanged(CResultsView* caller, std::int64_t position, int flagA, int flagB) override;
    void OnTimeRangeSelected(CResultsView* caller, const TimeRange& range, int flag) override;
    void OnSecondFrequencyChanged(CResultsView* caller, double frequency, int flag) override;
    bool QueryClass(CResultsView* caller, double& value) override;
    bool QueryLine(CResultsView* caller, int& line) override;
    bool QueryFrequency(CResultsView* caller, double& frequency) override;
    bool QuerySecondFrequency(CResultsView* caller, double& frequency) override;
    bool QuerySelectedTimeRange(CResultsView* caller, TimeRange& range) override;
    bool QueryLoggerTime(CResultsView* caller, DateTimeSpan& time) override;
    bool QueryVisibleTime(CResultsView* caller, DateTimeSpan& time) override;
    bool QueryAggregation(CResultsView* caller, std::int64_t& multiplier) override;

    // Markers, calculated and reference results.
    // `extra`: calculation parameters the new marker sequence keeps (null: none).
    virtual void AddMarker(const std::vector<double>& times, const MarkerDescription& description,
                           bool notify, const FuncParams* extra = nullptr);
    // Unites the ranges (pairs of seconds) with the marker's, or takes them out of it.
    virtual void AddMarkerRanges(const MarkerSeqInfo& info, const std::vector<double>& times);
    virtual void RemoveMarkerRanges(const MarkerSeqInfo& info, const std::vector<double>& times);
    virtual bool HasMarkerResult(std::int32_t markerNo);
    // Whether a calculated result may be deleted: any but a marker, and a marker only when markers
    // are not kept and it is not one of sub-type 19.
    static bool isDeletableCalculated(const SeqInfo& info, bool keepMarkers);
    virtual bool HasCalculatedResults(bool flag);
    // Each asks the user first (the marker's removal always, the others when told to) and returns
    // whether it removed anything; No leaves the data as it was.
    virtual bool RemoveEmptyMarker(const MarkerSeqInfo& info);
    virtual bool RemoveLatestCalculated();
    virtual bool DeleteCalculatedResult(const SeqInfo* info, bool ask);
    // Null entries are skipped; true unless refused.
    virtual bool DeleteCalculatedResults(const std::vector<const SeqInfo*>& infos, bool ask,
                                         bool keepMarkers);
    virtual void NotifyResultsChanged();
    // Equal-loudness contours at every level of levels() for each spectrum layout the logger holds,
    // when the channels hold spectra.
    void addLevelResults();
    void addNoiseRatingCurves();
    void addNoiseCriterionCurves(bool replace);
    const std::vector<double>& levels() const noexcept { return m_levels; }

    // Several files of one measurement opened into one session on one worker, each sorted into its
    // group by the multi-file measurement; the first path names the session. False, with one empty
    // file, when any of them fails.
    bool openFiles(const std::vector<std::wstring>& paths);
    // AddMarkerRanges for the marker with this number.
    virtual void AddMarkerRangesByKey(std::int32_t markerNo, const std::vector<double>& times);
    // The newer-firmware warning of a parsed file, when the option asks for it; the answer (don't
    // display it again) goes back into the option.
    void warnIfNewerFirmware(const SingleFile& file, const std::wstring& path);
    // The Save and Save As commands: a bound document saves its project (enabled only then).
    void OnFileSave();
    void OnFileSaveAs();
    // A sequence description takes its channel and profile data from the current file's settings
    // (from the project's sources when bound).
    void applySettingsToSequence(SeqInfo& info);
    // Brings the current results' mask back in line with what they hold (after edits that add or
    // remove sequences); nothing without results.
    void checkResultsConsistency();

    // ParserEvents: called by the parser on the open worker.
    bool stage(int step) override;
    bool progressBytes(std::int64_t done, std::int64_t total) override;
    bool progressCount(std::int64_t done, std::int64_t total) override;
    std::int64_t chooseLength(std::int64_t a, std::int64_t b) override;
    bool keepBrokenData() override;

    // WaveFileParserEvents: called by the wave-file reader on the open worker.
    int confirmWaveParameters(const std::vector<WaveChannelParams>& params) override;
    void missingAdditionalInfo() override;

    // The parse log path of a file: its extension replaced by "log" (added when it has none; a
    // closing double quote stays at the end).
    static std::wstring parseLogPathOf(std::wstring_view path);
    // A name not yet taken in the folder of `path`: "<stem> (n)<ext>" with the first free n from 2;
    // empty when none is found.
    static std::wstring uniqueNameBeside(const std::wstring& path);
    // The right-hand text of a byte progress.
    static std::wstring byteProgressText(std::int64_t done, std::int64_t total);

private:
    bool openPaths(std::vector<std::wstring> paths);
    int openWorker(std::stop_token stop);
    int readFile(const std::wstring& path);
    void resetToEmptyFile();
    void addToFiles(const SingleFile& file, std::int64_t start, std::int64_t length);
    int saveWorker();
    void afterRemoval();
    void changeMarkerRanges(const MarkerSeqInfo& info, const std::vector<double>& times, bool add);
    void removeTemporaryFiles() noexcept;
    void markEdited();
    // Logger edits and views (VeltramondDoc_Logger.cpp, VeltramondDoc_Views.cpp).
    std::vector<CResultsViewSeq*> sequenceViews();

    CProgressDlg m_progressDlg;
    std::wstring m_strPathName;
    TRNExtraDataHeader m_extraData;
    MultiFile m_files;
    std::int32_t m_nCurrentFileId = -1;
    bool m_bTemporary = false;
    std::vector<std::wstring> m_tempFiles;
    std::wstring m_strSaveTarget;
    int m_nOpenResult = openFailed;
    std::int64_t m_nAggregation = 1;
    std::int64_t m_nLevelStep = 1;
    std::wstring m_strLogPath;
    ParseLogFile m_log;
    TimeRange m_deletedRanges;
    std::int32_t m_nDeleteMode = 0;
    SeqCommon m_seqCommon;
    SeqCommon m_seqCommon1s;
    double m_dStepRatio = 1.0;
    std::vector<double> m_levels;
    bool m_bViewFlagA = true;
    bool m_bViewFlagB = true;
    bool m_bTotalsSkipSR = false;
    std::stop_token m_openStop;
    std::vector<std::wstring> m_openPaths;
};
