#include "project/FileDropList.hpp"

#include <cstdint>
#include <cstring>

#include "core/archive/ArchiveFormat.hpp"
#include "platform/TextCodec.hpp"

namespace trp {

namespace {
constexpr std::size_t headerSize = 20;

std::uint32_t word(std::string_view b, std::size_t at) {
    std::uint32_t v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}
}  // namespace

std::string make_file_drop_list(const std::vector<std::wstring>& texts) {
    if (texts.empty())
        return {};
    std::u16string units;
    for (const std::wstring& t : texts) {
        for (wchar_t c : t)
            vm::archive::appendUtf16(units, static_cast<char32_t>(c));
        units.push_back(u'\0');
    }
    // The size the shell's own blocks have: room for the texts and the closing NUL, rounded.
    const std::size_t size = ((2 * units.size() + 22) & ~std::size_t{31}) + 32;
    std::string block(size, '\0');
    const std::uint32_t offset = headerSize, wide = 1;
    std::memcpy(block.data(), &offset, 4);
    std::memcpy(block.data() + 16, &wide, 4);
    for (std::size_t i = 0; i < units.size(); ++i) {
        const auto u = static_cast<std::uint16_t>(units[i]);
        std::memcpy(block.data() + headerSize + 2 * i, &u, 2);
    }
    return block;
}

bool read_file_drop_list(std::string_view block, std::vector<std::wstring>& texts) {
    texts.clear();
    if (block.size() < headerSize)
        return false;
    const std::uint32_t offset = word(block, 0);
    const bool wide = word(block, 16) != 0;
    if (offset < headerSize || offset >= block.size())
        return false;
    std::size_t at = offset;
    if (wide) {
        std::u16string current;
        while (at + 2 <= block.size()) {
            std::uint16_t u = 0;
            std::memcpy(&u, block.data() + at, 2);
            at += 2;
            if (u != 0) {
                current.push_back(static_cast<char16_t>(u));
                continue;
            }
            if (current.empty())
                break;  // the closing empty text
            texts.push_back(vm::archive::fromUtf16(current));
            current.clear();
        }
    } else {
        std::string current;
        while (at < block.size()) {
            const char c = block[at++];
            if (c != '\0') {
                current.push_back(c);
                continue;
            }
            if (current.empty())
                break;
            texts.push_back(vm::platform::fromCodePage(current));
            current.clear();
        }
    }
    return !texts.empty();
}

std::string make_ids_drop_list(const std::vector<unique_id>& ids) {
    std::vector<std::wstring> texts;
    texts.reserve(ids.size());
    for (const unique_id& id : ids)
        texts.push_back(id.id);
    return make_file_drop_list(texts);
}

bool read_ids_drop_list(std::string_view block, std::set<unique_id>& ids) {
    ids.clear();
    std::vector<std::wstring> texts;
    if (!read_file_drop_list(block, texts))
        return false;
    for (std::wstring& t : texts)
        ids.insert(unique_id(std::move(t)));
    return true;
}

bool read_files_drop_list(std::string_view block, std::set<std::wstring>& files) {
    files.clear();
    std::vector<std::wstring> texts;
    if (!read_file_drop_list(block, texts))
        return false;
    files.insert(texts.begin(), texts.end());
    return true;
}

}  // namespace trp
