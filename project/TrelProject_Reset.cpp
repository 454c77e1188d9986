// Closing the project's documents, emptying it, and building the default tree of a new project.

#include <filesystem>

#include "core/base/PathText.hpp"
#include "project/TrelProject.hpp"
#include "project/TrelProjectFunctors.hpp"
#include "project/TrelProjectNames.hpp"
#include "settings/MainOptions.hpp"

namespace fs = std::filesystem;

namespace trp {

namespace {
void closeWith(trel_project& project, trp_close_func& func, const std::wstring& start) {
    project.for_each(func, true, start);
}
}  // namespace

void trel_project::close_views() {
    scope s(*this);
    trp_close_func f(true, false);
    closeWith(*this, f, L"");
    unlocked([&] { f.close_taken(); });
}

void trel_project::close_reports() {
    scope s(*this);
    trp_close_func f(false, true);
    closeWith(*this, f, L"");
    unlocked([&] { f.close_taken(); });
}

void trel_project::close_views_below(const std::wstring& start) {
    scope s(*this);
    trp_close_func f(true, false);
    closeWith(*this, f, start);
    unlocked([&] { f.close_taken(); });
}

void trel_project::close() noexcept {
    try {
        scope s(*this);
        close_views();
        close_reports();
        m_data.data_objects.clear();
        m_data.tags = tags_dictionary();
        session_flagged.clear();
        m_extra = trp_extra_data();
    } catch (...) {
        // Closing gives up at the failing step; the later members stay as they were.
    }
}

void trel_project::reset() {
    scope s(*this);
    close();
    const fs::path folder = PathFromText(path);
    if (!fs::exists(folder))
        fs::create_directory(folder);
    create_default_tree();
    m_extra.set_project_defaults(MainOptions::snapshot()->HS);
    update_project_info_tags();
}

void trel_project::create_default_tree() {
    scope s(*this);
    create_folder(L"", objects_root_name, data_object::objects_root, false, 0);
    create_folder(L"", views_root_name, data_object::views_root, false, 0);
    create_folder(L"", reports_root_name, data_object::reports_root, false, 0);
    m_data.default_view_folder_path = views_root_name;
    const std::wstring objects = objects_root_name;
    create_folder(objects, catalogue_folder_name, data_object::plain_folder, false, data_object::system_flag);
    const data_object& recent = create_special_folder(objects, recent_folder_name, data_object::recent_folder,
                                                      false, data_object::system_flag);
    const std::wstring recentPath = recent.full_path;
    create_special_folder(recentPath, last_downloaded_folder_name, data_object::last_downloaded_folder, false,
                          data_object::system_flag);
    create_special_folder(recentPath, flagged_folder_name, data_object::flagged_folder, false,
                          data_object::system_flag);
    create_special_folder(objects, assigned_folder_name, data_object::assigned_folder, false,
                          data_object::system_flag);
    create_folder(objects, layout_templates_name, data_object::plain_folder, false,
                  data_object::template_flag);
    create_folder(objects, summary_report_templates_name, data_object::plain_folder, false,
                  data_object::template_flag);
    create_folder(objects, calibration_reports_name, data_object::plain_folder, false,
                  data_object::template_flag);
    create_folder(objects, sample_files_folder_name, data_object::plain_folder, false, 66);
    create_folder(objects, settings_folder_name, data_object::plain_folder, false, 0);
}

}  // namespace trp
