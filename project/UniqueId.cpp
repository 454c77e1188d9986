#include "project/UniqueId.hpp"

#include <sstream>
#include <type_traits>
#include <vector>

#include "project/DataObject.hpp"

namespace trp {

namespace {

std::wstring sequenceText(const std::wstring& path, const std::wstring& part) {
    std::wstring text = path;
    text.push_back(unique_id::separator);
    text.push_back(unique_id::sequence_kind);
    text += part;
    return text;
}

std::vector<std::wstring> components(std::wstring_view path) {
    std::vector<std::wstring> parts;
    std::wstring current;
    for (wchar_t c : path) {
        if (c == L'/' || c == L'\\') {
            if (!current.empty())
                parts.push_back(std::move(current));
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    if (!current.empty())
        parts.push_back(std::move(current));
    return parts;
}

// Order of two characters by their UTF-16 code units.
int compareUtf16(wchar_t a, wchar_t b) {
    const auto ua = static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<wchar_t>>(a));
    const auto ub = static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<wchar_t>>(b));
    if ((ua > 0xFFFF) == (ub > 0xFFFF))
        return ua < ub ? -1 : (ua > ub ? 1 : 0);
    // One lies outside the basic plane: its first unit is a high surrogate.
    const std::uint32_t bmp = ua > 0xFFFF ? ub : ua;
    const std::uint32_t high = 0xD800 + (((ua > 0xFFFF ? ua : ub) - 0x10000) >> 10);
    const int bmpFirst = bmp < high ? -1 : 1;  // equal: the single unit is the shorter text
    return ua > 0xFFFF ? -bmpFirst : bmpFirst;
}

}  // namespace

unique_id::unique_id(const std::wstring& path, const SeqInfo& info) : id(sequenceText(path, info.toText())) {}

unique_id::unique_id(const data_object& object) : id(object.full_path) {}

unique_id::unique_id(const data_object& object, const std::wstring& part)
    : id(sequenceText(object.full_path, part)) {}

unique_id::unique_id(const data_object& object, const SeqInfo& info)
    : id(sequenceText(object.full_path, info.toText())) {}

bool operator<(const unique_id& a, const unique_id& b) {
    const std::size_t n = std::min(a.id.size(), b.id.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (a.id[i] != b.id[i])
            return compareUtf16(a.id[i], b.id[i]) < 0;
    }
    return a.id.size() < b.id.size();
}

std::wstring unique_id::get_path() const {
    const auto pos = id.find(separator);
    return pos == std::wstring::npos ? id : id.substr(0, pos);
}

std::optional<std::wstring> unique_id::get_seq_info_text() const {
    const auto pos = id.find(separator);
    if (pos == std::wstring::npos || pos + 1 >= id.size() || id[pos + 1] != sequence_kind)
        return std::nullopt;
    return id.substr(pos + 2);
}

bool unique_id::get_seq_info(SeqInfo& out) const {
    const auto text = get_seq_info_text();
    if (!text)
        return false;
    std::wistringstream in(*text);
    SeqInfo info;
    if (!readSeqInfoText(in, info))
        return false;
    out = info;
    return true;
}

std::optional<SeqInfo> unique_id::get_seq_info() const {
    SeqInfo info;
    if (!get_seq_info(info))
        return std::nullopt;
    return info;
}

unique_id unique_id::get_parent() const {
    const std::wstring path = get_path();
    if (path.empty())
        return unique_id();
    if (SeqInfo info; get_seq_info(info)) {
        SeqInfo parent;
        if (info.makeMainResultsInfo(parent))
            return unique_id(path, parent);
        return unique_id(path);
    }
    if (get_seq_info_text())
        return unique_id(path);
    std::wstring_view p = path;
    const auto pos = p.find_last_of(L"/\\");
    if (pos == std::wstring_view::npos)
        return unique_id();
    p = p.substr(0, pos);
    if (!p.empty() && p.back() == L'/')
        p.remove_suffix(1);
    return unique_id(std::wstring(p));
}

unique_id unique_id::rebase(const data_object& new_base, const unique_id& old_base) const {
    const std::size_t skip = components(old_base.get_path()).size();
    const std::vector<std::wstring> own = components(get_path());
    std::wstring path = new_base.full_path;
    for (std::size_t i = skip; i < own.size(); ++i) {
        if (!path.empty() && path.back() != L'/')
            path.push_back(L'/');
        path += own[i];
    }
    if (const auto part = get_seq_info_text())
        return unique_id(sequenceText(path, *part));
    return unique_id(std::move(path));
}

std::wstring_view tree_path_last_component(std::wstring_view path) {
    const auto pos = path.find_last_of(L"/\\");
    return pos == std::wstring_view::npos ? path : path.substr(pos + 1);
}

}  // namespace trp
