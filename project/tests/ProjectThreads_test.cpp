// A worker adds files while the main thread walks and queries the project: the events arrive in the
// order the operations raised them, and the data stays consistent (run under ThreadSanitizer).

#include <atomic>
#include <thread>

#include "project/TrelProjectFunctors.hpp"
#include "project/tests/ProjectFixture.hpp"

namespace trp::test {
namespace {

using ProjectThreads = ProjectFixture;

struct CountFiles : for_each_func_base {
    int files = 0;
    bool operator()(data_object& o) override {
        files += o.is_file() ? 1 : 0;
        return true;
    }
};

TEST_F(ProjectThreads, AWorkerAddsFilesWhileTheWindowsRead) {
    constexpr int fileCount = 500;
    const std::wstring source = summaryFile("S.trn");
    project->create_folder(L"Project Objects", L"Bulk", 0, false, 0);
    project->set_events_handler(&listener);
    std::atomic<bool> done{false};
    std::thread worker([&] {
        for (int i = 0; i < fileCount; ++i)
            project->add_file(L"Project Objects/Bulk", source, L"S" + std::to_wstring(i) + L".trn", 0);
        done = true;
    });
    int lastSeen = 0;
    int reads = 0;
    while (!done || reads == 0) {
        CountFiles count;
        project->for_each(count, true, L"Project Objects/Bulk");
        EXPECT_GE(count.files, lastSeen);  // files only come
        lastSeen = count.files;
        {
            const auto guard = project->lock();
            if (const data_object* f = project->find_object(L"Project Objects/Bulk/S0.trn")) {
                EXPECT_TRUE(f->is_file());
            }
        }
        std::set<unique_id> ids;
        project->collect_ids(ids, true, false, false);
        ++reads;
    }
    worker.join();
    CountFiles count;
    project->for_each(count, true, L"Project Objects/Bulk");
    EXPECT_EQ(count.files, fileCount);
    // Each file's events in order: its parse's questions, then its announcement.
    int added = 0;
    for (const std::wstring& e : listener.take()) {
        if (e.rfind(L"added Project Objects/Bulk/S", 0) == 0) {
            const std::wstring expected = L"added Project Objects/Bulk/S" + std::to_wstring(added) + L".trn";
            EXPECT_EQ(e.substr(0, expected.size()), expected);
            ++added;
        }
    }
    EXPECT_EQ(added, fileCount);
}

}  // namespace
}  // namespace trp::test
