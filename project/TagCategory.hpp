#pragma once
// A category of tags: its caption (an encoded tag text or a plain text), its kind (1 automatic,
// 2 user), the kind of its values (0 text, 1 integer, 2 date, 3 real) and its values, each with the
// identifier the dictionary gave it. No two values of a category are equivalent.

#include <cstdint>
#include <string>
#include <vector>

#include <boost/multi_index/identity.hpp>
#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index/sequenced_index.hpp>
#include <boost/multi_index_container.hpp>

#include "project/TagValue.hpp"

namespace trp {

struct id_index {};
struct val_index {};
struct seq_index {};

using tag_values = boost::multi_index_container<
    tag_value, boost::multi_index::indexed_by<
                   boost::multi_index::ordered_unique<
                       boost::multi_index::tag<id_index>,
                       boost::multi_index::member<tag_value, std::int32_t, &tag_value::id>>,
                   boost::multi_index::ordered_non_unique<boost::multi_index::tag<val_index>,
                                                          boost::multi_index::identity<tag_value>>,
                   boost::multi_index::sequenced<boost::multi_index::tag<seq_index>>>>;

class tag_category {
public:
    static constexpr int automatic_type = 1;
    static constexpr int user_type = 2;

    tag_category() = default;
    tag_category(std::wstring name, int type, int val_type)
        : name(std::move(name)), type(type), val_type(val_type) {}
    virtual ~tag_category() = default;
    tag_category(const tag_category&) = default;
    tag_category& operator=(const tag_category&) = default;

    // Inserts v under its own id unless an equivalent value exists; `id` receives the id of the
    // inserted or the existing value.
    bool add_value(const tag_value& v, std::int32_t& id);
    bool remove_value(std::int32_t id);
    // The first value equivalent to v; for an encoded text without one, the value equivalent to its
    // display text.
    const tag_value* find_value(const tag_value& v) const;
    const tag_value* find_value_by_id(std::int32_t id) const;
    // Automatic text categories only: an encoded text as find_value; a plain text finds the first value
    // (ascending id) whose encoded text displays as it.
    const tag_value* find_value_by_display_text(const tag_value& v) const;
    std::size_t value_count() const { return values.size(); }
    // Overwrites the payload of the first kind both have set; false when the value is missing.
    bool update_value(const tag_value& old_value, const tag_value& new_value);
    bool update_value_by_id(std::int32_t id, const tag_value& new_value);
    // Value type 0, every value without a text given its text form as text.
    void convert_values_to_text();
    void get_value_ids(std::vector<std::int32_t>& ids) const;

    bool is_automatic() const { return type == automatic_type; }

    std::int32_t id = -1;
    std::wstring name;
    std::int32_t type = user_type;
    std::int32_t val_type = tag_value::text_kind;
    tag_values values;

private:
    bool update_at(tag_values::iterator it, const tag_value& new_value);
};

}  // namespace trp
