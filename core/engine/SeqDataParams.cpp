#include "core/engine/SeqDataParams.hpp"

void SeqDataParams::resize(int n) {
    const std::size_t size = dataAccess != nullptr ? dataAccess->getRecordSize() : 0;
    buffer.resize(n > 0 ? static_cast<std::size_t>(n) * size : 0);
}

void SeqDataParams::reserveRecords(std::size_t n) {
    const std::size_t size = dataAccess != nullptr ? dataAccess->getRecordSize() : 0;
    if (buffer.size() < n * size) {
        buffer.resize(n * size);
    }
}
