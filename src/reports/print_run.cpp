/*
 * Opens the run's printer at first use, renames it and resets it between reports, and passes
 * status texts on when a callback is set.
 */
#include "reports/print_run.h"

#include "platform/printer_canvas.h"

namespace olpra {

platform::Canvas& Run_Printer::operator()() {
    if (!Printer_) {
        // Opened once, later calls return the same printer.
        Printer_ = Make_ ? Make_() : platform::Open_Printer(QString(), QString());
    }
    return *Printer_;
}

platform::Canvas& Run_Printer::Next_Report(const QString& Name) {
    platform::Canvas& Printer = (*this)();
    Printer.Name_Documents(Name);
    Printer.Reset_Drawing_State();
    return Printer;
}

void Run_Status::operator()(const char* Text) const {
    if (Status_) {
        Status_(QString::fromLatin1(Text));
    }
}

} // namespace olpra
