#include "project/DataObject.hpp"

#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid.hpp>

#include "core/base/ResString.hpp"
#include "core/types/MeasureTrackingFile.hpp"
#include "project/ExternalInfo.hpp"
#include "project/LinkInfo.hpp"
#include "project/ReportInfo.hpp"
#include "project/TagCategory.hpp"
#include "project/TagsCodec.hpp"
#include "project/TagsDictionary.hpp"
#include "project/TrelProjectNames.hpp"
#include "project/ViewInfo.hpp"

namespace trp {

std::wstring make_uuid_text() {
    thread_local boost::uuids::random_generator generator;
    boost::uuids::uuid u = generator();
    // Variant and version bits of a random UUID.
    u.data[8] = static_cast<std::uint8_t>((u.data[8] & 0x3F) | 0x80);
    u.data[6] = static_cast<std::uint8_t>((u.data[6] & 0x0F) | 0x40);
    static constexpr wchar_t digits[] = L"0123456789abcdef";
    std::wstring text;
    text.reserve(36);
    for (std::size_t i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text.push_back(L'-');
        text.push_back(digits[u.data[i] >> 4]);
        text.push_back(digits[u.data[i] & 0x0F]);
    }
    return text;
}

data_object::data_object() : uuid(make_uuid_text()) {}

data_object::data_object(const std::wstring& path, std::int32_t special_type, std::uint32_t flags)
    : full_path(path),
      type(special_folder_type_id),
      flags(flags),
      uuid(make_uuid_text()),
      special_folder_type(special_type) {}

data_object::data_object(std::int32_t type, const std::wstring& path, std::int32_t folder_type,
                         std::uint32_t flags)
    : full_path(path), type(type), folder_type(folder_type), flags(flags), uuid(make_uuid_text()) {
    switch (type) {
        case view_type_id:
            view_info_ptr = std::make_shared<view_info>();
            break;
        case report_type_id:
            report_info_ptr = std::make_shared<report_info>();
            break;
        case link_type_id:
            link_info_ptr = std::make_shared<link_info>();
            break;
        case external_type_id:
            external_info_ptr = std::make_shared<external_info>();
            break;
        default:
            break;
    }
}

data_object::~data_object() = default;
data_object::data_object(const data_object&) = default;
data_object& data_object::operator=(const data_object&) = default;

void data_object::copy_to(data_object& target) const {
    target = data_object(type, full_path, folder_type, flags);
    target.linked_objects = linked_objects;
    target.results_mask = results_mask;
    target.meas_time = meas_time;
    target.file_unit_info = file_unit_info;
    target.file_name = file_name;
    target.file_type = file_type;
    target.file_meas_time = file_meas_time;
    target.tags = tags;
    target.sub_tags = sub_tags;
    target.virtual_folder_tag_id = virtual_folder_tag_id;
    target.virtual_folder_links = virtual_folder_links;
    target.owner_uuid = owner_uuid;
    target.special_folder_type = special_folder_type;
    target.virtual_name = virtual_name;
    target.uuid = uuid;
    if (view_info_ptr && target.view_info_ptr)
        target.view_info_ptr->assign_from(*view_info_ptr);
}

bool data_object::is_catalogue() const {
    return get_last_name() == catalogue_folder_name;
}

std::wstring& data_object::get_display_name(std::wstring& out) const {
    out = virtual_name.empty() ? get_last_name() : virtual_name;
    if (!has_flag(system_flag))
        return out;
    const std::wstring last = get_last_name();
    unsigned id = 0;
    if (dynamic_name_id)
        out = LoadResString(static_cast<unsigned>(*dynamic_name_id));
    else if (last == catalogue_folder_name)
        id = 700;
    else if (is_recent())
        id = 701;
    else if (is_last_downloaded())
        id = 702;
    else if (is_flagged())
        id = 703;
    else if (is_assigned())
        id = 704;
    else if (last == sample_files_folder_name)
        id = 812;
    if (id != 0)
        out = LoadResString(id);
    return out;
}

std::wstring data_object::get_display_name() const {
    std::wstring name;
    return get_display_name(name);
}

std::wstring data_object::get_last_name() const {
    return std::wstring(tree_path_last_component(full_path));
}

std::wstring data_object::get_parent_path() const {
    const auto pos = full_path.find_last_of(L"/\\");
    return pos == std::wstring::npos ? std::wstring() : full_path.substr(0, pos);
}

void data_object::rename(const std::wstring& new_name) {
    if (has_flag(system_flag))
        return;
    if (!virtual_name.empty()) {
        virtual_name = new_name;
        return;
    }
    const std::wstring parent = get_parent_path();
    full_path = parent.empty() ? new_name : parent + L"/" + new_name;
}

bool data_object::add_tag(std::int32_t tag, bool to_sequences) {
    const bool had = !tags.get<1>().push_back(tag).second;
    if (to_sequences) {
        for (auto& [key, set] : sub_tags)
            set.get<1>().push_back(tag);
    }
    return had;
}

void data_object::add_tags(const std::vector<std::int32_t>& list, bool to_sequences) {
    for (std::int32_t tag : list)
        add_tag(tag, to_sequences);
}

bool data_object::remove_tag(std::int32_t tag, bool from_sequences) {
    if (from_sequences)
        return remove_tag_everywhere(tag);
    return tags.erase(tag) != 0;
}

bool data_object::remove_tag_everywhere(std::int32_t tag) {
    const bool had = tags.erase(tag) != 0;
    for (auto& [key, set] : sub_tags)
        set.erase(tag);
    return had;
}

void data_object::remove_tags(const std::vector<std::int32_t>& list) {
    for (std::int32_t tag : list)
        remove_tag_everywhere(tag);
}

bool data_object::has_tag(std::int32_t tag) const {
    return tags.count(tag) != 0;
}

bool data_object::has_tag_of_category(const tag_category& category) const {
    for (const tag_value& v : category.values.get<id_index>()) {
        if (has_tag(v.id))
            return true;
    }
    return false;
}

void data_object::clear_tags() {
    tags.clear();
    sub_tags.clear();
}

void data_object::ensure_sub_tags(const unique_id& id) {
    if (const auto key = id.get_seq_info_text())
        sub_tags.try_emplace(*key);
}

bool data_object::add_sub_tag(const unique_id& id, std::int32_t tag, bool propagate) {
    const auto key = id.get_seq_info_text();
    if (!key)
        return false;
    sub_tags.try_emplace(*key);
    if (propagate)
        propagate_sub_tag(*key, tag, true);
    return !sub_tags[*key].get<1>().push_back(tag).second;
}

void data_object::add_sub_tags(const unique_id& id, const std::vector<std::int32_t>& list, bool propagate) {
    const auto key = id.get_seq_info_text();
    if (!key)
        return;
    sub_tags.try_emplace(*key);
    for (std::int32_t tag : list) {
        if (propagate)
            propagate_sub_tag(*key, tag, true);
        sub_tags[*key].get<1>().push_back(tag);
    }
}

bool data_object::remove_sub_tag(const unique_id& id, std::int32_t tag, bool propagate) {
    const auto key = id.get_seq_info_text();
    if (!key)
        return false;
    const auto it = sub_tags.find(*key);
    if (it == sub_tags.end())
        return false;
    if (propagate)
        propagate_sub_tag(*key, tag, false);
    return it->second.erase(tag) != 0;
}

namespace {
bool parseKey(const std::wstring& key, SeqInfo& out) {
    return unique_id(std::wstring(1, unique_id::separator) + unique_id::sequence_kind + key)
        .get_seq_info(out);
}
}  // namespace

void data_object::propagate_sub_tag(const std::wstring& key, std::int32_t tag, bool add) {
    SeqInfo s;
    if (!parseKey(key, s))
        return;
    if (s.resultType.complex_type != 0 || (s.resultType.simple_type != 78 && s.resultType.simple_type != 79))
        return;
    for (auto& [key2, set2] : sub_tags) {
        SeqInfo t;
        if (!parseKey(key2, t))
            continue;
        bool match = false;
        if (s.resultType.simple_type == 78)
            match =
                (t.seqType == 0 || t.seqType == 1 || t.seqType == 3 || t.seqType == 4) && t.chan == s.chan;
        else
            match = (t.seqType == 0 || t.seqType == 3) && t.chan == s.chan && t.prof == s.prof;
        if (!match)
            continue;
        if (add)
            set2.get<1>().push_back(tag);
        else
            set2.erase(tag);
    }
}

void data_object::remove_empty_sub_tags() {
    std::erase_if(sub_tags, [](const auto& entry) { return entry.second.empty(); });
}

void data_object::normalize_sub_tags() {
    std::map<std::wstring, tag_id_set> taken;
    taken.swap(sub_tags);
    for (auto& [key, set] : taken) {
        SeqInfo info;
        if (!unique_id(full_path + unique_id::separator + unique_id::sequence_kind + key).get_seq_info(info))
            continue;
        const auto fresh = unique_id(full_path, info).get_seq_info_text();
        if (!fresh)
            continue;
        sub_tags.try_emplace(*fresh, std::move(set));
    }
}

bool data_object::get_virtual_folder_tag(const tags_dictionary& dictionary, int& string_id,
                                         std::wstring& text, std::int32_t& tag_id) const {
    if (!is_virtual_folder())
        return false;
    const tag_category* category = nullptr;
    const tag_value* value = dictionary.find_value(virtual_folder_tag_id, &category);
    if (value == nullptr || category == nullptr)
        return false;
    text = value->to_text();
    tag_id = value->id;
    bool last = false;
    int n = -1;
    if (parse_tag_id(category->name, n, last)) {
        string_id = n;
        return true;
    }
    string_id = -1;
    return false;
}

bool data_object::matches_tracking_record(const MeasureTracking& record) const {
    if (!file_unit_info || !file_name || !file_type || !file_meas_time)
        return false;
    // File type code 3 is a logger file, whose records may name it as their logger file.
    return IsTrackingRecordOfFile(*file_unit_info, *file_meas_time, meas_time, *file_name,
                                  file_type->type == 3, record);
}

}  // namespace trp
