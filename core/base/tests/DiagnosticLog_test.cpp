#include "core/base/DiagnosticLog.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/base/PathText.hpp"
#include "core/base/ProgramFolders.hpp"
#include "core/base/ProgramVersion.hpp"
#include "core/testsupport/FileBytes.hpp"
#include "core/testsupport/ScopedEnv.hpp"
#include "core/testsupport/ScratchFolder.hpp"
#include "platform/TextCodec.hpp"

namespace fs = std::filesystem;
using vm::testsupport::readAll;

namespace {

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class DiagnosticLogTest : public ::testing::Test {
protected:
    vm::testsupport::ScratchFolder scratch{"log"};
    const fs::path& dir = scratch.path();
    const fs::path path = dir / "veltramond.log";

    std::wstring text() const { return PathToText(path); }

    // The tail of the second header line, after the date and time.
    static std::string headerTail(bool lite) {
        const VersionInfo version(lite);
        return "\t" + vm::platform::toUtf8(version.getProductName() + L" " + version.getVersionText());
    }
    static void expectHeader(const std::vector<std::string>& lines, std::size_t at, bool lite = false) {
        ASSERT_GT(lines.size(), at + 1);
        EXPECT_EQ(lines[at], std::string(33, '='));
        const std::string tail = headerTail(lite);
        ASSERT_GT(lines[at + 1].size(), tail.size());
        EXPECT_EQ(lines[at + 1].substr(lines[at + 1].size() - tail.size()), tail);
        EXPECT_NE(lines[at + 1].find(' '), std::string::npos);  // date, blank, time
    }
};

TEST_F(DiagnosticLogTest, EachOpeningStartsARunWithTheHeaderAndAppendKeepsEarlierRuns) {
    {
        DiagnosticLogFile log;
        ASSERT_EQ(log.Open(text(), true), 0);
        EXPECT_TRUE(log.Write(L"first ünïcode → kept\n"));
    }
    {
        DiagnosticLogFile log(true);
        ASSERT_EQ(log.Open(text(), true), 0);
        EXPECT_TRUE(log.Write(L"second\n"));
    }
    const std::string content = readAll(path);
    EXPECT_EQ(content.find('\r'), std::string::npos);
    EXPECT_NE(content.substr(0, 3), "\xEF\xBB\xBF");
    const auto lines = linesOf(content);
    ASSERT_EQ(lines.size(), 6u);
    expectHeader(lines, 0);
    EXPECT_EQ(lines[2], "first ünïcode → kept");
    expectHeader(lines, 3, true);
    EXPECT_EQ(lines[5], "second");

    DiagnosticLogFile log;
    ASSERT_EQ(log.Open(text(), false), 0);
    log.Close();
    EXPECT_EQ(linesOf(readAll(path)).size(), 2u);

    DiagnosticLogFile bare(false, false);
    ASSERT_EQ(bare.Open(text(), false), 0);
    EXPECT_TRUE(bare.Write(L"only\n"));
    bare.Close();
    EXPECT_EQ(readAll(path), "only\n");
}

TEST_F(DiagnosticLogTest, AFileHeldByOneLoggerIsRefusedToAnotherUntilReleased) {
    DiagnosticLogFile first;
    DiagnosticLogFile second;
    ASSERT_EQ(first.Open(text(), true), 0);
    ASSERT_TRUE(first.Write(L"kept\n"));
    EXPECT_EQ(second.Open(text(), false), EBUSY);  // and it must not have emptied the file
    EXPECT_FALSE(second.isOpen());
    EXPECT_EQ(linesOf(readAll(path)).back(), "kept");  // still readable meanwhile

    // Opening another file releases the first.
    ASSERT_EQ(first.Open(PathToText(dir / "other.log"), true), 0);
    EXPECT_EQ(second.Open(text(), true), 0);

    EXPECT_NE(second.Open(PathToText(dir / "missing/x.log"), true), 0);
    EXPECT_FALSE(second.isOpen());
}

TEST_F(DiagnosticLogTest, WritesWithoutAFileDoNothingAndFailedWritesAreReported) {
    DiagnosticLogFile log;
    EXPECT_TRUE(log.Write(L"nowhere"));
    EXPECT_TRUE(log.Log(L"nowhere"));
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    ASSERT_EQ(log.Open(L"/dev/full", true), 0);
    EXPECT_FALSE(log.Write(L"lost\n"));
}

class RecordingEcho : public LogEcho {
public:
    void appendText(std::wstring_view text, std::uint32_t colour) override {
        std::lock_guard lock(mutex);
        texts.emplace_back(std::wstring(text), colour);
    }
    std::mutex mutex;
    std::vector<std::pair<std::wstring, std::uint32_t>> texts;
};

TEST_F(DiagnosticLogTest, TextsGoToTheFileAndTheEchoAlike) {
    DiagnosticLogFile log;
    auto echo = std::make_shared<RecordingEcho>();
    log.setEcho(echo);
    EXPECT_TRUE(log.AddText(L"without a file\n", kLogErrorColour));  // the window still shows it
    ASSERT_EQ(log.Open(text(), false), 0);
    EXPECT_TRUE(log.AddText(L"red", kLogErrorColour));
    EXPECT_TRUE(log.AddText(L" tail\n"));
    EXPECT_TRUE(log.Log(L"formatted", false));
    log.setEcho(nullptr);
    EXPECT_TRUE(log.Write(L"file only\n"));

    const auto lines = linesOf(readAll(path));
    ASSERT_EQ(lines.size(), 5u);
    expectHeader(lines, 0);
    EXPECT_EQ(lines[2], "red tail");
    EXPECT_EQ(lines[3], "formatted");
    EXPECT_EQ(lines[4], "file only");

    ASSERT_EQ(echo->texts.size(), 5u);
    EXPECT_EQ(echo->texts[0], std::make_pair(std::wstring(L"without a file\n"), kLogErrorColour));
    EXPECT_EQ(echo->texts[1].first.substr(0, 33), std::wstring(33, L'='));  // the header is echoed
    EXPECT_EQ(echo->texts[2], std::make_pair(std::wstring(L"red"), kLogErrorColour));
    EXPECT_EQ(echo->texts[3], std::make_pair(std::wstring(L" tail\n"), kLogDefaultColour));
    EXPECT_EQ(echo->texts[4].first, L"formatted\n");

    // A sink that outlives its log no longer reaches the window.
    DiagnosticSink sink;
    {
        DiagnosticLogFile shortLived;
        shortLived.setEcho(echo);
        sink = shortLived.sink();
    }
    sink(L"late");
    EXPECT_EQ(echo->texts.size(), 5u);
}

TEST_F(DiagnosticLogTest, ConcurrentWritersNeverInterleaveAndTheSinkOutlivesTheLogger) {
    constexpr int kThreads = 8;
    constexpr int kMessages = 200;
    DiagnosticSink sink;
    {
        DiagnosticLogFile log;
        ASSERT_EQ(log.Open(text(), false), 0);
        sink = log.sink();
        const DiagnosticSink before = setDiagnosticSink(sink);
        std::vector<std::thread> threads;
        threads.reserve(kThreads);
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&log, t] {
                for (int m = 0; m < kMessages; ++m) {
                    const std::wstring id = std::to_wstring(t) + L":" + std::to_wstring(m);
                    std::wstring lines = L"begin ";
                    lines.append(id).append(L"\nend ").append(id);
                    if (m % 2)
                        log.Log(lines, false);
                    else
                        logDiagnostic(lines);
                }
            });
        }
        for (auto& th : threads)
            th.join();
        setDiagnosticSink(before);
    }
    sink(L"after the logger is gone");  // goes nowhere, harmlessly

    const auto lines = linesOf(readAll(path));
    ASSERT_EQ(lines.size(), 2u + 2u * kThreads * kMessages);
    std::map<std::string, int> seen;
    for (std::size_t i = 2; i < lines.size(); i += 2) {
        const auto payload = [](const std::string& line) { return line.substr(line.rfind('\t') + 1); };
        const std::string begin = payload(lines[i]);
        const std::string end = payload(lines[i + 1]);
        ASSERT_EQ(begin.substr(0, 6), "begin ") << lines[i];
        ASSERT_EQ(end, "end " + begin.substr(6)) << "interleaved at line " << i;
        ++seen[begin];
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kThreads * kMessages));
}

TEST_F(DiagnosticLogTest, LogsLiveInTheProgramDataFolder) {
    std::wstring usb;
    {
        const vm::testsupport::ScopedEnv dataHome("XDG_DATA_HOME", (dir / "data").string());
        usb = diagnosticLogPath(kUsbLogName);
    }
    EXPECT_EQ(usb, PathToText(dir / "data/veltramond/usb_comm.log"));
    EXPECT_TRUE(fs::is_directory(dir / "data/veltramond"));
    EXPECT_EQ(instrumentLogName(12), L"veltramond_12.log");
}

}  // namespace
