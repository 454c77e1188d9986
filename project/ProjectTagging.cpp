#include "project/ProjectTagging.hpp"

#include <filesystem>
#include <vector>

#include "core/base/PathText.hpp"
#include "project/DataObject.hpp"
#include "project/DataObjectInfo.hpp"
#include "project/TagCategory.hpp"
#include "project/TagsCalculator.hpp"
#include "project/TagsCodec.hpp"
#include "project/TagsDictionary.hpp"
#include "project/TrelProject.hpp"
#include "project/TrelProjectNames.hpp"
#include "project/ViewInfo.hpp"

namespace fs = std::filesystem;

namespace trp {

namespace {

// Category and value captions by their string numbers.
constexpr int filename_category = 6500;
constexpr int file_size_category = 6682;
constexpr int object_type_category = 6600;
constexpr int file_caption = 6601;
constexpr int view_caption = 6602;
constexpr int title_category = 6603;
constexpr int comment_category = 6604;

// A value whose text is a reference to string n.
tag_value textRef(int n) {
    return tag_value(encode_tag(n, L""));
}

// The category of one of the project's own fields: the prefix, then the field's caption.
void publishField(trel_project& project, tags_calculator& calculator, const unique_id& root,
                  const std::wstring& category, const std::wstring& text) {
    project.remove_category_tags(root, category);
    calculator.set_tag_text(root, project, category, tag_value(text), 0);
}

}  // namespace

const std::wstring& project_field_prefix() {
    static const std::wstring prefix = L"trp_";
    return prefix;
}

void set_file_name_tags(const unique_id& id, trel_project& project, data_object& object) {
    auto lock = project.lock();
    project.remove_category_tags(id, encode_tag(filename_category, L""));
    project.remove_category_tags(id, encode_tag(file_size_category, L""));
    tags_calculator calculator(&project, &object, nullptr);
    calculator.set_tag(id, project, filename_category, tag_value(object.get_display_name()), 1);
    try {
        std::wstring disk;
        const std::uintmax_t size = fs::file_size(PathFromText(object.get_name(disk, project)));
        calculator.set_tag(id, project, file_size_category, tag_value(uint64_to_text(size)), 1);
    } catch (const std::exception&) {
        // A file gone or unreadable has no size to show.
    }
}

void calc_file_tags(trel_project& project, data_object& object, data_object_info& info) {
    auto lock = project.lock();
    if (object.is_view()) {
        calc_view_tags(project, object, nullptr);
        return;
    }
    const unique_id id(object);
    if (!object.is_file()) {
        publish_project_tags(project);
        return;
    }
    set_file_name_tags(id, project, object);
    if (info.get_file() == nullptr) {
        publish_project_tags(project);
        return;
    }
    tags_calculator calculator(&project, &object, nullptr);
    publish_project_tags(project);
    set_file_name_tags(id, project, object);
    calculator.set_tag(id, project, object_type_category, textRef(file_caption), 1);
}

bool calc_view_tags(trel_project& project, data_object& object, tag_collection* collection) {
    auto lock = project.lock();
    view_info* view = object.get_view_info();
    if (!object.is_view() || view == nullptr)
        return object.is_view();
    if (!view->open_document)
        return false;
    tags_calculator calculator(&project, &object, collection);
    const unique_id id(object);
    publish_project_tags(project);
    calculator.set_tag(id, project, object_type_category, textRef(view_caption), 1);
    for (const data_source_info& source : view->sources) {
        if (source.path.empty())
            continue;
        const auto cut = source.path.find_last_of(L"\\/");
        const std::wstring name = cut == std::wstring::npos ? source.path : source.path.substr(cut + 1);
        calculator.set_tag(id, project, filename_category, tag_value(name), 1);
    }
    return true;
}

bool collect_view_tags(trel_project& project, data_object& object, tag_collection& collection) {
    collection.clear();
    return calc_view_tags(project, object, &collection);
}

void publish_project_tags(trel_project& project) {
    auto lock = project.lock();
    data_object* root = project.find_object(objects_root_name);
    if (root == nullptr)
        return;
    tags_calculator calculator(&project, root, nullptr);
    const unique_id id(*root);
    const trp_extra_data& extra = project.get_extra_data();
    const std::wstring& prefix = project_field_prefix();
    publishField(project, calculator, id, encode_text_and_id(prefix, title_category), extra.title);
    publishField(project, calculator, id, encode_text_and_id(prefix, comment_category), extra.comment);
    for (const auto& [name, text] : extra.extra_fields) {
        const auto number = extra.extra_fields_ids.find(name);
        const std::wstring category = number != extra.extra_fields_ids.end()
                                          ? encode_text_and_id(prefix, number->second)
                                          : encode_texts(prefix, name);
        publishField(project, calculator, id, category, text);
    }
}

bool is_project_field_category(const std::wstring& category) {
    return decode_tag(category).rfind(project_field_prefix(), 0) == 0;
}

void rename_file_name_tag(trel_project& project, data_object& object, const std::wstring& old_name) {
    auto lock = project.lock();
    const std::wstring category = encode_tag(filename_category, L"");
    std::int32_t oldId = -1;
    const std::set<unique_id> owners = project.find_tag_value_owners(category, tag_value(old_name), oldId);
    if (owners.empty())
        return;
    const unique_id id(object);
    tags_dictionary& dictionary = project.get_tags_dictionary();
    if (owners.size() == 1 && owners.begin()->get_path() == object.full_path) {
        dictionary.update_value(category, tag_value(old_name), tag_value(object.get_display_name()));
        return;
    }
    project.remove_object_tag(id, oldId, false);
    std::int32_t fresh = -1;
    dictionary.add_value_by_category_name(category, tag_value(object.get_display_name()), &fresh);
    if (fresh >= 0)
        project.assign_tag(id, fresh, nullptr, true);
}

}  // namespace trp
