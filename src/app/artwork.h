// The program's icon and logo, drawn for this program.
#pragma once

#include <QIcon>
#include <QImage>
#include <QSize>

namespace olpra {

QIcon Program_Icon();

// The logo picture: two sprinklers throwing water over a row of catch cans,
// centred on Centre_X (pixels).
QImage Logo_Image(QSize Size, int Centre_X);

// A blank opaque image of Size for drawing on.  One the size of a window
// spans some 1,200 memory pages, each of which costs a fault when first
// drawn on, and those faults take longer than the drawing itself: its
// pixels are therefore asked of the system in large pages where it gives
// them.
QImage Window_Size_Image(QSize Size);

} // namespace olpra
