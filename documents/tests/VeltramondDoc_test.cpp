#include "documents/VeltramondDoc.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/base/ScriptedUserServices.hpp"
#include "core/results/MarkerSequence.hpp"
#include "documents/SessionApp.hpp"
#include "documents/SessionTimeAxes.hpp"
#include "documents/tests/SessionFixture.hpp"
#include "parsers/models/ModelParsers.hpp"
#include "parsers/testkit/H51FileWriter.hpp"
#include "platform/TempFolder.hpp"
#include "platform/ZipArchive.hpp"

namespace fs = std::filesystem;

namespace {

using session_tests::storedFile;
using session_tests::writeFile;

class SessionTest : public session_tests::SessionFixture {
protected:
    std::vector<std::wstring> messageTexts() const {
        std::vector<std::wstring> texts;
        for (const auto& m : user_->messages())
            texts.push_back(m.text);
        return texts;
    }
};

TEST_F(SessionTest, OpensKitLoggerFileOnWorkerIntoResults) {
    vm::testkit::H51FileOptions options;
    options.loggerRecords = 25;
    options.loggerStepMs = 1000;
    const fs::path path = loggerFile(options);

    CVeltramondDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path.wstring())) << (messageTexts().empty() ? L"" : messageTexts()[0]);
    EXPECT_FALSE(doc.IsAutoDelete());
    EXPECT_TRUE(messageTexts().empty());
    EXPECT_FALSE(user_->progressSteps().empty());
    EXPECT_EQ(doc.GetTitle(), path.filename().wstring());
    EXPECT_EQ(doc.openResult(), CVeltramondDoc::openSucceeded);

    const SettingsInfo* settings = nullptr;
    Results* results = doc.getResults(&settings);
    ASSERT_NE(results, nullptr);
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(doc.getFirstFile()->timeAxes[0].axis, nullptr);
    EXPECT_EQ(doc.getFirstFile()->timeAxes[0].axis->getRecsCount(), 25);
    EXPECT_FALSE(doc.isMultiFile());
    EXPECT_TRUE(doc.firstFileHasKind3());

    // The common axes follow the logger's step; the whole logger lies inside them.
    EXPECT_EQ(doc.getCommonAxis()->getMinStep().GetTotalMilliseconds(), 1000);
    EXPECT_EQ(doc.getCommonAxis1s()->getMinStep().GetTotalMilliseconds(), 1000);
    EXPECT_GE(doc.getCommonAxis()->getDuration().GetTotalMilliseconds(), 25 * 1000);
    EXPECT_EQ(doc.getCommonAxis()->getDuration().GetTotalMilliseconds() % 1000, 0);

    // The consistency step brings the mask back to what the results hold.
    results->resultsMask.set(261);  // meteo results, which the file has none of
    doc.checkResultsConsistency();
    EXPECT_FALSE(results->resultsMask.test(261));

    doc.OnCloseDocument();
    EXPECT_TRUE(doc.IsAutoDelete());
}

TEST_F(SessionTest, CancelledOpenLeavesOneEmptyFile) {
    vm::testkit::H51FileOptions options;
    options.loggerRecords = 400;
    const fs::path path = loggerFile(options);
    user_->cancelAtUpdate = 1;

    CVeltramondDoc doc;
    EXPECT_FALSE(doc.OnOpenDocument(path.wstring()));
    EXPECT_TRUE(doc.IsAutoDelete());
    ASSERT_EQ(doc.getFiles()->getGroups().size(), 1u);
    ASSERT_NE(doc.getResults(), nullptr);
    EXPECT_EQ(doc.getFirstFile()->timeAxes[0].axis->getRecsCount(), 0);
    EXPECT_EQ(doc.openResult(), CVeltramondDoc::openFailed);
    // The parser's stop is reported, as every failure is.
    EXPECT_EQ(user_->messages().size(), 1u);
}

TEST_F(SessionTest, FailedOpensGiveClearErrorAndEmptyDocument) {
    const auto body = vm::testkit::h51LoggerFile();
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;  // empty: no file at all
        std::wstring message;             // empty: no message expected
        bool anyMessage;
    };
    std::vector<std::uint8_t> badHeader(64, 0x41);
    const Case cases[] = {
        {"missing file", {}, L"Failed to open file.", true},
        {"bad block header", badHeader, L"Incorrect .trn file header.", true},
        {"multi-file model code", storedFile(body, 55), L"", true},
        {"multi-file flag", storedFile(body, 0, 1), L"", true},
        {"rejected model code", storedFile(body, TRNExtraDataHeader::rejectedModelCode), L"", true},
        {"truncated body", storedFile({body.begin(), body.begin() + 10}), L"", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user_ = std::make_shared<ScriptedUserServices>();
        setUserServices(user_);
        fs::path path = vm::platform::privateTempDir() / "no such folder" / "missing.trl";
        if (!c.bytes.empty()) {
            path = writeFile(c.bytes);
            made_.push_back(path);
        }
        CVeltramondDoc doc;
        EXPECT_FALSE(doc.OnOpenDocument(path.wstring()));
        EXPECT_TRUE(doc.IsAutoDelete());
        ASSERT_EQ(doc.getFiles()->getGroups().size(), 1u);
        EXPECT_EQ(doc.getFirstFile()->timeAxes[0].axis->getRecsCount(), 0);
        const auto texts = messageTexts();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(user_->messages()[0].options.icon, MessageIcon::error);
        if (!c.message.empty()) {
            EXPECT_EQ(texts[0].rfind(c.message, 0), 0u) << texts[0];
        }
    }
}

