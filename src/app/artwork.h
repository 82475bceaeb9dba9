// The program's icon and logo, drawn for this program.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace olpra {

QIcon Program_Icon();

// The logo picture: two sprinklers throwing water over a row of catch cans,
// centred on Centre_X (pixels).
QPixmap Logo_Pixmap(QSize Size, int Centre_X);

} // namespace olpra
