#pragma once
// Meteo data of a logger body after its last record: the meteo axis of the meteo markers fitted to the
// logger axis, and the meteo, rain and hail block references handed on in batches, each batch with
// the value mask, record size and converter of its records.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/base/DateTimeSpan.hpp"
#include "core/storage/SeqCommon.hpp"
#include "core/storage/SeqRawDataConvertFunc.hpp"
#include "core/types/MeteoResults.hpp"
#include "core/types/MeteoSeqInfo.hpp"
#include "parsers/BlockRef.hpp"

struct UnitInfo;

// Whether the unit is an M40 (by its mapped model number).
bool isM40Unit(const UnitInfo& unit);

// Fits the meteo axis to the logger axis: emptied for a unit other than the M40 without an
// integration period; a record-less period from the logger axis's start put in front when the meteo
// axis starts later; then made to last as long as the logger axis. The cut of the body's gaps (M40
// only) is the caller's.
void fitMeteoAxis(SeqCommon& meteoAxis, const SeqCommon& timeAxis, bool isM40, DateTimeSpan intTime);

// Lets every reference that starts before the end of the one before it (as already moved) start at
// that end. Lengths, positions and the number of references stay.
void closeBlockRefOverlaps(std::vector<BlockRef>& refs);

// One batch of meteo block references.
struct MeteoBatch {
    using ConvFuncPtr = std::shared_ptr<SeqRawDataConvertFunc<MeteoResults, MeteoSeqInfo>>;

    std::vector<BlockRef>* refs = nullptr;
    std::uint32_t mask = 0;         // the values its records give
    std::uint32_t recordBytes = 0;  // bytes of one record at a reference's position
    ConvFuncPtr conv;
    bool feedsRainMarker = false;  // its references also make the rain marker
};

// Where a logger body's references and meteo layout stand.
struct MeteoBatchSources {
    std::vector<BlockRef>* meteoRefs = nullptr;
    std::vector<BlockRef>* rainRefs = nullptr;
    std::vector<BlockRef>* rainRefs2 = nullptr;
    std::vector<BlockRef>* hailRefs = nullptr;
    std::vector<BlockRef>* hailRefs2 = nullptr;
    std::uint32_t meteoMask = 0;
    std::uint32_t meteoMissingMask = 0;
    std::uint32_t meteoRecordBytes = 0;
};

// The batches in the order they are filed, skipping the empty lists: meteo blocks (their mask less
// the values found missing, through `meteoConv`), rain twice (values 0x1000, then 0x6000, which also
// makes the rain marker), hail twice (0x8000, then 0x30000); rain and hail records are 10 bytes.
std::vector<MeteoBatch> meteoBatches(const MeteoBatchSources& sources, MeteoBatch::ConvFuncPtr meteoConv);
