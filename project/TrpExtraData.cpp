#include "project/TrpExtraData.hpp"

#include "core/base/ResString.hpp"
#include "settings/MainOptions.hpp"

namespace trp {

namespace {
constexpr unsigned commentField = 6604;
constexpr unsigned projectNameField = 4622;
constexpr unsigned authorNameField = 4623;
constexpr unsigned userNameField = 4624;
constexpr unsigned locationField = 4625;
}  // namespace

trp_extra_data::trp_extra_data() : merge_options(MainOptions::snapshot()->TrpMerging) {}

void trp_extra_data::set_project_defaults(const HSOptions& defaults) {
    set_description({defaults.Comment, defaults.ProjectName, defaults.AuthorName});
}

void trp_extra_data::set_extra_field(unsigned id, const std::wstring& text) {
    const std::wstring name = LoadResString(id);
    extra_fields[name] = text;
    extra_fields_ids[name] = static_cast<std::int32_t>(id);
}

void trp_extra_data::set_description(const project_description& description) {
    comment = description.comment;
    set_extra_field(commentField, description.comment);
    set_extra_field(projectNameField, description.project_name);
    set_extra_field(authorNameField, description.author_name);
    for (unsigned id : {userNameField, locationField}) {
        const std::wstring name = LoadResString(id);
        extra_fields.erase(name);
        extra_fields_ids.erase(name);
    }
}

bool operator==(const trp_extra_data& a, const trp_extra_data& b) {
    return a.saved_tag_queries == b.saved_tag_queries && a.title == b.title && a.comment == b.comment &&
           a.main_ba_struct == b.main_ba_struct && a.data_search_query == b.data_search_query &&
           a.proj_type == b.proj_type && a.extra_fields == b.extra_fields &&
           a.extra_fields_ids == b.extra_fields_ids && a.merge_options == b.merge_options &&
           a.show_unit_type_folders == b.show_unit_type_folders && a.browser_visible == b.browser_visible &&
           a.proj_mode == b.proj_mode && a.tn_params == b.tn_params;
}

}  // namespace trp
