#pragma once
// The logger-body reader of the G3x lineage: every logger record goes through the parser's record
// decoders (undefined values, overload periods, time lists). Readers of later models derive from it
// so that no model loses them.

#include <cstdint>

#include "parsers/LoggerBodyReader.hpp"

class UnitFileParserG3x_ver514;

class G3xLoggerBodyReader : public LoggerBodyReader {
public:
    explicit G3xLoggerBodyReader(UnitFileParserG3x_ver514& parser);

    void decodeLoggerRecord(const std::uint8_t* record, std::uint32_t size, std::int64_t recNo,
                            std::int64_t start, std::int64_t end, LoggerMarkerSets& sets) override;

private:
    UnitFileParserG3x_ver514& g3x_;
};
