#include "documents/Document.hpp"
#include "core/testsupport/ScratchFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/base/PathText.hpp"
#include "core/base/ScriptedUserServices.hpp"
#include "documents/BasicDoc.hpp"

namespace fs = std::filesystem;
using vm::platform::Document;
using vm::platform::DocumentHint;
using vm::platform::DocumentObserver;

namespace {

struct Events : IBasicDocEvents {
    std::vector<std::pair<std::string, const CBasicDoc*>> calls;
    bool throwing = false;
    void record(const char* what, CBasicDoc& d) {
        calls.emplace_back(what, &d);
        if (throwing)
            throw std::runtime_error("listener failed");
    }
    void OnDocumentClosed(CBasicDoc& d) override { record("closed", d); }
    void OnDocumentOpened(CBasicDoc& d) override { record("opened", d); }
    void OnDocumentSaved(CBasicDoc& d) override { record("saved", d); }
    void OnProjectCreated(CBasicDoc& d) override { record("created", d); }
};

// A document in the way the program's documents use the base.
class TestDoc : public CBasicDoc {
public:
    using CBasicDoc::CBasicDoc;
    bool OnOpenDocument(std::wstring_view path) override {
        if (!CBasicDoc::OnOpenDocument(path))
            return false;
        SetPathName(path, true);
        notifyOpened();
        return true;
    }
    bool OnSaveDocument(std::wstring_view path) override {
        saved.emplace_back(path);
        if (failSave || !CBasicDoc::OnSaveDocument(path))
            return false;
        notifySaved();
        return true;
    }
    void OnCloseDocument() override {
        notifyClosed();
        CBasicDoc::OnCloseDocument();
    }
    void DeleteContents() override { ++emptied; }

    std::optional<std::wstring> PromptSavePath(std::wstring_view proposed) override {
        proposals.emplace_back(proposed);
        return chosen;
    }
    void AddToRecentFileList(std::wstring_view path) override { recent.emplace_back(path); }

    int emptied = 0;
    bool failSave = false;
    std::optional<std::wstring> chosen;
    std::vector<std::wstring> saved, proposals, recent;
};

struct ColourHint : DocumentHint {
    int colour = 7;
};

class View : public DocumentObserver {
public:
    struct Update {
        DocumentObserver* sender;
        long hint;
        const DocumentHint* object;
    };
    void OnUpdate(Document&, DocumentObserver* sender, long hint, const DocumentHint* object) override {
        updates.push_back({sender, hint, object});
        if (onUpdate)
            onUpdate();
    }
    void OnDocumentClosing(Document& d) override {
        ++closings;
        d.RemoveView(this);  // harmless: already detached
    }
    std::vector<Update> updates;
    std::function<void()> onUpdate;
    int closings = 0;
};

TEST(BasicDoc, EventsGoToTheApplicationsListenerTakenAtConstruction) {
    Events app;
    Events other;
    IBasicDocEvents* const before = setBasicDocEvents(&app);
    TestDoc doc;
    setBasicDocEvents(&other);  // later installs do not move existing documents
    TestDoc unheard(nullptr);
    setBasicDocEvents(before);

    EXPECT_EQ(doc.docEvents(), &app);
    doc.notifyClosed();
    doc.notifyOpened();
    doc.notifySaved();
    doc.notifyCreated();
    unheard.notifyOpened();  // nobody listens: nothing happens
    const std::vector<std::pair<std::string, const CBasicDoc*>> expected = {
        {"closed", &doc}, {"opened", &doc}, {"saved", &doc}, {"created", &doc}};
    EXPECT_EQ(app.calls, expected);
    EXPECT_TRUE(other.calls.empty());

    // A failing listener does not stop a close.
    app.throwing = true;
    View view;
    doc.AddView(&view);
    EXPECT_NO_THROW(doc.OnCloseDocument());
    EXPECT_EQ(view.closings, 1);
    EXPECT_EQ(doc.emptied, 1);
}

TEST(Document, HintsReachEveryObserverButTheSenderEvenWhileObserversComeAndGo) {
    // Views outlive the document here, as the document tells the views it still holds when it goes.
    View a, b, c, late;
    TestDoc doc(nullptr);
    doc.AddView(&a);
    doc.AddView(&b);
    doc.AddView(&b);
    doc.AddView(&c);
    EXPECT_EQ(doc.ViewCount(), 3u);

    const ColourHint hint;
    doc.UpdateAllViews(&a, 4, &hint);
    EXPECT_TRUE(a.updates.empty());
    ASSERT_EQ(b.updates.size(), 1u);
    EXPECT_EQ(b.updates[0].sender, &a);
    EXPECT_EQ(b.updates[0].hint, 4);
    EXPECT_EQ(dynamic_cast<const ColourHint*>(b.updates[0].object)->colour, 7);
    EXPECT_EQ(c.updates.size(), 1u);

    // b closes c and itself while it is told; a view added meanwhile waits for the next update.
    b.onUpdate = [&] {
        doc.RemoveView(&c);
        doc.RemoveView(&b);
        doc.AddView(&late);
    };
    doc.UpdateAllViews(nullptr, 2);
    EXPECT_EQ(a.updates.size(), 1u);
    EXPECT_EQ(b.updates.size(), 2u);
    EXPECT_EQ(c.updates.size(), 1u);
    EXPECT_TRUE(late.updates.empty());
    EXPECT_FALSE(doc.HasView(&b));
    doc.UpdateAllViews(nullptr, 8);
    EXPECT_EQ(late.updates.size(), 1u);

    {
        TestDoc shortLived(nullptr);
        shortLived.AddView(&c);
    }
    EXPECT_EQ(c.closings, 1);  // told that its document went away
}

class DocumentFiles : public ::testing::Test {
protected:
    void SetUp() override {
        services = std::make_shared<ScriptedUserServices>();
        before = setUserServices(services);
    }
    void TearDown() override { setUserServices(before); }
    std::wstring text(const fs::path& p) const { return PathToText(p); }

