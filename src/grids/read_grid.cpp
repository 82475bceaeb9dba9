/*
 * Loads a grid file into the shared state through Try_Load_Grid_File and, on a reported failure,
 * beeps and shows the failure's message under the title Olpra.
 */
#include "grids/read_grid.h"

#include <QString>

#include <optional>

#include "grids/grid_file.h"
#include "platform/dialogs.h"

namespace olpra {

bool Read_Grid_File(const std::string& Path, Program_State& State, bool Rescale) {
    const std::optional<Grid_Load_Failure> Failure = Try_Load_Grid_File(Path, State, Rescale);
    if (!Failure) {
        return true;
    }
    Report_Grid_Load_Failure(*Failure);
    return false;
}

void Report_Grid_Load_Failure(const Grid_Load_Failure& Failure) {
    platform::Ui().Beep();
    // A damaged file gets a second beep.
    if (Failure.Damaged) {
        platform::Ui().Beep();
    }
    platform::Ui().Message(QString::fromStdString(Failure.Message), QStringLiteral("Olpra"),
                           platform::Msg_Icon::Exclamation, platform::Msg_Buttons::OK);
}

} // namespace olpra
