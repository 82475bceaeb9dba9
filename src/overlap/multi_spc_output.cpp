// Copying and printing the graph and the statistics of a results window.
#include <QLabel>
#include <QListWidget>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

#include "common/scoped_restore.h"
#include "overlap/multi_spacing_output.h"
#include "overlap/multi_spc.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "platform/picture_box.h"
#include "platform/printer_canvas.h"

namespace olpra {

namespace {

QString Label_Text(const QLabel* Label) {
    return Label != nullptr ? Label->text() : QString();
}

} // namespace

void Multi_Spc::Copy_Graph() {
    if (Pic_Graph != nullptr) {
        platform::Copy_Picture_To_Clipboard(*Pic_Graph);
    }
}

void Multi_Spc::Copy_Stats() {
    platform::Hourglass Wait;
    QStringList Lines;
    if (Lst_Stats != nullptr) {
        for (int I = 0; I < Lst_Stats->count(); ++I) {
            Lines.push_back(Lst_Stats->item(I)->text());
        }
    }
    platform::Set_Clipboard_Text(
        MS_Stats_Text(Lines, Search.Context.SC_Window_Pct, Search.Walk.Spc_Type));
}

void Multi_Spc::Print_Output(const QString& Name,
                             const std::function<void(platform::Canvas&)>& Print_Pages) {
    State_.Reports.Print_Err = false;
    platform::Hourglass Wait;
    const Overlap_Context& C = Search.Context;
    State_.Reports.Assumed_Arc = C.Assumed_Arc;
    // The search's units, SC window and data while the pages are drawn: the
    // whole unit set its rows are in and the record they were computed from
    // (kept, so that no later read, failed or not, can put another one under
    // this window's caption).  The ones in force come back afterwards,
    // whatever the printer did.
    const Scoped_Units Keep_Units(State_.Units);
    const Scoped_Restore Keep_SC_Pct(State_.Settings.SC_Window_Pct);
    const Scoped_Restore Keep_Record(State_.Cur_Test);
    const Scoped_Restore Keep_Profile(State_.Profile);
    const Scoped_Restore Keep_Type_Code(State_.Grid.Grid_Type_Code);
    const Scoped_Restore Keep_Source(State_.Spacing.Data_Source);
    const Scoped_Restore Keep_Repeat(State_.Spacing.Repeat_Offset);
    State_.Spacing.Repeat_Offset = C.Repeat_Offset;
    State_.Units.Unit_System = C.Unit_System;
    State_.Units.Cur_Units = Search.Units;
    State_.Units.Value_Round = C.Value_Round;
    State_.Settings.SC_Window_Pct = C.SC_Window_Pct;
    State_.Cur_Test = Search.Record;
    State_.Profile = Search.Profile;
    State_.Grid.Grid_Type_Code = Search.Grid_Type_Code;
    State_.Spacing.Data_Source = C.Source_Kind;

    // Both reports share the window: their files are named after the report.
    std::unique_ptr<platform::Canvas> Printer =
        Open_Result_Printer(Services_, windowTitle(), State_.Shell.Cur_Dir, Name);
    if (Printer) {
        Print_Pages(*Printer);
    }
}

void Multi_Spc::Print_Graph() {
    const QString Type_Caption = Label_Text(Lbl_Spc_Type);
    const QString Best_Caption = Label_Text(Lbl_Best_Spc);
    Print_Output(QStringLiteral("multi-spacing-graph"), [&](platform::Canvas& Printer) {
        Print_MS_Graph_Page(Printer, State_, Search, Type_Caption, Best_Caption);
    });
}

void Multi_Spc::Print_Stats() {
    Print_Output(QStringLiteral("multi-spacing-statistics"),
                 [&](platform::Canvas& Printer) { Print_MS_Stats_Pages(Printer, State_, Search); });
}

} // namespace olpra
