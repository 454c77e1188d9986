#include "settings/MainSplitterSettings.hpp"

#include "settings/SettingsStreamRegistry.hpp"

namespace plot::settings::templates {

template <class T>
bool MainSplitterSettings<T>::serialize(SettingsStream* stream, const std::wstring& path) {
    auto* registry = dynamic_cast<SettingsStreamRegistry*>(stream);
    if (!registry)
        return false;
    if (!registry->isWriting()) {
        stored = registry->readTree(path);
        return true;
    }
    return registry->writeTree(path, stored);
}

template class MainSplitterSettings<>;

}  // namespace plot::settings::templates
