// The pictures of the toolbar buttons that several windows share (Print,
// Printer Setup, Open, New, Edit, Delete, Overlap and the two unit
// buttons), the same in every window that has them.
#pragma once

#include <QIcon>

namespace olpra::platform {

// A printer with a printed sheet coming out of it.
QIcon Print_Icon();

// A printer behind a large cog wheel: setting the printer up.
QIcon Printer_Setup_Icon();

// Open: a folder.
QIcon Open_Icon();
// New: a page with a plus.
QIcon New_Icon();
// Edit: a pencil over a page.
QIcon Edit_Icon();
// Delete: a cross.
QIcon Delete_Icon();
// Overlap: two overlapping throws.
QIcon Overlap_Icon();
// The unit buttons: "ft" or "m".
QIcon Units_Icon(bool Metric);

} // namespace olpra::platform
