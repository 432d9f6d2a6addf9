#pragma once
#include <cstddef>
#include <functional>
#include <string>

namespace kv::quill::corekit::utility {

// A grid place by row and column, with the arithmetic of grid offsets.
class MatrixId {
public:
    MatrixId(int rowId, int colId) : rowId_(rowId), colId_(colId) {}

    int RowId() const { return rowId_; }
    int ColId() const { return colId_; }

    friend MatrixId operator+(const MatrixId& a, const MatrixId& b) { return {a.rowId_ + b.rowId_, a.colId_ + b.colId_}; }
    friend MatrixId operator*(const MatrixId& id, int multiplier) {
        return {id.rowId_ * multiplier, id.colId_ * multiplier};
    }
    friend bool operator==(const MatrixId& a, const MatrixId& b) { return a.rowId_ == b.rowId_ && a.colId_ == b.colId_; }

    // "[row,column]", so row 2 and column 5 give [2,5].
    std::string ToString() const;

private:
    int rowId_;
    int colId_;
};

}  // namespace kv::quill::corekit::utility

// Hashes by value, agreeing with ==, so an equal id finds its entry in a set or map.
template <>
struct std::hash<kv::quill::corekit::utility::MatrixId> {
    std::size_t operator()(const kv::quill::corekit::utility::MatrixId& id) const noexcept {
        const auto row = static_cast<std::size_t>(static_cast<unsigned>(id.RowId()));
        const auto col = static_cast<std::size_t>(static_cast<unsigned>(id.ColId()));
        return (row * 0x9E3779B97F4A7C15ull) ^ col;
    }
};