TEST_F(SessionTest, UserFileFailsWithoutMessage) {
    const fs::path folder = vm::platform::uniqueTempPath("userdoc", "");
    fs::remove(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "tru_doc.txt") << "session";
    const fs::path zipPath = vm::platform::uniqueTempPath("userfile", ".trmt");
    {
        vm::platform::ZipArchive zip;
        ASSERT_TRUE(zip.open(zipPath, vm::platform::ZipArchive::Mode::Create));
        ASSERT_TRUE(zip.addFile(folder / "tru_doc.txt", "tru_doc.txt"));
        ASSERT_TRUE(zip.close());
    }
    made_.push_back(zipPath);
    made_.push_back(folder / "tru_doc.txt");

    CVeltramondDoc doc;
    EXPECT_FALSE(doc.OnOpenDocument(zipPath.wstring()));
    EXPECT_TRUE(user_->messages().empty());
    fs::remove_all(folder);
}

TEST(SessionHelpers, LogPathsAndProgressTexts) {
    const std::pair<std::wstring, std::wstring> logPaths[] = {
        {L"/data/run.trl", L"/data/run.log"},
        {L"/data/run", L"/data/run.log"},
        {L"/da.ta/run", L"/da.ta/run.log"},
        {L"/data/run.trl\"", L"/data/run.log\""},
    };
    for (const auto& [path, log] : logPaths)
        EXPECT_EQ(CVeltramondDoc::parseLogPathOf(path), log);

    EXPECT_EQ(CVeltramondDoc::byteProgressText(512, 4294967295LL), L"512 B / ???");
    EXPECT_EQ(CVeltramondDoc::byteProgressText(512, 2048), L"512 B / 2.00 KiB");
}

TEST_F(SessionTest, SecondOpenWritesUniqueLogBesideFirst) {
    const fs::path path = loggerFile();
    const fs::path firstLog = CVeltramondDoc::parseLogPathOf(path.wstring());
    std::ofstream(firstLog) << "earlier";
    struct Options : SessionApp {
        SessionOptions options() const override {
            SessionOptions o;
            o.parseLog = true;
            return o;
        }
    } app;
    SessionApp* before = setSessionApp(&app);
    CVeltramondDoc doc;
    EXPECT_TRUE(doc.OnOpenDocument(path.wstring()));
    setSessionApp(before);
    EXPECT_NE(doc.logPath(), firstLog.wstring());
    EXPECT_EQ(fs::path(doc.logPath()).parent_path(), firstLog.parent_path());
    EXPECT_TRUE(fs::exists(doc.logPath()));
    std::ifstream earlier(firstLog);
    std::string text;
    std::getline(earlier, text);
    EXPECT_EQ(text, "earlier");
    fs::remove(doc.logPath());
}

TEST(SessionHelpers, TimeAxisSteps) {
    // 500 and 750 ms share 250 ms, raised to one second.
    EXPECT_EQ(commonStepOf({500, 750}, {}), 1000);
    EXPECT_EQ(commonStepOf({2000, 3000}, {4000}), 1000);
    EXPECT_EQ(commonStepOf({2000, 4000}, {}), 2000);
    EXPECT_FALSE(commonStepOf({}, {500}).has_value());
    EXPECT_EQ(roundUpToStep(1050, 100), 1100);
    EXPECT_EQ(roundUpToStep(1100, 100), 1100);
    EXPECT_EQ(aggregationFor(std::int64_t{10} * 100, 200), 5);
    EXPECT_EQ(aggregationFor(100, 200), 1);

    const SeqCommon axis = commonAxisOf(DateTimeSpan(0), 1050, 100);
    EXPECT_EQ(axis.getMinStep().GetTotalMilliseconds(), 100);
    EXPECT_EQ(axis.getDuration().GetTotalMilliseconds(), 1100);
    EXPECT_EQ(axis.getRecsCount(), 11);
}

