#include "core/storage/SeqBinFile64.hpp"

#include <cstring>

bool SeqBinFile64::write(Db100, unsigned, bool) {
    return false;
}
bool SeqBinFile64::write(Db100, bool) {
    return false;
}
bool SeqBinFile64::write(const SLMResults&) {
    return false;
}
bool SeqBinFile64::write(const VLMResults&) {
    return false;
}
bool SeqBinFile64::write(const DoseMeterResults&) {
    return false;
}

bool SeqBinFile64::write(const OctaveResults&) {
    return false;
}
bool SeqBinFile64::write(const FFTResults&) {
    return false;
}

bool SeqBinFile64::write(const DateTimeSpan& span) {
    const std::int64_t ms = span.GetTotalMilliseconds();
    return writeRaw8(&ms);
}

bool SeqBinFile64::writeRaw8(const void* bytes) {
    if (!beginRecord(8))
        return false;
    std::int64_t v;
    std::memcpy(&v, bytes, 8);
    put64(v);
    return endRecord();
}
