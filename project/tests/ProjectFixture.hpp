#pragma once
// A project in a scratch database folder, with a listener that records the events it receives, and
// instrument files written by the test kit.

#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "core/testsupport/FileBytes.hpp"
#include "core/testsupport/ScratchFolder.hpp"
#include "parsers/TRNExtraDataHeader.hpp"
#include "parsers/models/ModelParsers.hpp"
#include "parsers/testkit/H51FileWriter.hpp"
#include "project/DataObject.hpp"
#include "project/DataObjectInfo.hpp"
#include "project/TrelProject.hpp"
#include "project/ViewInfo.hpp"
#include "settings/MainOptions.hpp"

namespace trp::test {

// A view document that answers nothing; tests override what they look at.
class StubViewDocument : public view_document {
public:
    CVeltramondDoc* document() override { return nullptr; }
    void close() override {}
    void save_state(const std::wstring&) override {}
    void remove_calculated_sequences() override {}
    const SingleFile* file() const override { return nullptr; }
    std::set<int> window_kinds() const override { return {}; }
    bool header_item(int) const override { return false; }
    std::set<SeqInfo> remove_source(const std::wstring&) override { return {}; }
    bool has_source_results() const override { return false; }
};

// Records each event as one line: "<event> <id or path> [details]".
class RecordingListener : public trel_project_events {
public:
    void object_added(trel_project&, const data_object& o, const unique_id& parent,
                      data_object_info&) override {
        note(L"added " + o.full_path + L" under " + parent.id);
    }
    void object_changed(trel_project&, const data_object& o, const unique_id&, data_object_info&,
                        bool in_a_row) override {
        note(L"changed " + o.full_path + (in_a_row ? L" in a row" : L""));
    }
    void object_mark_changed(trel_project&, const data_object& o, int mark, bool on) override {
        note(L"mark " + o.full_path + L" " + std::to_wstring(mark) + (on ? L" on" : L" off"));
    }
    void before_object_removed(trel_project&, const unique_id& id) override { note(L"removing " + id.id); }
    void object_removed(trel_project&, const unique_id& id) override { note(L"removed " + id.id); }
    void before_object_moved(trel_project&, const unique_id& id) override { note(L"moving " + id.id); }
    void object_moved(trel_project&, const data_object& o, const unique_id& old_id,
                      const unique_id&) override {
        note(L"moved " + old_id.id + L" to " + o.full_path);
    }
    void sequence_added(trel_project&, const data_object& o, const SeqInfo& s) override {
        note(L"sequence added " + o.full_path + L" " + std::to_wstring(s.resultType.simple_type));
    }
    void sequence_removed(trel_project&, const data_object& o, const SeqInfo& s) override {
        note(L"sequence removed " + o.full_path + L" " + std::to_wstring(s.resultType.simple_type));
    }
    bool confirm_remove(trel_project&, const data_object& o, const related_views_map& views,
                        bool& empty) override {
        note(L"confirm " + o.full_path + L" " + std::to_wstring(views.size()));
        empty = removeEmptyViews;
        return confirmAnswer;
    }
    void before_object_renamed(trel_project&, const unique_id& id) override { note(L"renaming " + id.id); }
    void object_renamed(trel_project&, const data_object& o, const unique_id& old_id, const unique_id&,
                        bool) override {
        note(L"renamed " + old_id.id + L" to " + o.full_path);
    }
    void rename_requested(trel_project&, const data_object& o) override {
        note(L"rename requested " + o.full_path);
    }
    bool query_continue(trel_project&, const data_object& o, int percent) override {
        note(L"continue? " + o.full_path + L" " + std::to_wstring(percent));
        return continueAnswer;
    }

    std::vector<std::wstring> take() {
        std::lock_guard lock(m_mutex);
        std::vector<std::wstring> out;
        out.swap(m_events);
        return out;
    }
    std::size_t count() {
        std::lock_guard lock(m_mutex);
        return m_events.size();
    }
    bool confirmAnswer = true;
    bool removeEmptyViews = false;
    bool continueAnswer = true;

private:
    void note(std::wstring line) {
        std::lock_guard lock(m_mutex);
        m_events.push_back(std::move(line));
    }
    std::mutex m_mutex;
    std::vector<std::wstring> m_events;
};

inline std::vector<std::uint8_t> storedFile(const std::vector<std::uint8_t>& body) {
    TRNExtraDataHeader header;
    std::ostringstream out;
    header.SaveTrnExtraData(out);
    std::string bytes = out.str();
    bytes.append(body.begin(), body.end());
    return {bytes.begin(), bytes.end()};
}

// Matches whether any event line starts with `prefix`.
inline bool hasEvent(const std::vector<std::wstring>& events, const std::wstring& prefix) {
    for (const std::wstring& e : events)
        if (e.rfind(prefix, 0) == 0)
            return true;
    return false;
}

class ProjectFixture : public ::testing::Test {
protected:
    void SetUp() override {
        static const bool registered = (registerModelParsers(), true);
        (void)registered;
        std::filesystem::create_directories(database());
        MainOptions options = *MainOptions::snapshot();
        options.DatabasePath = database().wstring();
        MainOptions::publish(options);
        project = std::make_unique<trel_project>();
        project->reset();
    }
    void TearDown() override {
        project.reset();
        MainOptions::publish(MainOptions());
    }

    std::filesystem::path database() const { return scratch / "db"; }
    // A kit-written logger file at `relative` below the scratch folder's "src".
    std::wstring loggerFile(const std::string& relative, const vm::testkit::H51FileOptions& options = {}) {
        const auto path = scratch / "src" / relative;
        std::filesystem::create_directories(path.parent_path());
        vm::testsupport::writeFile(path, storedFile(vm::testkit::h51LoggerFile(options)));
        return path.wstring();
    }
    std::wstring summaryFile(const std::string& relative, const vm::testkit::H51FileOptions& options = {}) {
        const auto path = scratch / "src" / relative;
        std::filesystem::create_directories(path.parent_path());
        vm::testsupport::writeFile(path, storedFile(vm::testkit::h51SummaryFile(options)));
        return path.wstring();
    }

    vm::testsupport::ScratchFolder scratch{"project-"};
    std::unique_ptr<trel_project> project;
    RecordingListener listener;
};

}  // namespace trp::test