TEST(SessionHelpers, MarkerRanges) {
    MarkerDescription point;
    point.kind = MarkerDescription::pointMarkerKind;
    EXPECT_EQ(newMarkerRanges({10.0, 10.0}, point, 100), (TimeRange(markerRangesOf({10.0, 10.1}))));
    const TimeRange p = newMarkerRanges({10.0, 10.0}, point, 100);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].GetTotalMilliseconds(), 10001);
    EXPECT_EQ(p[1].GetTotalMilliseconds(), 10100);

    struct Case {
        double period;
        bool drop;
        int pieces;
    };
    for (const Case c : {Case{10.0, false, 3}, Case{10.0, true, 2}, Case{0.0004, false, 1}}) {
        MarkerDescription d;
        d.period = c.period;
        d.dropShorterRest = c.drop;
        const TimeRange r = newMarkerRanges({0.0, 25.0}, d, 100);
        EXPECT_EQ(r.getRangesCount(), c.pieces) << c.period << c.drop;
        EXPECT_EQ(r.front().GetTotalMilliseconds(), 1);
    }
    EXPECT_EQ(markerMilliseconds(1.0005), 1001);
    EXPECT_EQ(markerMilliseconds(1.0004), 1000);
}

TEST(SessionHelpers, ReferenceCurves) {
    const auto nr = noiseRatingCurves();
    ASSERT_EQ(nr.size(), 14u);
    EXPECT_EQ(nr.front().values, (std::vector<double>{55, 35, 22, 12, 4, 0, -3, -6, -8}));
    EXPECT_EQ(nr[1].values[0], 62);  // 10 x 0.681 + 55.4 = 62.21
    const auto nc63 = noiseCriterionCurves(false);
    ASSERT_EQ(nc63.size(), 12u);
    EXPECT_EQ(nc63.front().values.size(), 8u);
    EXPECT_EQ(nc63.front().values.front(), 47);
    EXPECT_EQ(noiseCriterionCurves(true).back().values.size(), 10u);
}

TEST_F(SessionTest, AddMarkerGoesIntoResultsAndMarksModified) {
    CVeltramondDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(loggerFile().wstring()));
    Results* results = doc.getResults();
    const std::size_t before = results->markerSequences.size();
    struct Counter : vm::platform::DocumentObserver {
        long lastHint = -1;
        void OnUpdate(vm::platform::Document&, DocumentObserver*, long hint,
                      const vm::platform::DocumentHint*) override {
            lastHint = hint;
        }
    } view;
    doc.AddView(&view);

    MarkerDescription d;
    d.name = L"Truck";
    doc.AddMarker({2.0, 5.0}, d, true);
    ASSERT_EQ(results->markerSequences.size(), before + 1);
    const MarkerInfo& m = results->markerSequences.back().marker();
    EXPECT_EQ(m.markerName, L"Truck");
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].GetTotalMilliseconds(), 2001);
    EXPECT_EQ(m[1].GetTotalMilliseconds(), 5000);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(view.lastHint, CVeltramondDoc::hintDataChanged);

    // Ranges are united with the marker's and taken out of it.
    const MarkerSeqInfo info = *results->markerSequences.back().getInfo();
    doc.AddMarkerRanges(info, {8.0, 9.0});
    doc.RemoveMarkerRanges(info, {2.0, 3.0});
    const MarkerInfo& edited = results->markerSequences.back().marker();
    ASSERT_EQ(edited.size(), 4u);
    EXPECT_EQ(edited[0].GetTotalMilliseconds(), 3001);
    EXPECT_EQ(edited[2].GetTotalMilliseconds(), 8001);
    EXPECT_TRUE(doc.HasMarkerResult(edited.markerNo));
    EXPECT_FALSE(doc.HasMarkerResult(edited.markerNo + 100));

    // An empty time list changes nothing.
    doc.AddMarker({}, d, true);
    EXPECT_EQ(results->markerSequences.size(), before + 1);
    doc.RemoveView(&view);
}

TEST(SessionHelpers, DeletableCalculatedResults) {
    struct Case {
        std::int32_t simpleType;
        std::int32_t subType;
        bool keepMarkers;
        bool deletable;
    };
    for (const Case c : {Case{70, 19, true, true}, Case{61, 3, false, true}, Case{61, 3, true, false},
                         Case{61, 19, false, false}}) {
        SeqInfo info;
        info.resultType = ComplexResultType(c.simpleType);
        info.resSubType = c.subType;
        EXPECT_EQ(CVeltramondDoc::isDeletableCalculated(info, c.keepMarkers), c.deletable)
            << c.simpleType << " " << c.subType << " " << c.keepMarkers;
    }
}

