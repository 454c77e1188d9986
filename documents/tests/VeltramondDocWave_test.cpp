// Opening an audio recording in a session: a recording without the instrument chunk is read as a
// plain wave file and the user is told once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/ResString.hpp"
#include "documents/tests/SessionFixture.hpp"

namespace {

using namespace session_tests;

// A 16-bit mono RIFF/WAVE image of `frames` silent samples, with the instrument chunk when asked.
std::vector<std::uint8_t> monoWave(int frames, bool instrumentChunk) {
    std::string body = "WAVE";
    auto put = [&body](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            body.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    body += "fmt ";
    put(16, 4);
    put(1, 2);      // PCM
    put(1, 2);      // one channel
    put(8000, 4);   // rate
    put(16000, 4);  // bytes per second
    put(2, 2);      // frame size
    put(16, 2);     // bits
    if (instrumentChunk) {
        body += "tinf";
        put(26, 4);
        put(7, 4);
        put(0, 4);
        put(1234, 4);
        for (std::uint32_t v : {2024u, 3u, 15u, 10u, 0u, 0u, 0u})
            put(v, 2);
    }
    body += "data";
    put(static_cast<std::uint32_t>(frames * 2), 4);
    body.append(static_cast<std::size_t>(frames) * 2, '\0');
    std::string out = "RIFF";
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((body.size() >> (8 * i)) & 0xFF));
    out += body;
    return {out.begin(), out.end()};
}

class WaveSessionTest : public SessionFixture {};

TEST_F(WaveSessionTest, PlainRecordingOpensWithOneNoticeAndInstrumentRecordingWithout) {
    const std::wstring notice = LoadResString(3855);
    for (const bool withInstrument : {false, true}) {
        SCOPED_TRACE(withInstrument ? "instrument chunk" : "plain");
        made_.push_back(writeFile(monoWave(800, withInstrument), "wave", ".wav"));
        user_ = std::make_shared<ScriptedUserServices>();
        setUserServices(user_);
        CVeltramondDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(made_.back().wstring()));
        ASSERT_NE(doc.getFirstFile(), nullptr);
        EXPECT_EQ(doc.getFirstFile()->headerInfo.fileType.type, FileInfo::FileType::Wave);
        int notices = 0;
        for (const auto& m : user_->messages())
            notices += m.text == notice && m.options.icon == MessageIcon::information;
        EXPECT_EQ(notices, withInstrument ? 0 : 1);
    }
}

TEST_F(WaveSessionTest, ParameterQuestionMapsTheAnswers) {
    const std::vector<WaveChannelParams> params = {{1, 0, L"Pa", Db100(94.0)}, {2, 1, L"m/s2", Db100(120.5)}};
    const struct {
        MessageAnswer answer;
        int expected;
    } cases[] = {{MessageAnswer::yes, WaveFileParserEvents::useParameters},
                 {MessageAnswer::no, WaveFileParserEvents::readAsPlainWave},
                 {MessageAnswer::cancel, WaveFileParserEvents::cancelReading}};
    for (const auto& c : cases) {
        user_->scriptAnswers({c.answer});
        CVeltramondDoc doc;
        EXPECT_EQ(doc.confirmWaveParameters(params), c.expected);
    }
    const std::wstring text = user_->messages().back().text;
    EXPECT_NE(text.find(L"Channel = 2\nRange = 120.50 m/s2"), std::wstring::npos) << text;
}

}  // namespace
