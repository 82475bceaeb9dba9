// The printer that every report and the printer setup dialog share.
#pragma once

class QPrinter;

namespace olpra::platform {

// The one printer of the program, set up by File > Printer Setup... and used
// by every report.
QPrinter& Shared_Printer();

} // namespace olpra::platform
