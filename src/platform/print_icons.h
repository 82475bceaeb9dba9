// The pictures of the Print and Printer Setup toolbar buttons, the same in
// every window that has them.
#pragma once

#include <QIcon>

namespace olpra::platform {

// A printer with a printed sheet coming out of it.
QIcon Print_Icon();

// A printer behind a large cog wheel: setting the printer up.
QIcon Printer_Setup_Icon();

} // namespace olpra::platform
