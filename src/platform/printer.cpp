#include "platform/printer.h"

#include <QPrinter>

namespace olpra::platform {

QPrinter& Shared_Printer() {
    static QPrinter Printer(QPrinter::HighResolution);
    return Printer;
}

} // namespace olpra::platform
