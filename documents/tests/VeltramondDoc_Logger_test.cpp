// Logger-data deletion and restore, aggregation and the relay between the views of a session, on a
// kit-written logger opened into a document.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/base/ScriptedUserServices.hpp"
#include "core/results/ResultsUnedited.hpp"
#include "core/testsupport/DateBuilders.hpp"
#include "documents/ResultsView.hpp"
#include "documents/SessionTimeAxes.hpp"
#include "documents/VeltramondDoc.hpp"
#include "documents/tests/SessionFixture.hpp"
#include "parsers/models/ModelParsers.hpp"
#include "parsers/testkit/H51FileWriter.hpp"
#include "platform/TempFolder.hpp"

namespace fs = std::filesystem;

namespace {

// What the views were told, in order, as "<view>:<event>" lines.
using CallLog = std::vector<std::string>;

class FakeView : public CResultsView {
public:
    FakeView(std::string name, CallLog& log) : name_(std::move(name)), log_(log) {}

    void OnDataChanging() override { note("changing"); }
    void OnCurrentTimeChanged(std::int64_t time, int a, int b) override {
        note("time " + std::to_string(time) + " " + std::to_string(a) + " " + std::to_string(b));
    }
    void OnLineChanged(int line, int flag) override {
        note("line " + std::to_string(line) + " " + std::to_string(flag));
    }
    void OnTimeRangeSelected(const TimeRange& range, int flag) override {
        note("range " + std::to_string(range.size()) + " " + std::to_string(flag));
    }
    bool QueryLine(int& line) override {
        note("query line");
        if (lineAnswer)
            line = *lineAnswer;
        return lineAnswer.has_value();
    }

    std::optional<int> lineAnswer;

protected:
    void note(const std::string& what) { log_.push_back(name_ + ":" + what); }

    std::string name_;
    CallLog& log_;
};

class FakeSeqView : public CResultsViewSeq {
public:
    FakeSeqView(std::string name, CallLog& log) : name_(std::move(name)), log_(log) {}

    void OnDataChanging() override { note("changing"); }
    void OnTimeRangeSelected(const TimeRange& range, int flag) override {
        note("range " + std::to_string(range.size()) + " " + std::to_string(flag));
    }
    void ReleaseSequenceData() override { note("release"); }
    void OnLoggerDataDeleted(const TimeRange& ranges, std::int32_t mode) override {
        note("deleted " + std::to_string(ranges.size()) + " mode " + std::to_string(mode));
    }
    void PrepareAggregationChange() override { note("prepare"); }
    void OnAggregationChanged(std::int64_t multiplier, bool flag, std::optional<DateTimeSpan> time,
                              CResultsView* sender) override {
        note("aggregation " + std::to_string(multiplier) + (flag ? " flag" : "") +
             (time ? " at " + std::to_string(time->span) : "") + (sender == this ? " mine" : ""));
    }
    bool RedrawAfterAggregation() override {
        note("redraw");
        return redraws;
    }
    bool QueryLoggerTime(DateTimeSpan& time) override {
        if (loggerTime)
            time = *loggerTime;
        return loggerTime.has_value();
    }
    std::int32_t QueryViewValue() override { return value; }

    bool redraws = true;
    std::optional<DateTimeSpan> loggerTime;
    std::int32_t value = 0;

private:
    void note(const std::string& what) { log_.push_back(name_ + ":" + what); }

    std::string name_;
    CallLog& log_;
};

// An observer of the document that is no result view.
class OtherObserver : public vm::platform::DocumentObserver {
public:
    void OnUpdate(vm::platform::Document&, DocumentObserver*, long,
                  const vm::platform::DocumentHint*) override {}
};

class LoggerEditTest : public session_tests::SessionFixture {
protected:
    // Opens a logger of `records` records `stepMs` apart into `doc`.
    void open(CVeltramondDoc& doc, std::uint32_t records = 10, std::uint32_t stepMs = 1000) {
        vm::testkit::H51FileOptions options;
        options.loggerRecords = records;
        options.loggerStepMs = stepMs;
        options.summaryEvery = 0;
        options.profiles = 1;
        ASSERT_TRUE(doc.OnOpenDocument(loggerFile(options, "logger-edit").wstring()));
        ASSERT_NE(doc.getFirstFile(), nullptr);
        ASSERT_NE(doc.getFirstFile()->timeAxes[0].axis, nullptr);
        ASSERT_EQ(loggerAxis(doc).getRecsCount(), records);
    }

