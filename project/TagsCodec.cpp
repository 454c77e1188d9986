#include "project/TagsCodec.hpp"

#include <climits>
#include <cwctype>
#include <optional>

#include "core/base/ResString.hpp"

namespace trp {

namespace {

constexpr std::size_t maxReferencedText = 1023;

// Reads an int as a wide input stream would: blanks skipped, an optional sign, digits up to the first
// character that cannot belong to the number. Nothing when no digit comes or the number overflows.
std::optional<int> readInt(std::wstring_view s) {
    std::size_t i = 0;
    while (i < s.size() && std::iswspace(static_cast<wint_t>(s[i])))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == L'+' || s[i] == L'-')) {
        negative = s[i] == L'-';
        ++i;
    }
    long long value = 0;
    std::size_t digits = 0;
    for (; i < s.size() && s[i] >= L'0' && s[i] <= L'9'; ++i, ++digits) {
        value = value * 10 + (s[i] - L'0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            return std::nullopt;
    }
    if (digits == 0)
        return std::nullopt;
    if (negative)
        value = -value;
    if (value < INT_MIN || value > INT_MAX)
        return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace

const std::wstring& tag_prefix() {
    static const std::wstring prefix = L"trp!";
    return prefix;
}

bool is_encoded_tag(std::wstring_view text) {
    return text.starts_with(tag_prefix());
}

tags_codec::tags_codec() {
    m_text = tag_prefix();
}

void tags_codec::reset() {
    m_text = tag_prefix();
}

bool tags_codec::isEmptyText(std::wstring_view s) const {
    if (is_encoded_tag(s))
        return s.size() == tag_prefix().size();
    return s.empty();
}

std::unique_ptr<string_codec> tags_codec::clone() const {
    return std::make_unique<tags_codec>();
}

const std::wstring& tags_codec::appendText(int number) {
    if (number >= 0) {
        m_text.push_back(L'#');
        m_text += std::to_wstring(number);
        m_text.push_back(L'#');
    }
    return m_text;
}

const std::wstring& tags_codec::append(std::wstring_view s) {
    if (s.empty())
        return m_text;
    if (is_encoded_tag(s))
        m_text.append(s.substr(tag_prefix().size()));
    else
        m_text += escape(s);
    return m_text;
}

const std::wstring& tags_codec::appendChar(wchar_t c) {
    m_text.push_back(c);
    if (c == L'#')
        m_text.push_back(c);
    return m_text;
}

std::wstring tags_codec::escape(std::wstring_view s) {
    if (is_encoded_tag(s) || s.find(L'#') == std::wstring_view::npos)
        return std::wstring(s);
    std::wstring out;
    out.reserve(s.size() + 4);
    for (wchar_t c : s) {
        out.push_back(c);
        if (c == L'#')
            out.push_back(c);
    }
    return out;
}

std::wstring encode_tag(int n, std::wstring_view text) {
    tags_codec codec;
    codec.appendText(n);
    return codec.append(text);
}

std::wstring encode_text_and_id(std::wstring_view text, int n) {
    tags_codec codec;
    codec.append(text);
    return codec.appendText(n);
}

std::wstring encode_texts(std::wstring_view first, std::wstring_view second) {
    tags_codec codec;
    codec.append(first);
    return codec.append(second);
}

std::wstring decode_tag(std::wstring_view text) {
    if (!is_encoded_tag(text))
        return std::wstring(text);
    std::wstring result;
    std::wstring number;
    bool inside = false;
    for (wchar_t c : text.substr(tag_prefix().size())) {
        if (c != L'#') {
            (inside ? number : result).push_back(c);
            continue;
        }
        if (!inside) {
            number.clear();
            inside = true;
            continue;
        }
        inside = false;
        if (number.empty()) {
            result.push_back(L'#');
            continue;
        }
        const auto id = readInt(number);
        if (!id)
            return std::wstring(text);
        if (*id >= 0) {
            if (auto s = FindResString(static_cast<unsigned>(*id))) {
                if (s->size() > maxReferencedText)
                    s->resize(maxReferencedText);
                result += *s;
            }
        }
        number.clear();
    }
    return result;
}

namespace {

// The int between position a (a '#') and the next '#' at b, as a stream reads it.
bool readBetween(std::wstring_view text, std::size_t a, std::size_t b, int& out) {
    const auto v = readInt(text.substr(a + 1, b - a - 1));
    if (!v)
        return false;
    out = *v;
    return true;
}

}  // namespace

bool parse_tag_id(std::wstring_view text, int& n, bool& last) {
    n = -1;
    last = false;
    if (!is_encoded_tag(text))
        return false;
    const auto a = text.find(L'#');
    if (a == std::wstring_view::npos)
        return false;
    const auto b = text.find(L'#', a + 1);
    if (b == std::wstring_view::npos)
        return false;
    const bool ok = readBetween(text, a, b, n);
    last = text.find(L'#', b + 1) == std::wstring_view::npos;
    return ok;
}

bool parse_tag_ids(std::wstring_view text, int& first, int& second, bool& last) {
    first = -1;
    second = -1;
    last = false;
    if (!is_encoded_tag(text))
        return false;
    const auto a = text.find(L'#');
    if (a == std::wstring_view::npos)
        return false;
    const auto b = text.find(L'#', a + 1);
    if (b == std::wstring_view::npos)
        return false;
    const bool okFirst = readBetween(text, a, b, first);
    const auto c = text.find(L'#', b + 1);
    if (c == std::wstring_view::npos)
        return false;
    const auto d = text.find(L'#', c + 1);
    if (d == std::wstring_view::npos)
        return false;
    const bool okSecond = readBetween(text, c, d, second);
    last = text.find(L'#', d + 1) == std::wstring_view::npos;
    return okFirst && okSecond;
}

}  // namespace trp
