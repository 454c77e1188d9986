// Decoding of the 32-byte directory entries of an instrument's file system and of the catalogue
// records of older instruments, and the file kinds and their extensions.
#include "instrument/DirEntry.hpp"

#include <algorithm>
#include <atomic>
#include <cwctype>

#include "core/types/UnitInfo.hpp"
#include "instrument/TrelDirectory.hpp"
#include "platform/TextCodec.hpp"

namespace {

std::atomic<bool> decodeDeleted{false};

std::uint16_t word(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint32_t dword(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::wstring trim(const std::wstring& text) {
    const auto first = text.find_first_not_of(L' ');
    if (first == std::wstring::npos)
        return {};
    const auto last = text.find_last_not_of(L' ');
    return text.substr(first, last - first + 1);
}

std::wstring widen(const std::uint8_t* p, std::size_t n) {
    // A name ends at its first zero byte; the rest is padding.
    const auto end = std::find(p, p + n, 0);
    return vm::platform::fromCodePage(
        std::string(reinterpret_cast<const char*>(p), reinterpret_cast<const char*>(end)));
}

std::wstring upper(std::wstring text) {
    for (auto& c : text)
        c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    return text;
}

bool contains(const std::wstring& text, const wchar_t* part) {
    return text.find(part) != std::wstring::npos;
}

// A file-system date and time (date: years since 1980; time: two-second steps).
DateTime fatTime(std::uint16_t date, std::uint16_t time) {
    vm::platform::SYSTEMTIME st;
    st.wYear = static_cast<std::uint16_t>(date / 512 + 1980);
    st.wMonth = static_cast<std::uint16_t>((date / 32) % 16);
    st.wDay = static_cast<std::uint16_t>(date % 32);
    st.wHour = static_cast<std::uint16_t>(time / 2048);
    st.wMinute = static_cast<std::uint16_t>((time / 32) % 64);
    st.wSecond = static_cast<std::uint16_t>((time % 32) * 2);
    return DateTime(st);
}

// A catalogue date (years since 2000) and time (seconds since midnight halved); date 0 is no time.
DateTime catalogueTime(std::uint16_t date, std::uint16_t time) {
    if (date == 0)
        return DateTime(false);
    vm::platform::SYSTEMTIME st;
    const std::uint32_t seconds = static_cast<std::uint32_t>(time) * 2;
    st.wYear = static_cast<std::uint16_t>(date / 512 + 2000);
    st.wMonth = static_cast<std::uint16_t>((date / 32) % 16);
    st.wDay = static_cast<std::uint16_t>(date % 32);
    st.wHour = static_cast<std::uint16_t>(seconds / 3600);
    st.wMinute = static_cast<std::uint16_t>((seconds / 60) % 60);
    st.wSecond = static_cast<std::uint16_t>(seconds % 60);
    return DateTime(st);
}

}  // namespace

DirEntry::DirEntry() = default;
DirEntry::~DirEntry() = default;
DirEntry::DirEntry(DirEntry&&) noexcept = default;
DirEntry& DirEntry::operator=(DirEntry&&) noexcept = default;

// A copy carries a deep copy of the folder's directory: the two never share one.
DirEntry::DirEntry(const DirEntry& other) {
    *this = other;
}

DirEntry& DirEntry::operator=(const DirEntry& other) {
    if (this == &other)
        return *this;
    assignReaderPart(other);
    subDirectory = other.subDirectory ? std::make_unique<TrelDirectory>(*other.subDirectory) : nullptr;
    selected = other.selected;
    done = other.done;
    failed = other.failed;
    localPath = other.localPath;
    isNew = other.isNew;
    savedSelected = other.savedSelected;
    tagIds = other.tagIds;
    storeData = other.storeData;
    return *this;
}

void DirEntry::assignReaderPart(const DirEntry& other) {
    name = other.name;
    kind = other.kind;
    fileType = other.fileType;
    size = other.size;
    ordinalOrOffset = other.ordinalOrOffset;
    folder = other.folder;
    startCluster = other.startCluster;
    nameChecksum = other.nameChecksum;
    created = other.created;
    modified = other.modified;
    altName = other.altName;
    extraText = other.extraText;
}

void DirEntry::setSubDirectory(bool create) {
    subDirectory.reset();
    if (create)
        subDirectory = std::make_unique<TrelDirectory>();
}

void setDecodeDeletedEntries(bool decode) {
    decodeDeleted = decode;
}
bool decodeDeletedEntries() {
    return decodeDeleted;
}

std::int32_t fileKindFromName(const std::wstring& name) {
    const std::wstring u = upper(name);
    if (contains(u, L".TRT"))
        return kindSetup;
    if (contains(u, L".WAV"))
        return kindWave;
    if (contains(u, L".TRL"))
        return kindLogger;
    if (contains(u, L".TRN") && !u.empty() && u[0] == L'&')
        return kindLogger;
    if (contains(u, L".TRN") || contains(u, L".TRR"))
        return kindMeasurement;
    if (contains(u, L".TRA"))
        return kindTra;
    if (contains(u, L".CSV"))
        return kindCsv;
    return kindOther;
}

int ParseDirectoryEntry(const std::uint8_t* bytes, DirEntry& entry) {
    if (bytes[0] == 0)
        return -1;
    if (bytes[0] == 0xE5 && !decodeDeleted)
        return 0;
    const std::uint8_t attributes = bytes[11];
    if ((attributes & 0x0F) == 0x0F) {
        // A long-name fragment: 13 UTF-16 characters in three runs.
        std::wstring part;
        for (const auto& [from, count] : {std::pair{1, 5}, {14, 6}, {28, 2}}) {
            for (int i = 0; i < count; ++i) {
                const wchar_t c =
                    static_cast<wchar_t>(word(bytes + from + 2 * static_cast<std::ptrdiff_t>(i)));
                if (c == 0)
                    goto done;
                part.push_back(c);
            }
        }
    done:
        entry.name = part;
        entry.ordinalOrOffset = bytes[0];
        entry.nameChecksum = bytes[13];
        return 2;
    }
    if (attributes & 0x08)
        return 0;
    std::wstring name = trim(widen(bytes, 8));
    if (name.empty())
        return 0;
    const bool folder = (attributes & 0x10) != 0;
    const std::wstring extension = trim(widen(bytes + 8, 3));
    name += (folder ? L" " : L".") + extension;
    name = name.substr(0, name.find_last_not_of(L' ') + 1);
    entry.name = name;
    entry.kind = folder ? kindFolder : fileKindFromName(name);
    entry.fileType = 1;
    entry.size = dword(bytes + 28);
    entry.startCluster = static_cast<std::uint32_t>(word(bytes + 20)) * 65536 + word(bytes + 26);
    entry.ordinalOrOffset = -1;
    entry.nameChecksum = 0;
    if (name == L".")
        return 4;
    if (name == L"..")
        return 3;
    const std::uint16_t createdDate = word(bytes + 16);
    entry.modified = fatTime(word(bytes + 24), word(bytes + 22));
    entry.created = createdDate == 0 ? entry.modified : fatTime(createdDate, word(bytes + 14));
    return 1;
}

void ParseCatalogueEntry(const std::uint8_t* bytes, DirEntry& entry) {
    entry.name = trim(widen(bytes, 8));
    const std::uint16_t t = word(bytes + 8);
    if (t == 0) {
        entry.kind = kindLogger;
    } else if (t <= 255) {
        entry.kind = 0;
    } else {
        switch (t >> 8) {
            case 1:
                entry.kind = kindMeasurement;
                break;
            case 2:
                entry.kind = kindSetup;
                break;
            case 3:
                entry.kind = kindLogger;
                break;
            case 4:
                entry.kind = 5;
                break;
            case 64:
                entry.kind = 4;
                break;
            default:
                entry.kind = kindOther;
                break;
        }
    }
    entry.fileType = t & 0xFF;
    entry.size = dword(bytes + 12);
    entry.startCluster = dword(bytes + 16);
    entry.ordinalOrOffset = -1;
    entry.nameChecksum = 0;
    entry.created = catalogueTime(word(bytes + 20), word(bytes + 22));
}

void ParseOldCatalogueEntry(const std::uint8_t* bytes, DirEntry& entry) {
    std::wstring name = trim(widen(bytes, 8)) + L"." + trim(widen(bytes + 8, 3));
    name = name.substr(0, name.find_last_not_of(L' ') + 1);
    entry.name = name;
    const std::wstring u = upper(name);
    if (contains(u, L".WAV"))
        entry.kind = kindWave;
    else if (contains(u, L".TRT"))
        entry.kind = kindSetup;
    else if (contains(u, L"LOG") || contains(u, L".TRL"))
        entry.kind = kindLogger;
    else
        entry.kind = kindMeasurement;
    entry.fileType = 1;
    entry.size = dword(bytes + 12);
    entry.startCluster = 0xFFFFFFFFu;
    entry.ordinalOrOffset = -1;
    entry.nameChecksum = 0;
    entry.created = catalogueTime(word(bytes + 20), word(bytes + 22));
}

std::wstring GetKindExtension(const UnitInfo& unit, std::int32_t kind) {
    const std::int32_t v = unit.softwareVersion.int100 * 10 + unit.softwareSubVersion;
    auto sub = [&](std::int32_t a, std::int32_t b) { return unit.unitSubType == a || unit.unitSubType == b; };
    if (unit.isModel(L"H59") && v > 1130) {
        switch (kind) {
            case kindMeasurement:
                return v < 1190 ? L"trn" : L"trr";
            case kindSetup:
                return L"trt";
            case kindLogger:
                return L"trl";
            case kindWave:
                return L"wav";
            default:
                return L"trn";
        }
    }
    const bool newer = (unit.isModel(L"M20") && sub(2, 3)) || (unit.isModel(L"M22") && sub(3, 4)) ||
                       unit.isModel(L"M23") || unit.isModel(L"M24") || unit.isModel(L"H51") ||
                       unit.isModel(L"H53") || unit.isModel(L"H54") || unit.isModel(L"H57") ||
                       unit.isModel(L"M40");
    if (newer && kind == kindSetup)
        return L"trt";
    if (newer && kind == kindLogger)
        return L"trl";
    if (kind == kindWave)
        return L"wav";
    if (kind == kindCsv)
        return L"csv";
    return L"trn";
}
