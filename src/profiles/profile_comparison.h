// The profile comparison: up to four profile records, from any files, drawn
// on one chart with a legend of their test information, copied to the
// clipboard and printed on one page.
#pragma once

#include <QColor>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/state.h"
#include "common/test_info_rec.h"
#include "platform/canvas.h"

class QAction;
class QToolBar;

namespace olpra {

namespace platform {
class Picture_Box;
} // namespace platform

inline constexpr int Comparison_Slot_Count = 4;

// The records chosen for comparison and the list of them that the profile
// window shows (its "List of selected sprinklers").
struct Comparison_Slots {
    // A slot never filled is empty; so is a record without catch cans.
    std::array<std::optional<Test_Info_Rec>, Comparison_Slot_Count> Selected_Profiles;
    // The slot that the next Add fills, 0 to 3.
    int Next_Slot = 0;
    // One line for each slot filled since the last Clear, in slot order.
    QStringList Lines;
    // The line shown as the list's text: the one added last (-1: none).
    int Shown_Line = -1;
};

// The list line of a record: name, model and nozzle without trailing blanks,
// then " @ " and the pressure times Units.Press_Factor in "##0.0".
QString Comparison_Line(const Test_Info_Rec& Rec, const Unit_Set& Units);

// Puts a copy of Current_Record in slot Next_Slot and its line in the list
// (replacing the slot's old line), with the pressure factor of Units_In_Force;
// Next_Slot moves on, after slot 3 back to slot 0.
void Add_To_Comparison(Comparison_Slots& Slots, const Test_Info_Rec& Current_Record,
                       const Unit_Set& Units_In_Force);

// Empties every slot and the list; the next Add fills slot 0.
void Clear_Comparison(Comparison_Slots& Slots);

// Whether Display has something to show (some slot was filled since the
// last Clear): the display command is enabled exactly then.
bool Can_Display_Comparison(const Comparison_Slots& Slots);

// One compared profile as the comparison shows it.
struct Profile_Curve {
    // Rate of catch slot 0 to 60 in the display rate unit of the comparison.
    std::array<float, Max_Catch + 1> Rates{};
    float Spacing = 0;            // catchment spacing, in the record's own distance unit
    std::int16_t Catch_Count = 0; // 0 marks an empty slot
    float Axis_Length = 0;        // leg length, display distance units
    float Radius = 0;             // radius of throw, display distance units
    bool Is_Metric = false;       // the record holds metric data
    float Flow = 0;               // Flow_Rate as stored
};

struct Comparison_Curves {
    std::array<Profile_Curve, Comparison_Slot_Count> Curves;
    // Every slot is shown in metric: some record is metric, or the chosen
    // system is metric.  Otherwise every slot is shown in English.
    bool Show_Metric = false;
};

// Derives the four curves in the comparison's one unit system.  None when a
// record with catch cans cannot be evaluated (the profile loader refuses
// it); then Refusal, when given, receives the slot and the loader's reason.
// Units is only read.
std::optional<Comparison_Curves> Derive_Comparison(const Comparison_Slots& Slots,
                                                   const Unit_State& Units,
                                                   std::string* Refusal = nullptr);

// Puts the display set of Slot in force: metric (with the factors 1.0 for a
// metric record) or English.
void Apply_Comparison_Units(Unit_State& Units, const Comparison_Curves& Data, int Slot);

// The colour of a slot's curve and legend column.
QColor Comparison_Slot_Colour(int Slot);

// The legend labels (Mfg., Model, ... Flow) and a slot's eight values in the
// unit set in force.
std::array<QString, 8> Comparison_Legend_Labels();
std::array<QString, 8> Comparison_Legend_Values(const Test_Info_Rec& Rec,
                                                const Profile_Curve& Curve, const Unit_Set& Units);

// Draws the comparison chart on Chart and, when given, the legend on Legend
// (twips, its top at y = 0): derives the curves, scales every automatic axis
// and writes its values back to the settings (with Data_Max for an automatic
// Y axis), and leaves the chart bounds set.  Cur_Test, the profile's
// Test_Minutes and Value_Divisor are left as slot 3's (the last slot
// handled, empty or not); the units in force (set, storage scale and
// system) are as they were before the draw.  A
// record that cannot be drawn or an axis maximum that is not positive beeps
// and says "Can't display profile!" with the reason; nothing is drawn then.
// Returns the curves drawn.
std::optional<Comparison_Curves> Draw_Comparison(platform::Canvas& Chart, platform::Canvas* Legend,
                                                 Program_State& State,
                                                 const Comparison_Slots& Slots);

// Prints the comparison on one page on the axes in State.Settings: one
// report header per filled slot (its record as Cur_Test, its box 8 x slot
// lines down), the chart with numbered curves, and a radius line per slot;
// then ends the document.  A printer failure in a header has been reported
// there; one after it is reported once ("Printer Error"), ends the document
// and sets Print_Err.  When the curves cannot be derived or an axis maximum
// is not positive it prints nothing and says "Can't display profile!" with
// the reason, as the window does.  Leaves Cur_Test holding the last filled
// slot's record; the units in force are as they were before the print.
void Print_Comparison(platform::Canvas& Printer, Program_State& State,
                      const Comparison_Slots& Slots);

// Makes the canvas a print goes to; the system printer when empty.
using Comparison_Printer = std::function<std::unique_ptr<platform::Canvas>()>;

// The comparison window: chart, legend, Copy, Print and Close.  It draws
// once, while it is built.
class Multi_Profile_Frm : public QDialog {
    Q_OBJECT
public:
    Multi_Profile_Frm(Program_State& State, const Comparison_Slots& Slots,
                      Comparison_Printer Make_Printer = {}, QWidget* Parent = nullptr);
    ~Multi_Profile_Frm() override;

    platform::Picture_Box* Pic_Prof;
    platform::Picture_Box* Pic_Legend;
    QToolBar* Toolbar1;
    QAction* Mnu_Copy;
    QAction* Mnu_Print;
    QAction* Mnu_Close;

    // The toolbar's buttons by key: "Copy to Clipboard" and "Print"; any
    // other key does nothing.
    void Comparison_Toolbar_Click(const QString& Key);
    void Copy_Comparison_Chart();
    void Print_Comparison_Page();

    // Whether the chart was drawn while loading.
    bool Drawn() const { return Drawn_; }

private:
    Program_State& State_;
    Comparison_Slots Slots_;
    Comparison_Printer Make_Printer_;
    bool Drawn_ = false;
};

// Shows the comparison window modally for the current selection.
void Display_Comparison(Program_State& State, Comparison_Slots& Slots, QWidget* Parent,
                        Comparison_Printer Make_Printer = {});

} // namespace olpra
