#include "project/TrelProject.hpp"

#include <cstring>
#include <filesystem>

#include "core/base/DiagnosticLog.hpp"
#include "core/base/PathText.hpp"
#include "core/base/ProgramFolders.hpp"
#include "core/base/TrpException.hpp"
#include "platform/FileLock.hpp"
#include "project/DataObjectInfo.hpp"
#include "project/LinkInfo.hpp"
#include "project/ReportInfo.hpp"
#include "project/TrelProjectFunctors.hpp"
#include "project/TrelProjectNames.hpp"
#include "project/ViewInfo.hpp"
#include "project/WndTypeSeqInfo.hpp"
#include "settings/MainOptions.hpp"

namespace fs = std::filesystem;

namespace trp {

// ---- The lock and the delivery of events ----------------------------------------------------------

trel_project::scope::scope(const trel_project& project) : m_project(project) {
    m_project.m_mutex.lock();
    ++m_project.m_depth;
}

trel_project::scope::~scope() {
    if (--m_project.m_depth > 0) {
        m_project.m_mutex.unlock();
        return;
    }
    std::vector<std::function<void()>> events;
    events.swap(m_project.m_pending);
    m_project.m_mutex.unlock();
    for (std::function<void()>& event : events) {
        try {
            event();
        } catch (const std::exception& e) {
            // The operation has finished; a failing listener cannot undo it.
            logDiagnostic(L"Project event listener failed: " +
                          std::wstring(e.what(), e.what() + std::strlen(e.what())));
        }
    }
}

void trel_project::raise(std::function<void()> event) {
    if (m_depth > 0)
        m_pending.push_back(std::move(event));
    else
        event();
}

trel_project::events_lock::events_lock(trel_project& project) : m_project(project) {
    scope s(m_project);
    m_saved = m_project.events_handler;
    m_project.events_handler = nullptr;
}

trel_project::events_lock::~events_lock() {
    scope s(m_project);
    m_project.events_handler = m_saved;
}

// ---- Construction ---------------------------------------------------------------------------------

trel_project::trel_project() {
    try {
        path = MainOptions::snapshot()->DatabasePath;
        if (!fs::exists(PathFromText(path)))
            path = get_default_database_folder();
    } catch (const std::exception&) {
        // The configured folder stays when its status cannot be read.
    }
}

trel_project::~trel_project() {
    close();
}

std::wstring trel_project::get_path() const {
    scope s(*this);
    return path;
}

void trel_project::set_path(const std::wstring& folder) {
    scope s(*this);
    path = folder;
}

std::uint32_t trel_project::get_state_flags() const {
    scope s(*this);
    return state_flags;
}

bool trel_project::is_checking_integrity() const {
    scope s(*this);
    return checking_integrity;
}

void trel_project::require_path() const {
    if (path.empty())
        throw trp_exception(1);
}

std::wstring trel_project::disk_path_of(const std::wstring& tree_path) const {
    if (tree_path.empty())
        return path;
    return path + L"/" + tree_path;
}

std::wstring& data_object::get_name(std::wstring& out, const trel_project& project) const {
    if (is_link() && link_info_ptr) {
        out = link_info_ptr->name;
        return out;
    }
    const std::wstring folder = project.get_path();
    out = full_path.empty() ? folder : folder + L"/" + full_path;
    return out;
}

// ---- Events ---------------------------------------------------------------------------------------

void trel_project::set_events_handler(trel_project_events* handler) {
    scope s(*this);
    events_handler = handler;
}

trel_project_events* trel_project::get_events_handler() const {
    scope s(*this);
    return events_handler;
}

void trel_project::suspend_events() {
    scope s(*this);
    suspended_events_handler = events_handler;
    events_handler = nullptr;
}

void trel_project::resume_events() {
    scope s(*this);
    events_handler = suspended_events_handler;
    suspended_events_handler = nullptr;
}

namespace {

// What an event delivered later hands the listener: a copy of the object as it was raised, and a
// loading record of that copy sharing the loaded file.
struct EventObject {
    std::shared_ptr<data_object> object;
    std::shared_ptr<data_object_info> info;
};

EventObject eventObject(trel_project* project, const data_object& object, const data_object_info* info) {
    EventObject e;
    e.object = std::make_shared<data_object>(object);
    e.info =
        std::make_shared<data_object_info>(project, e.object.get(), info != nullptr ? info->parse_flags : 0);
    if (info != nullptr)
        e.info->file = info->file;
    return e;
}

}  // namespace

void trel_project::object_added(trel_project&, const data_object& object, const unique_id& parent,
                                data_object_info& info) {
    scope s(*this);
    if (trel_project_events* h = events_handler) {
        EventObject e = eventObject(this, object, &info);
        raise([this, h, e, parent] { h->object_added(*this, *e.object, parent, *e.info); });
    }
}

void trel_project::object_changed(trel_project&, const data_object& object, const unique_id& parent,
                                  data_object_info& info, bool in_a_row) {
    scope s(*this);
    if (trel_project_events* h = events_handler) {
        EventObject e = eventObject(this, object, &info);
        raise([this, h, e, parent, in_a_row] {
            h->object_changed(*this, *e.object, parent, *e.info, in_a_row);
        });
    }
}

void trel_project::object_mark_changed(trel_project&, const data_object& object, int mark, bool on) {
    scope s(*this);
    if (trel_project_events* h = events_handler) {
        auto copy = std::make_shared<data_object>(object);
        raise([this, h, copy, mark, on] { h->object_mark_changed(*this, *copy, mark, on); });
    }
}

void trel_project::before_object_removed(trel_project&, const unique_id& id) {
    scope s(*this);
    if (trel_project_events* h = events_handler)
        raise([this, h, id] { h->before_object_removed(*this, id); });
}

void trel_project::object_removed(trel_project&, const unique_id& id) {
    scope s(*this);
    if (trel_project_events* h = events_handler)
        raise([this, h, id] { h->object_removed(*this, id); });
}

void trel_project::before_object_moved(trel_project&, const unique_id& id) {
    scope s(*this);
    if (trel_project_events* h = events_handler)
        raise([this, h, id] { h->before_object_moved(*this, id); });
}

void trel_project::object_moved(trel_project&, const data_object& object, const unique_id& old_id,
                                const unique_id& new_parent) {
    scope s(*this);
    if (trel_project_events* h = events_handler) {
        auto copy = std::make_shared<data_object>(object);
        raise([this, h, copy, old_id, new_parent] { h->object_moved(*this, *copy, old_id, new_parent); });
    }
}

void trel_project::sequence_added(trel_project&, const data_object& object, const SeqInfo& info) {
    scope s(*this);
    if (trel_project_events* h = events_handler) {
        auto copy = std::make_shared<data_object>(object);
        raise([this, h, copy, info] { h->sequence_added(*this, *copy, info); });
    }
}

void trel_project::sequence_removed(trel_project&, const data_object& object, const SeqInfo& info) {
    scope s(*this);
    if (trel_project_events* h = events_handler) {
        auto copy = std::make_shared<data_object>(object);
        raise([this, h, copy, info] { h->sequence_removed(*this, *copy, info); });
    }
}

bool trel_project::confirm_remove(trel_project&, const data_object& object, const related_views_map& views,
                                  bool& remove_empty_views) {
    scope s(*this);
    trel_project_events* h = events_handler;
    if (h == nullptr)
        return true;
    const data_object copy = object;
    return unlocked([&] { return h->confirm_remove(*this, copy, views, remove_empty_views); });
}

void trel_project::before_object_renamed(trel_project&, const unique_id& id) {
    scope s(*this);
    if (trel_project_events* h = events_handler)
        raise([this, h, id] { h->before_object_renamed(*this, id); });
}

void trel_project::object_renamed(trel_project&, const data_object& object, const unique_id& old_id,
                                  const unique_id& parent, bool select) {
    scope s(*this);
    if (trel_project_events* h = events_handler) {
        auto copy = std::make_shared<data_object>(object);
        raise([this, h, copy, old_id, parent, select] {
            h->object_renamed(*this, *copy, old_id, parent, select);
        });
    }
}

void trel_project::rename_requested(trel_project&, const data_object& object) {
    scope s(*this);
    if (trel_project_events* h = events_handler) {
        auto copy = std::make_shared<data_object>(object);
        raise([this, h, copy] { h->rename_requested(*this, *copy); });
    }
}

bool trel_project::query_continue(trel_project&, const data_object& object, int percent) {
    scope s(*this);
    trel_project_events* h = events_handler;
    if (h == nullptr)
        return false;
    const data_object copy = object;
    return unlocked([&] { return h->query_continue(*this, copy, percent); });
}

void trel_project::notify_new_sequence::operator()(const SeqInfo& info) const {
    if (m_known != nullptr && m_known->count(info) != 0)
        return;
    m_project.sequence_added(m_project, m_object, info);
}

void trel_project::announce_sequence(const CVeltramondDoc* document, const SeqInfo& info) {
    announce_sequences(document, std::set<SeqInfo>{info});
}

void trel_project::announce_sequences(const CVeltramondDoc* document, const std::set<SeqInfo>& infos) {
    scope s(*this);
    data_object* view = find_object_by_document(document);
    if (view == nullptr)
        return;
    for (const SeqInfo& info : infos)
        sequence_added(*this, *view, info);
    refresh_view_windows(*view);
}

void trel_project::refresh_view_windows(const data_object& view) {
    scope s(*this);
    view_info* v = view.get_view_info();
    if (v == nullptr || !v->open_document)
        return;
    std::set<int> kinds = v->open_document->window_kinds();
    if (view.is_tracking_file())
        kinds.insert(0);
    for (int kind = 0; kind < 64; ++kind) {
        const wnd_type_seq_info info(kind);
        if (kinds.count(kind) != 0)
            sequence_added(*this, view, info);
        else
            sequence_removed(*this, view, info);
    }
    v->open_document->store_state(*v);
}

bool trel_project::close_document(const CVeltramondDoc* document) {
    if (document == nullptr)
        return false;
    std::shared_ptr<view_document> open;
    std::wstring folder;
    {
        scope s(*this);
        data_object* view = find_object_by_document(document);
        if (view == nullptr || view->get_view_info() == nullptr)
            return false;
        view_info& v = *view->get_view_info();
        open = std::move(v.open_document);
        v.open_document.reset();
        folder = disk_path_of(view->full_path);
        if (!v.modified)
            return true;
        v.modified = false;
    }
    // The view's state is saved without the lock: the document may need the main thread for it.
    try {
        open->save_state(folder);
    } catch (const std::exception&) {
        // A view whose state cannot be saved still closes.
    }
    return true;
}

bool trel_project::is_view_window(const CVeltramondDoc* document) const {
    scope s(*this);
    data_object* view = const_cast<trel_project*>(this)->find_object_by_document(document);
    return view != nullptr && view->get_view_info() != nullptr;
}

// ---- Names and locations --------------------------------------------------------------------------

namespace {
std::wstring genericPath(std::wstring path) {
    for (wchar_t& c : path)
        if (c == L'\\')
            c = L'/';
    return path;
}
}  // namespace

std::optional<std::wstring> trel_project::get_item_location(const unique_id& id) const {
    scope s(*this);
    if (id.get_seq_info_text())
        return std::nullopt;
    data_object* o = const_cast<trel_project*>(this)->find_object(id.get_path());
    if (o == nullptr)
        return std::nullopt;
    std::wstring location;
    if (o->is_folder() || o->is_file() || o->is_view())
        return genericPath(o->get_name(location, *this));
    if (o->is_report() && o->get_report_info() != nullptr) {
        o->get_name(location, *this);
        location += L"/" + o->get_last_name() + o->get_report_info()->extension();
        return genericPath(location);
    }
    return std::nullopt;
}

std::wstring trel_project::get_relative_path(const std::wstring& disk_path) const {
    scope s(*this);
    const std::wstring folder = genericPath(path);
    const std::wstring given = genericPath(disk_path);
    if (folder.empty() || given.size() <= folder.size() || given.compare(0, folder.size(), folder) != 0)
        return {};
    return given.substr(folder.size() + 1);
}

std::wstring get_default_database_folder() {
    return GetAppDataFolder(false) + L"/trp";
}

std::wstring make_virtual_folder_name(int value) {
    return std::wstring(virtual_folder_prefix) + std::to_wstring(value);
}

std::wstring get_report_start_page_name(bool us_letter, bool rtf) {
    std::wstring name = us_letter ? L"report_start_page_usletter" : L"report_start_page";
    return name + (rtf ? L".rtf" : L".doc");
}

bool is_database_folder(const std::wstring& folder) {
    try {
        const fs::path p = PathFromText(folder);
        if (!fs::exists(p))
            return false;
        return fs::exists(p / project_text_file_name) || fs::exists(p / project_file_name);
    } catch (const std::exception&) {
        return false;
    }
}

std::wstring make_unique_name(const std::wstring& full_path) {
    const std::wstring folder = FolderOf(full_path);
    std::wstring name = FileNameOf(full_path);
    if (name.empty())
        return {};
    std::error_code ec;
    const fs::path base = PathFromText(folder);
    if (!fs::exists(base / PathFromText(name), ec))
        return name;
    const auto dot = name.rfind(L'.');
    const std::wstring stem = dot == std::wstring::npos || dot == 0 ? name : name.substr(0, dot);
    const std::wstring ext = dot == std::wstring::npos || dot == 0 ? L"" : name.substr(dot);
    for (int n = 2; n < 100000; ++n) {
        std::wstring candidate = stem;
        candidate += L" (";
        candidate += std::to_wstring(n);
        candidate += L")";
        candidate += ext;
        if (!fs::exists(base / PathFromText(candidate), ec))
            return candidate;
    }
    return {};
}

}  // namespace trp