    static SeqCommon& loggerAxis(CVeltramondDoc& doc) { return *doc.getFirstFile()->timeAxes[0].axis; }

    // The values of the first time-history sequence of the first profile, in record order.
    static std::vector<Db100> loggerValues(CVeltramondDoc& doc) {
        std::vector<Db100> values;
        Results* results = doc.getResults();
        for (auto& s : results->channelResults.front().profileResults.front().loggerSequences) {
            if (s.getInfo()->isSummaryResults())
                continue;
            for (std::int64_t r = 0; r < s.getSeqCommon()->getRecsCount(); ++r) {
                Db100 v;
                DateTimeSpan t, step;
                unsigned char status = 0;
                if (s.getRecord(r, v, t, status, step))
                    values.push_back(v);
            }
            break;
        }
        return values;
    }

    static TimeRange ranges(std::initializer_list<std::int64_t> bounds) {
        TimeRange r;
        for (std::int64_t b : bounds)
            r.push_back(DateTimeSpan(b));
        return r;
    }
};

TEST_F(LoggerEditTest, DeletesBlocksInEachMode) {
    struct Case {
        const char* name;
        std::int32_t mode;
        TimeRange deleted;
        std::vector<int> kept;    // the records (as read) left on the logger axis
        std::int64_t duration;    // of the logger axis, ms
        std::int64_t probe;       // a time (ms) in the middle block, or where it lies after the edit
        bool pauseAtProbe;        // the middle block left a pause there
        TimeRange cutMarker;      // what the cut marker records; empty: no marker
        std::int64_t startShift;  // ms the measurement's start moved
        CallLog views;            // what the sequence view was told
    };
    // clang-format off
    const Case cases[] = {
        {"compress", 0, ranges({3001, 5000}), {0, 1, 2, 5, 6, 7, 8, 9}, 8000, 3500, false, {}, 0,
         {"v:changing", "v:release", "v:deleted 2 mode 0", "v:range 0 0"}},
        {"breaks", 1, ranges({3001, 5000}), {0, 1, 2, 5, 6, 7, 8, 9}, 10000, 3500, true, ranges({3001, 5000}), 0,
         {"v:changing", "v:release", "v:deleted 2 mode 1"}},
        // The leading block closes up and moves the start; the inner one stays a pause, recorded
        // where it lies after the close-up.
        {"trim ends", 3, ranges({1, 2000, 6001, 7000}), {2, 3, 4, 5, 7, 8, 9}, 8000, 4500, true, ranges({4001, 5000}), 2000,
         {"v:changing", "v:release", "v:deleted 4 mode 3"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVeltramondDoc doc;
        open(doc);
        CallLog log;
        FakeSeqView view("v", log);
        OtherObserver other;
        doc.AddView(&other);
        doc.AddView(&view);
        const DateTime startBefore = doc.getFirstFile()->settInfo.measureInfo.measureDateTime;
        const std::vector<Db100> asRead = loggerValues(doc);

        doc.deleteLoggerData(c.deleted, c.mode);

        EXPECT_EQ(log, c.views);
        EXPECT_TRUE(doc.IsModified());
        EXPECT_EQ(doc.deletedRanges(), c.deleted);
        const SeqCommon& axis = loggerAxis(doc);
        EXPECT_EQ(axis.getRecsCount(), static_cast<std::int64_t>(c.kept.size()));
        EXPECT_EQ(axis.getDuration().span, c.duration);
        EXPECT_EQ(axis.getIndexAt(DateTimeSpan(c.probe)) < 0, c.pauseAtProbe);
        std::vector<Db100> kept;
        for (int r : c.kept)
            kept.push_back(asRead.at(static_cast<std::size_t>(r)));
        EXPECT_EQ(loggerValues(doc), kept);
        // The common axes follow the edited data.
        EXPECT_EQ(doc.getCommonAxis()->getDuration().span, c.duration);
        MarkerSequence* cut = doc.getResults()->findMarkerSequence(results_edit::cutMarkerNo);
        ASSERT_EQ(cut != nullptr, !c.cutMarker.empty());
        if (cut) {
            EXPECT_EQ(static_cast<const TimeRange&>(cut->marker()), c.cutMarker);
        }
        EXPECT_EQ((doc.getFirstFile()->settInfo.measureInfo.measureDateTime - startBefore).span,
                  c.startShift);
        doc.RemoveView(&view);
        doc.RemoveView(&other);
    }
}

TEST_F(LoggerEditTest, RestoreGivesBackTheDataAsRead) {
    CVeltramondDoc doc;
    open(doc);
    const SeqCommon axisAsRead = loggerAxis(doc);
    const SeqCommon commonAsRead = *doc.getCommonAxis();
    const std::vector<Db100> valuesAsRead = loggerValues(doc);
    const DateTime startAsRead = doc.getFirstFile()->settInfo.measureInfo.measureDateTime;
    ASSERT_EQ(valuesAsRead.size(), 10u);

    // Two edits on top of each other: the restore goes back past both.
    doc.deleteLoggerData(ranges({1, 2000, 6001, 7000}), CVeltramondDoc::deleteMarkBreaksTrimEnds);
    doc.deleteLoggerData(ranges({1, 1000}), CVeltramondDoc::deleteCompress);
    ASSERT_EQ(loggerValues(doc).front(), valuesAsRead[3]);

    CallLog log;
    FakeSeqView view("v", log);
    doc.AddView(&view);
    doc.restoreLoggerData();
    EXPECT_EQ(log, (CallLog{"v:release"}));
    EXPECT_EQ(loggerAxis(doc), axisAsRead);
    EXPECT_EQ(*doc.getCommonAxis(), commonAsRead);
    EXPECT_EQ(loggerValues(doc), valuesAsRead);
    EXPECT_EQ(doc.getFirstFile()->settInfo.measureInfo.measureDateTime, startAsRead);
    EXPECT_FALSE(doc.getFirstFile()->startOffset.has_value());
    EXPECT_EQ(doc.getResults()->findMarkerSequence(results_edit::cutMarkerNo), nullptr);

    // A later edit starts again from the data as read.
    doc.deleteLoggerData(ranges({9001, 10000}), CVeltramondDoc::deleteCompress);
    EXPECT_EQ(loggerAxis(doc).getRecsCount(), 9);
    EXPECT_EQ(loggerValues(doc).front(), valuesAsRead.front());
    doc.RemoveView(&view);
}

// A document of a project view whose data sources hold their measurement files opened.
class BoundDoc : public CVeltramondDoc {
public:
    bool isBound() const override { return true; }
    std::vector<SingleFile*> getOpenedSourceFiles() override { return {&source}; }
    SingleFile source;
};

TEST_F(LoggerEditTest, DeletionFromTheStartMovesTheProjectSourcesAndRestoreMovesThemBack) {
    BoundDoc doc;
    open(doc);
    const DateTime sourceStart = vm::testsupport::dateTime(2024, 3, 15, 10);
    doc.source.settInfo.measureInfo.measureDateTime = sourceStart;

    doc.deleteLoggerData(ranges({1, 2000, 6001, 7000}), CVeltramondDoc::deleteMarkBreaksTrimEnds);
    EXPECT_EQ(doc.source.settInfo.measureInfo.measureDateTime - sourceStart, DateTimeSpan(2000));
    // A block inside the measurement moves nothing.
    doc.deleteLoggerData(ranges({4001, 5000}), CVeltramondDoc::deleteMarkBreaksTrimEnds);
    EXPECT_EQ(doc.source.settInfo.measureInfo.measureDateTime - sourceStart, DateTimeSpan(2000));

    doc.restoreLoggerData();
    EXPECT_EQ(doc.source.settInfo.measureInfo.measureDateTime, sourceStart);
}

TEST_F(LoggerEditTest, EventsAndPartFileMarkersFollowTheDeletionAndComeBackOnRestore) {
    CVeltramondDoc doc;
    open(doc);
    Results& results = *doc.getResults();
    const EventInfo& format = doc.getFirstFile()->settInfo.deviceInfo.eventInfo;
    ASSERT_EQ(format.getFrameSize(), 3);      // 48 kHz, 24 bits, one channel: 48 frames a millisecond
    EventData early(-1, DateTimeSpan(3001));  // one second of sound
    early.addFrame(0, 48000);
    EventData inside(-1, DateTimeSpan(6201));  // within the inner block
    inside.addFrame(144000, 4800);
    results.eventsManager.addEvent(early, format);
    results.eventsManager.addEvent(inside, format);
    const EventsManager eventsAsRead = results.eventsManager;
    results.waveNameMarkersManager.append(1, L"part1.wav", 10000, true, false, 0);
    results.fileNameMarkersManager.append(1, L"m.trl", 10000, false, false, 0);
    const FileNameMarkersManager partsAsRead = results.waveNameMarkersManager;

    // The block at the start closes up; the one inside leaves a gap.
    doc.deleteLoggerData(ranges({1, 2000, 6001, 7000}), CVeltramondDoc::deleteMarkBreaksTrimEnds);
    ASSERT_EQ(results.eventsManager.getCount(), 1);
    EXPECT_EQ(results.eventsManager.getFirstEvent().getStartTime(), DateTimeSpan(1001));
    EXPECT_EQ(results.eventsManager.getFirstEvent().getEventNo(), 1);
    const FileNameMarkersManager expected = {FileNameMarker(1, L"part1.wav", 4000, true, false, 2000),
                                             FileNameMarker(5001, L"part1.wav", 3000, true, false, 7000)};
    EXPECT_EQ(results.waveNameMarkersManager, expected);
    EXPECT_EQ(results.fileNameMarkersManager.size(), 2u);
    ASSERT_TRUE(results.orgEventsManager);
    EXPECT_EQ(*results.orgEventsManager, eventsAsRead);

    // A second deletion keeps the state before the first one.
    doc.deleteLoggerData(ranges({1, 1000}), CVeltramondDoc::deleteCompress);
    EXPECT_EQ(results.eventsManager.getFirstEvent().getStartTime(), DateTimeSpan(1));
    EXPECT_EQ(*results.orgWaveNameMarkersManager, partsAsRead);

    doc.restoreLoggerData();
    EXPECT_EQ(results.eventsManager, eventsAsRead);
    EXPECT_EQ(results.waveNameMarkersManager, partsAsRead);
    EXPECT_FALSE(results.orgEventsManager);
    EXPECT_FALSE(results.orgFileNameMarkersManager);
    EXPECT_FALSE(results.orgWaveNameMarkersManager);
}

TEST_F(LoggerEditTest, CancelledDeletionChangesNothing) {
    CVeltramondDoc doc;
    open(doc);
    const SeqCommon axisAsRead = loggerAxis(doc);
    const std::vector<Db100> valuesAsRead = loggerValues(doc);
    const DateTime startAsRead = doc.getFirstFile()->settInfo.measureInfo.measureDateTime;
    CallLog log;
    FakeSeqView view("v", log);
    doc.AddView(&view);
    doc.SetModifiedFlag(false);

    // The user cancels at the deletion's first progress update.
    user_->cancelAtUpdate = user_->progressSteps().size() + 1;
    doc.deleteLoggerData(ranges({1, 2000, 6001, 7000}), CVeltramondDoc::deleteMarkBreaksTrimEnds);

    EXPECT_EQ(log, (CallLog{"v:changing", "v:release"}));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(loggerAxis(doc), axisAsRead);
    EXPECT_EQ(loggerValues(doc), valuesAsRead);
    EXPECT_EQ(doc.getFirstFile()->settInfo.measureInfo.measureDateTime, startAsRead);
    EXPECT_EQ(doc.getResults()->findMarkerSequence(results_edit::cutMarkerNo), nullptr);
    doc.RemoveView(&view);
}

TEST_F(LoggerEditTest, EmptyRangesAndNoResultsChangeNothing) {
    CVeltramondDoc doc;
    open(doc);
    CallLog log;
    FakeSeqView view("v", log);
    doc.AddView(&view);
    doc.SetModifiedFlag(false);
    doc.deleteLoggerData(TimeRange{}, CVeltramondDoc::deleteCompress);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(doc.IsModified());
    doc.RemoveView(&view);

    // A session without results has no axes to compute and none to restore.
    CVeltramondDoc empty;
    EXPECT_FALSE(empty.computeTimeAxes(0));
    empty.restoreLoggerData();
    EXPECT_EQ(empty.getCommonAxis()->getRecsCount(), 0);
}

TEST_F(LoggerEditTest, AggregationTellsSequenceViewsInOrderAndKeepsAggregatedStep) {
    CVeltramondDoc doc;
    open(doc, 20, 100);
    ASSERT_EQ(doc.getCommonAxis()->getMinStep().span, 100);
    CallLog log;
    FakeSeqView a("a", log), b("b", log), c("c", log);
    FakeView plain("p", log);
    a.loggerTime = DateTimeSpan(1234);
    b.redraws = false;
    for (vm::platform::DocumentObserver* v :
         std::initializer_list<vm::platform::DocumentObserver*>{&a, &plain, &b, &c})
        doc.AddView(v);

    doc.setAggregation(10, true, 0, &a);
    EXPECT_EQ(doc.aggregation(), 10);
    // Every sequence view prepares and is told, with the sender's time; redraws stop at the first
    // view that refuses.
    EXPECT_EQ(log, (CallLog{"a:prepare", "a:aggregation 10 flag at 1234 mine", "b:prepare",
                            "b:aggregation 10 flag at 1234", "c:prepare", "c:aggregation 10 flag at 1234",
                            "a:redraw", "b:redraw"}));

    // A sender that is no sequence view gives no time; a multiplier below 1 is 1.
    log.clear();
    c.redraws = false;
    doc.setAggregation(0, false, 0, &plain);
    EXPECT_EQ(doc.aggregation(), 1);
    EXPECT_EQ(log, (CallLog{"a:prepare", "a:aggregation 1", "b:prepare", "b:aggregation 1", "c:prepare",
                            "c:aggregation 1", "a:redraw", "b:redraw"}));

    // The base step doubles: the aggregated step of one second stays.
    doc.setAggregation(10, false, 0, nullptr);
    doc.getFirstFile()->settInfo.measureInfo.bufStep = DateTimeSpan(200);
    ASSERT_TRUE(doc.RebuildTimeAxes(0));
    EXPECT_EQ(doc.getCommonAxis()->getMinStep().span, 200);
    EXPECT_EQ(doc.aggregation(), 5);
    for (vm::platform::DocumentObserver* v :
         std::initializer_list<vm::platform::DocumentObserver*>{&a, &plain, &b, &c})
        doc.RemoveView(v);
}

TEST_F(LoggerEditTest, SynchronizerRelaysToOtherResultViews) {
    CVeltramondDoc doc;
    CallLog log;
    FakeView a("a", log), b("b", log), c("c", log);
    FakeSeqView s("s", log);
    OtherObserver other;
    for (vm::platform::DocumentObserver* v :
         std::initializer_list<vm::platform::DocumentObserver*>{&a, &other, &b, &s, &c})
        doc.AddView(v);

    // Notifications reach every result view but the caller, in view order.
    ViewsSynchronizer& sync = doc;
    sync.OnCurrentTimeChanged(&b, 42, 1, 2);
    sync.OnLineChanged(nullptr, 7, 0);  // from no view: every result view hears it
    EXPECT_EQ(log, (CallLog{"a:time 42 1 2", "c:time 42 1 2", "a:line 7 0", "b:line 7 0", "c:line 7 0"}));

    // A query stops at the first view that answers; the caller is never asked.
    log.clear();
    b.lineAnswer = 5;
    c.lineAnswer = 9;
    int line = 0;
    EXPECT_TRUE(sync.QueryLine(&a, line));
    EXPECT_EQ(line, 5);
    EXPECT_EQ(log, (CallLog{"b:query line"}));

    log.clear();
    b.lineAnswer.reset();
    c.lineAnswer.reset();
    EXPECT_FALSE(sync.QueryLine(&a, line));
    EXPECT_EQ(log, (CallLog{"b:query line", "c:query line"}));

    // With no other view there is nobody to answer.
    for (FakeView* v : {&b, &c})
        doc.RemoveView(v);
    doc.RemoveView(&s);
    log.clear();
    a.lineAnswer = 3;
    EXPECT_FALSE(sync.QueryLine(&a, line));
    EXPECT_TRUE(log.empty());
    doc.RemoveView(&a);
    doc.RemoveView(&other);
}

TEST_F(LoggerEditTest, FirstSequenceViewValue) {
    CVeltramondDoc doc;
    CallLog log;
    FakeView plain("p", log);
    FakeSeqView first("f", log), second("s", log);
    first.value = 7;
    second.value = 9;
    doc.AddView(&plain);
    EXPECT_EQ(doc.firstSequenceViewValue(), -1);
    doc.AddView(&first);
    doc.AddView(&second);
    EXPECT_EQ(doc.firstSequenceViewValue(), 7);
    for (vm::platform::DocumentObserver* v :
         std::initializer_list<vm::platform::DocumentObserver*>{&plain, &first, &second})
        doc.RemoveView(v);
}

}  // namespace

namespace {

// An axis of `records` records `step` ms apart from `start`, then a pause of `pause` ms.
SeqCommon axisOf(std::int64_t start, std::int64_t step, std::int64_t records, std::int64_t pause = 0) {
    SeqCommon axis;
    if (start > 1)
        axis.addPeriod(SeqPeriod(DateTimeSpan(1), DateTimeSpan(step), 0, 0, 0, DateTimeSpan(start - 1)));
    axis.addPeriod(SeqPeriod(DateTimeSpan(start), DateTimeSpan(step), 0, records, 0, DateTimeSpan(pause)));
    return axis;
}

TEST(SessionAxes, StepOfOneOrSeveralFiles) {
    struct Case {
        const char* name;
        SessionAxesSource source;
        std::optional<std::int64_t> step;
        double ratio;
    };
    const Case cases[] = {
        // 250 ms in common is raised to one second; the longest step is 0.75 of it.
        {"several files", {true, {500, 750}, {}, 0, 0, {}}, 1000, 0.75},
        {"several files, meteo step", {true, {2000, 4000}, {3000}, 0, 0, {}}, 1000, 4.0},
        {"several files without steps", {true, {}, {500}, 0, 0, {}}, std::nullopt, 1.0},
        {"one file", {false, {100}, {}, 100, 0, {}}, 100, 1.0},
        {"one file, step of its results", {false, {}, {}, 0, 250, {}}, 250, 1.0},
        {"one file without a step", {false, {}, {}, 0, 0, {}}, std::nullopt, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double ratio = -1;
        EXPECT_EQ(sessionStepOf(c.source, ratio), c.step);
        EXPECT_DOUBLE_EQ(ratio, c.ratio);
    }
}

TEST(SessionAxes, CommonAxisCoversEveryRecord) {
    // 1050 ms of records at 10 ms become 1100 ms at 100 ms.
    const SeqCommon fine = axisOf(1, 10, 105);
    SeqCommon out;
    buildSessionAxis({&fine}, 100, out);
    EXPECT_EQ(out.getDuration().span, 1100);
    EXPECT_EQ(out.getRecsCount(), 11);
    EXPECT_EQ(out.getMinStep().span, 100);

    // Two axes with records apart: the gap between them stays a pause; an axis of pause only adds
    // nothing, not even its length.
    const SeqCommon early = axisOf(1, 1000, 2);
    const SeqCommon late = axisOf(6001, 1000, 2);
    const SeqCommon pauseOnly = axisOf(1, 1000, 0, 20000);
    buildSessionAxis({&early, &pauseOnly, &late, nullptr}, 1000, out);
    EXPECT_EQ(out.getDuration().span, 8000);
    EXPECT_EQ(out.getRecsCount(), 4);
    EXPECT_EQ(out.getIndexAt(DateTimeSpan(1500)), 1);
    EXPECT_EQ(out.getIndexAt(DateTimeSpan(4000)), -1);
    EXPECT_EQ(out.getIndexAt(DateTimeSpan(6500)), 2);
}

}  // namespace

TEST_F(LoggerEditTest, SavingATemporaryFileReleasesTheViewsFirst) {
    for (const bool temporary : {false, true}) {
        CVeltramondDoc doc;
        open(doc);
        CallLog log;
        FakeSeqView view("v", log);
        doc.AddView(&view);
        doc.setTemporary(temporary);
        const fs::path target = vm::platform::uniqueTempPath("saved", ".trl");
        made_.push_back(target);
        ASSERT_TRUE(doc.OnSaveDocument(target.wstring())) << temporary;
        // Only a file that moves needs its readers to let go; the data still reads afterwards.
        EXPECT_EQ(log, temporary ? CallLog{"v:release"} : CallLog{}) << temporary;
        EXPECT_EQ(loggerValues(doc).size(), 10u) << temporary;
        doc.RemoveView(&view);
    }
}
