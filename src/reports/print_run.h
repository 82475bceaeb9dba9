// What a run of several reports keeps between them: the one printer, opened
// when the first report prints, and the status line that names the step
// under way.
#pragma once

#include <QString>

#include <functional>
#include <memory>

#include "platform/canvas.h"

namespace olpra {

using Make_Printer_Fn = std::function<std::unique_ptr<platform::Canvas>()>;

// The one printer of a run: Make's, or the default printer when Make is
// empty, opened at the first call.  Make must outlive the object.
class Run_Printer {
public:
    explicit Run_Printer(const Make_Printer_Fn& Make) : Make_(Make) {}
    platform::Canvas& operator()();
    // The printer for the next report of the run, its documents named Name:
    // the drawing settings are the ones of a new printer, whatever the
    // report before left in force (its font, pens, fill, scale and
    // position), so that every report prints as it does alone.
    platform::Canvas& Next_Report(const QString& Name);

private:
    const Make_Printer_Fn& Make_;
    std::unique_ptr<platform::Canvas> Printer_;
};

// Names a step on the run's status line, where the run has one.  Status must
// outlive the object.
class Run_Status {
public:
    explicit Run_Status(const std::function<void(const QString&)>& Status) : Status_(Status) {}
    void operator()(const char* Text) const;

private:
    const std::function<void(const QString&)>& Status_;
};

} // namespace olpra
