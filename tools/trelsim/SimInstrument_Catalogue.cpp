// The simulated unit's group-4 catalogue: the record count, records by range or all of them after
// their length, and the files the records name, read whole after their size, by byte range, or by
// 16-bit word address.
#include <algorithm>
#include <charconv>

#include "tools/trelsim/SimInstrument.hpp"

namespace {

void put16(SimCatalogue::Record& r, std::size_t at, std::uint16_t v) {
    r[at] = static_cast<std::uint8_t>(v);
    r[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void put32(SimCatalogue::Record& r, std::size_t at, std::uint32_t v) {
    put16(r, at, static_cast<std::uint16_t>(v));
    put16(r, at + 2, static_cast<std::uint16_t>(v >> 16));
}
void appendLength(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void putText(SimCatalogue::Record& r, std::size_t at, const std::string& text, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i)
        r[at + i] = i < text.size() ? static_cast<std::uint8_t>(text[i]) : ' ';
}

bool number(const std::string& text, long long& value) {
    const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && p == text.data() + text.size();
}

std::string nameOf(const SimCatalogue::Record& r) {
    std::string name(r.begin(), r.begin() + 8);
    name = name.substr(0, name.find('\0'));
    return name.substr(0, name.find_last_not_of(' ') + 1);
}

std::uint32_t startOf(const SimCatalogue::Record& r) {
    return static_cast<std::uint32_t>(r[16]) | (static_cast<std::uint32_t>(r[17]) << 8) |
           (static_cast<std::uint32_t>(r[18]) << 16) | (static_cast<std::uint32_t>(r[19]) << 24);
}

std::uint16_t typeOf(const SimCatalogue::Record& r) {
    return static_cast<std::uint16_t>(r[8] | (r[9] << 8));
}

}  // namespace

SimCatalogue::Record SimCatalogue::record(const std::string& name, std::uint16_t type, std::uint32_t size,
                                          std::uint32_t start, std::uint16_t date, std::uint16_t time) {
    Record r{};
    putText(r, 0, name, 8);
    put16(r, 8, type);
    put32(r, 12, size);
    put32(r, 16, start);
    put16(r, 20, date);
    put16(r, 22, time);
    return r;
}

SimCatalogue::Record SimCatalogue::oldRecord(const std::string& name, const std::string& extension,
                                             std::uint32_t size, std::uint16_t date, std::uint16_t time) {
    Record r{};
    putText(r, 0, name, 8);
    putText(r, 8, extension, 3);
    put32(r, 12, size);
    put16(r, 20, date);
    put16(r, 22, time);
    return r;
}

void SimCatalogue::add(const std::string& name, std::uint16_t type, std::vector<std::uint8_t> contents) {
    std::uint32_t start = 1000;
    for (const auto& r : records) {
        const std::uint32_t size = static_cast<std::uint32_t>(r[12] | (r[13] << 8) | (r[14] << 16)) |
                                   (static_cast<std::uint32_t>(r[15]) << 24);
        start = std::max(start, startOf(r) + (size + 1) / 2);
    }
    records.push_back(record(name, type, static_cast<std::uint32_t>(contents.size()), start));
    files[name] = std::move(contents);
}

void SimInstrument::deleteFromCatalogue(const SimCommand& command) {
    auto found = catalogues.find(0);
    if (found == catalogues.end())
        return;
    SimCatalogue& c = found->second;
    const std::string& l = command.letters();
    const std::string only = command.fields.size() > 1 ? command.fields[1] : "";
    std::erase_if(c.records, [&](const SimCatalogue::Record& r) {
        const int kind = typeOf(r) >> 8;
        const bool hit = l == "DA" || (l == "DF" && kind == 1) || (l == "DS" && kind == 2) ||
                         ((l == "CB" || l == "CL") && kind == 3);
        if (!hit || (!only.empty() && (l == "DF" || l == "DS") && nameOf(r) != only))
            return false;
        c.files.erase(nameOf(r));
        return true;
    });
}

std::optional<SimReply> SimInstrument::catalogue(const SimCommand& command) {
    const auto& f = command.fields;
    if (f.empty())
        return std::nullopt;
    const std::string& memory = f[0];
    // The record count, all records after their length, or a range of records.
    if (memory == "0" || memory == "5") {
        auto found = catalogues.find(memory == "0" ? 0 : 5);
        if (found == catalogues.end())
            return std::nullopt;
        const auto& records = found->second.records;
        if (f.size() == 2 && f[1] == "?")
            return SimReply{"#4," + memory + "," + std::to_string(records.size()) + ";", {}};
        if (f.size() == 2 && f[1] == "\\" && memory == "0") {
            std::vector<std::uint8_t> payload;
            appendLength(payload, static_cast<std::uint32_t>(records.size() * 32));
            for (const auto& r : records)
                payload.insert(payload.end(), r.begin(), r.end());
            return SimReply{"#4,0,\\;", std::move(payload)};
        }
        long long first = 0, count = 0;
        if (f.size() != 3 || !number(f[1], first) || !number(f[2], count) || first < 0 || count < 0)
            return std::nullopt;
        const auto from = std::min<std::size_t>(static_cast<std::size_t>(first), records.size());
        const auto to = std::min<std::size_t>(from + static_cast<std::size_t>(count), records.size());
        std::vector<std::uint8_t> payload;
        appendLength(payload, static_cast<std::uint32_t>((to - from) * 32));
        for (std::size_t i = from; i < to; ++i)
            payload.insert(payload.end(), records[i].begin(), records[i].end());
        return SimReply{"#4," + memory + "," + f[1] + "," + f[2] + ";", std::move(payload)};
    }
    // Files: "#4,1,NAME" (main), "#4,2,NAME" (logger), "#4,6,NAME" (second memory), "#4,3" RAMfile,
    // "#4,4" Settings, "#4,1<ADDRESS,N" by word address.
    const int which = memory == "6" ? 5 : 0;
    auto found = catalogues.find(which);
    if (found == catalogues.end())
        return std::nullopt;
    const SimCatalogue& c = found->second;
    const bool byAddress = command.text.find('<') != std::string::npos;
    std::string name;
    std::size_t next = 1;
    std::size_t base = 0;
    if (memory == "3" || memory == "4") {
        name = memory == "3" ? "RAMfile" : "Settings";
    } else if (byAddress) {
        long long address = 0;
        if (f.size() < 2 || !number(f[1], address))
            return std::nullopt;
        // The file that holds the address, and the byte the address stands for.
        for (const auto& r : c.records) {
            if (startOf(r) <= address && c.files.count(nameOf(r)) &&
                (address - startOf(r)) * 2 < static_cast<long long>(c.files.at(nameOf(r)).size())) {
                name = nameOf(r);
                base = static_cast<std::size_t>(address - startOf(r)) * 2;
            }
        }
        next = 2;
    } else if (f.size() >= 2) {
        name = f[1];
        next = 2;
    }
    const auto file = c.files.find(name);
    if (file == c.files.end())
        return std::nullopt;
    const auto& bytes = file->second;
    const std::string head = command.text.substr(0, command.text.size() - 1);
    if (f.size() == next + 1 && f[next] == "?")
        return SimReply{"#4," + memory + "," + name + "," + std::to_string(bytes.size()) + ";", {}};
    if (f.size() == next) {
        // The whole file after its size.
        std::vector<std::uint8_t> payload;
        appendLength(payload, static_cast<std::uint32_t>(bytes.size()));
        payload.insert(payload.end(), bytes.begin(), bytes.end());
        return SimReply{head + ";", std::move(payload)};
    }
    long long position = 0, count = 0;
    if (byAddress) {
        if (f.size() != 3 || !number(f[2], count) || count < 0)
            return std::nullopt;
    } else if (f.size() != next + 2 || !number(f[next], position) || !number(f[next + 1], count) ||
               position < 0 || count < 0) {
        return std::nullopt;
    }
    const std::size_t from = std::min(bytes.size(), base + static_cast<std::size_t>(position));
    const std::size_t to = std::min(bytes.size(), from + static_cast<std::size_t>(count));
    const std::string reply = head.substr(0, head.rfind(',') + 1) + std::to_string(to - from) + ";";
    return SimReply{reply, std::vector<std::uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                                                     bytes.begin() + static_cast<std::ptrdiff_t>(to))};
}
