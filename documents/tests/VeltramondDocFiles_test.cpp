// The session's files held by the multi-file measurement, and the open, save and edit steps around them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "core/base/PathText.hpp"
#include "core/base/ResString.hpp"
#include "core/base/ScriptedUserServices.hpp"
#include "core/engine/CalcSequence.hpp"
#include "core/results/MarkerSequence.hpp"
#include "documents/SessionApp.hpp"
#include "documents/SessionCalculatedResults.hpp"
#include "documents/VeltramondDoc.hpp"
#include "documents/tests/SessionFixture.hpp"
#include "parsers/models/ModelParsers.hpp"
#include "parsers/testkit/H51FileWriter.hpp"
#include "platform/TempFolder.hpp"

namespace fs = std::filesystem;

namespace {

// The application as the document sees it: main window, options, the stored newer-firmware option.
struct FakeApp : SessionApp {
    bool mainWindow = true;
    SessionOptions opts;
    std::optional<bool> storedWarn;
    vm::platform::Document* project = nullptr;
    bool hasMainWindow() const override { return mainWindow; }
    vm::platform::Document* projectDocument() const override { return project; }
    SessionOptions options() const override { return opts; }
    void setWarnIfNewerFileSysVer(bool warn) override { storedWarn = warn; }
};

class SessionFilesTest : public session_tests::SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        previousApp_ = setSessionApp(&app_);
    }
    void TearDown() override {
        setSessionApp(previousApp_);
        SessionFixture::TearDown();
    }
    fs::path loggerFile(const vm::testkit::H51FileOptions& options = {}) {
        return SessionFixture::loggerFile(options, "files");
    }
    void freshUser() {
        user_ = std::make_shared<ScriptedUserServices>();
        setUserServices(user_);
    }

    FakeApp app_;
    SessionApp* previousApp_ = nullptr;
};

TEST_F(SessionFilesTest, OneFileIsTheMeasurementsFirstGroupAndReadsBackThroughItsReader) {
    const fs::path path = loggerFile();
    CVeltramondDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path.wstring()));
    MultiFile& files = *doc.getFiles();
    ASSERT_EQ(files.getGroups().size(), 1u);
    SingleFileSequence& group = files.getGroups().front();
    EXPECT_EQ(doc.getFirstFile(), &group.firstFile);
    EXPECT_EQ(doc.getResults(), &group.firstFile.results);
    EXPECT_EQ(group.fileList.size(), 1u);
    EXPECT_EQ(group.fileAxis.getRecsCount(), 1);

    // The measurement's reader is open on the session's file: the group's record is the file again.
    ASSERT_TRUE(files.getDataAccess().isOpen());
    EXPECT_EQ(files.getDataAccess().getFileName(), path.wstring());
    SingleFile record;
    DateTimeSpan time, step;
    unsigned char status = 0;
    ASSERT_TRUE(group.getRecord(0, record, time, status, step));
    EXPECT_EQ(record.settInfo.unitInfo.unitNumber, group.firstFile.settInfo.unitInfo.unitNumber);
    ASSERT_NE(record.timeAxes[0].axis, nullptr);
    EXPECT_EQ(record.timeAxes[0].axis->getRecsCount(), group.firstFile.timeAxes[0].axis->getRecsCount());

    // Dropping the contents takes the group's temporary data file from disk.
    const fs::path data = PathFromText(group.recordFilePath);
    EXPECT_TRUE(fs::exists(data));
    doc.DeleteContents();
    EXPECT_FALSE(fs::exists(data));
    EXPECT_FALSE(files.getDataAccess().isOpen());
}

TEST_F(SessionFilesTest, TwoFilesOpenOnOneWorkerIntoGroupsOfTheMeasurement) {
    vm::testkit::H51FileOptions twoProfiles;
    vm::testkit::H51FileOptions oneProfile;
    oneProfile.profiles = 1;
    const fs::path first = loggerFile(twoProfiles);
    const fs::path second = loggerFile(oneProfile);

    fs::path data;
    {
        CVeltramondDoc doc;
        ASSERT_TRUE(doc.openFiles({first.wstring(), second.wstring()}));
        EXPECT_TRUE(user_->messages().empty());
        EXPECT_EQ(doc.GetPathName(), first.wstring());
        EXPECT_TRUE(doc.isMultiFile());
        EXPECT_FALSE(doc.firstFileHasKind3());
        MultiFile& files = *doc.getFiles();
        ASSERT_EQ(files.getGroups().size(), 2u);
        const SingleFileSequence& g1 = files.getGroups().back();
        EXPECT_EQ(g1.number, 1);

        // The current file names a group; none is chosen after the open.
        EXPECT_EQ(doc.getResults(), nullptr);
        doc.setCurrentFileId(1);
        const SettingsInfo* settings = nullptr;
        Results* results = doc.getResults(&settings);
        ASSERT_NE(results, nullptr);
        EXPECT_EQ(results, &files.getGroups().back().firstFile.results);
        EXPECT_EQ(settings, &files.getGroups().back().firstFile.settInfo);
        doc.setCurrentFileId(0);
        EXPECT_EQ(doc.getResults(), &doc.getFirstFile()->results);
        EXPECT_NE(doc.getResults()->channelResults.front().profileResults.size(),
                  results->channelResults.front().profileResults.size());

        // Two source files have no one stream to read records from: the reader stays closed.
        EXPECT_FALSE(files.getDataAccess().isOpen());
        data = PathFromText(g1.recordFilePath);
        EXPECT_TRUE(fs::exists(data));
    }
    EXPECT_FALSE(fs::exists(data));
}

