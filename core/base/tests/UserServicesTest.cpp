#include "core/base/UserServices.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/DiagnosticLog.hpp"
#include "core/base/ScriptedUserServices.hpp"

namespace {

TEST(UserServices, DefaultLogsMessagesAndRefusesQuestions) {
    std::vector<std::wstring> logged;
    auto previousSink = setDiagnosticSink([&](std::wstring_view line) { logged.emplace_back(line); });
    auto previous = setUserServices(nullptr);

    struct Case {
        MessageButtons buttons;
        MessageAnswer answer;
    };
    const Case cases[] = {
        {MessageButtons::ok, MessageAnswer::ok},
        {MessageButtons::okCancel, MessageAnswer::cancel},
        {MessageButtons::yesNo, MessageAnswer::no},
        {MessageButtons::yesNoCancel, MessageAnswer::cancel},
    };
    for (const auto& c : cases) {
        MessageOptions options;
        options.buttons = c.buttons;
        options.caption = L"Import";
        EXPECT_EQ(showMessage(L"Overwrite the file?", options), c.answer);
    }
    ASSERT_EQ(logged.size(), 4u);
    EXPECT_NE(logged[0].find(L"Import"), std::wstring::npos);
    EXPECT_NE(logged[0].find(L"Overwrite the file?"), std::wstring::npos);

    auto progress = userServices()->startProgress(L"Copy", L"");
    EXPECT_TRUE(progress->update(1, 2));
    bool ran = false;
    userServices()->callOnMainThread([&] { ran = true; });
    EXPECT_TRUE(ran);

    setUserServices(previous);
    setDiagnosticSink(previousSink);
}

TEST(ScriptedUserServices, AnswersFromTheScriptAndCancelsWhenTold) {
    auto scripted = std::make_shared<ScriptedUserServices>();
    auto previous = setUserServices(scripted);
    scripted->scriptAnswers({MessageAnswer::yes, MessageAnswer::no});
    scripted->defaultAnswer = MessageAnswer::cancel;
    EXPECT_EQ(showMessage(L"a"), MessageAnswer::yes);
    EXPECT_EQ(showMessage(L"b"), MessageAnswer::no);
    EXPECT_EQ(showMessage(L"c"), MessageAnswer::cancel);
    EXPECT_EQ(scripted->messages().size(), 3u);

    scripted->cancelAtUpdate = 2;
    auto progress = scripted->startProgress(L"Work", L"");
    EXPECT_TRUE(progress->update(1, 3, L"one"));
    EXPECT_FALSE(progress->update(2, 3));
    EXPECT_FALSE(progress->update(3, 3));  // stays cancelled
    ASSERT_EQ(scripted->progressSteps().size(), 3u);
    EXPECT_EQ(scripted->progressSteps()[0].message, L"one");
    setUserServices(previous);
}

}  // namespace
