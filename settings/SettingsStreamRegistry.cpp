#include "settings/SettingsStreamRegistry.hpp"

#include <variant>

#include "core/base/DiagnosticLog.hpp"
#include "core/base/TextConv.hpp"

using vm::platform::SettingsStore;

namespace {

// The path of section `child` under `parent`.
std::wstring subsectionPath(const std::wstring& parent, const std::wstring& child) {
    std::wstring path;
    path.reserve(parent.size() + 1 + child.size());
    path.append(parent).append(1, L'\\').append(child);
    return path;
}

}  // namespace

SettingsStreamRegistry::SettingsStreamRegistry(bool writing)
    : SettingsStreamRegistry(writing, settings::SettingsStores::installed()) {}

SettingsStreamRegistry::SettingsStreamRegistry(bool writing, settings::SettingsStores stores)
    : SettingsStream(writing), stores_(std::move(stores)) {}

SettingsStreamRegistry::~SettingsStreamRegistry() {
    close();
    if (isWriting())
        commit();
}

bool SettingsStreamRegistry::commit() {
    bool ok = true;
    for (const auto* store : {&stores_.user, &stores_.defaultUser}) {
        std::string error;
        if (*store && !(*store)->readOnly() && !(*store)->commit(&error)) {
            logDiagnostic(L"The settings could not be saved: " + Utf8ToWide(error));
            ok = false;
        }
    }
    return ok;
}

bool SettingsStreamRegistry::openIn(const std::shared_ptr<SettingsStore>& store, const std::wstring& path,
                                    bool writable) {
    close();
    if (!store || path.empty())
        return false;
    if (writable) {
        // A writing stream needs a section it can write into, as the registry opens a key for all access.
        if (store->readOnly() || !store->createSection(path))
            return false;
    } else if (store->readOnly() && !store->hasSection(path)) {
        return false;  // nothing to create it in; a missing section of a writable store reads as empty
    }
    store_ = store;
    path_ = path;
    writable_ = writable;
    return true;
}

bool SettingsStreamRegistry::open(const std::wstring& path) {
    return openIn(stores_.user, path, isWriting());
}

bool SettingsStreamRegistry::openDefaultUser(const std::wstring& path) {
    return openIn(stores_.defaultUser, path, isWriting());
}

bool SettingsStreamRegistry::openMachine(const std::wstring& path) {
    close();
    if (!stores_.machine || !stores_.machine->hasSection(path))
        return false;
    store_ = stores_.machine;
    path_ = path;
    writable_ = false;
    return true;
}

void SettingsStreamRegistry::close() {
    store_.reset();
    path_.clear();
    writable_ = false;
}

bool SettingsStreamRegistry::deleteSection(const std::wstring& name) {
    return canWrite() && !name.empty() && store_->removeSection(subsectionPath(path_, name));
}

bool SettingsStreamRegistry::deleteAllSections() {
    if (!canWrite())
        return false;
    bool ok = true;
    for (const auto& name : store_->subsections(path_))
        ok = store_->removeSection(subsectionPath(path_, name)) && ok;
    return ok;
}

bool SettingsStreamRegistry::deleteValue(const std::wstring& name) {
    return canWrite() && store_->removeValue(path_, name);
}

bool SettingsStreamRegistry::deleteAllValues() {
    if (!canWrite())
        return false;
    bool ok = true;
    for (const auto& entry : store_->values(path_))
        ok = store_->removeValue(path_, entry.first) && ok;
    return ok;
}

bool SettingsStreamRegistry::writeWString(const std::wstring& name, const std::wstring& value) {
    return canWrite() && store_->setValue(path_, name, value);
}

bool SettingsStreamRegistry::writeQword(const std::wstring& name, std::uint64_t value) {
    return canWrite() && store_->setValue(path_, name, value);
}

bool SettingsStreamRegistry::writeDword(const std::wstring& name, std::uint32_t value) {
    return canWrite() && store_->setValue(path_, name, value);
}

bool SettingsStreamRegistry::readWString(const std::wstring& name, std::wstring& value, bool multiLine) {
    if (!store_)
        return false;
    const auto stored = store_->value(path_, name);
    const auto* text = stored ? std::get_if<std::wstring>(&*stored) : nullptr;
    if (!text)
        return false;
    // A text is kept whole in the file, so a multi-line read has nothing to join; a single-line read
    // ends at the first zero character, as a text read from the registry does.
    value = multiLine ? *text : text->substr(0, text->find(L'\0'));
    return true;
}

bool SettingsStreamRegistry::readQword(const std::wstring& name, std::uint64_t& value) {
    if (!store_)
        return false;
    const auto stored = store_->value(path_, name);
    const auto* number = stored ? std::get_if<std::uint64_t>(&*stored) : nullptr;
    if (!number)
        return false;
    value = *number;
    return true;
}

bool SettingsStreamRegistry::readDword(const std::wstring& name, std::uint32_t& value) {
    if (!store_)
        return false;
    const auto stored = store_->value(path_, name);
    const auto* number = stored ? std::get_if<std::uint32_t>(&*stored) : nullptr;
    if (!number)
        return false;
    value = *number;
    return true;
}

std::size_t SettingsStreamRegistry::valueCount() const {
    return store_ ? store_->valueCount(path_) : 0;
}

SettingsStreamRegistry::Tree SettingsStreamRegistry::readTree(const std::wstring& path) const {
    Tree tree;
    if (!stores_.user || !stores_.user->hasSection(path))
        return tree;
    std::vector<std::wstring> pending{std::wstring()};
    while (!pending.empty()) {
        const std::wstring relative = pending.back();
        pending.pop_back();
        const std::wstring full = relative.empty() ? path : subsectionPath(path, relative);
        tree.emplace_back(relative, stores_.user->values(full));
        for (const auto& name : stores_.user->subsections(full))
            pending.push_back(relative.empty() ? name : subsectionPath(relative, name));
    }
    return tree;
}

bool SettingsStreamRegistry::writeTree(const std::wstring& path, const Tree& tree) {
    if (!isWriting() || !stores_.user || stores_.user->readOnly())
        return false;
    bool ok = true;
    for (const auto& [relative, values] : tree) {
        const std::wstring full = relative.empty() ? path : subsectionPath(path, relative);
        ok = stores_.user->createSection(full) && ok;
        for (const auto& [name, value] : values)
            ok = stores_.user->setValue(full, name, value) && ok;
    }
    return ok;
}
