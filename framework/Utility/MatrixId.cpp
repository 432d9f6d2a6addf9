/*
 * Writes both ids in decimal, without spaces, minus signs kept.
 */
#include "framework/Utility/MatrixId.h"

namespace kv::quill::corekit::utility {

std::string MatrixId::ToString() const { return "[" + std::to_string(rowId_) + "," + std::to_string(colId_) + "]"; }

}  // namespace kv::quill::corekit::utility
