#include "core/types/DeviceAddr.hpp"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "core/base/ResString.hpp"
#include "core/base/TextConv.hpp"

namespace {

constexpr unsigned notAvailableText = 3233;
constexpr unsigned broadcastText = 3285;

std::wstring dottedHost(std::uint32_t ipv4) {
    std::wostringstream out;
    for (int i = 0; i < 4; ++i) {
        if (i != 0)
            out << L'.';
        out << ((ipv4 >> (8 * i)) & 0xFFu);
    }
    return out.str();
}

// The C library's decimal rule: leading white space and a sign allowed, the leading digits read, 0
// when there are none. Read as 64 bits (saturating) and cut by the caller, so a long run of digits is
// no overflow.
long long decimalPrefix(const std::string& text) {
    return std::strtoll(text.c_str(), nullptr, 10);
}

std::uint64_t hexPrefix(const std::string& text) {
    return std::strtoull(text.c_str(), nullptr, 16);
}

std::string hex(std::uint64_t value) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%llx", static_cast<unsigned long long>(value));
    return buffer;
}

}  // namespace

DeviceAddr::DeviceAddr(std::int32_t kind, std::uint32_t ipv4, std::uint32_t port, std::int32_t deviceNo)
    : host(dottedHost(ipv4)), port(port), kind(kind), deviceNo(deviceNo) {}

bool DeviceAddr::operator==(const DeviceAddr& other) const {
    if (kind != other.kind)
        return false;
    if (kind != kindDevice)
        return true;
    return host == other.host && port == other.port && deviceNo == other.deviceNo && name == other.name &&
           address1 == other.address1 && address2 == other.address2;
}

void DeviceAddr::setRetried(bool retried) {
    if (retried)
        flags |= retriedBit;
    else
        flags &= ~retriedBit;
}

bool DeviceAddr::getAddress1(std::uint64_t& address) const {
    if (address1)
        address = *address1;
    return address1.has_value();
}

bool DeviceAddr::getAddress2(std::uint64_t& address) const {
    if (address2)
        address = *address2;
    return address2.has_value();
}

std::wstring DeviceAddr::toString(int form) const {
    if (kind == kindNone)
        return LoadResString(notAvailableText);
    if (kind == kindBroadcast) {
        if (form != 3)
            return LoadResString(broadcastText);
        wchar_t buffer[32];
        std::wstring text = LoadResString(notAvailableText);
        if (address1) {
            std::swprintf(buffer, 32, L"0x%08llx", static_cast<unsigned long long>(*address1));
            text = buffer;
        }
        return text + LoadResString(broadcastText);
    }
    std::wostringstream out;
    switch (form) {
        case 1:
            if (host.empty() || port == 0)
                return LoadResString(notAvailableText);
            out << host << L':' << port;
            break;
        case 2:
            out << deviceNo;
            break;
        case 3: {
            const auto routing = [&](const std::optional<std::uint64_t>& address) {
                if (address)
                    out << L"0x" << std::hex << *address << std::dec;
                else
                    out << LoadResString(notAvailableText);
            };
            routing(address1);
            out << L':';
            routing(address2);
            break;
        }
        default:
            break;
    }
    return out.str();
}

std::string DeviceAddr::toSettingsText() const {
    std::string text = WideToUtf8(host) + ':' + std::to_string(port) + ':' + std::to_string(deviceNo);
    if (address1) {
        text += ':' + hex(*address1);
        if (address2)
            text += ':' + hex(*address2);
    }
    return text;
}

bool DeviceAddr::fromSettingsText(std::string_view text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const auto colon = text.find(':', start);
        parts.emplace_back(text.substr(start, colon - start));
        if (colon == std::string_view::npos)
            break;
        start = colon + 1;
    }
    if (parts.size() < 3)
        return false;
    kind = kindDevice;
    host = Utf8ToWide(parts[0]);
    port = static_cast<std::uint32_t>(decimalPrefix(parts[1]));
    deviceNo = static_cast<std::int32_t>(decimalPrefix(parts[2]));
    address1.reset();
    address2.reset();
    if (parts.size() >= 4)
        address1 = hexPrefix(parts[3]);
    if (parts.size() >= 5)
        address2 = hexPrefix(parts[4]);
    return true;
}
