// Copying and printing the graph and the statistics of a results window.
#include <QLabel>
#include <QListWidget>

#include <memory>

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

void Multi_Spc::Print_Output(const std::function<void(platform::Canvas&)>& Print_Pages) {
    State_.Reports.Print_Err = false;
    platform::Hourglass Wait;
    State_.Shell.Spc_Type_Names[static_cast<std::size_t>(Offset)] =
        Search.Context.Repeat_Offset == 1 ? "Repeating Offset" : "Offset";
    if (Services_.Set_Repeat_Offset) {
        Services_.Set_Repeat_Offset(Search.Context.Repeat_Offset);
    }
    // The search's unit system and SC window while the pages are drawn; the
    // ones in force come back afterwards, whatever the printer did.
    Saved_Unit_System = State_.Units.Unit_System;
    Saved_SC_Pct = State_.Settings.SC_Window_Pct;
    State_.Units.Unit_System = Search.Context.Unit_System;
    State_.Settings.SC_Window_Pct = Search.Context.SC_Window_Pct;
    State_.Reports.Assumed_Arc = Search.Context.Assumed_Arc;
    struct Put_Back {
        Multi_Spc& Win;
        ~Put_Back() {
            Win.State_.Units.Unit_System = Win.Saved_Unit_System;
            Win.State_.Settings.SC_Window_Pct = Win.Saved_SC_Pct;
        }
    } Restore{*this};

    std::unique_ptr<platform::Canvas> Printer =
        Services_.Make_Printer
            ? Services_.Make_Printer()
            : platform::Open_Printer(windowTitle(), QString::fromStdString(State_.Shell.Cur_Dir));
    if (Printer) {
        Print_Pages(*Printer);
    }
}

void Multi_Spc::Print_Graph() {
    const QString Type_Caption = Label_Text(Lbl_Spc_Type);
    const QString Best_Caption = Label_Text(Lbl_Best_Spc);
    Print_Output([&](platform::Canvas& Printer) {
        Print_MS_Graph_Page(Printer, State_, Search, Type_Caption, Best_Caption);
    });
}

void Multi_Spc::Print_Stats() {
    Print_Output([&](platform::Canvas& Printer) { Print_MS_Stats_Pages(Printer, State_, Search); });
}

} // namespace olpra