TEST_F(SessionTest, SaveCopiesOrMovesTheSessionFile) {
    const fs::path source = loggerFile();
    const fs::path target = vm::platform::uniqueTempPath("saved", ".trl");
    fs::remove(target);
    made_.push_back(target);
    {
        CVeltramondDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(source.wstring()));
        doc.SetModifiedFlag(true);
        ASSERT_TRUE(doc.OnSaveDocument(target.wstring()));
        EXPECT_EQ(fs::file_size(target), fs::file_size(source));
        EXPECT_EQ(doc.GetPathName(), target.wstring());
        EXPECT_FALSE(doc.IsModified());
        // The logger's records are read from the new place.
        EXPECT_TRUE(fs::exists(source));
    }
    // A temporary session moves its file, and then no longer deletes it.
    const fs::path moved = vm::platform::uniqueTempPath("moved", ".trl");
    made_.push_back(moved);
    {
        CVeltramondDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(target.wstring()));
        doc.setTemporary(true);
        ASSERT_TRUE(doc.OnSaveDocument(moved.wstring()));
        EXPECT_FALSE(doc.isTemporary());
        EXPECT_FALSE(fs::exists(target));
    }
    EXPECT_TRUE(fs::exists(moved));
}

TEST_F(SessionTest, RemovalsAskFirstAndNoKeepsData) {
    struct WithWindow : SessionApp {
        bool hasMainWindow() const override { return true; }
    } app;
    SessionApp* before = setSessionApp(&app);
    CVeltramondDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(loggerFile().wstring()));
    Results* results = doc.getResults();
    MarkerDescription d;
    doc.AddMarker({1.0, 2.0}, d, false);
    doc.AddMarker({3.0, 4.0}, d, false);
    const std::size_t count = results->markerSequences.size();
    const MarkerSeqInfo second = *results->markerSequences.back().getInfo();
    doc.SetModifiedFlag(false);

    // Only null entries: nothing to do, nothing marked.
    EXPECT_TRUE(doc.DeleteCalculatedResults({nullptr, nullptr}, false, false));
    EXPECT_FALSE(doc.IsModified());

    user_->scriptAnswers({MessageAnswer::no, MessageAnswer::yes, MessageAnswer::no, MessageAnswer::yes});
    EXPECT_FALSE(doc.DeleteCalculatedResult(&second, true));
    EXPECT_EQ(results->markerSequences.size(), count);
    EXPECT_TRUE(doc.DeleteCalculatedResult(&second, true));
    EXPECT_EQ(results->markerSequences.size(), count - 1);
    EXPECT_TRUE(doc.IsModified());

    const MarkerSeqInfo first = *results->markerSequences.back().getInfo();
    EXPECT_FALSE(doc.RemoveEmptyMarker(first));
    EXPECT_EQ(results->markerSequences.size(), count - 1);
    EXPECT_TRUE(doc.RemoveEmptyMarker(first));
    EXPECT_EQ(results->markerSequences.size(), count - 2);
    EXPECT_EQ(user_->messages().size(), 4u);
    EXPECT_EQ(user_->messages()[0].options.icon, MessageIcon::question);
    setSessionApp(before);

    // Without the main window nothing is asked or deleted.
    const MarkerSeqInfo none;
    EXPECT_FALSE(doc.DeleteCalculatedResult(&none, false));
}

TEST_F(SessionTest, ModifiedFlagGoesToOpenProject) {
    vm::platform::Document project;
    struct WithProject : SessionApp {
        vm::platform::Document* p;
        explicit WithProject(vm::platform::Document* p) : p(p) {}
        bool hasMainWindow() const override { return true; }
        vm::platform::Document* projectDocument() const override { return p; }
    } app(&project);
    CVeltramondDoc doc;
    SessionApp* before = setSessionApp(&app);
    doc.SetModifiedFlag(true);
    setSessionApp(before);
    EXPECT_TRUE(project.IsModified());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_FALSE(doc.canSaveToProject());
}

TEST_F(SessionTest, TemporaryDocumentRemovesItsFileAndEmptyTempFolder) {
    const fs::path base = vm::platform::uniqueTempPath("tmpdoc", "");
    fs::remove(base);
    const fs::path folder = base / "Trel Files Temp";
    fs::create_directories(folder);
    const fs::path file = folder / "copy.trl";
    const fs::path extra = folder / "extra.wav";
    std::ofstream(file) << "x";
    std::ofstream(extra) << "x";
    {
        CVeltramondDoc doc;
        ASSERT_FALSE(doc.OnOpenDocument(file.wstring()));  // not an instrument file; the path stays
        doc.SetTempFiles({extra.wstring()});
        doc.setTemporary(true);
        EXPECT_TRUE(doc.IsModified());
    }
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(fs::exists(extra));
    EXPECT_FALSE(fs::exists(folder));
    fs::remove_all(base);
}

}  // namespace
