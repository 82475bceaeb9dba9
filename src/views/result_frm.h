// The frame every result window shares: a child window that shows one
// evaluated spacing.  It keeps a snapshot of the evaluation it shows, so that
// it can print it again at any later time, marks itself stale when it loses
// the focus (other windows may then change the shared state), copies its
// picture to the clipboard, arranges the child windows from its Window menu
// and dispatches its toolbar buttons by key.
//
// A result window derives from Result_Frm, passes its Result_Frame_Options
// to the constructor (which builds the menus and the toolbar and takes the
// snapshot from the shared state), then builds its own controls and takes its
// own copies of the data its read-out needs.  It overrides the hooks it needs:
//   Copy_Source      the picture Copy_Picture takes (none: no copy);
//   Recompute_Own    its own computation after the statistics and the SC
//                    when a print re-establishes the evaluation;
//   Print_Report     its report;
//   Toolbar_Key      its own toolbar keys (Copy and Print are the frame's);
//   Form_Activate / Form_Deactivate (call the frame's Form_Deactivate).
#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/evaluation_in_force.h"
#include "common/overlap_context.h"
#include "common/state.h"
#include "engine/overlap.h"
#include "overlap/evaluation.h"
#include "platform/canvas.h"
#include "platform/mdi_form.h"

class QAction;
class QIcon;
class QLabel;
class QMenu;
class QMenuBar;
class QToolBar;

namespace olpra {

namespace platform {
class Hourglass;
class Picture_Box;
} // namespace platform

// What the overlap window's controls say when a command runs.
struct Overlap_Command_Inputs {
    Spacing_Boxes Boxes;   // Txt_Spc_Param(1) to (4)
    Overlap_Inputs Inputs; // the overlap catchment spacing and "Repeating"
    int Slider = 0;        // densogram size: 0 automatic, 1 to 10
    Overlap_Source Source; // the data the window evaluates
    // The unit system, SC window and assumed arc of the window's own
    // evaluation.  The window's commands run while it is active, when the
    // shared state holds them too; the multiple-spacing search, run from its
    // own dialog, puts them in force from here.
    Overlap_Settings Settings;
    // Receives the text that the offset box shows afterwards (Triangular and
    // Equilateral: half the distance between heads); left alone for the
    // other types and when the command is refused before reading the boxes.
    std::optional<std::string>* Offset_Text_Out = nullptr;
};

// What a result window asks of the rest of the program.
struct Result_Services {
    platform::Mdi_Main_Window* Main = nullptr;
    // The printer; the system printer when empty.
    std::function<std::unique_ptr<platform::Canvas>()> Make_Printer;
    // Reads a grid file, for a print of a grid evaluation.
    Grid_File_Reader Read_Grid;
};

// What a result command does before it opens its window: checks the spacing
// boxes, takes them into the shared state (the offset box's text goes to
// Command.Offset_Text_Out) and evaluates the overlap with its statistics and
// SC (none for Single Head).  False when it was refused; the reason was
// shown then (title "Overlap") and Wait was let go first.
bool Evaluate_Result_Command(Program_State& State, const Overlap_Command_Inputs& Command,
                             std::optional<platform::Hourglass>& Wait);

// A result window's caption: Prefix ("Dens. - ", "Hist. - "), the spacing
// type's name, the spacing in the order the user typed it ("40.0 x 35.0",
// Offset and Double Row with the offset, Double Row with the pattern width),
// then the sprinkler in brackets "(ROTOR B2 #8 @ 50.0)" from the current
// record.  Without Double_Row_Extras a Double Row shows its two distances
// only.
QString Result_Caption(const Program_State& State, const std::string& Prefix,
                       const Overlap_Context& Snapshot, float Pattern_Width,
                       bool Double_Row_Extras = true);

// The printer of a result window's report Name: the services' printer, or
// the system printer with the window's Title and the data folder Folder; the
// files of a printer that prints to PDF files are named after the report.
std::unique_ptr<platform::Canvas> Open_Result_Printer(const Result_Services& Services,
                                                      const QString& Title,
                                                      const std::string& Folder,
                                                      const QString& Name);

// A rectangle given in twips, in pixels of the screen.
QRect Twips_Rect(int Left, int Top, int Width, int Height);

// A result window's picture at Geometry (pixels): white, cleared, with its
// pointer moves reported to Form's event filter for the read-out.
platform::Picture_Box* New_Result_Picture(QWidget* Form, const QRect& Geometry);

// The read-out label over Picture: tool-tip colours, letting the mouse pass
// through to the picture, hidden until the pointer is over a value.
QLabel* New_Read_Out_Label(QWidget* Picture);

// The "&Window" menu of a result window on Bar: "Tile &Horizontally", "Tile
// &Vertically", "&Cascade" and "&Arrange Icons" (Items 0 to 3, each calling
// Click with its index), then the main window's list of open windows.
QMenu* Add_Window_Menu(QMenuBar* Bar, platform::Mdi_Main_Window* Main,
                       std::array<QAction*, 4>& Items, const std::function<void(int)>& Click);

// Closes a result window: its sub-window when it has one.
void Close_Result_Window(platform::Mdi_Form& Form);

// A toolbar button's picture.
enum class Result_Icon { Copy, Print, Grid, View_3D };
QIcon Result_Button_Icon(Result_Icon Picture);

struct Result_Button {
    QString Key; // what Toolbar1_ButtonClick dispatches on
    QString Tip; // tool tip and description
    Result_Icon Picture;
};

// How one kind of result window differs from the others.
struct Result_Frame_Options {
    // The first menu: "&Densogram", "&Histogram", "&Plot", "&Sliding Window".
    QString Menu_Caption;
    // Whether the first menu has "&Copy to Clipboard" (Mnu_Copy).
    bool Copy_Item = true;
    // The toolbar's buttons in order.
    std::vector<Result_Button> Buttons;
    // Whether the snapshot keeps SC_Window_Pct and a print restores it;
    // without it a print uses the percentage current at the print.
    bool Keeps_SC_Pct = true;
    // Whether the snapshot keeps Value_Round.
    bool Keeps_Value_Round = false;
    // Whether the snapshot keeps Hist_Cells and Hist_Top and a print
    // restores them.
    bool Keeps_Histogram_Range = false;
    // Whether a print re-establishes the evaluation also while the window is
    // fresh; otherwise a fresh window prints from the shared results, which
    // still hold its evaluation.
    bool Restore_When_Fresh = true;
};

class Result_Frm : public platform::Mdi_Form {
    Q_OBJECT
public:
    // The load: builds the menus and the toolbar and takes the snapshot of
    // the evaluation the shared state holds now.  Source and Inputs are what
    // was evaluated; with Single Row the shared distances are as the pattern
    // uses them (exchanged) and the snapshot keeps them in the order the user
    // typed them, which every re-evaluation exchanges again the same way.
    Result_Frm(Program_State& State, Result_Services Services, Overlap_Source Source,
               Overlap_Inputs Inputs, Result_Frame_Options Options, QWidget* Parent = nullptr);
    ~Result_Frm() override;

