// Putting objects into the project: files, folders, special and virtual folders, imports; the marks
// and notifications that follow.

#include <filesystem>
#include <system_error>

#include "core/base/PathText.hpp"
#include "core/base/TrpException.hpp"
#include "parsers/SingleFile.hpp"
#include "project/DataObjectInfo.hpp"
#include "project/ParserEventsConv.hpp"
#include "project/ProjectTagging.hpp"
#include "project/TrelProject.hpp"
#include "project/TrelProjectFunctors.hpp"
#include "project/TrelProjectNames.hpp"

namespace fs = std::filesystem;

namespace trp {

namespace {

constexpr int addFileFlags = 96;
constexpr int objectFlags = 112;

std::wstring joinTree(const std::wstring& parent, const std::wstring& name) {
    if (parent.empty() || parent.back() == L'/')
        return parent + name;
    return parent + L"/" + name;
}

std::wstring generic(std::wstring path) {
    for (wchar_t& c : path)
        if (c == L'\\')
            c = L'/';
    return path;
}

// A path that comes from outside (an instrument's sub-folder, a typed name) may only name places below
// the folder it is joined to: no empty, "." or ".." component, nothing absolute.
void requireRelativeComponents(const std::wstring& path, bool allowEmptyPath) {
    if (path.empty()) {
        if (allowEmptyPath)
            return;
        throw trp_exception(10);
    }
    const std::wstring g = generic(path);
    if (g.front() == L'/' || (g.size() >= 2 && g[1] == L':'))
        throw trp_exception(10);
    std::size_t start = 0;
    for (;;) {
        const auto end = g.find(L'/', start);
        const std::wstring part =
            g.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
        if (part.empty() || part == L"." || part == L"..")
            throw trp_exception(10);
        if (end == std::wstring::npos)
            break;
        start = end + 1;
    }
}

// The values of the container's first result holder of type code 27, for the instrument download's
// receiving list. The results container keeps no such holder yet, so nothing is appended.
void appendReceivedValues(const Results& /*results*/, std::list<std::wstring>& /*list*/) {}

// Runs a project operation with the failures of the file system and of the tree in the project's form.
template <class F>
auto guarded(F&& f) -> decltype(f()) {
    try {
        return f();
    } catch (const trp_exception&) {
        throw;
    } catch (const fs::filesystem_error& e) {
        throw trp_filesystem_exception(e.code());
    } catch (const std::system_error& e) {
        throw trp_filesystem_exception(e.code());
    }
}

}  // namespace

bool parser_events_conv::ask(std::int64_t done, std::int64_t total) {
    if (m_receiver == nullptr)
        return true;
    return m_receiver->query_continue(*m_project, *m_object, percent(done, total));
}

data_object& trel_project::insert_object(const std::wstring& tree_path, const data_object& object) {
    // Missing levels above are made as empty nodes, as the tree's own insertion does.
    object_node* node = &m_data.data_objects;
    const std::wstring g = generic(tree_path);
    std::size_t start = 0;
    for (;;) {
        const auto end = g.find(L'/', start);
        if (end == std::wstring::npos)
            break;
        const std::wstring level = g.substr(start, end - start);
        object_node* next = node->find_child(level);
        if (next == nullptr)
            next = &node->add_child(level, data_object());
        node = next;
        start = end + 1;
    }
    return node->add_child(g.substr(start), object).data;
}

// ---- Files ----------------------------------------------------------------------------------------

data_object& trel_project::add_file(const std::wstring& folder, const std::wstring& source,
                                    const std::wstring& sub_path, int mode,
                                    std::list<std::wstring>* receiving_list) {
    scope s(*this);
    require_path();
    return guarded(
        [&]() -> data_object& { return add_file_locked(folder, source, sub_path, mode, receiving_list); });
}

data_object& trel_project::add_file_locked(const std::wstring& folder, const std::wstring& source,
                                           const std::wstring& sub_path, int mode,
                                           std::list<std::wstring>* receiving_list) {
    requireRelativeComponents(sub_path, true);
    requireRelativeComponents(folder, true);
    std::wstring fileName = sub_path.empty() ? FileNameOf(source) : FileNameOf(generic(sub_path));
    requireRelativeComponents(fileName, false);
    const std::wstring folderDisk = disk_path_of(folder);
    fs::path target =
        PathFromText(folderDisk) / PathFromText(sub_path.empty() ? fileName : generic(sub_path));

    if (mode == 0 || mode == 1 || mode == 4) {
        bool copy = true;
        if (fs::exists(target)) {
            if (mode == 0)
                throw trp_exception(13);
            if (mode == 1) {
                fileName = make_unique_name(PathToText(target));
                if (fileName.empty())
                    throw trp_filesystem_exception(std::make_error_code(std::errc::file_exists));
                target = target.parent_path() / PathFromText(fileName);
            } else {
                copy = false;
            }
        }
        if (copy)
            fs::copy_file(PathFromText(source), target, fs::copy_options::none);
    }

    std::wstring treePath = folder.empty() ? std::wstring() : folder + L"/";
    if (mode == 3 && !sub_path.empty()) {
        const std::wstring g = generic(sub_path);
        const auto last = g.rfind(L'/');
        if (last != std::wstring::npos) {
            std::wstring prefix;
            std::size_t start = 0;
            while (start < last) {
                const auto end = g.find(L'/', start);
                prefix += (prefix.empty() ? L"" : L"/") + g.substr(start, end - start);
                if (find_object(joinTree(folder, prefix)) == nullptr)
                    create_folder(folder, prefix, 0, false, 0);
                start = end + 1;
            }
            treePath += prefix + L"/";
        }
    }
    treePath += fileName;

    if (data_object* existing = find_object(treePath)) {
        if ((mode == 2 || mode == 3) && !checking_integrity) {
            // Refresh the stored object from its file.
            existing->clear_tags();
            data_object copy = *existing;
            data_object_info info(this, &copy, addFileFlags);
            const bool loaded = unlocked([&] { return info.load_file(true); });
            existing = find_object(treePath);
            if (existing == nullptr)
                throw trp_exception(6);
            existing->file_unit_info = copy.file_unit_info;
            existing->file_name = copy.file_name;
            existing->file_type = copy.file_type;
            existing->file_meas_time = copy.file_meas_time;
            existing->results_mask = copy.results_mask;
            existing->meas_time = copy.meas_time;
            if (loaded && receiving_list != nullptr && info.get_file() != nullptr)
                appendReceivedValues(info.get_file()->results, *receiving_list);
            info.object = existing;
            calc_file_tags(*this, *existing, info);
        }
        // In integrity mode, and wherever an object of that name stands already, it is the one.
        return *existing;
    }

    // A new file object, loaded without the lock so that the windows keep reading meanwhile.
    data_object fresh(data_object::file_type_id, treePath, 0, 0);
    data_object_info info(this, &fresh, addFileFlags);
    parser_events_conv progress(this, &fresh, events_handler);
    info.set_parser_events(&progress);
    bool loaded = unlocked([&] { return info.load_file(true); });
    info.set_parser_events(nullptr);
    if (data_object* raced = find_object(treePath))
        return *raced;  // another operation put an object there meanwhile
    data_object& object = insert_object(treePath, fresh);
    info.object = &object;

    if (loaded)
        info.attach_tracking(FolderOf(source));
    if (loaded && receiving_list != nullptr && info.get_file() != nullptr)
        appendReceivedValues(info.get_file()->results, *receiving_list);
    bool tracking = false;
    if (!loaded) {
        std::vector<MeasureTracking> records;
        tracking = info.load_tracking(records);
    }
    calc_file_tags(*this, object, info);
    note_catalogue_object(object);
    object_added(*this, object, unique_id(object).get_parent(), info);

    if (!tracking) {
        if (loaded) {
            std::vector<std::wstring> trackingFiles;
            info.get_tracking_file_names(trackingFiles);
            for (const std::wstring& file : trackingFiles)
                add_file_locked(folder, file, L"", 4, nullptr);
            data_object* again = find_object(treePath);
            if (again == nullptr)
                return object;
            info.object = again;
            info.attach_tracking(folderDisk);
            object_changed(*this, *again, unique_id(*again).get_parent(), info, false);
        }
        data_object* current = find_object(treePath);
        if (current != nullptr && current->results_mask && current->results_mask->test(track_result_kind)) {
            object_mark_changed(*this, *current, track_mark, true);
            if (data_object* folderObject = find_object(folder))
                object_mark_changed(*this, *folderObject, track_mark, true);
        }
        return current != nullptr ? *current : object;
    }
    if (object_node* folderNode = find_node(folder))
        refresh_folder_tracks(*folderNode);
    data_object* current = find_object(treePath);
    return current != nullptr ? *current : object;
}

// ---- Folders --------------------------------------------------------------------------------------

data_object& trel_project::create_folder(const std::wstring& parent_in, const std::wstring& name_in,
                                         int folder_type, bool fail_if_exists, std::uint32_t flags) {
    scope s(*this);
    require_path();
    return guarded([&]() -> data_object& {
        const std::wstring parent = generic(parent_in);
        requireRelativeComponents(parent, true);
        std::wstring name = name_in;
        if (name.empty())
            name = make_unique_name(disk_path_of(joinTree(parent, L"New Folder")));
        requireRelativeComponents(name, false);
        const fs::path disk = PathFromText(disk_path_of(joinTree(parent, generic(name))));
        const std::wstring treePath = joinTree(parent, generic(name));
        if (fs::exists(disk)) {
            if (fail_if_exists)
                throw trp_exception(13);
        } else {
            fs::create_directories(disk);
        }
        int type = folder_type;
        if (data_object* top = find_top_level_object(treePath.empty() ? parent : treePath);
            top != nullptr && top->is_views_root() && top->full_path != treePath)
            type = data_object::views_folder;
        if (data_object* existing = find_object(treePath)) {
            if (fail_if_exists && !checking_integrity)
                throw trp_exception(13);
            return *existing;
        }
        data_object& object =
            insert_object(treePath, data_object(data_object::folder_type_id, treePath, type, flags));
        data_object_info info(this, &object, objectFlags);
        info.load_file(true);
        note_catalogue_object(object);
        object_added(*this, object, unique_id(object).get_parent(), info);
        return object;
    });
}

data_object& trel_project::create_special_folder(const std::wstring& parent, const std::wstring& name,
                                                 int special_type, bool fail_if_exists, std::uint32_t flags) {
    scope s(*this);
    require_path();
    const std::wstring treePath = joinTree(generic(parent), generic(name));
    if (data_object* existing = find_object(treePath)) {
        if (fail_if_exists)
            throw trp_exception(13);
        return *existing;
    }
    data_object& object = insert_object(treePath, data_object(treePath, special_type, flags));
    data_object_info info(this, &object, objectFlags);
    info.load_file(true);
    object_added(*this, object, unique_id(object).get_parent(), info);
    return object;
}

data_object& trel_project::create_virtual_folder(std::int32_t tag_value, const std::wstring& parent,
                                                 bool fail_if_exists) {
    scope s(*this);
    require_path();
    const std::wstring treePath = joinTree(generic(parent), make_virtual_folder_name(tag_value));
    if (data_object* existing = find_object(treePath)) {
        if (fail_if_exists)
            throw trp_exception(13);
        return *existing;
    }
    data_object folder(data_object::virtual_folder_type_id, treePath, 0, 0);
    folder.virtual_folder_tag_id = tag_value;
    data_object& object = insert_object(treePath, folder);
    data_object_info info(this, &object, objectFlags);
    info.load_file(true);
    object_added(*this, object, unique_id(object).get_parent(), info);
    return object;
}

bool trel_project::link_to_virtual_folder(const unique_id& folder, const std::set<unique_id>& ids) {
    scope s(*this);
    data_object* object = find_object(folder.get_path());
    if (object == nullptr)
        return false;
    remove_links_to_object_func f(*this, ids);
    for_each(f, true, std::wstring(objects_root_name) + L"/" + assigned_folder_name);
    object = find_object(folder.get_path());
    if (object == nullptr)
        return false;
    object->virtual_folder_links.insert(ids.begin(), ids.end());
    notify_changed_up(*object);
    return true;
}

void trel_project::notify_changed_up(const data_object& start) {
    scope s(*this);
    std::wstring path = start.full_path;
    data_object* object = find_object(path);
    while (object != nullptr) {
        data_object_info info(this, object, objectFlags);
        object_changed(*this, *object, unique_id(*object).get_parent(), info, true);
        data_object* parent = find_parent_object(object->full_path);
        if (parent == nullptr || parent == &m_data.data_objects.data || parent->get_display_name().empty())
            break;
        object = parent;
    }
}

data_object& trel_project::import_object(const data_object& other) {
    scope s(*this);
    data_object copy;
    other.copy_to(copy);
    copy.dynamic_name_id = other.dynamic_name_id;
    copy.lang_id = other.lang_id;
    return insert_object(other.full_path, copy);
}

data_object* trel_project::import_subtree(trel_project& other, const data_object& other_object) {
    scope s(*this);
    add_object_children_func f(*this);
    other.for_each(f, true, other_object.full_path);
    return find_object(other_object.full_path);
}

void trel_project::flag_for_session(const unique_id& id) {
    scope s(*this);
    session_flagged.insert(id);
}

bool trel_project::request_rename(const std::wstring& tree_path) {
    scope s(*this);
    require_path();
    data_object* object = find_object(tree_path);
    if (object == nullptr || object->is_objects_root() || object->is_views_root() ||
        object->is_reports_root() || object->has_flag(data_object::locked_flag))
        return false;
    rename_requested(*this, *object);
    return true;
}

// ---- Marks ----------------------------------------------------------------------------------------

void trel_project::note_catalogue_object(const data_object& object) {
    scope s(*this);
    if (object.get_parent_path() != std::wstring(objects_root_name) + L"/" + catalogue_folder_name)
        return;
    if (object.is_file() || (object.is_plain_folder() && !object.has_flag(data_object::unit_type_flag)))
        m_extra.show_unit_type_folders = true;
}

void trel_project::update_track_mark(object_node& folder_node, int mark) {
    mark_result_kind(folder_node.data, mark);
}

void trel_project::refresh_folder_tracks(object_node& folder) {
    scope s(*this);
    const std::wstring folderPath = folder.data.full_path;
    std::vector<std::wstring> files;
    for (const object_node::child& c : folder.children)
        if (c.node->data.is_file())
            files.push_back(c.node->data.full_path);
    for (const std::wstring& file : files) {
        data_object* object = find_object(file);
        if (object == nullptr)
            continue;
        data_object copy = *object;
        data_object_info info(this, &copy, addFileFlags);
        if (!unlocked([&] { return info.load_file(false); }))
            continue;
        object = find_object(file);
        if (object == nullptr)
            continue;
        info.object = object;
        object->file_unit_info = copy.file_unit_info;
        object->file_name = copy.file_name;
        object->file_type = copy.file_type;
        object->file_meas_time = copy.file_meas_time;
        object->meas_time = copy.meas_time;
        info.attach_tracking(disk_path_of(folderPath));
        object_changed(*this, *object, unique_id(*object).get_parent(), info, false);
    }
    if (object_node* node = find_node(folderPath))
        update_track_mark(*node, track_mark);
}

void trel_project::update_project_info_tags() {
    scope s(*this);
    publish_project_tags(*this);
}

}  // namespace trp