    vm::testsupport::ScratchFolder scratch{"doc"};
    const fs::path& dir = scratch.path();
    std::shared_ptr<ScriptedUserServices> services;
    std::shared_ptr<UserServices> before;
};

TEST_F(DocumentFiles, NewOpenAndSaveKeepPathTitleAndModifiedFlag) {
    Events app;
    TestDoc doc(&app);
    EXPECT_FALSE(doc.OnOpenDocument(text(dir / "missing.trn")));
    EXPECT_EQ(doc.emptied, 0);  // a failed open leaves the document as it was
    EXPECT_TRUE(app.calls.empty());

    std::ofstream(dir / "m.trn") << "x";
    doc.SetModifiedFlag();
    ASSERT_TRUE(doc.OnOpenDocument(text(dir / "m.trn")));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetPathName(), text(dir / "m.trn"));
    EXPECT_EQ(doc.GetTitle(), L"m.trn");
    EXPECT_EQ(doc.recent, std::vector<std::wstring>{text(dir / "m.trn")});

    doc.SetPathName(L"rel/./x.trn", false);
    EXPECT_EQ(doc.GetPathName(), text(fs::current_path() / "rel/x.trn"));
    EXPECT_EQ(doc.GetTitle(), L"x.trn");

    // Save without a path proposes the title; the user's choice becomes the path.
    doc.SetPathName(L"", false);
    doc.SetTitle(L"Project A");
    doc.chosen = text(dir / "a.trp");
    doc.SetModifiedFlag();
    ASSERT_TRUE(doc.DoSave(std::nullopt));
    EXPECT_EQ(doc.proposals, std::vector<std::wstring>{L"Project A"});
    EXPECT_EQ(doc.GetPathName(), text(dir / "a.trp"));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(app.calls.back().first, "saved");

    // A save under a given path without replace keeps the document's own path.
    ASSERT_TRUE(doc.DoSave(text(dir / "copy.trp"), false));
    EXPECT_EQ(doc.GetPathName(), text(dir / "a.trp"));

    // The user cancels the path, or the save fails: false, path and flag kept.
    doc.SetPathName(L"", false);
    doc.SetModifiedFlag();
    doc.chosen.reset();
    EXPECT_FALSE(doc.DoFileSave());
    doc.failSave = true;
    EXPECT_FALSE(doc.DoSave(text(dir / "b.trp")));
    EXPECT_EQ(doc.GetPathName(), L"");
    EXPECT_TRUE(doc.IsModified());

    doc.failSave = false;
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.GetPathName(), L"");
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(DocumentFiles, SaveModifiedAsksOnlyWhenModifiedAndFollowsTheAnswer) {
    TestDoc doc(nullptr);
    EXPECT_TRUE(doc.SaveModified());
    EXPECT_TRUE(services->messages().empty());

    doc.SetPathName(text(dir / "s.trn"), false);
    doc.SetModifiedFlag();
    services->scriptAnswers({MessageAnswer::cancel, MessageAnswer::no, MessageAnswer::yes});
    EXPECT_FALSE(doc.SaveModified());
    EXPECT_TRUE(doc.SaveModified());
    EXPECT_TRUE(doc.saved.empty());
    EXPECT_TRUE(doc.SaveModified());
    EXPECT_EQ(doc.saved, std::vector<std::wstring>{text(dir / "s.trn")});
    EXPECT_FALSE(doc.IsModified());

    const auto messages = services->messages();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].text, L"Save changes to s.trn?");
    EXPECT_EQ(messages[0].options.buttons, MessageButtons::yesNoCancel);
}

}  // namespace
