// The sprinkler search: the grid files and profile records of the data
// folder whose arc suits a sprinkler type, listed for the user to pick
// from; the picks become the type's selection list.
#pragma once

#include <QDialog>
#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

#include "common/state.h"

class QGroupBox;
class QListWidget;
class QPushButton;

namespace olpra {

struct Search_Request {
    std::string Folder;
    std::int16_t Type_Arc = 90; // 0: variable arc
    bool Grids = true;
    bool Profiles = true;
    bool All_Part_Circles = false;
};

// What a search found: the display lines (name and model, nozzle, pressure
// and record, separated by Tabs) and their sources, grid files first.
struct Search_Found {
    std::vector<std::string> Grid_Lines;
    std::vector<std::string> Profile_Lines;
    std::vector<Spr_List_Entry> Entries; // grid lines', then profile lines'
    // The refusals of the grid reader, one message each (UTF-8).
    std::vector<std::string> Refused;
};

// The folder's entries matching "*.DT?" (grids) or "*.PRF" (profiles) in
// any letter case, in alphabetical order; names that the list and layout
// files cannot hold (Is_Storable_Data_Name) are left out.
std::vector<std::string> Data_Files(const std::string& Folder, bool Grids);

// Scans the folder.  Grid files: audits (type codes 3 and 6) never; a file
// whose name does not end in "M" only when its arc is 360 or more; then its
// arc rounded must equal the type's, or for the variable arc be none of 90,
// 180 and 360.  Profile records: the arc equals the type's, or for the
// variable arc is none of 90, 180 and 360 (with All_Part_Circles: any below
// 360).  Reading overwrites Cur_Test and the shared grid.
Search_Found Search_Data_Folder(Program_State& State, const Search_Request& Request);

// "90 Degree Sprinklers", or "Variable Degree Sprinklers" for arc 0.
std::string Search_Caption(std::int16_t Type_Arc);

// The selection-list text of a picked search line: name and model fitted to
// 27 characters, the nozzle to 13, a blank, the pressure, a blank, the
// record.
std::string Selection_Line(const std::string& Search_Line);

// Makes the picks type T's list (texts and sources), growing List_Max to
// hold them; the other lists stay.
void Apply_Search_Picks(Layout_State& Lay, int T, const std::vector<std::string>& Lines,
                        const std::vector<Spr_List_Entry>& Entries);

class Srch_Frm : public QDialog {
    Q_OBJECT
public:
    Srch_Frm(Program_State& State, const Search_Request& Request, QWidget* Parent = nullptr);

    QGroupBox* Frm_Grid = nullptr;
    QListWidget* Lst_Grid = nullptr;
    QGroupBox* Frm_Prf = nullptr;
    QListWidget* Lst_Prfs = nullptr;
    QPushButton* Cmd_Sel_G = nullptr;
    QPushButton* Cmd_Sel_P = nullptr;
    QPushButton* Cmd_Close = nullptr;

    // Lists what the folder holds; false (after the message "No ...
    // Found") when nothing suits, and the dialog is then not to be shown.
    bool Form_Load();
    void Cmd_Sel_G_Click();
    void Cmd_Sel_P_Click();
    void Cmd_Close_Click();

    // After OK: the selection-list lines of the picked lines and their
    // sources, grid lines first.
    const std::vector<std::string>& Picked_Lines() const { return Picked_Lines_; }
    const std::vector<Spr_List_Entry>& Picked_Entries() const { return Picked_Entries_; }
    bool Accepted() const { return Accepted_; }

private:
    Program_State& State_;
    Search_Request Request_;
    Search_Found Found_;
    std::vector<std::string> Picked_Lines_;
    std::vector<Spr_List_Entry> Picked_Entries_;
    bool Accepted_ = false;
};

} // namespace olpra
