#include "core/base/Logger.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/base/ResString.hpp"

namespace {

// Keeps the lines handed over; refuses every line after the first `accept`.
class RecordingLogger : public Logger {
public:
    bool Write(std::wstring_view text) override {
        if (lines.size() >= accept)
            return false;
        lines.emplace_back(text);
        return true;
    }
    int Open(std::wstring_view, bool) override { return 0; }
    void Close() override {}

    std::vector<std::wstring> lines;
    std::size_t accept = 1000;
};

class Label : public LogSource {
public:
    explicit Label(std::wstring text) : text_(std::move(text)) {}
    std::wstring logSourceText(int kind) const override { return kind == 1 ? text_ + L"#1" : text_; }

private:
    std::wstring text_;
};

using Lines = std::vector<std::wstring>;

TEST(LoggerLines, TextsSplitAtEveryLineEndWithEmptyLinesDropped) {
    const std::vector<std::pair<std::wstring, Lines>> cases = {
        {L"a\r\n\r\nb", {L"a", L"b"}},
        {L"", {}},
        {L"\r\n\n", {}},
        {L"one", {L"one"}},
        {L"one\rtwo\n", {L"one", L"two"}},
        {L"\n x \n", {L" x "}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Logger::splitLines(text), expected) << std::string(text.begin(), text.end());
}

TEST(LoggerLines, LinesGetTheirPrefixAndHarmlessSigns) {
    // Letters and digits beyond ASCII stay; signs, control and direction marks become '.'.
    EXPECT_EQ(Logger::formatLine(L"Łódź ٣ → \u202Eevil\u00A0!", false, true), L"Łódź ٣ . .evil.!\n");
    EXPECT_EQ(Logger::formatLine(L"x", false, false), L"x");

    const Label empty(L"");
    const Label usb(L"USB 3");
    EXPECT_EQ(Logger::formatLine(L"x", false, true, &usb, 0), L"USB 3\tx\n");
    EXPECT_EQ(Logger::formatLine(L"x", false, false, &usb, 1), L"USB 3#1\tx");

    // An empty label adds no second TAB.
    const std::wstring timed = Logger::formatLine(L"x", true, true, &empty);
    const auto tab = timed.find(L'\t');
    ASSERT_NE(tab, std::wstring::npos);
    EXPECT_NE(timed.find(L' '), std::wstring::npos);  // date, blank, time
    EXPECT_EQ(timed.substr(tab), L"\tx\n");
}

TEST(LoggerLines, HexDumpShowsSixteenCharactersPerLine) {
    EXPECT_EQ(Logger::hexDump(L"AB"), L"41 42 ");
    EXPECT_EQ(Logger::hexDump(std::wstring(L"\x1ff\x0a\xab")), L"FF 0A AB ");
    const std::wstring seventeen(17, L'a');
    EXPECT_EQ(Logger::splitLines(Logger::hexDump(seventeen)),
              (Lines{L"61 61 61 61 61 61 61 61 61 61 61 61 61 61 61 61", L"61 "}));
}

TEST(LoggerLog, EachLineIsHandedOverFormattedUntilOneIsRefused) {
    RecordingLogger log;
    const Label dev(L"dev");
    EXPECT_TRUE(log.Log(L"a\r\n\r\nb", false, true, &dev));
    EXPECT_EQ(log.lines, (Lines{L"dev\ta\n", L"dev\tb\n"}));

    log.lines.clear();
    EXPECT_TRUE(log.Log(L"\r\n", false));
    EXPECT_TRUE(log.lines.empty());

    log.accept = 1;
    EXPECT_FALSE(log.Log(L"one\ntwo\nthree", false, false));
    EXPECT_EQ(log.lines, Lines{L"one"});

    log.lines.clear();
    log.accept = 1000;
    EXPECT_TRUE(log.Log("straße ☃ \xff", false, false));  // UTF-8; a stray byte cannot break the log
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].substr(0, 9), L"straße . ");

    log.lines.clear();
    log.setTextMode(false);
    EXPECT_TRUE(log.Log(L"ABCDEFGHIJKLMNOPQ", false, true));
    EXPECT_EQ(log.lines, (Lines{L"41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50\n", L"51 \n"}));
}

TEST(LoggerLog, TextsByNumberAreCutToTheirFirst1023Characters) {
    auto table = std::make_shared<ResourceTable>();
    (*table)[900001] = std::wstring(1500, L'x') + L"\nnot reached";
    (*table)[900002] = L"short";
    setResourceTable(table);
    RecordingLogger log;
    const bool longOk = log.Log(900001u, false, false);
    const bool shortOk = log.Log(900002u, false, false);
    setResourceTable(nullptr);
    EXPECT_TRUE(longOk);
    EXPECT_TRUE(shortOk);
    EXPECT_EQ(log.lines, (Lines{std::wstring(Logger::kMaxResourceText, L'x'), L"short"}));
}

}  // namespace
