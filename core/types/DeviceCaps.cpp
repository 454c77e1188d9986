#include "core/types/DeviceCaps.hpp"

bool DeviceCaps::supportsDMQuery() const {
    return unit_->isModel(L"H59") && unit_->softwareVersion.int100 > 300;
}

bool DeviceCaps::usesUpperCaseDR() const {
    return unit_->isModel(L"M40") && unit_->softwareVersion.int100 * 10 + unit_->softwareSubVersion >= 1210;
}
