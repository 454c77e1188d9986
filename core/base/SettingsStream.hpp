#pragma once
// The settings store as option groups see it: a stream that either reads stored values into the
// groups' members or writes the members out, section by section, value by value. The options store
// implements it over the settings file; MemorySettingsStream keeps everything in memory.

#include <map>
#include <optional>
#include <set>
#include <string>

class SettingsStream {
public:
    virtual ~SettingsStream() = default;

    // True while the stream reads stored values into the members, false while it writes them.
    virtual bool isLoading() const = 0;
    // Makes `name` the current section; false when it cannot be opened.
    virtual bool openSection(const std::wstring& name) = 0;
    virtual void closeSection() = 0;
    // Reads the stored value into `value` or writes `value`, by the direction; false when that fails
    // (on reading also when nothing is stored under the name, `value` then unchanged).
    virtual bool exchange(const std::wstring& name, bool& value) = 0;
};

class MemorySettingsStream : public SettingsStream {
public:
    explicit MemorySettingsStream(bool loading) : loading_(loading) {}

    bool isLoading() const override { return loading_; }
    void setLoading(bool loading) { loading_ = loading; }
    bool openSection(const std::wstring& name) override;
    void closeSection() override;
    bool exchange(const std::wstring& name, bool& value) override;

    void setBool(const std::wstring& section, const std::wstring& name, bool value) {
        values_[section][name] = value;
    }
    std::optional<bool> getBool(const std::wstring& section, const std::wstring& name) const;

    // Test hooks: sections that refuse to open, and a failure raised by the next exchanges.
    std::set<std::wstring> lockedSections;
    std::optional<std::string> exchangeError;

    // The section open now; empty when none is.
    const std::optional<std::wstring>& currentSection() const { return current_; }
    int closeCount() const { return closeCount_; }

private:
    bool loading_;
    std::map<std::wstring, std::map<std::wstring, bool>> values_;
    std::optional<std::wstring> current_;
    int closeCount_ = 0;
};
