#pragma once
// The golden project built in memory, as GoldenProject.hpp writes it by hand.

#include "project/ExternalInfo.hpp"
#include "project/LinkInfo.hpp"
#include "project/ReportInfo.hpp"
#include "project/TrelProjectData.hpp"
#include "project/ViewInfo.hpp"
#include "project/tests/GoldenProject.hpp"

namespace trp::test {

inline std::wstring w(const std::u16string& s) {
    return std::wstring(s.begin(), s.end());
}

inline trel_project_data goldenProjectValue() {
    trel_project_data p;
    p.data_objects.data.uuid.clear();
    auto folder = [](const wchar_t* path, int folderType, int uuid) {
        data_object o(data_object::folder_type_id, path, folderType, 0);
        o.uuid = w(goldenUuid(uuid));
        return o;
    };
    object_node& objects = p.data_objects.add_child(L"Project Objects", folder(L"Project Objects", 1, 1));
    data_object file(data_object::file_type_id, L"Project Objects/a.trl", 0, 4);
    file.uuid = w(goldenUuid(2));
    file.add_tag(3, false);
    file.add_tag(1, false);
    file.sub_tags[goldenSubTagKey()].get<1>().push_back(1);
    file.meas_time = DateTimeSpan(60000);
    file.file_name = L"a.trl";
    file.file_type = FileInfo::FileType{FileInfo::FileType::Logger};
    DateTime start;
    start.dt = 45000.5;
    file.file_meas_time = start;
    objects.add_child(L"a.trl", file);
    data_object link(data_object::link_type_id, L"Project Objects/link.lnk", 0, 0);
    link.uuid = w(goldenUuid(3));
    link.link_info_ptr->name = L"Project Objects/a.trl";
    objects.add_child(L"link.lnk", link);
    data_object ext(data_object::external_type_id, L"Project Objects/ext", 0, 0);
    ext.uuid = w(goldenUuid(4));
    ext.external_info_ptr->protocol = 2;
    ext.external_info_ptr->memory = 5;
    ext.external_info_ptr->path = L"dev:1";
    ext.external_info_ptr->name = L"Unit";
    ext.external_info_ptr->description = L"Remote";
    objects.add_child(L"ext", ext);

    object_node& views = p.data_objects.add_child(L"Project Views", folder(L"Project Views", 2, 5));
    data_object view(data_object::view_type_id, L"Project Views/View 1", 0, 0);
    view.uuid = w(goldenUuid(6));
    view_info& v = *view.view_info_ptr;
    data_source_info s0;
    s0.srcID = 0;
    s0.path = L"Project Objects/a.trl";
    s0.viewName = L"Main";
    data_source_info s1;
    s1.srcID = 1;
    s1.mfName = L"Multi sources (1)";
    v.sources.insert(s0);
    v.sources.insert(s1);
    v.visible_wnds = {window_kind(1), window_kind(13)};
    v.main_wnd_type = window_kind(13);
    v.merge_mode = merge_modes(2);
    v.fixed_time = true;
    v.extra_fields[L"Project name"] = L"P";
    v.extra_fields_ids[L"Project name"] = 4622;
    v.multifile_sources.insert(unique_id(L"Project Objects/a.trl"));
    v.view_description = L"Desc";
    v.app_type = app_types(1);
    v.source_folder_id = unique_id(L"Project Objects");
    v.tasks_visible = true;
    v.flags = 3;
    multifile_source_info m;
    m.id = unique_id(L"Project Objects/a.trl");
    DateTime mStart;
    mStart.dt = 45000.25;
    m.start = mStart;
    m.duration = DateTimeSpan(1000);
    v.multifile_sources_ex.push_back(m);
    views.add_child(L"View 1", view);

    object_node& reports = p.data_objects.add_child(L"Project Reports", folder(L"Project Reports", 3, 7));
    data_object report(data_object::report_type_id, L"Project Reports/Report 1", 0, 0);
    report.uuid = w(goldenUuid(8));
    report.report_info_ptr->doc_type = 2;
    reports.add_child(L"Report 1", report);

    tags_dictionary& d = p.tags;
    std::int32_t id = -1;
    d.add_category(L"trp!#6603#", 1, 0, &id);
    d.add_value(id, tag_value(L"Alpha"));
    d.add_category(L"Count", 2, 1, &id);
    d.add_value(id, tag_value(std::int64_t{42}));
    d.add_category(L"When", 2, 2, &id);
    DateTime when;
    when.dt = 45001.0;
    d.add_value(id, tag_value(when));
    d.add_category(L"Level", 2, 3, &id);
    d.add_value(id, tag_value(1.5));
    std::int32_t freed = -1;
    d.add_value(id, tag_value(2.0), &freed);
    d.add_value(id, tag_value(2.5));
    d.remove_value(id, freed);
    d.set_note(1, L"First note");
    p.default_view_folder_path = L"Project Views";
    return p;
}

}  // namespace trp::test
