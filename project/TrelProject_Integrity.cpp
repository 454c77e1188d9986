// The integrity check of the object tree against the database folder, and the import of a folder from
// disk.

#include <filesystem>

#include "core/base/PathText.hpp"
#include "core/base/TrpException.hpp"
#include "project/TrelProject.hpp"
#include "project/TrelProjectNames.hpp"

namespace fs = std::filesystem;

namespace trp {

class trel_project::check_integrity_func {
public:
    check_integrity_func(trel_project& project, integrity_report& report)
        : m_project(project), m_report(report) {
        m_project.checking_integrity = true;
    }
    virtual ~check_integrity_func() { m_project.checking_integrity = false; }
    check_integrity_func(const check_integrity_func&) = delete;
    check_integrity_func& operator=(const check_integrity_func&) = delete;

    bool operator()(data_object& object, const std::wstring& walked);
    // Erases the first child of the folder whose object has no path: a node that a failed insertion
    // left behind.
    void erase_unnamed_child(const std::wstring& folder) {
        object_node* node = m_project.find_node(folder);
        if (node == nullptr)
            return;
        for (auto it = node->children.begin(); it != node->children.end(); ++it) {
            if (it->node->data.full_path.empty()) {
                node->children.erase(it);
                return;
            }
        }
    }

private:
    void missing(const data_object& object, const std::wstring& walked) {
        if (m_project.find_object(object.full_path) != nullptr)
            m_report.missing_objects.insert(unique_id(object));
        else
            m_report.missing_paths.insert(walked);
    }
    bool exists(const data_object& object) const {
        std::wstring name;
        std::error_code ec;
        return fs::exists(PathFromText(object.get_name(name, m_project)), ec);
    }
    // The direct entries of an object's folder without an object; with `foldersOnly` files are passed
    // over. A plain folder that cannot be opened gives no entries; a root folder's error is raised.
    void scan(const data_object& object, std::list<disk_entry>* files, std::list<disk_entry>& folders,
              bool quiet);

    trel_project& m_project;
    integrity_report& m_report;
};

void trel_project::check_integrity_func::scan(const data_object& object, std::list<disk_entry>* files,
                                              std::list<disk_entry>& folders, bool quiet) {
    std::wstring name;
    const fs::path folder = PathFromText(object.get_name(name, m_project));
    std::error_code ec;
    fs::directory_iterator it = quiet ? fs::directory_iterator(folder, ec) : fs::directory_iterator(folder);
    if (ec)
        return;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) {
            if (quiet)
                return;
            throw fs::filesystem_error("scanning the project folder", folder, ec);
        }
        const std::wstring entry = PathToText(it->path().filename());
        if (m_project.find_object(object.full_path + L"/" + entry) != nullptr)
            continue;
        std::error_code typeError;
        if (it->is_directory(typeError))
            folders.push_back({object.full_path, entry, L"", true});
        else if (files != nullptr && it->is_regular_file(typeError))
            files->push_back({object.full_path, entry, L"", true});
    }
}

bool trel_project::check_integrity_func::operator()(data_object& object, const std::wstring& walked) {
    const std::wstring last = object.get_last_name();
    for (const wchar_t* system : {catalogue_folder_name, recent_folder_name, last_downloaded_folder_name,
                                  flagged_folder_name, assigned_folder_name, sample_files_folder_name}) {
        if (last == system)
            object.flags |= data_object::system_flag;
    }
    if (last == sample_files_folder_name)
        object.flags |= data_object::locked_flag;
    if (last == layout_templates_name || last == summary_report_templates_name ||
        last == calibration_reports_name)
        object.flags |= data_object::template_flag;

    if (object.is_plain_folder()) {
        if (!exists(object)) {
            missing(object, walked);
            return true;
        }
        if (object.full_path == std::wstring(objects_root_name) + L"/" + layout_templates_name)
            return true;
        scan(object, &m_report.unregistered_files, m_report.unregistered_folders, true);
    } else if (object.is_file() || object.is_view() || object.is_report()) {
        if (!exists(object))
            missing(object, walked);
    } else if (object.is_views_root()) {
        scan(object, nullptr, m_report.unregistered_view_folders, false);
    } else if (object.is_reports_root()) {
        scan(object, nullptr, m_report.unregistered_report_folders, false);
    }
    return true;
}

void trel_project::check_integrity_walk(object_node& node, const std::wstring& walked,
                                        check_integrity_func& func) {
    for (std::size_t i = 0; i < node.children.size(); ++i) {
        object_node& child = *node.children[i].node;
        const std::wstring childPath =
            walked.empty() ? node.children[i].name : walked + L"/" + node.children[i].name;
        func(child.data, childPath);
        if (!child.children.empty())
            check_integrity_walk(child, childPath, func);
    }
}

void trel_project::check_integrity(integrity_report& report) {
    scope s(*this);
    check_integrity_func func(*this, report);
    func.erase_unnamed_child(std::wstring(objects_root_name) + L"/" + assigned_folder_name);
    func.erase_unnamed_child(objects_root_name);
    check_integrity_walk(m_data.data_objects, L"", func);
}

// ---- Folder import ---------------------------------------------------------------------------------

class trel_project::folder_import {
public:
    explicit folder_import(bool unique_names) : unique_names(unique_names) {}
    std::wstring first_folder;
    bool unique_names;
};

void trel_project::folder_import_step(folder_import& state, const std::wstring& parent,
                                      const std::wstring& disk_folder) {
    const fs::path source = PathFromText(disk_folder);
    if (!fs::is_directory(source))
        return;
    std::wstring name = PathToText(source.filename());
    if (name.empty())
        name = PathToText(source.parent_path().filename());
    const std::wstring destination = disk_path_of(parent.empty() ? name : parent + L"/" + name);
    if (fs::exists(PathFromText(destination)) && state.unique_names) {
        name = make_unique_name(destination);
        if (name.empty())
            throw trp_filesystem_exception(std::make_error_code(std::errc::file_exists));
    }
    data_object& folder = create_folder(parent, name, 0, !checking_integrity, 0);
    const std::wstring folderPath = folder.full_path;
    if (state.first_folder.empty())
        state.first_folder = folderPath;
    for (const fs::directory_entry& entry : fs::directory_iterator(source)) {
        if (entry.is_directory())
            folder_import_step(state, folderPath, PathToText(entry.path()));
        else if (entry.is_regular_file())
            add_file(folderPath, PathToText(entry.path()), L"", checking_integrity ? 2 : 0, nullptr);
    }
}

data_object& trel_project::import_folder(const std::wstring& parent, const std::wstring& disk_folder,
                                         bool unique_names) {
    scope s(*this);
    require_path();
    folder_import state(unique_names);
    try {
        folder_import_step(state, parent, disk_folder);
    } catch (const fs::filesystem_error& e) {
        throw trp_filesystem_exception(e.code());
    }
    data_object* first = state.first_folder.empty() ? nullptr : find_object(state.first_folder);
    if (first == nullptr)
        throw trp_exception(10);
    return *first;
}

}  // namespace trp
