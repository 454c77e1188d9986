// Registers the record-file converters with every archive kind included here, so that a sequence's
// converter pointer can be saved and loaded through its export key.

#include "core/archive/AllArchives.hpp"

#include "core/storage/SeqBinFileConvFuncSerialize.hpp"

BOOST_CLASS_EXPORT_IMPLEMENT(SeqBinFile_LoggerSeqConvFunc)
BOOST_CLASS_EXPORT_IMPLEMENT(SeqBinFile_DoubleSeqConvFunc)
BOOST_CLASS_EXPORT_IMPLEMENT(SeqBinFile64_TimeSeqConvFunc)

void linkSeqBinFileConvFuncExports() {}
