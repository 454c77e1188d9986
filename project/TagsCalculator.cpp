#include "project/TagsCalculator.hpp"

#include "project/TagCategory.hpp"
#include "project/TagsCodec.hpp"
#include "project/TagsDictionary.hpp"
#include "project/TrelProject.hpp"

namespace trp {

namespace {

// The simple result types of the containers a descriptor's parents stand for.
constexpr std::int32_t channel_container = 78;
constexpr std::int32_t profile_container = 79;

int kindOf(const tag_value& value) {
    if (value.integer() != nullptr)
        return tag_value::integer_kind;
    if (value.date() != nullptr)
        return tag_value::date_kind;
    if (value.real() != nullptr)
        return tag_value::real_kind;
    return tag_value::text_kind;
}

}  // namespace

std::optional<SeqInfo> tags_calculator::parent_descriptor(const SeqInfo& info) {
    SeqInfo parent = info;
    parent.simpleResult = true;
    switch (info.seqType) {
        case SeqInfo::itemLevel:
        case SeqInfo::calcItemLevel:
            parent.seqType = info.seqType + 1;
            parent.resultType = ComplexResultType(profile_container, 0, 0);
            parent.resSubType = -1;
            return parent;
        case SeqInfo::profileLevel:
        case SeqInfo::calcProfileLevel:
            parent.seqType = info.seqType + 1;
            parent.resultType = ComplexResultType(channel_container, 0, 0);
            parent.resSubType = -1;
            parent.prof = -1;
            return parent;
        default:
            return std::nullopt;
    }
}

void tags_calculator::set_tag(const unique_id& target, trel_project& p, int n, const tag_value& value,
                              int flags) {
    set_category_tag(target, p, encode_tag(n, L""), value, flags);
}

void tags_calculator::set_tag_text(const unique_id& target, trel_project& p, const std::wstring& text,
                                   const tag_value& value, int flags) {
    set_category_tag(target, p, encode_text_and_id(text, -1), value, flags);
}

void tags_calculator::set_category_tag(const unique_id& target, trel_project& p, const std::wstring& category,
                                       const tag_value& value, int flags) {
    auto lock = p.lock();
    tags_dictionary& dictionary = p.get_tags_dictionary();
    if (collection != nullptr) {
        collect_tag(dictionary, category, value);
        return;
    }
    std::int32_t categoryId = -1;
    dictionary.add_category(category, tag_category::automatic_type, kindOf(value), &categoryId);
    std::int32_t tag = -1;
    dictionary.add_value(categoryId, value, &tag);
    p.assign_tag(target, tag, nullptr, (flags & propagate_down) != 0);
    if ((flags & propagate_up) == 0)
        return;
    std::optional<SeqInfo> info = target.get_seq_info();
    if (!info)
        return;
    const std::wstring path = target.get_path();
    while ((info = parent_descriptor(*info)))
        p.assign_tag(unique_id(path, *info), tag, nullptr, false);
    p.assign_tag(unique_id(path), tag, nullptr, false);
}

void tags_calculator::collect_tag(const tags_dictionary& dictionary, const std::wstring& category,
                                  const tag_value& value) {
    const tag_category* c = dictionary.find_category_by_name(category);
    if (c == nullptr || collection == nullptr)
        return;
    const tag_value* found = c->find_value(value);
    if (found == nullptr)
        found = c->find_value_by_display_text(value);
    if (found == nullptr)
        return;
    (*collection)[c->id].emplace(source_key, found->id);
}

}  // namespace trp