TEST_F(SessionFilesTest, AFailingFileOfSeveralLeavesOneEmptyFileAndSaysWhy) {
    const fs::path good = loggerFile();
    const fs::path missing = vm::platform::privateTempDir() / "no such folder" / "gone.trl";
    CVeltramondDoc doc;
    EXPECT_FALSE(doc.openFiles({good.wstring(), missing.wstring()}));
    EXPECT_FALSE(doc.openFiles({}));
    EXPECT_TRUE(doc.IsAutoDelete());
    ASSERT_EQ(doc.getFiles()->getGroups().size(), 1u);
    EXPECT_FALSE(doc.isMultiFile());
    EXPECT_EQ(doc.getFirstFile()->timeAxes[0].axis->getRecsCount(), 0);
    ASSERT_EQ(user_->messages().size(), 1u);
    EXPECT_NE(user_->messages()[0].text.find(missing.wstring()), std::wstring::npos);
    EXPECT_EQ(user_->messages()[0].options.icon, MessageIcon::error);
}

TEST_F(SessionFilesTest, NewerFirmwareWarningIsAskedAndItsAnswerStored) {
    struct Case {
        const char* name;
        std::uint16_t fileSystemVersion;
        bool warnOption;
        std::optional<MessageAnswer> answer;  // none: no question expected
        std::optional<bool> stored;
    };
    const Case cases[] = {
        {"newer, ticked", 999, true, MessageAnswer::yes, false},
        {"newer, not ticked", 999, true, MessageAnswer::no, true},
        {"newer, option off", 999, false, std::nullopt, std::nullopt},
        {"supported version", 101, true, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshUser();
        app_.storedWarn.reset();
        app_.opts.warnIfNewerFileSysVer = c.warnOption;
        if (c.answer)
            user_->scriptAnswers({*c.answer});
        vm::testkit::H51FileOptions options;
        options.fileSystemVersion = c.fileSystemVersion;
        const fs::path path = loggerFile(options);

        CVeltramondDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(path.wstring()));
        EXPECT_EQ(app_.storedWarn, c.stored);
        const auto messages = user_->messages();
        ASSERT_EQ(messages.size(), c.answer ? 1u : 0u);
        if (c.answer) {
            EXPECT_EQ(messages[0].options.buttons, MessageButtons::yesNo);
            EXPECT_EQ(messages[0].options.icon, MessageIcon::warning);
            EXPECT_EQ(messages[0].text.rfind(path.filename().wstring(), 0), 0u);
        }
    }
}

TEST_F(SessionFilesTest, MarkerRangesByKeyAndBrokenEventsNotice) {
    CVeltramondDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(loggerFile().wstring()));
    Results* results = doc.getResults();
    MarkerDescription d;
    doc.AddMarker({2.0, 5.0}, d, false);
    const std::int32_t key = results->markerSequences.back().marker().markerNo;

    doc.SetModifiedFlag(false);
    doc.AddMarkerRangesByKey(key + 100, {8.0, 9.0});
    EXPECT_FALSE(doc.IsModified());
    doc.AddMarkerRangesByKey(key, {8.0, 9.0});
    EXPECT_TRUE(doc.IsModified());
    const MarkerInfo& m = results->findMarkerSequence(key)->marker();
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m[2].GetTotalMilliseconds(), 8001);
    EXPECT_EQ(m[3].GetTotalMilliseconds(), 9000);

    // Invalid events in the file come as broken-events markers; the notice is given once.
    EXPECT_TRUE(user_->messages().empty());
    for (std::int32_t no : {18, 40})
        results->addMarkerSequence(MarkerInfo(no, 6, {DateTimeSpan(1), DateTimeSpan(1000)}), nullptr,
                                   doc.getCommonAxis(), false);
    doc.AfterOpen();
    const auto messages = user_->messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, LoadResString(3899));
    EXPECT_EQ(messages[0].options.icon, MessageIcon::information);
}

