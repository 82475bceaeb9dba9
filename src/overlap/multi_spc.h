// The results window of a multiple-spacing search: a graph of CU, DU and SC
// over the spacings, the spacing type, the best spacing and a list with one
// row of statistics per spacing.  Every search that runs to its end opens a
// new one; each keeps its search's results and inputs, so that it can show
// the densogram and histograms of a row, copy and print its graph and
// statistics long after the shared state has moved on.
//
// The window's parts live in three files: multi_spc.cpp (the window, its
// load and activation, and the graph and list the search fills),
// multi_spc_output.cpp (copying and printing the graph and the statistics)
// and multi_spc_views.cpp (the densogram and histograms of a row).
#pragma once

#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <map>

#include "common/state.h"
#include "overlap/multi_spacing.h"
#include "platform/mdi_form.h"
#include "views/result_frm.h"

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QToolBar;

namespace olpra {

namespace platform {
class Picture_Box;
}

class Multi_Spc : public platform::Mdi_Form {
    Q_OBJECT
public:
    // The load: toolbar, menus, list and column header; takes over Search.
    // Services: the main window, the printer, the grid reader and what the
    // result windows of a row need.
    Multi_Spc(Program_State& State, Result_Services Services, Multi_Spc_Search Search,
              QWidget* Parent = nullptr);
    ~Multi_Spc() override;

    // ---- Controls --------------------------------------------------------
    QToolBar* Toolbar1 = nullptr;
    std::map<QString, QAction*> Buttons; // by key
    platform::Picture_Box* Pic_Graph = nullptr;
    QLabel* Lbl_Spc_Type = nullptr;
    QLabel* Lbl_Best_Spc = nullptr;
    platform::Picture_Box* Pic_label = nullptr;
    QListWidget* Lst_Stats = nullptr;
    QMenu* Mnu_Spacing = nullptr;
    QAction* Mnu_Prnt_Gr = nullptr;
    QAction* Mnu_Prt_Stats = nullptr;
    QAction* Mnu_Cpy_Gr = nullptr;
    QAction* Mnu_Cpy_Stats = nullptr;
    QAction* Mnu_Close = nullptr;
    QMenu* Mnu_Window = nullptr;
    std::array<QAction*, 4> Mnu_Arr{};

    // ---- The search's results and inputs ---------------------------------
    // Step_Count, Results, the dialog's values (Search.Walk.Params), "Do All
    // Iterations" (Search.Walk.All_Iterations), the snapshot
    // (Search.Context) and the data and inputs evaluated.
    Multi_Spc_Search Search;
    // Set when the window loses the focus: the next activation restores the
    // search's inputs.
    bool Need_Restore = false;

    // ---- Handlers --------------------------------------------------------
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Lst_Stats_DblClick();
    void Toolbar1_ButtonClick(const QString& Key);
    void Mnu_Arr_Click(int Index);

    // The procedure a toolbar key runs (exact, case-sensitive keys); null
    // for any other key.
    using Procedure = void (Multi_Spc::*)();
    static Procedure Toolbar_Action(const QString& Key);

    // ---- Output (multi_spc_output.cpp) -----------------------------------
    void Copy_Graph();
    void Copy_Stats();
    void Print_Graph();
    void Print_Stats();

    // ---- Views of the selected row (multi_spc_views.cpp) -----------------
    void Densogram();
    void Histogram();

protected:
    Program_State& State_;
    Result_Services Services_;

private:
    // The frame of both prints: the search's units, SC window, assumed arc
    // and "Repeating" box in force, the pages drawn on the printer, then the
    // units and SC window in force before put back.
    void Print_Output(const QString& Name,
                      const std::function<void(platform::Canvas&)>& Print_Pages);
    void Build_Toolbar();
    void Build_Menus();
    void Build_Controls();

    // Follows the searched record when the profile window renumbers it.
    Record_Moves_Listener Follow_Record_{[this](const Record_Moves& Moves) {
        Follow_Record(Search.Source, Moves);
        Search.Context.Record_No = Search.Source.Record_No;
    }};
};

// Opens the results window of a finished search: places and sizes it,
// draws the graph, writes the spacing type, the list (one line per step)
// and the best spacing, shows it.  Returns the window.
Multi_Spc* Show_Multi_Spc(Program_State& State, Result_Services Services, Multi_Spc_Search Search);

} // namespace olpra
