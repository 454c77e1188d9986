// The program's listener of the project against a fake explorer and data browser.

#include "project/TrelProjectEventsHandler.hpp"
#include "project/TrelProjectNames.hpp"
#include "project/ViewInfo.hpp"
#include "project/WndTypeSeqInfo.hpp"
#include "project/tests/ProjectFixture.hpp"

namespace trp::test {
namespace {

struct FakeEntry : explorer_view_entry {
    std::vector<std::wstring>& log;
    explicit FakeEntry(std::vector<std::wstring>& l) : log(l) {}
    void refresh_results() override { log.push_back(L"entry refresh"); }
    void add_object(const data_object& o, data_object_info&) override {
        log.push_back(L"entry add " + o.full_path);
    }
    void rebuild_item(const data_object& o, data_object_info&) override {
        log.push_back(L"entry rebuild " + o.full_path);
    }
    void add_sequence(const data_object&, const SeqInfo& s) override {
        log.push_back(L"entry sequence " + std::to_wstring(s.resultType.simple_type));
    }
};

struct FakeExplorer : project_explorer {
    std::vector<std::wstring> log;
    FakeEntry entry{log};
    bool hasEntry = false;
    void update_item(const data_object& o, data_object_info&) override {
        log.push_back(L"update " + o.full_path);
    }
    void sort_all() override { log.push_back(L"sort"); }
    void set_item_state(const unique_id& id, int kind, bool on) override {
        log.push_back(L"state " + id.id + L" " + std::to_wstring(kind) + (on ? L" on" : L" off"));
    }
    void refresh_item(const unique_id& id) override { log.push_back(L"refresh " + id.id); }
    void move_item(const unique_id& id, const unique_id& parent) override {
        log.push_back(L"move " + id.id + L" " + parent.id);
    }
    void rekey_item(const unique_id& old_id, const data_object& o, const std::wstring& text) override {
        log.push_back(L"rekey " + old_id.id + L" " + o.full_path + L" " + text);
    }
    void select_object(const unique_id& id) override { log.push_back(L"select " + id.id); }
    void edit_label(const unique_id& id) override { log.push_back(L"edit " + id.id); }
    explorer_view_entry* find_view_entry(const unique_id&) override { return hasEntry ? &entry : nullptr; }
};

struct FakeBrowser : data_browser_sink {
    std::vector<std::wstring> log;
    void object_going(const unique_id& id) override { log.push_back(L"going " + id.id); }
    void reload_lists() override { log.push_back(L"reload"); }
    void select_object(const unique_id& id) override { log.push_back(L"select " + id.id); }
    void close_view_document(view_document&) override { log.push_back(L"close view"); }
};

class EventsHandler : public ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        handler.set_explorer(&explorer);
        handler.set_data_browser(&browser);
        project->set_events_handler(&handler);
    }
    std::vector<std::wstring> take() {
        std::vector<std::wstring> out;
        out.swap(explorer.log);
        return out;
    }
    FakeExplorer explorer;
    FakeBrowser browser;
    trel_project_events_handler handler;
};