TEST_F(SessionFilesTest, RemovedCalculatedResultsLeaveNoDataFileBehind) {
    CVeltramondDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(loggerFile().wstring()));
    Results* results = doc.getResults();
    ASSERT_FALSE(results->channelResults.empty());

    SeqInfo levels;
    levels.seqType = SeqInfo::calcChannelLevel;
    levels.resultType = ComplexResultType(2);
    results->calcLoggerSequences.emplace_back(std::make_shared<SeqCommon>(), levels, nullptr,
                                              std::make_shared<SequenceDataAccess>(0), FuncParams());
    ASSERT_TRUE(results->calcLoggerSequences.back().createTempSeqFile(4));
    const fs::path data = PathFromText(results->calcLoggerSequences.back().getSeqFile());
    results->addLatestCalcSeqInfo(levels);

    // A calculated spectrum kept in a channel's list is found there too.
    CalcResult<OctaveResults> spectrum;
    spectrum.seqInfo.resultType = ComplexResultType(5);
    spectrum.seqInfo.resSubType = 7;
    results->channelResults.front().calcOctave1_3ResultsList.push_back(spectrum);

    ASSERT_TRUE(fs::exists(data));
    EXPECT_TRUE(doc.DeleteCalculatedResult(&levels, false));
    EXPECT_TRUE(results->calcLoggerSequences.empty());
    EXPECT_TRUE(results->latestCalcSeqInfos.empty());
    EXPECT_FALSE(fs::exists(data));

    EXPECT_TRUE(doc.DeleteCalculatedResults({&spectrum.seqInfo}, false, false));
    EXPECT_TRUE(results->channelResults.front().calcOctave1_3ResultsList.empty());
}

TEST(SessionCalculated, LatestCalculationsLeftToTakeBack) {
    const std::pair<std::int32_t, std::int32_t> kinds[] = {
        {12, 0}, {13, 1}, {28, 16}, {29, 18}, {255, 244}, {256, 256}, {65535, 65535}, {65536, 0}};
    for (const auto& [number, type] : kinds)
        EXPECT_EQ(markerTypeOfNumber(number), type) << number;

    auto marker = [](std::int32_t number) {
        SeqInfo info;
        info.resultType = ComplexResultType(61);
        info.resSubType = number;
        return info;
    };
    Results results;
    EXPECT_FALSE(hasLatestCalculated(results, false));
    results.addLatestCalcSeqInfo(marker(20));  // a marker of a marker kind
    EXPECT_TRUE(hasLatestCalculated(results, false));
    EXPECT_FALSE(hasLatestCalculated(results, true));
    results.addLatestCalcSeqInfo(marker(5));  // a user marker
    EXPECT_TRUE(hasLatestCalculated(results, true));
    results.latestCalcSeqInfos.clear();
    SeqInfo levels;
    levels.resultType = ComplexResultType(2);
    results.addLatestCalcSeqInfo(levels);
    EXPECT_TRUE(hasLatestCalculated(results, true));
}

TEST_F(SessionFilesTest, CancelledSaveLeavesNeitherTargetNorPartialFile) {
    const fs::path source = loggerFile();
    const fs::path target = vm::platform::uniqueTempPath("saved", ".trl");
    fs::remove(target);
    made_.push_back(target);
    const fs::path partial = target.string() + ".part";

    CVeltramondDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(source.wstring()));
    doc.SetModifiedFlag(true);
    freshUser();
    user_->cancelAtUpdate = 1;
    EXPECT_FALSE(doc.OnSaveDocument(target.wstring()));
    EXPECT_FALSE(fs::exists(target));
    EXPECT_FALSE(fs::exists(partial));
    EXPECT_EQ(doc.GetPathName(), source.wstring());
    EXPECT_TRUE(doc.IsModified());
    // The session's readers are back on its file.
    EXPECT_EQ(doc.getFiles()->getDataAccess().getFileName(), source.wstring());

    freshUser();
    ASSERT_TRUE(doc.OnSaveDocument(target.wstring()));
    EXPECT_TRUE(fs::exists(target));
    EXPECT_FALSE(fs::exists(partial));
    EXPECT_EQ(doc.getFiles()->getDataAccess().getFileName(), target.wstring());
}

TEST_F(SessionFilesTest, SaveCommandsGoToTheProjectOfABoundDocument) {
    struct Project : vm::platform::Document {
        std::vector<std::optional<std::wstring>> saves;
        bool DoSave(std::optional<std::wstring> path, bool) override {
            saves.push_back(path);
            return true;
        }
    } project;
    project.SetPathName(L"/projects/site.trp", false);
    app_.project = &project;

    struct BoundDoc : CVeltramondDoc {
        bool bound = false;
        bool isBound() const override { return bound; }
    };
    BoundDoc doc;
    doc.OnFileSave();
    doc.OnFileSaveAs();
    EXPECT_TRUE(project.saves.empty());
    EXPECT_FALSE(doc.canSaveToProject());

    doc.bound = true;
    EXPECT_TRUE(doc.canSaveToProject());
    doc.OnFileSave();
    doc.OnFileSaveAs();
    ASSERT_EQ(project.saves.size(), 2u);
    EXPECT_EQ(project.saves[0], std::optional<std::wstring>(L"/projects/site.trp"));
    EXPECT_EQ(project.saves[1], std::nullopt);

    app_.mainWindow = false;
    doc.OnFileSave();
    EXPECT_EQ(project.saves.size(), 2u);
    app_.project = nullptr;
}

}  // namespace
