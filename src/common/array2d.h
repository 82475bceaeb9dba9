// A two-dimensional array with lower bounds of its own (0 for the grids,
// -1 for the layout coverage), stored row by row.
#pragma once

#include <cassert>
#include <cstddef>
#include <vector>

namespace olpra {

template <typename T> class Array2D {
public:
    Array2D() = default;

    // Re-dimensions to rows Row_Lo..Row_Hi and columns Col_Lo..Col_Hi (both
    // bounds included), every element Fill.  An upper bound below its lower
    // bound gives an empty dimension.
    void Redim(int Row_Lo, int Row_Hi, int Col_Lo, int Col_Hi, T Fill = T{}) {
        Row_Lo_ = Row_Lo;
        Col_Lo_ = Col_Lo;
        Rows_ = Row_Hi >= Row_Lo ? Row_Hi - Row_Lo + 1 : 0;
        Cols_ = Col_Hi >= Col_Lo ? Col_Hi - Col_Lo + 1 : 0;
        Data_.assign(static_cast<std::size_t>(Rows_) * static_cast<std::size_t>(Cols_), Fill);
    }

    T& operator()(int Row, int Col) { return Data_[Index(Row, Col)]; }
    const T& operator()(int Row, int Col) const { return Data_[Index(Row, Col)]; }

    // Pointer to the element (Row, Col); the rest of the row follows it.
    T* Row_Ptr(int Row, int Col = 0) { return &Data_[Index(Row, Col)]; }
    const T* Row_Ptr(int Row, int Col = 0) const { return &Data_[Index(Row, Col)]; }

    bool In_Bounds(int Row, int Col) const {
        return Row >= Row_Lo_ && Row < Row_Lo_ + Rows_ && Col >= Col_Lo_ && Col < Col_Lo_ + Cols_;
    }

    int Row_Lo() const { return Row_Lo_; }
    int Row_Hi() const { return Row_Lo_ + Rows_ - 1; }
    int Col_Lo() const { return Col_Lo_; }
    int Col_Hi() const { return Col_Lo_ + Cols_ - 1; }
    bool Empty() const { return Data_.empty(); }

    friend bool operator==(const Array2D&, const Array2D&) = default;

private:
    std::size_t Index(int Row, int Col) const {
        assert(In_Bounds(Row, Col));
        return static_cast<std::size_t>(Row - Row_Lo_) * static_cast<std::size_t>(Cols_) +
               static_cast<std::size_t>(Col - Col_Lo_);
    }

    int Row_Lo_ = 0;
    int Col_Lo_ = 0;
    int Rows_ = 0;
    int Cols_ = 0;
    std::vector<T> Data_;
};

using Float_Grid = Array2D<float>;

} // namespace olpra
