// Taking objects out of the project: what they keep on disk, their place in the views that show them,
// the objects they own and the links of the virtual folders; and the upkeep of the virtual folders.

#include <algorithm>
#include <cstring>
#include <cwctype>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>
#include <vector>

#include "core/base/DiagnosticLog.hpp"
#include "core/base/PathText.hpp"
#include "core/base/TrpException.hpp"
#include "project/DataObjectInfo.hpp"
#include "project/ReportInfo.hpp"
#include "project/TrelProject.hpp"
#include "project/TrelProjectFunctors.hpp"
#include "project/TrelProjectNames.hpp"
#include "project/ViewInfo.hpp"
#include "project/WndTypeSeqInfo.hpp"

namespace fs = std::filesystem;

namespace trp {

namespace {

std::wstring lower(std::wstring text) {
    for (wchar_t& c : text)
        c = static_cast<wchar_t>(std::towlower(c));
    return text;
}

// The parent part of a full path: before the last '\' or '/', else before the last ':'.
std::wstring parentOf(const std::wstring& full) {
    auto cut = full.find_last_of(L"\\/");
    if (cut == std::wstring::npos)
        cut = full.rfind(L':');
    return cut == std::wstring::npos ? std::wstring() : full.substr(0, cut);
}

std::wstring virtualFoldersRoot() {
    return std::wstring(objects_root_name) + L"/" + assigned_folder_name;
}

}  // namespace

bool trel_project::is_inside_database(const fs::path& candidate) const {
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(PathFromText(path), ec);
    if (ec || root.empty())
        return false;
    const fs::path full = fs::weakly_canonical(candidate.is_absolute() ? candidate : root / candidate, ec);
    if (ec)
        return false;
    const fs::path relative = full.lexically_relative(root);
    return !relative.empty() && *relative.begin() != ".." && relative != ".";
}

void trel_project::delete_on_disk(const std::wstring& disk_path, bool whole_folder) {
    if (disk_path.empty())
        return;
    const fs::path p = PathFromText(disk_path);
    // A link names a file of its own choosing and a stored path may climb out: nothing outside the
    // database is the project's to delete.
    if (!is_inside_database(p)) {
        logDiagnostic(L"Left on disk as it lies outside the database: " + disk_path);
        return;
    }
    const fs::path full = p.is_absolute() ? p : PathFromText(path) / p;
    if (whole_folder)
        fs::remove_all(full);
    else
        fs::remove(full);
}

bool trel_project::remove_object(const std::wstring& full) {
    scope s(*this);
    require_path();
    try {
        return remove_object_locked(full);
    } catch (const trp_exception&) {
        throw;
    } catch (const std::system_error& e) {
        throw trp_filesystem_exception(e.code());
    } catch (const std::exception& e) {
        logDiagnostic(L"Removing " + full + L" stopped: " +
                      std::wstring(e.what(), e.what() + std::strlen(e.what())));
        return false;
    }
}

bool trel_project::remove_object_locked(const std::wstring& full) {
    data_object* object = find_object(full);
    if (object == nullptr)
        return false;
    if (object->is_folder() && !object->is_plain_folder() && !object->is_views_folder())
        return false;
    if (!checking_integrity && object->has_flag(data_object::locked_flag))
        return false;

    std::set<unique_id> owned;
    find_owned_objects(*object, owned);

    bool refreshParent = false;
    if (object->is_file() && lower(full).find(L".trmt") != std::wstring::npos) {
        data_object copy = *object;
        data_object_info info(this, &copy, 0);
        std::vector<MeasureTracking> records;
        refreshParent = info.load_tracking(records);
    }

    const unique_id id(*object);
    std::set<unique_id> emptiedViews;
    if (object->is_file() || object->is_folder()) {
        related_views_map related;
        find_related_views(*object, related);
        if (!related.empty()) {
            bool removeEmptied = false;
            if (!confirm_remove(*this, *object, related, removeEmptied))
                return false;
            // The question was asked without the lock: look again.
            object = find_object(full);
            if (object == nullptr)
                return false;
            for (const auto& [file, views] : related) {
                for (const unique_id& viewId : views) {
                    data_object* view = find_object(viewId.get_path());
                    view_info* v = view != nullptr ? view->get_view_info() : nullptr;
                    if (v == nullptr)
                        continue;
                    for (const SeqInfo& dropped : v->remove_source_file(file.get_path()))
                        sequence_removed(*this, *view, dropped);
                    refresh_view_windows(*view);
                    if (removeEmptied && !v->has_source_results())
                        emptiedViews.insert(viewId);
                }
            }
        }
        before_object_removed(*this, id);
        if (object->is_views_folder()) {
            close_views_below(full);
            remove_all_calc_sequences_func calc;
            for_each(calc, true, full);
        }
        remove_links_to_object(id);
        object = find_object(full);
        if (object == nullptr)
            return false;
    } else {
        before_object_removed(*this, id);
    }

    if (view_info* v = object->is_view() ? object->get_view_info() : nullptr;
        v != nullptr && v->open_document)
        v->open_document->remove_calculated_sequences();
    if (report_info* r = object->is_report() ? object->get_report_info() : nullptr;
        r != nullptr && r->open_document) {
        std::shared_ptr<report_document> document = std::move(r->open_document);
        r->open_document.reset();
        document->close();
    }
    if (!refreshParent && object->results_mask && object->results_mask->test(track_result_kind))
        refreshParent = true;

    try {
        std::wstring disk;
        object->get_name(disk, *this);
        delete_on_disk(disk, object->is_folder() || object->is_view() || object->is_report());
        // Linked objects are named by their tree paths, relative to the database folder.
        for (const std::wstring& linked : object->linked_objects)
            delete_on_disk(linked, false);
    } catch (const std::exception&) {
        if (!checking_integrity)
            throw;
    }

    if (object->is_virtual_folder()) {
        object->virtual_folder_links.clear();
        notify_changed_up(*object);
    }
    for (const unique_id& view : emptiedViews) {
        try {
            remove_object_locked(view.get_path());
        } catch (const std::exception&) {
            // The file is gone from the view; the emptied view merely stays.
        }
    }
    if (!owned.empty())
        remove_items(owned);
    erase_node(full);
    object_removed(*this, id);
    if (m_data.default_view_folder_path == full)
        set_default_view_folder(views_root_name);
    if (refreshParent) {
        if (data_object* parent = find_object(parentOf(full)))
            mark_result_kind(*parent, track_mark);
    }
    return true;
}

bool trel_project::remove_item(const unique_id& id) {
    scope s(*this);
    const std::wstring full = id.get_path();
    data_object* object = find_object(full);
    if (object == nullptr)
        return false;
    const std::optional<SeqInfo> info = id.get_seq_info_text() ? id.get_seq_info() : std::nullopt;
    if (id.get_seq_info_text()) {
        if (!object->is_view() || !info)
            return false;
        return remove_view_sources(*object, {*info});
    }
    return remove_object(full);
}

void trel_project::remove_items(const std::set<unique_id>& ids) {
    scope s(*this);
    std::map<std::wstring, std::set<SeqInfo>> viewSources;
    for (const unique_id& id : ids) {
        const std::wstring full = id.get_path();
        data_object* object = find_object(full);
        if (object == nullptr)
            continue;
        std::optional<SeqInfo> info;
        if (id.get_seq_info_text() && object->is_view() && (info = id.get_seq_info()))
            viewSources[full].insert(*info);
        else
            remove_item(id);
    }
    for (const auto& [view, infos] : viewSources) {
        if (data_object* object = find_object(view))
            remove_view_sources(*object, infos);
    }
}

bool trel_project::remove_view_sources(data_object& view, const std::set<SeqInfo>& infos) {
    scope s(*this);
    view_info* v = view.get_view_info();
    if (v == nullptr)
        throw trp_exception(9);
    if (!v->open_document)
        return false;
    if (!v->open_document->remove_sources(infos))
        return false;
    std::set<std::int32_t> sources;
    for (const SeqInfo& info : infos) {
        sequence_removed(*this, view, info);
        if (info.srcID >= 0)
            sources.insert(info.srcID);
    }
    for (std::int32_t source : sources) {
        if (v->open_document->uses_source(source))
            continue;
        sequence_removed(*this, view, virtual_src_seq_info(SettingsInfo(), L"", source));
    }
    refresh_view_windows(view);
    return true;
}

bool trel_project::erase_node(const std::wstring& full) {
    scope s(*this);
    session_flagged.erase(unique_id(full));
    object_node* parent = nullptr;
    if (find_node(full, &parent) == nullptr || parent == nullptr)
        return false;
    const auto cut = full.find_last_of(L"\\/");
    return parent->erase_child(cut == std::wstring::npos ? full : full.substr(cut + 1));
}

void trel_project::remove_empty_virtual_folders() {
    scope s(*this);
    remove_empty_virtual_folders_func f(*this);
    for_each(f, true, virtualFoldersRoot());
    if (!f.ids.empty())
        remove_items(f.ids);
}

void trel_project::remove_invalid_virtual_folder_links() {
    scope s(*this);
    remove_invalid_virtual_folder_links_func f(*this);
    for_each(f, true, virtualFoldersRoot());
}

void trel_project::remove_links_to_objects(const std::set<unique_id>& ids) {
    scope s(*this);
    remove_links_to_object_func f(*this, ids);
    for_each(f, true, virtualFoldersRoot());
}

void trel_project::remove_links_to_object(const unique_id& id) {
    remove_links_to_objects({id});
}

}  // namespace trp
