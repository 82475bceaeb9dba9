#include "reports/print_run.h"

#include "platform/printer_canvas.h"

namespace olpra {

platform::Canvas& Run_Printer::operator()() {
    if (!Printer_) {
        Printer_ = Make_ ? Make_() : platform::Open_Printer(QString(), QString());
    }
    return *Printer_;
}

void Run_Status::operator()(const char* Text) const {
    if (Status_) {
        Status_(QString::fromLatin1(Text));
    }
}

} // namespace olpra
