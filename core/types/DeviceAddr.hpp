#pragma once
// The address of one instrument on a communication link: one particular instrument, none, or all of
// them at once, with the device number and the optional network and routing parts.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class DeviceAddr {
public:
    enum Kind : std::int32_t { kindDevice = 0, kindNone = 1, kindBroadcast = 2 };

    DeviceAddr() = default;
    // `ipv4` is in network byte order: its lowest byte is the first number of the dotted host text.
    DeviceAddr(std::int32_t kind, std::uint32_t ipv4, std::uint32_t port, std::int32_t deviceNo);
    DeviceAddr(const DeviceAddr&) = default;
    DeviceAddr& operator=(const DeviceAddr&) = default;
    virtual ~DeviceAddr() = default;

    // Addresses of different kinds differ; "none" and "broadcast" addresses equal every address of
    // their kind; device addresses compare host, port, number, name and both routing addresses.
    // The retried mark never takes part.
    bool operator==(const DeviceAddr& other) const;

    // The mark the command protocol sets on an address whose operation it has repeated once.
    bool isRetried() const { return (flags & retriedBit) != 0; }
    void setRetried(bool retried);

    bool getAddress1(std::uint64_t& address) const;
    bool getAddress2(std::uint64_t& address) const;
    void setAddress1(std::uint64_t address) { address1 = address; }
    void setAddress2(std::uint64_t address) { address2 = address; }

    // The display text in form 1 (host:port), 2 (device number) or 3 (routing addresses).
    std::wstring toString(int form) const;

    // The settings text: "host:port:deviceNo", then ":address1" (hexadecimal) when it is set and
    // ":address2" when both are. Kind, name and flags are not part of it.
    std::string toSettingsText() const;
    // Reads the settings text. Fewer than three parts fail and leave the address as it was; otherwise
    // the address becomes a device address (name and flags kept) and the read succeeds.
    bool fromSettingsText(std::string_view text);

    static constexpr std::uint32_t retriedBit = 0x1;

    std::uint32_t flags = 0;
    std::wstring host;
    std::uint32_t port = 0;
    std::int32_t kind = kindNone;
    std::int32_t deviceNo = 0;
    std::wstring name;
    std::optional<std::uint64_t> address1;
    std::optional<std::uint64_t> address2;
};
