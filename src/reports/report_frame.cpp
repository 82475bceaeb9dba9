/*
 * Draws the shared frame of the evaluation reports on a platform canvas: the title lines and
 * test-information box, the statistics box, the figure of a scheduling-coefficient window and the
 * painted squares of a densogram. Header_Body switches from the printer's default scale to the
 * page model, and every later helper draws at the current y in that model. Print_Report_Header and
 * Print_Report_Page wrap the drawing in handlers: a Printer_Failure becomes one message, an ended
 * document and Print_Err; any other exception becomes a message only. Print_Report_Page reads
 * Print_Err after the header and ends the document itself once the body is drawn.
 * Typed_Spacing_Order swaps the head and lateral spacings of a Single Row only for its own
 * lifetime.
 */
#include "reports/report_frame.h"

#include <QColor>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/cp1252.h"
#include "common/fixed_text.h"
#include "common/numbers.h"
#include "common/pressure.h"
#include "common/spacing_names.h"
#include "engine/units.h"
#include "platform/dialogs.h"

namespace olpra {

namespace {

// Stored texts are code page 1252; the canvas prints Unicode.
QString Stored_Text(std::string_view Bytes) {
    return QString::fromStdString(Cp1252_To_Utf8(Bytes));
}

QString Field(const Test_Info_Rec& Rec, Test_Field F) {
    // Printed as stored, trailing blanks included.
    return Stored_Text(Rec.Get(F));
}

float Field_Number(const Test_Info_Rec& Rec, Test_Field F) {
    return static_cast<float>(Leading_Number(Rec.Get(F)));
}

QString Format(double Value, std::string_view Pattern) {
    return QString::fromStdString(Format_Pattern(Value, Pattern));
}

QString Unit_Text(const std::string& Unit) {
    return QString::fromStdString(Unit);
}

// Prints Text so that it ends at X.
void Print_Right(platform::Canvas& P, const QString& Text, double X, bool End_Line = false) {
    P.Set_Current_X(X - P.Text_Width(Text));
    P.Print(Text, End_Line);
}

// Prints Text centred on X.
void Print_Centred(platform::Canvas& P, const QString& Text, double X, bool End_Line) {
    P.Set_Current_X(X - P.Text_Width(Text) / 2);
    P.Print(Text, End_Line);
}

// Mode 0 prints two title lines and Mode 1 prints three; a Mode above 1 prints two and then pushes
// the box down Mode page units.
void Header_Body(platform::Canvas& P, Program_State& State, std::int16_t Mode) {
    const Test_Info_Rec& Rec = State.Cur_Test;
    const Unit_Set& U = State.Units.Cur_Units;

    // Title block, in the printer's own twips.
    P.Scale_Default();
    P.Set_Current(0, 0);
    P.Fill_Style = platform::Fill_Mode::Transparent;
    P.Draw_Style = platform::Line_Style::Solid;
    P.Set_Current(0, 0);
    P.Set_Font_Name(QString::fromStdString(State.Settings.Title_Font));
    P.Set_Font_Size(20);
    P.Set_Font_Bold(true);
    const auto Title = [&](const QString& Text) {
        Print_Centred(P, Text, P.Scale_Width() / 2, true);
    };
    Title(Stored_Text(State.Reports.Org_Name));
    if (Mode == 1) {
        Title(QStringLiteral("Uniformity Evaluation"));
    }
    Title(Stored_Text(State.Reports.Report_Sub_Head));

    // Page model and box frame.
    P.Set_Font_Size(8);
    P.Set_Font_Name(QString::fromStdString(State.Settings.Body_Font));
    P.Scale_Corners(-5, 0, 90, 76);
    if (Mode > 1) {
        P.Set_Current_Y(P.Current_Y() + Mode);
    }
    const double Y0 = P.Current_Y();
    // The box's top edge sits 0.1 units above the first text row, so each row's text hangs just
    // below its ruled line.
    const double Top = Y0 - 0.1;
    // Seven fixed rows plus one each for the catchment-spacing and assumed-arc rows. This count
    // must match the entries added to Table at 191 and 199. With both present, the box runs from
    // Top to Top + 9.
    int Rows = 7;
    if (State.Spacing.Data_Source == Source_Full_Grid) {
        ++Rows;
    }
    if (State.Reports.Assumed_Arc != 0) {
        ++Rows;
    }
    // The left grey column covers every row. The right one covers only six, because the seventh
    // row onward (Comment and the extra rows) has no right-hand pair.
    P.Filled_Box(3, Top, 17, Top + Rows, Label_Grey);
    P.Filled_Box(48, Top, 64, Top + 6, Label_Grey);
    P.Box(3, Top, 80, Top + Rows);
    P.Line(17, Top, 17, Top + Rows);
    P.Line(48, Top, 48, Top + 6);
    P.Line(64, Top, 64, Top + 6);
    // Inner rules at Top + 1 through Top + Rows - 1; seven rows give six rules.
    for (double Y = Top + 1; Y <= Top + Rows - 1; Y += 1) {
        P.Line(3, Y, 80, Y);
    }
    P.Set_Current(0, Y0);
    // Transparent text keeps the grey fills drawn above from being blanked behind each label.
    P.Font_Transparent = true;

    // Rows of label and value pairs.
    const float Flow = Field_Number(Rec, Test_Field::Flow_Rate);
    QString Press_Unit = QString::fromStdString(std::string(Trim_Blanks(U.Press_Unit))).toUpper();
    struct Row {
        QString Left_Label, Left_Value, Right_Label, Right_Value;
        // A row with Right false prints only its left pair, so its value can run across the right
        // half of the box.
        bool Right = true;
    };
    std::vector<Row> Table = {
        {"Sprinkler Name", Field(Rec, Test_Field::Sprinkler_Name),
         "Base Pressure (" + Press_Unit + ")",
         QString::fromStdString(Pressure_Text(Rec, U, "##0.0"))},
        {"Sprinkler Model", Field(Rec, Test_Field::Sprinkler_Model),
         "Riser Height (" + Unit_Text(U.Riser_Unit) + ")",
         Format(Field_Number(Rec, Test_Field::Riser_Height) * U.Riser_Factor, "##0.0")},
        {"Nozzle Size", Field(Rec, Test_Field::Nozzle_Size), "Set Screw Setting",
         Field(Rec, Test_Field::Set_Screw_Setting)},
        {"Flow Rate (" + Unit_Text(U.Flow_Unit) + ")",
         Flow == 0 ? QStringLiteral("N/A") : Format(Flow * U.Flow_Factor, "##0.00"),
         "Degree of Arc", Field(Rec, Test_Field::Degree_Of_Arc)},
        {"Date/Time of Test",
         Field(Rec, Test_Field::Test_Date) + " " + Field(Rec, Test_Field::Test_Time),
         "Mins./Revolution", Format(Field_Number(Rec, Test_Field::Mins_Per_Rev), "##0.00")},
        {"Testing Facility", Field(Rec, Test_Field::Testing_Facility), "Record Number",
         Field(Rec, Test_Field::Record_Number)},
        {"Comment", Field(Rec, Test_Field::Comment), {}, {}, false},
    };
    if (State.Spacing.Data_Source == Source_Full_Grid) {
        Table.push_back({"Catchment Spacing",
                         Format(State.Profile.Catch_Spc * U.Dist_Factor, "##0.0") +
                             QString::fromStdString(U.Dist_Mark),
                         {},
                         {},
                         false});
    }
    if (State.Reports.Assumed_Arc != 0) {
        Table.push_back({"Comment",
                         "Arc, mins/rev., and appl. rate modified to assume " +
                             QString::number(State.Reports.Assumed_Arc) + QStringLiteral("° arc"),
                         {},
                         {},
                         false});
    }
    // Row k prints at Y0 + k, one page unit apart, in the same order the box rows were ruled.
    double Y = Y0;
    for (const Row& R : Table) {
        P.Set_Current_Y(Y);
        // The label at 4 falls in the grey cell 3..17 and the value at 19 (4 + 15) lies past the
        // rule at 17. On the right, the label at 50 sits in 48..64 and the value at 65.
        Print_Label_Value(P, R.Left_Label, R.Left_Value, 4);
        if (R.Right) {
            Print_Label_Value(P, R.Right_Label, R.Right_Value, 50);
        }
        Y += 1;
    }

    // The body starts two rows below the last row.
    P.Set_Current_Y(Y - 1 + 2);
    P.Set_Font_Size(10);
    P.Font_Transparent = false;
}

} // namespace

void Print_Label_Value(platform::Canvas& Printer, const QString& Label, const QString& Value,
                       double X) {
    Printer.Set_Current_X(X);
    Printer.Set_Font_Bold(true);
    Printer.Print(Label, false);
    Printer.Set_Current_X(X + 15);
    Printer.Set_Font_Bold(false);
    Printer.Print(Value, false);
}

// An empty detail gives the bare "Printer Error" with no blank lines after it.
QString Printer_Error_Text(const platform::Canvas& Printer) {
    const QString Detail = Printer.Failure_Detail();
    if (Detail.isEmpty()) {
        return QStringLiteral("Printer Error");
    }
    return QStringLiteral("Printer Error\n\n") + Detail;
}

void Report_Printer_Failure(platform::Canvas& Printer, Program_State& State) {
    platform::Ui().Beep();
    platform::Ui().Message(Printer_Error_Text(Printer), QStringLiteral("OLPRA"),
                           platform::Msg_Icon::Exclamation, platform::Msg_Buttons::OK);
    // Every pushed override cursor is popped, so an hourglass set more than once still gives back
    // the normal pointer.
    while (QGuiApplication::overrideCursor() != nullptr) {
        QGuiApplication::restoreOverrideCursor();
    }
    // Ending the document can fail again; that second failure is swallowed so the report does not
    // escape this handler.
    try {
        Printer.End_Doc();
    } catch (const platform::Printer_Failure&) {
        // Already reported; the document is gone either way.
    }
    State.Reports.Print_Err = true;
}

void Report_Error_Message(const QString& Text) {
    platform::Ui().Beep();
    platform::Ui().Message(Text, QStringLiteral("OLPRA"), platform::Msg_Icon::Exclamation,
                           platform::Msg_Buttons::OK);
}

void Report_Other_Failure(platform::Canvas& Printer, const QString& Text) {
    Report_Error_Message(Text);
    try {
        Printer.End_Doc();
    } catch (const platform::Printer_Failure&) {
        // Already reported; the document is gone either way.
    }
}

void Print_Report_Page(platform::Canvas& Printer, Program_State& State,
                       const std::function<void()>& Body) {
    // Single Head gets Mode 0 (no "Uniformity Evaluation" title) and no statistics box.
    const bool Single_Head_Type = State.Spacing.Spc_Type == Single_Head;
    Print_Report_Header(Printer, State, Single_Head_Type ? 0 : 1);
    // A failed header has already ended the document.
    if (State.Reports.Print_Err) {
        return;
    }
    try {
        if (!Single_Head_Type) {
            Print_Stats_Box(Printer, State);
        }
        Body();
        // End_Doc is inside the try so that a failure while ending is reported like any other.
        Printer.End_Doc();
    } catch (const platform::Printer_Failure&) {
        Report_Printer_Failure(Printer, State);
    } catch (const std::exception& Error) {
        // Other failures end the document but leave Print_Err clear.
        Report_Other_Failure(Printer, QString::fromLocal8Bit(Error.what()));
    }
}

void Print_Report_Header(platform::Canvas& Printer, Program_State& State, std::int16_t Mode) {
    // Print_Err is cleared at the start of every header so a failure in an earlier report does not
    // stop this one. Print_Report_Page depends on this reset.
    State.Reports.Print_Err = false;
    try {
        Header_Body(Printer, State, Mode);
    } catch (const platform::Printer_Failure&) {
        Report_Printer_Failure(Printer, State);
    } catch (const std::exception& Error) {
        // A non-printer error here is only shown. The document stays open and Print_Err stays
        // clear, so the caller goes on drawing.
        Report_Error_Message(QString::fromLocal8Bit(Error.what()));
    }
}

float Theoretical_Rate(const Program_State& State) {
    const Spacing_Inputs& S = State.Spacing;
    return Theoretical_Rate_Over(State, S.Head_Spc, S.Lat_Spc, S.Pattern_Width, S.Spc_Type);
}

void Print_Window_Figure_Numbers(platform::Canvas& P, const Program_State& State, float Rows,
                                 float Cols, double Y) {
    const QString Row_Text = QString::fromStdString(Float_Text(Rows));
    P.Set_Current_Y(Y + 3);
    Print_Right(P, Row_Text, 66.5);
    const int Across = State.Grid.Mirror_Cols * State.Grid.Grid_Cols;
    // A cell is the head spacing over all printed columns, or 0 when there are none. For example,
    // Head_Spc 40 over 2 × 10 columns gives 2, so a 3 × 4 window has an area of 48.
    const float Cell = Across != 0 ? State.Spacing.Head_Spc / static_cast<float>(Across) : 0.0f;
    const float Area = Rows * Cols * Cell * Cell;
    const QString Area_Text =
        Format(Area, "####") + QString::fromStdString(State.Units.Cur_Units.Dist_Mark);
    // Centring on the text plus a blank leaves room to the right for the raised 2.
    P.Set_Current(70 - P.Text_Width(Area_Text + " ") / 2, Y + 3);
    P.Print(Area_Text, false);
    // The size is saved so the raised 2 can be printed smaller and half a unit higher, and the
    // size then put back.
    const double Size = P.Font().Size;
    P.Set_Font_Size(8);
    P.Set_Current_Y(Y + 2.5);
    P.Print(QStringLiteral("2"), false);
    P.Set_Font_Size(Size);
    P.Set_Current(0, Y + 4);
}

void Print_Window_Figure_Box(platform::Canvas& P, double Y) {
    P.Draw_Width = 4;
    P.Box(67, Y + 2, 73, Y + 5);
    P.Draw_Width = 1;
}

// The statistics box's top edge stands a little above its first row of
// text; it has three rows of one unit.
constexpr double Stats_Box_Rise = 0.1;
constexpr double Stats_Box_Rows = 3;

double Stats_Box_Bottom(const platform::Canvas& P) {
    // This must agree with Print_Stats_Box's Top + Stats_Box_Rows, i.e. current y - 0.1 + 3.
    return P.Current_Y() - Stats_Box_Rise + Stats_Box_Rows;
}

void Print_Stats_Box(platform::Canvas& P, const Program_State& State) {
    const Stat_Results& St = State.Stats;
    const Spacing_Inputs& S = State.Spacing;
    const Unit_Set& U = State.Units.Cur_Units;

    const double Y0 = P.Current_Y();
    const double Top = Y0 - Stats_Box_Rise;
    const double Bottom = Top + Stats_Box_Rows;
    P.Set_Font_Size(8);
    // Grey cells for the left labels (3..19) and the middle labels (25..38), and only the top row
    // of the spacing column (58..80) for its heading.
    P.Filled_Box(3, Top, 19, Bottom, Label_Grey);
    P.Filled_Box(25, Top, 38, Bottom, Label_Grey);
    P.Filled_Box(58, Top, 80, Top + 1, Label_Grey);
    P.Box(3, Top, 80, Bottom);
    for (double X : {19.0, 25.0, 38.0, 58.0}) {
        P.Line(X, Top, X, Bottom);
    }
    P.Line(3, Top + 1, 80, Top + 1);
    // The second rule stops at 58, so the spacing column's two lower rows share one cell for the
    // type name and the spacing text.
    P.Line(3, Top + 2, 58, Top + 2);
    P.Font_Transparent = true;

    // Labels.
    const QString Rate = QString::fromStdString(U.Rate_Unit).mid(1);
    P.Set_Font_Bold(true);
    const auto Label = [&](double Y, const QString& Left, const QString& Middle) {
        P.Set_Current(5, Y);
        P.Print(Left, false);
        P.Set_Current_X(27);
        P.Print(Middle, false);
    };
    Label(Y0, QStringLiteral("Distr. Uniformity"), "Min (" + Rate + ")");
    Print_Centred(P, QStringLiteral("Spacing"), 69, true);
    Label(Y0 + 1, QStringLiteral("CU (Christiansen)"), "Mean(" + Rate + ")");
    P.Set_Current_X(50);
    P.Print(QStringLiteral("(Theor.)"), false);
    Label(Y0 + 2, "Sched Coeff (" + QString::number(State.Settings.SC_Window_Pct) + "%)",
          "Max (" + Rate + ")");

    // Values.
    P.Set_Font_Bold(false);
    const std::string& Depth = U.Depth_Format;
    const float T = Theoretical_Rate(State);
    // The theoretical rate is "N/A" when it is 0 or the type is Single Row; otherwise it is scaled
    // by Depth_Factor.
    const QString Theor = (T == 0 || S.Spc_Type == Single_Row)
                              ? QStringLiteral("  N/A ")
                              : Format(static_cast<double>(T * U.Depth_Factor), Depth);
    const QString Mark = QString::fromStdString(U.Dist_Mark);
    QString Spacing =
        Format(S.Head_Spc, "##0.0") + Mark + " x " + Format(S.Lat_Spc, "##0.0") + Mark;
    // Head × lateral spacing, then the offset for Offset and Double Row, then the pattern width
    // for Double Row only.
    if (S.Spc_Type == Offset || S.Spc_Type == Double_Row) {
        Spacing += " x " + Format(S.Offset_Dist, "##0.0") + Mark;
    }
    if (S.Spc_Type == Double_Row) {
        Spacing += " x " + Format(S.Pattern_Width, "##0.0") + Mark;
    }
    // A type outside 1..7 leaves the name line blank.
    const QString Type_Name =
        S.Spc_Type >= 1 && S.Spc_Type <= 7
            ? QString::fromStdString(Spc_Type_Name(S.Spc_Type, S.Repeat_Offset))
            : QString();

    P.Set_Current_Y(Y0);
    // Percentages end at 24.25, inside the 19..25 value cell. Rates end at 45, inside the 38..58
    // cell.
    Print_Right(P, Format(St.Stat_DU, "##0%"), 24.25);
    Print_Right(P, Format(St.Stat_Min, Depth), 45);
    P.Set_Current_Y(Y0 + 1);
    Print_Right(P, Format(St.Stat_CU, "##0%"), 24.25);
    Print_Right(P, Format(St.Stat_Mean, Depth), 45);
    P.Print(" " + Theor, false);
    Print_Centred(P, Type_Name, 69, true);
    P.Set_Current_Y(Y0 + 2);
    Print_Right(P, Format(St.Stat_SC, "#0.0"), 24.25);
    Print_Right(P, Format(St.Stat_Max, Depth), 45);
    Print_Centred(P, Spacing, 69, true);

    P.Set_Font_Size(10);
    P.Font_Transparent = false;
}

Typed_Spacing_Order::Typed_Spacing_Order(Spacing_Inputs& Spacing)
    : Spacing_(Spacing), Exchanged_(Spacing.Spc_Type == Single_Row) {
    if (Exchanged_) {
        std::swap(Spacing_.Head_Spc, Spacing_.Lat_Spc);
    }
}

Typed_Spacing_Order::~Typed_Spacing_Order() {
    if (Exchanged_) {
        std::swap(Spacing_.Head_Spc, Spacing_.Lat_Spc);
    }
}

float Density_Scale(float Data_Max) {
    // A zero scale makes every cell's level 255 - 0 × V = 255, which is white, for a grid without
    // water.
    return Data_Max == 0 ? 0.0f : 255.0f / Data_Max;
}

double Fit_Font_Size(platform::Canvas& Printer, double Largest, double Smallest, double Step,
                     const std::function<bool()>& Fits) {
    // The size is set before each Fits() call so Fits() can measure with it. The step is clamped
    // so Smallest is always tried: Largest 12, Smallest 7, Step 2 tries 12, 10, 8 and 7.
    double Size = Largest;
    for (;;) {
        Printer.Set_Font_Size(Size);
        if (Fits() || Size <= Smallest) {
            return Size;
        }
        Size = std::max(Size - Step, Smallest);
    }
}

QColor Palette_Colour(std::uint32_t Bgr) {
    // The low byte becomes red, the middle byte green and the high byte blue.
    return QColor(static_cast<int>(Bgr & 0xFFu), static_cast<int>((Bgr >> 8) & 0xFFu),
                  static_cast<int>((Bgr >> 16) & 0xFFu));
}

std::optional<QColor> Densogram_Cell_Colour(const Program_State& State, float V) {
    const User_Settings& Set = State.Settings;
    const Unit_State& Units = State.Units;
    double K = 0;
    if (Set.Dens_Multi) {
        double Rate = V;
        // English rates shown in English: the palette counts millimetres.
        if (Units.Cur_Units.Depth_Factor == 1.0f && Units.Value_Round == 1000) {
            Rate = Rate / 0.03937;
        }
        // In the multi-colour palette, the level is the rate rounded half to even and capped at
        // 45, giving indices 0..45.
        K = std::min(Round_Half_Even(Rate), 45.0);
    } else {
        // In the single-colour mode, the grid's largest value gives 0 (darkest) and 0 gives 255
        // (white). For example, with a largest value of 2.0 the scale is 127.5, and V = 1.0 gives
        // 127.5, which rounds to 128.
        K = Round_Half_Even(255.0 - static_cast<double>(State.Reports.Dens_Scale) * V);
    }
    if (std::isnan(K)) {
        // An infinite value at a scale of 0 is of the most water; a value
        // that is no number leaves the paper white.
        K = V > 0 ? 0 : 255;
    }
    if (K < 0) {
        K = 0;
    }
    // Level 255 is white paper, so the cell is skipped rather than painted.
    if (K == 255) {
        return std::nullopt;
    }
    // Huge levels are clamped before the int conversion so the cast cannot overflow.
    const int Level = static_cast<int>(std::min(K, 1e6));
    if (Set.Dens_Multi) {
        return Palette_Colour(State.Shell.Dens_Palette[static_cast<std::size_t>(Level)]);
    }
    // A level above 255 (a negative rate) is white.
    const int L = std::min(Level, 255);
    if (Set.Dens_Color != 0) {
        // With Dens_Color set, lower levels give deeper blue; otherwise they give darker grey.
        return QColor(L, L, 255);
    }
    return QColor(L, L, L);
}

void Print_Densogram_Cells(platform::Canvas& Printer, const Program_State& State,
                           std::int16_t Row_Dir, std::int16_t Col_Dir, std::int16_t Row_Shift,
                           std::int16_t Col_Shift, std::int32_t Cell_Size) {
    const Grid_State& G = State.Grid;
    for (int I = 1; I <= G.Grid_Rows; ++I) {
        for (int J = 1; J <= G.Grid_Cols; ++J) {
            const std::optional<QColor> Colour = Densogram_Cell_Colour(State, G.Cur_Grid(I, J));
            if (!Colour) {
                continue;
            }
            // Col_Dir 1 with Col_Shift 0 maps J = 1..10 to columns 1..10. Col_Dir -1 with
            // Col_Shift 10 maps J = 1 to 20 and J = 10 to 11, a mirror image beside the first
            // copy. Rows are mapped the same way.
            const int C = Col_Dir * J + 2 * Col_Shift + (Col_Dir == -1 ? 1 : 0);
            const int R = Row_Dir * I + 2 * Row_Shift + (Row_Dir == -1 ? 1 : 0);
            // Squares reach 4 units past their cell, so no white seams show.
            Printer.Filled_Box((C - 1) * Cell_Size - 4, (R - 1) * Cell_Size - 4, C * Cell_Size + 4,
                               R * Cell_Size + 4, *Colour);
        }
    }
}

} // namespace olpra