TEST_F(EventsHandler, ItemChangesPerEvent) {
    project->create_folder(L"Project Objects", L"F", 0, false, 0);
    EXPECT_EQ(take(), (std::vector<std::wstring>{L"update Project Objects/F", L"sort"}));
    project->create_folder(L"Project Objects", L"T", 0, false, data_object::template_flag);
    EXPECT_TRUE(take().empty());  // objects with flag 0x01 get no item

    data_object& f = *project->find_object(L"Project Objects/F");
    data_object_info info(project.get(), &f, 112);
    project->object_changed(*project, f, unique_id(L"Project Objects"), info, true);
    EXPECT_EQ(take(), std::vector<std::wstring>{L"update Project Objects/F"});  // no sort in a row
    project->object_changed(*project, f, unique_id(L"Project Objects"), info, false);
    EXPECT_EQ(take(), (std::vector<std::wstring>{L"update Project Objects/F", L"sort"}));
    project->object_mark_changed(*project, f, 10271, true);
    EXPECT_EQ(take(), std::vector<std::wstring>{L"state Project Objects/F 10271 on"});
    project->object_removed(*project, unique_id(L"Project Objects/F"));
    EXPECT_EQ(take(), std::vector<std::wstring>{L"refresh Project Objects/F"});
    project->before_object_removed(*project, unique_id(L"Project Objects/F"));
    project->before_object_moved(*project, unique_id(L"Project Objects/F"));
    EXPECT_EQ(browser.log, (std::vector<std::wstring>{L"going Project Objects/F", L"reload"}));
    project->rename_requested(*project, f);
    EXPECT_EQ(take(), std::vector<std::wstring>{L"edit Project Objects/F"});
    project->object_renamed(*project, f, unique_id(L"Project Objects/Old"), unique_id(L"Project Objects"),
                            true);
    EXPECT_EQ(take(), (std::vector<std::wstring>{L"rekey Project Objects/Old Project Objects/F F",
                                                 L"select Project Objects/F"}));
    project->object_moved(*project, f, unique_id(L"Project Objects/Old"), unique_id(L"Project Objects"));
    const std::vector<std::wstring> moved = take();
    ASSERT_EQ(moved.size(), 4u);
    EXPECT_EQ(moved[1], L"move Project Objects/F Project Objects");
    SeqInfo s;
    s.resultType = ComplexResultType(5, 0, 0);
    project->sequence_removed(*project, f, s);
    EXPECT_EQ(take(), std::vector<std::wstring>{L"refresh " + unique_id(f, s).id});
}

TEST_F(EventsHandler, SequencesOfAViewGoToItsEntries) {
    explorer.hasEntry = true;
    data_object view(data_object::view_type_id, L"Project Views/V", 0, 0);
    data_source_info source;
    source.srcID = 3;
    source.path = L"Project Objects/a.trl";
    view.view_info_ptr->sources.insert(source);
    SeqInfo ofSource;
    ofSource.resultType = ComplexResultType(7, 0, 0);
    ofSource.srcID = 3;
    project->sequence_added(*project, view, ofSource);
    EXPECT_EQ(take(), (std::vector<std::wstring>{L"entry sequence 16410", L"entry sequence 7"}));
    project->sequence_added(*project, view, wnd_type_seq_info(4));
    EXPECT_EQ(take(), std::vector<std::wstring>{L"entry sequence 16403"});
    data_object file(1, L"f", 0, 0);
    project->sequence_added(*project, file, ofSource);
    EXPECT_TRUE(take().empty());  // not a view
}

TEST_F(EventsHandler, RemovalQuestionAndAsk) {
    data_object f(1, L"Project Objects/f.trl", 0, 0);
    related_views_map views{{unique_id(L"Project Objects/f.trl"), {unique_id(L"Project Views/V")}}};
    bool emptyViews = false;
    EXPECT_FALSE(project->confirm_remove(*project, f, views, emptyViews));  // no dialog: No
    EXPECT_TRUE(emptyViews);  // the box is ticked when the dialog opens
    handler.set_remove_dialog([](const data_object&, bool& box) {
        box = false;
        return true;
    });
    EXPECT_TRUE(project->confirm_remove(*project, f, views, emptyViews));
    EXPECT_FALSE(emptyViews);

    EXPECT_TRUE(project->query_continue(*project, f, 10));  // no callback: go on
    struct Asked {
        int percent = -1;
    } asked;
    handler.set_ask_callback(
        [](const data_object&, int percent, void* user) {
            static_cast<Asked*>(user)->percent = percent;
            return false;
        },
        &asked);
    EXPECT_FALSE(project->query_continue(*project, f, 42));
    EXPECT_EQ(asked.percent, 42);
}

}  // namespace
}  // namespace trp::test
