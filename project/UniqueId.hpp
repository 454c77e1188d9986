#pragma once
// The identifier of an object of the project database, or of one result sequence of such an object:
// the object's tree path ("/"-separated), for a sequence followed by the separator '|', the part kind
// '0' and the key text of the sequence's descriptor. Only the first separator splits; nothing is
// escaped. Identifiers compare by their text alone (the separator is not compared), in UTF-16 code
// unit order as the stored project keeps them.

#include <optional>
#include <string>

#include "core/types/SeqInfo.hpp"

namespace trp {

class data_object;

class unique_id {
public:
    static constexpr wchar_t separator = L'|';
    static constexpr wchar_t sequence_kind = L'0';

    unique_id() = default;
    explicit unique_id(std::wstring path) : id(std::move(path)) {}
    unique_id(const std::wstring& path, const SeqInfo& info);
    explicit unique_id(const data_object& object);
    unique_id(const data_object& object, const std::wstring& part);
    unique_id(const data_object& object, const SeqInfo& info);
    virtual ~unique_id() = default;
    unique_id(const unique_id&) = default;
    unique_id& operator=(const unique_id&) = default;
    unique_id(unique_id&&) = default;
    unique_id& operator=(unique_id&&) = default;

    friend bool operator==(const unique_id& a, const unique_id& b) { return a.id == b.id; }
    friend bool operator<(const unique_id& a, const unique_id& b);

    const std::wstring& text() const { return id; }
    bool empty() const { return id.empty(); }

    // The object path: the text before the first separator, or the whole text.
    std::wstring get_path() const;
    // The sequence key text: present when a separator is followed by the kind '0' (possibly empty).
    std::optional<std::wstring> get_seq_info_text() const;
    // The sequence's descriptor; false (output untouched) when there is no key text or it does not
    // read as a descriptor key.
    bool get_seq_info(SeqInfo& out) const;
    std::optional<SeqInfo> get_seq_info() const;
    // One level up: for a sequence, the parent descriptor's identifier or else the bare object; for an
    // object, its path without the last component (split at '/' and '\').
    unique_id get_parent() const;
    // The identifier this one gets when the subtree of `old_base` now lives at `new_base`'s path: the
    // components after old_base's are appended to the new path, joined with '/' as the tree's paths
    // are; a sequence part is kept.
    unique_id rebase(const data_object& new_base, const unique_id& old_base) const;

    wchar_t sep = separator;
    std::wstring id;
};

// The last component of a tree path: the text after its last '/' or '\'.
std::wstring_view tree_path_last_component(std::wstring_view path);

}  // namespace trp
