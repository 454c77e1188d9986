// The smaller operations on objects of the tree: flag bits and the flagged mark, the default views
// folder, showing views and reports, the track mark of folders, the instrument-type folders of the
// catalogue, refreshing views and their sources, and the assignment folders.

#include <set>
#include <vector>

#include "project/DataObjectInfo.hpp"
#include "project/ReportInfo.hpp"
#include "project/TagsCodec.hpp"
#include "project/TagsDictionary.hpp"
#include "project/TrelProject.hpp"
#include "project/TrelProjectFunctors.hpp"
#include "project/TrelProjectNames.hpp"
#include "project/ViewInfo.hpp"
#include "project/WndTypeSeqInfo.hpp"

namespace trp {

namespace {

// The change record of an object_changed raised by these operations.
constexpr int change_record = 0x70;

std::wstring assignmentRoot() {
    return std::wstring(objects_root_name) + L"/" + assigned_folder_name;
}

}  // namespace

void data_object::set_flags(std::uint32_t bits, bool set) {
    if (set)
        flags |= bits;
    else
        flags &= ~bits;
}

bool trel_project::set_object_flags(const unique_id& id, bool recursive, std::uint32_t bits, bool set) {
    scope s(*this);
    data_object* object = find_object(id.get_path());
    if (object == nullptr)
        return false;
    object->set_flags(bits, set);
    if (recursive) {
        set_obj_flag_func f(bits, set);
        for_each(f, true, object->full_path);
    }
    return true;
}

bool trel_project::set_flagged(const unique_id& id, bool on) {
    scope s(*this);
    data_object* object = find_object(id.get_path());
    if (object == nullptr)
        return false;
    object->set_flags(data_object::flagged_flag, on);
    return true;
}

void trel_project::set_flagged_all(const std::set<unique_id>& ids, bool on) {
    scope s(*this);
    for (const unique_id& id : ids)
        set_flagged(id, on);
}

bool trel_project::all_flagged(const std::set<unique_id>& ids) {
    scope s(*this);
    for (const unique_id& id : ids) {
        const data_object* object = find_object(id.get_path());
        if (object == nullptr || !object->has_flag(data_object::flagged_flag))
            return false;
    }
    return true;
}

bool trel_project::set_default_view_folder(const std::wstring& folder) {
    scope s(*this);
    data_object* fresh = find_object(folder);
    if (fresh == nullptr)
        return false;
    const std::wstring old = m_data.default_view_folder_path;
    m_data.default_view_folder_path = folder;
    if (data_object* previous = find_object(old)) {
        data_object_info info(this, previous, change_record);
        object_changed(*this, *previous, unique_id(*previous).get_parent(), info, false);
    }
    data_object_info info(this, fresh, change_record);
    object_changed(*this, *fresh, unique_id(*fresh).get_parent(), info, false);
    return true;
}

bool trel_project::is_default_view_folder(const std::wstring& folder) const {
    scope s(*this);
    return m_data.default_view_folder_path == folder;
}

bool trel_project::show_report(data_object& report) {
    scope s(*this);
    if (!report.is_report() || report.get_report_info() == nullptr)
        return false;
    const auto opener = get_report_opener();
    return opener && opener->open(*this, report);
}

bool trel_project::show_report(const unique_id& id) {
    scope s(*this);
    data_object* report = find_object(id.get_path());
    return report != nullptr && show_report(*report);
}

bool trel_project::show_view(data_object& view, int kind, int parameter) {
    scope s(*this);
    view_info* v = view.is_view() ? view.get_view_info() : nullptr;
    if (v == nullptr)
        return false;
    const auto opener = get_view_opener();
    return opener && opener->show(*this, view, kind, parameter);
}

bool trel_project::show_view_for(const unique_id& id, int kind, int parameter) {
    scope s(*this);
    data_object* object = find_object(id.get_path());
    if (object == nullptr)
        return false;
    const view_info* v = object->get_view_info();
    SeqInfo info;
    if (v != nullptr && v->open_document && id.get_seq_info(info)) {
        if (info.resultType.simple_type == wnd_type_seq_info::window_kind_result) {
            kind = info.resSubType;
        } else {
            std::vector<int> kinds = v->open_document->window_kinds_holding(info);
            bool current = false;
            for (int k : kinds)
                current = current || k == static_cast<int>(v->main_wnd_type);
            if (current) {
                kind = static_cast<int>(v->main_wnd_type);
            } else if (!kinds.empty()) {
                if (kinds.size() > 1 && kinds.front() == 0)
                    kinds.erase(kinds.begin());
                kind = kinds.front();
            }
        }
    }
    return show_view(*object, kind, parameter);
}

bool trel_project::load_view(data_object& view) {
    scope s(*this);
    if (!view.is_view() || view.get_view_info() == nullptr)
        return false;
    const auto opener = get_view_opener();
    if (!opener)
        return false;
    view.get_view_info()->take_extra_fields(m_extra.extra_fields, m_extra.extra_fields_ids);
    opener->open(*this, view, false);
    return true;
}

bool find_flagged_ancestor(trel_project& project, std::wstring& path) {
    auto lock = project.lock();
    std::wstring normal = path;
    for (wchar_t& c : normal)
        if (c == L'\\')
            c = L'/';
    std::wstring prefix;
    std::size_t start = 0;
    while (start <= normal.size()) {
        const std::size_t cut = normal.find(L'/', start);
        const std::wstring part =
            normal.substr(start, cut == std::wstring::npos ? std::wstring::npos : cut - start);
        if (!prefix.empty())
            prefix += L'/';
        prefix += part;
        if (const data_object* o = project.find_object(prefix); o != nullptr && o->has_flag(0x10)) {
            path = normal;
            return true;
        }
        if (cut == std::wstring::npos)
            break;
        start = cut + 1;
    }
    return false;
}

void trel_project::mark_result_kind(data_object& start, int state_kind) {
    scope s(*this);
    data_object* folder = &start;
    while (folder != nullptr) {
        object_node* node = find_node(folder->full_path);
        if (node == nullptr)
            return;
        bool mark = false;
        for (const object_node::child& c : node->children) {
            const data_object& child = c.node->data;
            if ((child.is_file() || child.is_plain_folder()) && child.results_mask &&
                child.results_mask->test(track_result_kind))
                mark = true;
        }
        if (folder->results_mask && folder->results_mask->test(track_result_kind) == mark)
            return;
        ResultsMask m = folder->results_mask.value_or(ResultsMask());
        m.set(track_result_kind, mark);
        folder->results_mask = m;
        object_mark_changed(*this, *folder, state_kind, mark);
        if (folder->is_objects_root())
            return;
        folder = find_parent_object(folder->full_path);
        if (folder != nullptr && folder->full_path.empty())
            return;
    }
}

bool trel_project::update_result_marks(int state_kind) {
    scope s(*this);
    object_node* root = find_node(objects_root_name);
    if (root == nullptr)
        return false;
    // Depth first: a folder's mark is known once its plain sub-folders' are.
    struct Walk {
        trel_project& project;
        int kind;
        bool operator()(object_node& node) {
            bool mark = false;
            for (object_node::child& c : node.children) {
                data_object& child = c.node->data;
                if (child.is_plain_folder())
                    mark = (*this)(*c.node) || mark;
                else if (kind == track_mark && child.is_file() && child.results_mask &&
                         child.results_mask->test(track_result_kind))
                    mark = true;
            }
            data_object& folder = node.data;
            if (!folder.results_mask || folder.results_mask->test(track_result_kind) != mark) {
                ResultsMask m = folder.results_mask.value_or(ResultsMask());
                m.set(track_result_kind, mark);
                folder.results_mask = m;
                if (mark)
                    project.object_mark_changed(project, folder, kind, true);
            }
            return mark;
        }
    } walk{*this, state_kind};
    return walk(*root);
}

void trel_project::mark_special_folders() {
    scope s(*this);
    const std::wstring objects = objects_root_name;
    set_object_flags(unique_id(objects + L"/" + sample_files_folder_name), true, data_object::locked_flag,
                     true);
    set_object_flags(unique_id(objects + L"/" + settings_folder_name), true, data_object::template_flag,
                     true);
}

void trel_project::check_unit_type_folders() {
    scope s(*this);
    if (m_extra.show_unit_type_folders)
        return;
    object_node* catalogue = find_node(std::wstring(objects_root_name) + L"/" + catalogue_folder_name);
    if (catalogue == nullptr)
        return;
    bool found = false;
    int unitFolders = 0;
    for (const object_node::child& c : catalogue->children) {
        const data_object& child = c.node->data;
        if (child.is_file() || (child.is_plain_folder() && !child.has_flag(data_object::unit_type_flag))) {
            found = true;
            break;
        }
        if (child.is_plain_folder())
            ++unitFolders;
    }
    if (found || unitFolders > 1)
        m_extra.show_unit_type_folders = true;
}

void trel_project::update_views_sources(views_relink_context& context, const std::set<unique_id>& views,
                                        bool attach) {
    scope s(*this);
    if (!attach) {
        if (context.mode == 1)
            context.saved_files.clear();
        else
            context.saved_sources.clear();
    }
    for (const unique_id& id : views) {
        data_object* object = find_object(id.get_path());
        view_info* v = object != nullptr && object->is_view() ? object->get_view_info() : nullptr;
        if (v == nullptr || !v->open_document)
            continue;
        view_document& document = *v->open_document;
        if (context.mode == 1) {
            if (attach)
                document.attach_data_files(context.saved_files, context.edited_files);
            else
                document.detach_data_files(context.saved_files);
            continue;
        }
        if (attach) {
            const auto saved = context.saved_sources.find(id);
            document.attach_sources(context.new_full_path, saved != context.saved_sources.end()
                                                               ? saved->second
                                                               : std::list<data_source_info>());
            v->rename_source_paths({{context.current_full_path, context.new_full_path}});
        } else {
            std::list<data_source_info> detached = document.detach_sources(context.current_full_path);
            if (!detached.empty())
                context.saved_sources[id] = std::move(detached);
        }
    }
}

bool trel_project::refresh_views_info(const std::wstring& folder) {
    scope s(*this);
    data_object* object = find_object(folder);
    if (object == nullptr)
        return false;
    auto refresh = [](data_object& view) {
        if (view_info* v = view.is_view() ? view.get_view_info() : nullptr; v != nullptr && v->open_document)
            v->open_document->refresh();
    };
    if (object->is_view()) {
        refresh(*object);
    } else if (object->is_virtual_folder() || object->is_special_folder()) {
        std::set<unique_id> below;
        collect_virtual_folder_links(*object, below, -1);
        std::set<unique_id> views;
        for (const unique_id& id : below) {
            if (data_object* o = find_object(id.get_path())) {
                related_views_map related;
                find_related_views(*o, related);
                for (const auto& [file, ids] : related)
                    views.insert(ids.begin(), ids.end());
            }
        }
        for (const unique_id& id : views)
            if (data_object* view = find_object(id.get_path()))
                refresh(*view);
    }
    return true;
}

void trel_project::collect_inherited_tags(const data_object& object, std::set<std::int32_t>& tags) {
    scope s(*this);
    std::wstring path = object.full_path;
    while (true) {
        if (const data_object* o = find_object(path))
            tags.insert(o->tags.begin(), o->tags.end());
        const auto cut = path.find_last_of(L"\\/");
        if (cut == std::wstring::npos)
            break;
        path.erase(cut);
    }
}

data_object& trel_project::get_virtual_folder(std::int32_t value, const std::wstring& parent) {
    scope s(*this);
    if (data_object* existing = find_object(parent + L"/" + make_virtual_folder_name(value)))
        return *existing;
    return create_virtual_folder(value, parent, false);
}

void trel_project::unassign_object(const unique_id& id) {
    scope s(*this);
    std::set<unique_id> ids{id};
    remove_links_to_objects(ids);
}

bool trel_project::assign_object(const unique_id& id, std::optional<std::int32_t> location,
                                 std::optional<std::int32_t> user, std::optional<std::int32_t> task) {
    scope s(*this);
    const data_object* object = find_object(id.get_path());
    if (object == nullptr)
        return false;
    std::set<std::int32_t> tags;
    collect_inherited_tags(*object, tags);
    auto fromTags = [&](std::optional<std::int32_t> given, int string_id) -> std::optional<std::int32_t> {
        if (given)
            return given;
        const tag_category* category = m_data.tags.find_category_by_name(encode_tag(string_id, L""));
        if (category == nullptr)
            return std::nullopt;
        for (std::int32_t tag : tags)
            if (category->find_value_by_id(tag) != nullptr)
                return tag;
        return std::nullopt;
    };
    std::vector<std::int32_t> values;
    for (const auto& v : {fromTags(location, 592), fromTags(user, 593), fromTags(task, 591)})
        if (v)
            values.push_back(*v);
    unassign_object(id);
    if (values.empty())
        return true;
    std::wstring parent = assignmentRoot();
    data_object* innermost = nullptr;
    for (std::int32_t value : values) {
        innermost = &get_virtual_folder(value, parent);
        parent = innermost->full_path;
    }
    innermost = find_object(parent);
    if (innermost == nullptr)
        return false;
    innermost->virtual_folder_links.insert(id);
    notify_changed_up(*innermost);
    return true;
}

void trel_project::update_assignment_folders(std::int32_t value) {
    scope s(*this);
    update_virtual_folders_func f(*this, value);
    for_each(f, true, assignmentRoot());
}

void trel_project::update_virtual_folder_links(const unique_id& from, const unique_id& to) {
    scope s(*this);
    update_virtual_folders_links_func f(from, to);
    for_each(f, true, assignmentRoot());
}

}  // namespace trp