    // ---- Controls --------------------------------------------------------
    QToolBar* Toolbar1 = nullptr;
    std::map<QString, QAction*> Buttons; // by key
    QMenu* Mnu_Result = nullptr;         // the first menu
    QAction* Mnu_Copy = nullptr;         // null without a copy item
    QAction* Mnu_Print = nullptr;
    QAction* Mnu_Close = nullptr;
    QMenu* Mnu_Window = nullptr;
    std::array<QAction*, 4> Mnu_Icon{};

    // ---- Snapshot --------------------------------------------------------
    Overlap_Context Snapshot;
    // False after the load and after every print, true after every
    // deactivation.
    bool Need_Restore = false;
    // The evaluation's inputs the snapshot record does not hold: the Double
    // Row pattern width, the overlap catchment spacing, and the measured
    // grid of a grid source.
    float Own_Pattern_Width = 0;
    Overlap_Inputs Own_Inputs;
    std::shared_ptr<const Measured_Grid> Own_Measured;
    // A profile source: the record's bytes as read (see Overlap_Source).
    std::optional<Test_Info_Rec> Own_Record_Bytes;
    // The units the evaluation was made in: every print is in them, whatever
    // the user chose for the window since.
    Unit_Values Own_Units;

    // ---- Operations ------------------------------------------------------
    // Copies Copy_Source() to the clipboard (nothing when it has none).
    void Copy_Picture();
    // Prints the window's own evaluation (in force while the window's
    // events run): when it must (stale, or always with Restore_When_Fresh)
    // it is re-established first: snapshot written back, source read again
    // (the window's record, which follows the profile window's
    // renumbering), assumed arc, overlap, statistics and SC, Recompute_Own.
    // A source that cannot be read or evaluated again is reported and the
    // print abandoned.
    void Print_Result();
    // "Copy to Clipboard", "Print", else Toolbar_Key.
    void Toolbar1_ButtonClick(const QString& Key);
    // Window menu item 0 to 3: tile horizontally, vertically, cascade,
    // arrange icons.
    void Mnu_Icon_Click(int Index);

    void Form_Deactivate() override;

protected:
    virtual platform::Picture_Box* Copy_Source() { return nullptr; }
    virtual void Recompute_Own() {}
    // Inputs: the overlap inputs the evaluation was made with.
    virtual void Print_Report(const Overlap_Inputs& Inputs) { (void)Inputs; }
    virtual void Toolbar_Key(const QString& Key) { (void)Key; }

    // The printer a report draws on, its documents named Name (the file a
    // printer that prints to PDF files writes is named after the report,
    // not after the window).
    std::unique_ptr<platform::Canvas> Open_Report_Printer(const QString& Name);

    Program_State& State_;
    Result_Services Services_;
    const Result_Frame_Options Options_;

private:
    void Build_Menus();
    void Build_Toolbar();
    void Take_Snapshot(const Overlap_Source& Source, const Overlap_Inputs& Inputs);

    // Follows the window's record when the profile window renumbers it.
    Record_Moves_Listener Follow_Record_;
};

} // namespace olpra
