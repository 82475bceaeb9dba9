// The small pictures of the system types in the comparison window's lists,
// and the pictures of the window's toolbar and command buttons.
#pragma once

#include <QIcon>
#include <QImage>
#include <QSize>

namespace olpra {

// The size of a system type's picture.
inline constexpr QSize System_Icon_Size{17, 13};

// The picture of System_Type: 1 Rectangular, 2 Triangular, 3 Equilateral,
// 4 Offset, 5 Single Row, 6 a layout; any other type (a double row, or a
// type a damaged file holds) gets the generic picture.  Black frame, white
// ground, heads as black squares on grey laterals.
QImage System_Type_Image(int System_Type);
QIcon System_Type_Icon(int System_Type);

// The comparison window's own button pictures: saving the comparison,
// calculating, clearing the system list.
QIcon Save_Comparison_Icon();
QIcon Calculate_Icon();
QIcon Clear_List_Icon();

} // namespace olpra
