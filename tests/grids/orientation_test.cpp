// The grid window's orientation mode (turning, spinning, dragging, saving
// the trimmed copy) and what the pointer reads on the densogram and the 3-D
// view.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QChar>
#include <QDialog>
#include <QEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPoint>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include "common/numbers.h"
#include "common/state.h"
#include "engine/refine.h"
#include "engine/units.h"
#include "grids/dens_mod.h"
#include "grids/full_grids.h"
#include "grids/grid_file.h"
#include "grids/read_grid.h"
#include "platform/dialogs.h"
#include "platform/picture_box.h"

namespace olpra {
namespace {

namespace fs = std::filesystem;

// Cuts S to Width characters or pads it with spaces up to that width, so each header field takes a
// fixed number of characters; Pad("45", 9) gives "45" followed by seven spaces.
std::string Pad(std::string S, std::size_t Width) {
    S.resize(Width, ' ');
    return S;
}

// A grid file: Rows x Cols values row by row, its type code, degree of arc,
// test duration and, for the codes "0" and "9", the head line.
std::string Grid_Bytes(int Cols, int Rows, const std::string& Code,
                       const std::vector<std::string>& Values, const std::string& Arc = "90",
                       const std::string& Minutes = "30", const std::string& Head_Line = "",
                       const std::string& Spacing = "2") {
    // The first line holds columns, rows and spacing, and the second the type code, each ended by
    // CR LF; Grid_Bytes(7, 7, "2", ...) begins "7,7,2\r\n2\r\n".
    std::string Out =
        std::to_string(Cols) + "," + std::to_string(Rows) + "," + Spacing + "\r\n" + Code + "\r\n";
    // Ten fixed-width header lines. Only the seventh, the test duration, comes from the caller, so
    // every grid built here shares the other header fields.
    for (const std::string& Line :
         {Pad("R-7", 10), Pad("05/14/26", 8), Pad("north field", 40), Pad("ROTOR", 20),
          Pad("45", 9), Pad("3.5", 7), Pad(Minutes, 4), Pad("12", 4), Pad("2", 4), Pad("#8", 20)}) {
        Out += Line + "\r\n";
    }
    // One value per line, in the order given, which Values builds row by row.
    for (const std::string& V : Values) {
        Out += V + "\r\n";
    }
    // Four trailer fields follow the values, the degree of arc first, and then a fixed time line.
    for (const std::string& Line :
         {Pad(Arc, 4), Pad("1.5", 4), Pad("B2", 5), Pad("Test field", 20)}) {
        Out += Line + "\r\n";
    }
    Out += "07:45\r\n";
    // Here callers pass a head line only with code "0". An empty one writes no line at all, not an
    // empty line.
    if (!Head_Line.empty()) {
        Out += Head_Line + "\r\n";
    }
    return Out;
}

// Rows x Cols values, all Fill but the (row, column, value) triples given.
std::vector<std::string> Values(int Rows, int Cols,
                                const std::vector<std::tuple<int, int, std::string>>& Set,
                                const std::string& Fill = "0") {
    // Every cell starts as Fill; Rows * Cols is computed in int before the cast.
    std::vector<std::string> Out(static_cast<std::size_t>(Rows * Cols), Fill);
    for (const auto& [R, C, V] : Set) {
        // Row-major index of a 1-based (row, column): in a 5 x 33 grid, cell (2, 3) lands at 1 *
        // 33 + 2 = 35. A later triple for the same cell overwrites an earlier one.
        Out[static_cast<std::size_t>((R - 1) * Cols + (C - 1))] = V;
    }
    return Out;
}

// 5 rows of 33 columns: wide enough not to be refined in the orientation
// picture.  Rows 1, 3 and 5 and every column but 2 to 4 are dry.
std::vector<std::string> Wide_Values(const std::string& Head_Value) {
    // The wet cells span rows 2 to 4 and columns 2 to 4. Trimming the dry edges leaves a 3 x 3
    // grid reading Head_Value, 120, 0 / 0, 0, 0 / 80, 0, 50, which is the copy the save cases
    // expect.
    return Values(5, 33, {{2, 2, Head_Value}, {2, 3, "120"}, {4, 2, "80"}, {4, 4, "50"}});
}

// The part-circle grid the turning tests use: 7 x 7, head in the middle.
std::string Part_Circle(const std::string& Arc = "90") {
    std::vector<std::tuple<int, int, std::string>> Set;
    // Each cell gets 10 R + C, so every value is distinct (row 3, column 5 holds 35) and a turned
    // grid shows where each cell went.
    for (int R = 1; R <= 7; ++R) {
        for (int C = 1; C <= 7; ++C) {
            Set.emplace_back(R, C, std::to_string(10 * R + C));
        }
    }
    // Pushed after the loop, so it replaces the 44 the loop gave the middle cell.
    Set.emplace_back(4, 4, "9999");
    return Grid_Bytes(7, 7, "2", Values(7, 7, Set), Arc);
}

std::string Read_All(const fs::path& Path) {
    // Binary mode keeps the CR LF pairs as they are, so files compare byte for byte.
    std::ifstream In(Path, std::ios::binary);
    std::ostringstream S;
    S << In.rdbuf();
    return S.str();
}

void Put(const fs::path& Path, const std::string& Bytes) {
    // Truncates any earlier file of that name, so a grid rewritten in a loop keeps no trailing
    // bytes from the last pass.
    std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
    Out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
}

// The bytes the grid writer gives for the grid file Bytes.
std::string Written_Form(const std::string& Bytes) {
    // std::get throws std::bad_variant_access if the parse yields no Grid_File_Image. Passing
    // through the writer makes the expected bytes independent of how Grid_Bytes lays out its
    // fields.
    const auto Parsed = Parse_Grid_File(Bytes);
    return Format_Grid_File(std::get<Grid_File_Image>(Parsed));
}

class OrientationMode : public testing::Test {
protected:
    // Every test starts in English units. Folder ends in a slash, so Folder + Name is a path
    // inside the temporary directory.
    OrientationMode() {
        State.Units.Unit_System = English_System;
        Set_English_Units(State.Units);
        Folder = Dir.path().toStdString() + "/";
    }

    // The shared state names the folder and the file before the window is built, and Form_Load
    // reads them, so those two assignments must come first. A new window replaces any earlier one,
    // and the returned reference holds until the next Open or Window.reset(). Replace reaches the
    // window only through its services.
    Full_Grids& Open(const std::string& Name, Profile_Replacer Replace = {}) {
        State.Shell.Cur_Dir = Folder;
        State.Shell.Startup_File = Name;
        Full_Grids_Services Services;
        Services.Replace_Grid = std::move(Replace);
        Window = std::make_unique<Full_Grids>(State, Services);
        Window->resize(900, 700);
        Window->show();
        Window->Form_Load();
        return *Window;
    }

    void Put_Grid(const std::string& Name, const std::string& Bytes) { Put(Folder + Name, Bytes); }

    void Type(const QString& Keys) {
        // Each character goes to the angle box as its own key press with key code 0, so the box's
        // handler sees only the event's text.
        for (const QChar Ch : Keys) {
            QKeyEvent Press(QEvent::KeyPress, 0, Qt::NoModifier, QString(Ch));
            QApplication::sendEvent(Window->Txt_Rot, &Press);
        }
    }
    void Press_Enter() {
        // Enter carries both Key_Return and the text "\r".
        QKeyEvent Press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(Window->Txt_Rot, &Press);
    }

    // The grid of the file Name turned as the Spin command turns it, then
    // drawn for the orientation mode.
    // None: the file as stored.
    Grid_State Turned_Reference(const std::string& Name, std::optional<int> Rot_Angle) {
        // The reference uses a fresh state of its own and never touches the window's shared State.
        // A false return from Load_Grid_File counts as success here.
        Program_State Ref;
        Ref.Units = State.Units;
        EXPECT_FALSE(Load_Grid_File(Folder + Name, Ref, false));
        if (Rot_Angle) {
            // The spin turns the other way from the box's angle: 45 spins the grid by 315, and 90
            // by 270.
            float Turn = 360.0f - static_cast<float>(*Rot_Angle);
            Spin_Grid(Ref.Grid, Turn);
            // The head cell is set back to the marker after the spin, as the window's turned grid
            // holds it.
            Ref.Grid.Cur_Grid(Ref.Grid.Head_Row, Ref.Grid.Head_Col) = Head_Marker;
        }
        // The grid returned is the one DensMod leaves after drawing it into a 560 x 460 picture,
        // the drawn form in which the window's grid is compared.
        platform::Picture_Box Pic;
        Pic.Set_Size(QSize(560, 460));
        Orientation_Vars Vars;
        EXPECT_TRUE(DensMod(Ref, Pic, Vars));
        return Ref.Grid;
    }

    static void Expect_Same_Grid(const Grid_State& A, const Grid_State& B) {
        // Sizes are asserted first so the cell loop never reads past either grid. The loop stops
        // at the first differing cell and reports its row and column.
        ASSERT_EQ(A.Grid_Rows, B.Grid_Rows);
        ASSERT_EQ(A.Grid_Cols, B.Grid_Cols);
        EXPECT_EQ(A.Head_Row, B.Head_Row);
        EXPECT_EQ(A.Head_Col, B.Head_Col);
        for (int R = 1; R <= A.Grid_Rows; ++R) {
            for (int C = 1; C <= A.Grid_Cols; ++C) {
                ASSERT_EQ(A.Cur_Grid(R, C), B.Cur_Grid(R, C)) << R << "," << C;
            }
        }
    }

    bool Mode_Items_On() const {
        const Full_Grids& W = *Window;
        // Reset's state is the reference and each of the four other mode items is expected to
        // match it, so one call checks that all five agree.
        const bool On = W.Mnu_Reset->isEnabled();
        for (QAction* A : {W.Mnu_SaveS, W.Mnu_Spin, W.Mnu_Clock, W.Mnu_CClock}) {
            EXPECT_EQ(A->isEnabled(), On) << A->text().toStdString();
        }
        return On;
    }

    // Dir comes before Folder, whose value the constructor takes from Dir. Window is declared
    // last, so it is destroyed first, while State, Script and Dir still exist.
    QTemporaryDir Dir;
    std::string Folder;
    Program_State State;
    // Collects the message boxes shown and hands out queued answers for the whole test.
    platform::Scoped_Script Script;
    std::unique_ptr<Full_Grids> Window;
};

// ---- Entering and leaving ---------------------------------------------------

TEST_F(OrientationMode, ModifyIsTheWindowsOwnCommandAndLeavingItRestoresTheDensogram) {
    Put_Grid("A.DTA", Part_Circle());
    Put_Grid("B.DTA", Part_Circle());
    // The window opens with the mode off and its items disabled, while the toolbar button and the
    // menu item that enter the mode are on.
    Full_Grids& W = Open("A.DTA");
    EXPECT_TRUE(W.Buttons.at(QStringLiteral("Modify Orientation"))->isEnabled());
    EXPECT_TRUE(W.Mnu_Modify->isEnabled());
    EXPECT_FALSE(W.Orientation_Mode());
    EXPECT_FALSE(Mode_Items_On());

    // The toolbar button enters the mode just as the menu item does below; the box and the angle
    // start at 0.
    W.Toolbar1_ButtonClick(QStringLiteral("Modify Orientation"));
    ASSERT_TRUE(W.Orientation_Mode());
    EXPECT_TRUE(Mode_Items_On());
    EXPECT_EQ(W.Txt_Rot->text(), QStringLiteral("0"));
    EXPECT_EQ(W.Orientation().Rot_Angle, 0);
    EXPECT_GT(W.Orientation().Arc_Radius, 0);

    // Each way out of the mode draws the ordinary densogram: another file,
    // the unit switch, activation, the menu's Modify again re-enters.
    const std::vector<std::function<void()>> Ways = {
        [&] { W.File1->setCurrentRow(1); },
        [&] { W.Mnu_Metric->trigger(); },
        [&] { W.Form_Activate(); },
    };
    // Each pass re-enters the mode by the menu and leaves it by one way. A densogram equal to its
    // base image shows that no outline remains.
    for (std::size_t I = 0; I < Ways.size(); ++I) {
        W.Mnu_Modify->trigger();
        ASSERT_TRUE(W.Orientation_Mode()) << I;
        Ways[I]();
        EXPECT_FALSE(W.Orientation_Mode()) << I;
        EXPECT_FALSE(Mode_Items_On()) << I;
        // The densogram is the picture's own image again, no outline over it.
        EXPECT_EQ(W.Pic_Densogram->Composed_Image(), W.Pic_Densogram->Image()) << I;
    }
    // No way in or out of the mode shows a message box.
    EXPECT_TRUE(Script->Messages().empty());
}

TEST_F(OrientationMode, TheOtherViewsShowTheFileNotTheTurnedGrid) {
    Put_Grid("A.DTA", Part_Circle());
    Full_Grids& W = Open("A.DTA");
    // A copy taken before the mode, to show that the spin of 45 never reaches the shared grid once
    // the 3-D view ends the mode.
    const Grid_State Shown = State.Grid;
    W.Mnu_Modify->trigger();
    W.Txt_Rot->selectAll();
    Type(QStringLiteral("45"));
    Press_Enter();
    W.Toolbar1_ButtonClick(QStringLiteral("3D"));
    EXPECT_FALSE(W.Orientation_Mode());
    Expect_Same_Grid(State.Grid, Shown);
    // And the mode, entered from the 3-D view, goes back to the densogram.
    W.Toolbar1_ButtonClick(QStringLiteral("Modify Orientation"));
    // Entered from the 3-D view, the mode hides that view and shows the densogram again.
    EXPECT_TRUE(W.Orientation_Mode());
    EXPECT_TRUE(W.Pic_3d->isHidden());
    EXPECT_FALSE(W.Pic_Densogram->isHidden());
}

// ---- Turning ----------------------------------------------------------------------

TEST_F(OrientationMode, OneDegreeStepsWrapAtTheTurn) {
    Put_Grid("A.DTA", Part_Circle());
    Full_Grids& W = Open("A.DTA");
    W.Mnu_Modify->trigger();
    struct Case {
        const char* Start;
        int Index;
        int Angle;
    };
    // Index 0 steps up and index 1 steps down. 360 + 1 gives 1 while 359 + 1 gives 360, so 360 is
    // reached from below but left as 1. 0 - 1 and 360 - 1 both give 359, and 1 - 1 gives 0.
    for (const Case C : {Case{"360", 0, 1}, Case{"0", 1, 359}, Case{"360", 1, 359},
                         Case{"45", 0, 46}, Case{"1", 1, 0}, Case{"359", 0, 360}}) {
        W.Txt_Rot->setText(QString::fromLatin1(C.Start));
        W.Cmd_Rot_Click(C.Index);
        EXPECT_EQ(W.Orientation().Rot_Angle, C.Angle) << C.Start << " " << C.Index;
        EXPECT_EQ(W.Txt_Rot->text(), QString::number(C.Angle));
        // The free Step_Rot_Angle, given the start text as a number and the same index, must agree
        // with the window.
        EXPECT_EQ(Step_Rot_Angle(static_cast<std::int16_t>(std::atoi(C.Start)), C.Index), C.Angle);
    }
    // The menu items step the same way.
    W.Txt_Rot->setText(QStringLiteral("10"));
    // From 10, two Clock steps and one CClock step give 11, so Clock steps up as index 0 does.
    W.Mnu_Clock->trigger();
    W.Mnu_Clock->trigger();
    W.Mnu_CClock->trigger();
    EXPECT_EQ(W.Orientation().Rot_Angle, 11);
}

TEST_F(OrientationMode, TheAngleBoxTakesDigitsAndSlashBelow360) {
    Put_Grid("A.DTA", Part_Circle());
    Full_Grids& W = Open("A.DTA");
    W.Mnu_Modify->trigger();
    struct Case {
        const char* Text;
        bool Selected;
        int Key;
        bool Passes;
    };
    // "35" then 9 makes 359 and passes, but "36" then 0 would make 360 and is refused. With "99"
    // selected, the 9 replaces the selection and passes. Letters, '.' and space are refused, while
    // '/' and the backspace code 8 pass, the latter even on "400".
    for (const Case C :
         {Case{"35", false, '9', true}, Case{"36", false, '0', false}, Case{"99", true, '9', true},
          Case{"4", false, 'a', false}, Case{"4", false, '/', true}, Case{"4", false, '.', false},
          Case{"400", false, 8, true}, Case{"4", false, ' ', false}}) {
        W.Txt_Rot->setText(QString::fromLatin1(C.Text));
        if (C.Selected) {
            W.Txt_Rot->selectAll();
        } else {
            W.Txt_Rot->deselect();
        }
        EXPECT_EQ(W.Txt_Rot_KeyPress(C.Key), C.Passes) << C.Text << " " << C.Key;
    }
}

TEST_F(OrientationMode, ArcEndsForAnAngleAndAnArc) {
    struct Case {
        double Angle;
        double Arc;
        float Start;
        float End;
    };
    // In these cases End sits at -(360 - Angle) degrees, in radians, and Start sits Arc degrees
    // above it, less 360 when that is not below zero. Angle 300 with arc 90 gives End -60 and
    // Start -330 degrees. Angle 0 with arc 360 gives -2 pi for both.
    for (const Case C :
         {Case{0, 90, -4.712389f, -6.283186f}, Case{300, 90, -5.7596f, -1.0472f},
          Case{360, 90, -4.712389f, -6.283186f}, Case{0, 360, -6.283186f, -6.283186f},
          Case{90, 180, -1.570796f, -4.712389f}}) {
        const Arc_Ends E = Arc_Ends_For(C.Angle, C.Arc);
        EXPECT_NEAR(E.Start, C.Start, 1e-4) << C.Angle << " " << C.Arc;
        EXPECT_NEAR(E.End, C.End, 1e-4) << C.Angle << " " << C.Arc;
        EXPECT_LT(E.Start, 0);
        EXPECT_LT(E.End, 0);
    }
}

// The pixels the outline adds over the orientation picture.
std::vector<QPoint> Outline_Pixels(const platform::Picture_Box& Pic) {
    // Both images are brought to one pixel format so the comparison is exact, and each pixel the
    // overlay changed counts as an outline pixel. Both images must be the same size.
    const QImage Base = Pic.Image().convertToFormat(QImage::Format_RGB32);
    const QImage Shown = Pic.Composed_Image().convertToFormat(QImage::Format_RGB32);
    std::vector<QPoint> Out;
    for (int Y = 0; Y < Shown.height(); ++Y) {
        for (int X = 0; X < Shown.width(); ++X) {
            if (Shown.pixel(X, Y) != Base.pixel(X, Y)) {
                Out.emplace_back(X, Y);
            }
        }
    }
    return Out;
}

TEST_F(OrientationMode, TheOutlineCoversTheArcClockwiseFromTheAngle) {
    Put_Grid("A.DTA", Part_Circle("90"));
    Full_Grids& W = Open("A.DTA");
    W.Mnu_Modify->trigger();
    // O is the centre the drag angles are measured from. R is the largest distance from O at which
    // the checks below allow outline pixels.
    const QPointF O = W.Drag_Origin();
    const double R = (W.Orientation().Arc_Radius - 1) * 6.0;
    ASSERT_GT(R, 20);
    // The quarter each angle covers: the signs of x and y from the centre
    // (y down) that its pixels may have.
    struct Case {
        const char* Angle;
        int Sx;
        int Sy;
    };
    // With y pointing down, angle 0 covers right and below, 90 left and below, 180 left and above,
    // and 270 right and above, so the arc runs clockwise on screen from the angle. Setting the
    // text alone redraws the outline.
    for (const Case C :
         {Case{"0", 1, 1}, Case{"90", -1, 1}, Case{"180", -1, -1}, Case{"270", 1, -1}}) {
        W.Txt_Rot->setText(QString::fromLatin1(C.Angle));
        const std::vector<QPoint> Pixels = Outline_Pixels(*W.Pic_Densogram);
        ASSERT_FALSE(Pixels.empty()) << C.Angle;
        int Far_X = 0;
        int Far_Y = 0;
        for (const QPoint& P : Pixels) {
            const double Dx = P.x() - O.x();
            const double Dy = P.y() - O.y();
            // 1.5 pixels of slack for the line's width, both at the quarter's straight edges and
            // beyond R.
            ASSERT_GE(Dx * C.Sx, -1.5) << C.Angle << " at " << P.x() << "," << P.y();
            ASSERT_GE(Dy * C.Sy, -1.5) << C.Angle << " at " << P.x() << "," << P.y();
            ASSERT_LE(std::hypot(Dx, Dy), R + 1.5) << C.Angle;
            // Far_X counts pixels near the end of the horizontal radius, and Far_Y those near the
            // end of the vertical one.
            Far_X += std::abs(Dx) > R - 3 && std::abs(Dy) < 3 ? 1 : 0;
            Far_Y += std::abs(Dy) > R - 3 && std::abs(Dx) < 3 ? 1 : 0;
        }
        // Both ends of the quarter are reached.
        EXPECT_GT(Far_X, 0) << C.Angle;
        EXPECT_GT(Far_Y, 0) << C.Angle;
    }
}

TEST_F(OrientationMode, AFullCircleKeepsOneRadiusAtTheAngle) {
    Put_Grid("A.DTA", Part_Circle("360"));
    Full_Grids& W = Open("A.DTA");
    W.Mnu_Modify->trigger();
    // Angle 90 points straight down, as the drag case (0, 10) shows.
    W.Txt_Rot->setText(QStringLiteral("90"));
    const QPointF O = W.Drag_Origin();
    const double R = (W.Orientation().Arc_Radius - 1) * 6.0;
    int Up = 0;
    int Down = 0;
    int Radius = 0;
    for (const QPoint& P : Outline_Pixels(*W.Pic_Densogram)) {
        // Up and Down count pixels within 3 of the circle's top and bottom, both of which a full
        // circle reaches. Radius counts pixels in O's column from 3 below O to 6 short of the
        // circle.
        Up += P.y() < O.y() - R + 3 ? 1 : 0;
        Down += P.y() > O.y() + R - 3 ? 1 : 0;
        Radius += std::abs(P.x() - O.x()) < 1.5 && P.y() > O.y() + 3 && P.y() < O.y() + R - 6;
    }
    EXPECT_GT(Up, 0);
    EXPECT_GT(Down, 0);
    EXPECT_GT(Radius, 0) << "the radius straight below the head";
}

// ---- Spinning ---------------------------------------------------------------------

TEST_F(OrientationMode, EnterSpinsTheFilesGridNotTheGridShown) {
    Put_Grid("A.DTA", Part_Circle());
    Full_Grids& W = Open("A.DTA");
    W.Mnu_Modify->trigger();
    // Typing replaces the selected "0", and the angle follows each key before Enter.
    W.Txt_Rot->selectAll();
    Type(QStringLiteral("45"));
    EXPECT_EQ(W.Orientation().Rot_Angle, 45);
    // Enter spins the file's grid by the typed angle, then puts 0 back in the box, selected, ready
    // for the next angle.
    Press_Enter();
    Expect_Same_Grid(State.Grid, Turned_Reference("A.DTA", 45));
    EXPECT_EQ(W.Txt_Rot->text(), QStringLiteral("0"));
    EXPECT_EQ(W.Orientation().Rot_Angle, 0);
    EXPECT_EQ(W.Txt_Rot->selectedText(), W.Txt_Rot->text());

    W.Txt_Rot->selectAll();
    // The second spin is compared with the file turned by 10 alone, not by 55, so each spin starts
    // from the stored grid.
    Type(QStringLiteral("10"));
    Press_Enter();
    Expect_Same_Grid(State.Grid, Turned_Reference("A.DTA", 10));
    EXPECT_TRUE(W.Orientation_Mode());

    // Reset goes back to the file as stored.
    W.Cmd_Reset_Click();
    Expect_Same_Grid(State.Grid, Turned_Reference("A.DTA", std::nullopt));
}

TEST_F(OrientationMode, ADragTurnsTheOutlineAndTheReleaseSpins) {
    struct Case {
        double Dx;
        double Dy;
        int Angle;
    };
    // y grows downward, so (0, 10) is 90 and (0, -10) is 270, while (10, -17.32) lies 60 degrees
    // above the right and gives 300. Straight right gives 1 rather than 0, and the centre itself
    // gives 270. Points just off an axis, such as (0.4, -10) and (-10, -0.4), give that axis's
    // angle.
    const std::vector<Case> Cases = {{10, 0, 1},      {0, 10, 90},      {-10, 0, 180},
                                     {0, -10, 270},   {0, 0, 270},      {10, -17.32, 300},
                                     {0.4, -10, 270}, {-10, -0.4, 180}, {10, 10, 45}};
    for (const Case& C : Cases) {
        EXPECT_EQ(Drag_Angle(C.Dx, C.Dy), C.Angle) << C.Dx << "," << C.Dy;
    }

    Put_Grid("A.DTA", Part_Circle("90"));
    Full_Grids& W = Open("A.DTA");
    W.Mnu_Modify->trigger();
    const QPointF O = W.Drag_Origin();
    // The press starts the drag, and each move then sets the angle and the box together.
    W.Pic_Densogram_MouseDown();
    for (const Case& C : Cases) {
        W.Pic_Densogram_MouseMove(O.x() + C.Dx, O.y() + C.Dy);
        EXPECT_EQ(W.Orientation().Rot_Angle, C.Angle);
        EXPECT_EQ(W.Txt_Rot->text(), QString::number(C.Angle));
    }
    // At 300 degrees with the file's arc of 90, the outline's ends match Arc_Ends_For(300, 90),
    // and the rate label stays hidden while in the mode.
    W.Pic_Densogram_MouseMove(O.x() + 10, O.y() - 17.32);
    EXPECT_NEAR(W.Orientation().Arc_End, -1.0472, 1e-4);
    EXPECT_NEAR(W.Orientation().Arc_Start, -5.7596, 1e-4);
    EXPECT_FALSE(W.Lbl_Amt->isVisible());
    // The release spins by the dragged angle, 300, and ends the drag.
    W.Pic_Densogram_MouseUp();
    EXPECT_FALSE(W.Dens_Dragging());
    Expect_Same_Grid(State.Grid, Turned_Reference("A.DTA", 300));

    // A move without a button held does nothing in the mode.
    W.Pic_Densogram_MouseMove(O.x(), O.y() + 10);
    // After the release the angle is back at 0, and this move, 10 below the centre, would have
    // given 90 had it counted.
    EXPECT_EQ(W.Orientation().Rot_Angle, 0);
}

TEST_F(OrientationMode, AReleaseOutsideTheModeOnlyEndsTheDrag) {
    Put_Grid("A.DTA", Part_Circle());
    Full_Grids& W = Open("A.DTA");
    // Outside the mode, the press still sets the drag flag and the release clears it, but nothing
    // spins.
    const Grid_State Shown = State.Grid;
    W.Pic_Densogram_MouseDown();
    EXPECT_TRUE(W.Dens_Dragging());
    W.Pic_Densogram_MouseUp();
    EXPECT_FALSE(W.Dens_Dragging());
    Expect_Same_Grid(State.Grid, Shown);
    EXPECT_FALSE(W.Orientation_Mode());
}

// ---- Saving -----------------------------------------------------------------------

TEST_F(OrientationMode, SaveWritesTheTrimmedCopyAndShowsIt) {
    struct Case {
        const char* Code;
        const char* Head_Value;
        const char* Head_Line;
        const char* Saved_Head_Line;
        std::int16_t Units;
    };
    // Head in a cell, and between cells with its line counted in the cut
    // grid; an English file under metric units keeps its stored values.
    for (const Case C :
         {Case{"2", "9999", "", "", English_System}, Case{"0", "90", "3,3", "2,2", English_System},
          Case{"2", "9999", "", "", Metric_System}}) {
        // In the second case the head line "3,3" of the 5 x 33 file becomes "2,2" because the cut
        // starts at row 2 and column 2. The head value "90" stays a value in the copy.
        SCOPED_TRACE(C.Code);
        // The folder is emptied on each pass, so a .DTM from an earlier case cannot be read as
        // this pass's copy.
        fs::remove_all(Folder);
        fs::create_directories(Folder);
        State.Units.Unit_System = C.Units;
        Put_Grid("TEST.DTA", Grid_Bytes(33, 5, C.Code, Wide_Values(C.Head_Value), "90", "30",
                                        C.Head_Line, "2.5"));
        Full_Grids& W = Open("TEST.DTA");
        W.Mnu_Modify->trigger();
        // Saving straight after entering the mode saves the unturned grid with its dry edges cut.
        W.Mnu_SaveS->trigger();

        // The expected copy is the 3 x 3 wet block of Wide_Values with the same header and spacing
        // "2.5", in the writer's own form.
        const std::string Expected = Written_Form(
            Grid_Bytes(3, 3, C.Code, {C.Head_Value, "120", "0", "0", "0", "0", "80", "0", "50"},
                       "90", "30", C.Saved_Head_Line, "2.5"));
        EXPECT_EQ(Read_All(Folder + "TEST.DTM"), Expected);
        // Afterwards the copy is shown: current under the .DTM name, chosen in the list, and with
        // the mode off. Its 3 columns are shown as 5 once refined.
        EXPECT_EQ(State.Shell.Cur_File_Name, "TEST.DTM");
        EXPECT_EQ(W.File1->currentItem()->text(), QStringLiteral("TEST.DTM"));
        EXPECT_FALSE(W.Orientation_Mode());
        EXPECT_EQ(State.Grid.Grid_Cols, 5) << "the copy shown, refined";
        EXPECT_TRUE(Script->Messages().empty());
    }
}

TEST_F(OrientationMode, ACommandThatReadsTheFileAgainEndsTheModeSoSaveWritesNothingElse) {
    struct Case {
        const char* What;
        const char* Name;
        std::int16_t Units;
        std::function<void(Full_Grids&)> Command;
        // The command refuses with a message (OK).
        bool Refused = false;
    };
    // The refused case queues OK before Yes. The last case opens a copy named A.DTM itself, so
    // only there is A.DTM expected to exist.
    const std::vector<Case> Cases = {
        {"export", "A.DTA", English_System, [](Full_Grids& W) { W.Mnu_Save->trigger(); }},
        {"export under metric units", "A.DTA", Metric_System,
         [](Full_Grids& W) { W.Mnu_Save->trigger(); }},
        {"overlap refused after reading", "A.DTA", Metric_System,
         [](Full_Grids& W) { W.Mnu_Overlap->trigger(); }, true},
        {"overlap of a turned copy", "A.DTM", Metric_System,
         [](Full_Grids& W) { W.Mnu_Overlap->trigger(); }},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.What);
        fs::remove_all(Folder);
        fs::create_directories(Folder);
        State.Units.Unit_System = C.Units;
        const std::string Stored = Part_Circle();
        Put_Grid(C.Name, Stored);
        Full_Grids& W = Open(C.Name);
        W.Mnu_Modify->trigger();
        W.Txt_Rot->setText(QStringLiteral("90"));
        W.Cmd_Spin_Click();
        ASSERT_TRUE(W.Orientation_Mode());
        // Each case answers its own questions: an answer one case left
        // unused is no answer of the next one's.
        platform::Scoped_Script Case_Script;
        // On_Modal closes any dialog this pass opens by returning 0.
        Case_Script->On_Modal([](QDialog&) { return 0; });
        if (C.Refused) {
            Case_Script->Answer(platform::Msg_Result::OK);
        }
        Case_Script->Answer(platform::Msg_Result::Yes);
        C.Command(W);
        // Each command must end the mode and disable its items.
        EXPECT_FALSE(W.Orientation_Mode());
        EXPECT_FALSE(Mode_Items_On());
        // What the mode drew is gone with it: its Save writes nothing.
        W.Cmd_Save_Click();
        // The opened file keeps the bytes Put wrote.
        EXPECT_EQ(Read_All(Folder + C.Name), Stored);
        EXPECT_EQ(fs::exists(Folder + "A.DTM"), std::string(C.Name) == "A.DTM");
    }
}

TEST_F(OrientationMode, SaveWritesTheGridTheModeDrewWhateverTheSharedGridHoldsSince) {
    // Another window reads another grid into the shared state while the
    // mode is on in this one.
    Put_Grid("A.DTA", Grid_Bytes(33, 5, "2", Wide_Values("9999")));
    Put_Grid("other.dta", Grid_Bytes(2, 2, "5", {"500", "9999", "250", "0"}, "360"));
    Full_Grids& W = Open("A.DTA");
    W.Mnu_Modify->trigger();
    W.Txt_Rot->setText(QStringLiteral("90"));
    W.Cmd_Spin_Click();
    // What the mode drew after spinning by 90, and the bytes its trimmed copy formats to, both
    // taken before the shared grid changes.
    const Grid_State Drawn = State.Grid;
    const std::optional<Wetted_Extent> Extent = Wetted_Extent_Of(Drawn);
    ASSERT_TRUE(Extent);
    Program_State Reference;
    Reference.Grid = Drawn;
    Reference.Cur_Test = State.Cur_Test;
    // The reference takes the drawn grid, the current test and the catch spacing from the shared
    // state, and leaves the rest at its defaults.
    Reference.Profile.Catch_Spc = State.Profile.Catch_Spc;
    const std::string Expected = Format_Grid_File(Trimmed_Grid_Image(Reference, *Extent));

    // A false return is success, and the mode in this window stays on after it.
    ASSERT_FALSE(Load_Grid_File(Folder + "other.dta", State));
    ASSERT_TRUE(W.Orientation_Mode());
    W.Cmd_Save_Click();
    // The copy holds the drawn grid, not the 2 x 2 of other.dta.
    EXPECT_EQ(Read_All(Folder + "A.DTM"), Expected);
    EXPECT_TRUE(Script->Messages().empty());
}

TEST_F(OrientationMode, ASpunHeadGridKeepsItsMarkerAtTheTurnedHead) {
    Put_Grid("A.DTA", Grid_Bytes(33, 5, "2", Wide_Values("9999")));
    Full_Grids& W = Open("A.DTA");
    W.Mnu_Modify->trigger();
    W.Txt_Rot->setText(QStringLiteral("90"));
    W.Cmd_Spin_Click();
    // The turned grid and its extent are taken before saving, so the copy can be checked cell by
    // cell.
    const Grid_State Turned = State.Grid;
    const std::optional<Wetted_Extent> Extent = Wetted_Extent_Of(Turned);
    ASSERT_TRUE(Extent);
    W.Cmd_Save_Click();

    const auto Parsed = Parse_Grid_File(Read_All(Folder + "A.DTM"));
    ASSERT_TRUE(std::holds_alternative<Grid_File_Image>(Parsed));
    const Grid_File_Image& Saved = std::get<Grid_File_Image>(Parsed);
    EXPECT_EQ(Saved.Grid_Rows, Extent->Rows());
    EXPECT_EQ(Saved.Grid_Cols, Extent->Cols());
    // The head moves by the cut's offset: a head at row 5 with Row_Min 3 lands at row 3.
    EXPECT_EQ(Saved.Head_Row, Turned.Head_Row - Extent->Row_Min + 1);
    EXPECT_EQ(Saved.Head_Col, Turned.Head_Col - Extent->Col_Min + 1);
    // Exactly one marker, so the cut neither doubles nor loses the head.
    EXPECT_EQ(std::count(Saved.Values.begin(), Saved.Values.end(), Head_Marker), 1);
    // Every value as the turned grid held it, edges without water cut.
    for (int R = 1; R <= Saved.Grid_Rows; ++R) {
        for (int C = 1; C <= Saved.Grid_Cols; ++C) {
            // As text, to the writer's precision.
            ASSERT_FLOAT_EQ(Saved.Value(R, C),
                            Turned.Cur_Grid(R + Extent->Row_Min - 1, C + Extent->Col_Min - 1));
        }
    }
}

TEST_F(OrientationMode, AnExistingCopyIsReplacedOnlyAfterYesAndAFailedWriteChangesNothing) {
    const std::string Old = "old copy\r\n";
    struct Case {
        platform::Msg_Result Answer;
        bool Fails;
        bool Written;
    };
    for (const Case C : {Case{platform::Msg_Result::No, false, false},
                         Case{platform::Msg_Result::Yes, true, false},
                         Case{platform::Msg_Result::Yes, false, true}}) {
        // The trace label is the answer's number times ten, plus 1 for a failing write.
        SCOPED_TRACE(static_cast<int>(C.Answer) * 10 + C.Fails);
        fs::remove_all(Folder);
        fs::create_directories(Folder);
        // Clearing the log drops earlier passes' messages, so Shown[0] is this pass's question.
        Script->Clear_Log();
        Put_Grid("TEST.DTA", Grid_Bytes(33, 5, "2", Wide_Values("9999")));
        // The copy's name matches this entry without regard to case.
        Put_Grid("test.dtm", Old);
        Profile_Replacer Replace;
        if (C.Fails) {
            // A replacer that returns false with an error text, which Save is expected to show as
            // the second message.
            Replace = [](const fs::path&, const std::string&, std::string& Error) {
                Error = "The disk is full.";
                return false;
            };
        }
        Full_Grids& W = Open("TEST.DTA", Replace);
        W.Mnu_Modify->trigger();
        // The queued answer meets the overwrite question.
        Script->Answer(C.Answer);
        W.Cmd_Save_Click();

        const auto Shown = Script->Messages();
        ASSERT_GE(Shown.size(), 1U);
        // The question names the existing copy in its stored case, test.dtm.
        EXPECT_EQ(Shown[0].Text, QString::fromStdString("File " + Folder +
                                                        "test.dtm already exists!, Overwrite?"));
        EXPECT_EQ(Shown[0].Title, QStringLiteral("Grids"));
        EXPECT_EQ(Shown[0].Icon, platform::Msg_Icon::Question);
        EXPECT_EQ(Shown[0].Buttons, platform::Msg_Buttons::Yes_No);
        // Only the copy already on disk is considered, so no TEST.DTM appears beside test.dtm.
        EXPECT_FALSE(fs::exists(Folder + "TEST.DTM")) << "no second copy beside the old one";
        // On Yes with a good write, the copy replaces the old bytes and is shown under its
        // existing name, ending the mode.
        if (C.Written) {
            EXPECT_EQ(Shown.size(), 1U);
            EXPECT_NE(Read_All(Folder + "test.dtm"), Old);
            EXPECT_EQ(State.Shell.Cur_File_Name, "test.dtm");
            EXPECT_FALSE(W.Orientation_Mode());
            continue;
        }
        // After No or a failed write, the old copy, the current file, the list choice and the mode
        // all stay as they were.
        EXPECT_EQ(Read_All(Folder + "test.dtm"), Old);
        EXPECT_EQ(State.Shell.Cur_File_Name, "TEST.DTA");
        EXPECT_EQ(W.File1->currentItem()->text(), QStringLiteral("TEST.DTA"));
        EXPECT_TRUE(W.Orientation_Mode());
        if (C.Fails) {
            ASSERT_EQ(Shown.size(), 2U);
            EXPECT_EQ(Shown[1].Text, QStringLiteral("The disk is full."));
            EXPECT_EQ(Shown[1].Title, QStringLiteral("Grids"));
            EXPECT_EQ(Shown[1].Icon, platform::Msg_Icon::None);
        }
        // A spin after the refusal still reads the ".dta".
        W.Txt_Rot->setText(QStringLiteral("90"));
        // No further message appears, so the spin read TEST.DTA without a question or an error.
        W.Cmd_Spin_Click();
        EXPECT_EQ(Script->Messages().size(), Shown.size());
    }
}

TEST_F(OrientationMode, AGridThatCannotBeSavedIsRefusedWithoutWriting) {
    // No wetted cell; and a full square about its corner head turned by 45
    // degrees, whose wetted cells span more than a grid file holds.
    std::vector<std::tuple<int, int, std::string>> Corner = {{1, 1, "9999"}};
    // DRY is all zeros, with its head line "3,3".
    Put_Grid("DRY.DTA", Grid_Bytes(33, 5, "0", Values(5, 33, {}), "90", "30", "3,3"));
    // WIDE is 60 x 60 cells of 100, with the marker at (1, 1).
    Put_Grid("WIDE.DTA", Grid_Bytes(60, 60, "2", Values(60, 60, Corner, "100")));
    for (const char* Name : {"DRY.DTA", "WIDE.DTA"}) {
        SCOPED_TRACE(Name);
        Script->Clear_Log();
        Full_Grids& W = Open(Name);
        W.Mnu_Modify->trigger();
        // Only WIDE is spun, by 45, before saving.
        if (std::string(Name) == "WIDE.DTA") {
            W.Txt_Rot->setText(QStringLiteral("45"));
            W.Cmd_Spin_Click();
        }
        W.Cmd_Save_Click();
        const auto Shown = Script->Messages();
        // One message titled Grids and no file under the copy's name; the current file and the
        // mode stay as they were.
        ASSERT_EQ(Shown.size(), 1U);
        EXPECT_EQ(Shown[0].Title, QStringLiteral("Grids"));
        EXPECT_FALSE(fs::exists(Folder + Oriented_Name(Name)));
        EXPECT_EQ(State.Shell.Cur_File_Name, Name);
        EXPECT_TRUE(W.Orientation_Mode());
    }
}

// ---- Read-outs ----------------------------------------------------------------------

TEST_F(OrientationMode, TheDensogramReadsTheCellUnderThePointer) {
    // 2 x 2, shown refined to 3 x 3: 500 and the head, 250 and 0.
    struct Case {
        const char* Minutes;
        double X;
        double Y;
        const char* Text; // empty: hidden
    };
    // With 30 minutes, 500 reads 1.000, 250 reads 0.500 and 0 reads 0.000, so the rate goes with
    // value over minutes, as 540 over 60 reading 0.540 in the next test also shows. Points at 3 on
    // either axis, at x 25 or at y 24.5 are off the grid and hide the label. With 0 minutes the
    // head still reads Head, but a wet cell hides the label.
    for (const Case C : {Case{"30", 9, 9, "1.000"}, Case{"30", 21, 9, "Head"},
                         Case{"30", 9, 21, "0.500"}, Case{"30", 21, 21, "0.000"},
                         Case{"30", 3, 9, ""}, Case{"30", 9, 3, ""}, Case{"30", 25, 9, ""},
                         Case{"30", 9, 24.5, ""}, Case{"0", 21, 9, "Head"}, Case{"0", 9, 9, ""}}) {
        SCOPED_TRACE(std::string(C.Minutes) + " " + std::to_string(C.X) + "," +
                     std::to_string(C.Y));
        // Each pass writes A.DTA again with its own minutes and opens a fresh window on it.
        Put_Grid("A.DTA", Grid_Bytes(2, 2, "2", {"500", "9999", "250", "0"}, "90", C.Minutes));
        Full_Grids& W = Open("A.DTA");
        // Hidden first, so the label's visibility after the move comes from the move alone.
        W.Lbl_Amt->hide();
        W.Pic_Densogram_MouseMove(C.X, C.Y);
        EXPECT_EQ(W.Lbl_Amt->isVisible(), *C.Text != '\0');
        if (*C.Text != '\0') {
            // The depth format pads the rate to its field.
            EXPECT_EQ(W.Lbl_Amt->text().trimmed(), QString::fromLatin1(C.Text));
            // The label's left edge follows the pointer's x.
            EXPECT_EQ(W.Lbl_Amt->x(), static_cast<int>(C.X));
        }
    }
}

// The read-outs read what the window drew.  Over the window, while another
// one is active, the layout chooses a line of another grid file (read into
// the shared grid) or switches the program to metric units: the densogram's
// rate, the 3-D view's value and its strip stay as they were.
TEST_F(OrientationMode, TheReadOutsKeepTheGridAndUnitsTheWindowDrew) {
    // A real Qt mouse-move with no button, so the widget's own event route has to reach the
    // handlers.
    const auto Send_Move = [](QWidget* To, QPointF At) {
        QMouseEvent Event(QEvent::MouseMove, At, To->mapToGlobal(At), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(To, &Event);
    };
    struct Case {
        const char* Name;
        std::function<void(Program_State&, const std::string& In)> Elsewhere;
    } Cases[] = {
        {"another grid chosen",
         [](Program_State& S, const std::string& In) {
             ASSERT_TRUE(Read_Grid_File(In + "B.DTA", S));
         }},
        {"metric units",
         [](Program_State& S, const std::string&) {
             Set_Metric_Units(S.Units);
             S.Units.Unit_System = Metric_System;
         }},
    };
    // 540 over 60 minutes reads 0.540 at (9, 9). B.DTA is a 3 x 3 grid of 100 around a middle head
    // that one case reads into the shared State.
    Put_Grid("A.DTA", Grid_Bytes(2, 2, "2", {"540", "9999", "270", "0"}, "90", "60"));
    Put_Grid("B.DTA", Grid_Bytes(3, 3, "2", Values(3, 3, {{2, 2, "9999"}}, "100"), "360", "60"));
    for (const Case& K : Cases) {
        SCOPED_TRACE(K.Name);
        Full_Grids& W = Open("A.DTA");
        Send_Move(W.Pic_Densogram, QPointF(9, 9));
        ASSERT_TRUE(W.Lbl_Amt->isVisible());
        // The rate, the 3-D value at (2.2, 1) and the strip are kept for comparison after the
        // change made elsewhere.
        const QString Rate = W.Lbl_Amt->text();
        ASSERT_EQ(Rate.trimmed(), QStringLiteral("0.540"));
        W.Toolbar1_ButtonClick(QStringLiteral("3D"));
        ASSERT_FALSE(W.Pic_3d->isHidden());
        W.Pic_3d_MouseMove(2.2, 1);
        ASSERT_TRUE(W.Lbl_Amt3d->isVisible());
        const QString Value = W.Lbl_Amt3d->text();
        const QImage Strip = W.Pic_Horz->Composed_Image();

        // The change happens while the 3-D view is shown, and the next move must still read the
        // window's own grid and units.
        K.Elsewhere(State, Folder);
        W.Pic_3d_MouseMove(2.2, 1);
        EXPECT_EQ(W.Lbl_Amt3d->text(), Value);
        EXPECT_EQ(W.Pic_Horz->Composed_Image(), Strip);
        // Back to the densogram, which the switch does not draw again.
        W.Toolbar1_ButtonClick(QStringLiteral("3D"));
        // The second click on the same button switches back to the densogram.
        ASSERT_TRUE(W.Pic_3d->isHidden());
        W.Lbl_Amt->hide();
        // The label is hidden and then moved over, so the text shown comes from this move.
        Send_Move(W.Pic_Densogram, QPointF(9, 9));
        EXPECT_TRUE(W.Lbl_Amt->isVisible());
        EXPECT_EQ(W.Lbl_Amt->text(), Rate);
        // The window goes first, then the shared state is rebuilt in English units as the
        // constructor set it, so the next pass opens as the first did.
        Window.reset();
        State = Program_State{};
        State.Units.Unit_System = English_System;
        Set_English_Units(State.Units);
    }
}

TEST_F(OrientationMode, The3DViewReadsTheTableAndTracesTheCell) {
    // 5 x 5 values of 100 R + C, with the head at (3, 3) and (1, 2) dry, so each value tells its
    // row.
    std::vector<std::tuple<int, int, std::string>> Set;
    for (int R = 1; R <= 5; ++R) {
        for (int C = 1; C <= 5; ++C) {
            Set.emplace_back(R, C, std::to_string(100 * R + C));
        }
    }
    Set.emplace_back(3, 3, "9999");
    Set.emplace_back(1, 2, "0");
    Put_Grid("A.DTA", Grid_Bytes(5, 5, "2", Values(5, 5, Set)));
    Full_Grids& W = Open("A.DTA");
    W.Toolbar1_ButtonClick(QStringLiteral("3D"));
    ASSERT_FALSE(W.Pic_3d->isHidden());
    // The strip counts as drawn when its composed image differs from its base image.
    const auto Strip_Drawn = [&] { return W.Pic_Horz->Composed_Image() != W.Pic_Horz->Image(); };

    struct Case {
        double Y;
        int Row;
    };
    // Halves go to the even neighbour; the column is X - 0.2 Y.
    for (const Case C : {Case{2.5, 2}, Case{3.5, 4}, Case{1, 1}}) {
        // X = 2 + 0.2 Y gives column 2 in each case: Y 2.5 gives row 2, Y 3.5 gives row 4, and Y 1
        // gives row 1.
        W.Pic_3d_MouseMove(2 + 0.2 * C.Y, C.Y);
        ASSERT_TRUE(W.Lbl_Amt3d->isVisible()) << C.Y;
        // The label must match the table's cell in that row and the table's second column; an
        // empty cell shows as the formatted zero "0.000 ".
        const QString Cell = W.Grid_APR->item(C.Row - 1, 1)->text();
        EXPECT_EQ(W.Lbl_Amt3d->text(), Cell.isEmpty() ? QStringLiteral("0.000 ") : Cell) << C.Y;
        EXPECT_TRUE(Strip_Drawn());
    }
    // The dry cell (1, 3) of the refined grid shows the formatted 0.
    W.Pic_3d_MouseMove(3.2, 1);
    EXPECT_EQ(W.Lbl_Amt3d->text(), QStringLiteral("0.000 "));

    // Outside the table: the label goes, the strip empties, the traces stay.
    const QImage Traced = W.Pic_3d->Composed_Image();
    EXPECT_NE(Traced, W.Pic_3d->Image());
    // Column 0 at (0.2, 1), row 0 at (3, 0.4) after rounding, and points past the last column or
    // the last row.
    for (const QPointF& Out : {QPointF(0.2, 1), QPointF(3, 0.4), QPointF(12, 3), QPointF(3, 9.6)}) {
        // The label is shown before each move, so its hiding comes from the move.
        W.Lbl_Amt3d->show();
        W.Pic_3d_MouseMove(Out.x(), Out.y());
        EXPECT_FALSE(W.Lbl_Amt3d->isVisible()) << Out.x() << "," << Out.y();
        EXPECT_FALSE(Strip_Drawn());
        EXPECT_EQ(W.Pic_3d->Composed_Image(), Traced);
    }
    // A picture of the window is saved only when OLPRA_SHOT_DIR is set.
    if (const char* Dir_Out = std::getenv("OLPRA_SHOT_DIR")) {
        W.Pic_3d_MouseMove(4 + 0.2 * 6, 6);
        W.grab().save(QString::fromLocal8Bit(Dir_Out) + "/grid_3d_readout.png");
    }
}

TEST_F(OrientationMode, TheStripGivesDistancesFromTheFirstRowAndColumn) {
    // V comes from the column and H from the row, each (n - 1) times the spacing. Column 3, row 2
    // at 2.5 gives V 5.0' and H 2.5'. Column 5, row 9 at 1.25 gives 5.0' and 10.0'.
    Unit_State English;
    Set_English_Units(English);
    // The metric set carries feet into metres (a file in feet shown in
    // metric units).
    Unit_State Metric;
    // In metric, column 3, row 11 at a spacing of 10 feet gives 20 and 100 feet, shown as 6.1M and
    // 30.5M.
    Set_Metric_Units(Metric);
    struct Case {
        int Col;
        int Row;
        float Spacing;
        const Unit_Set* Units;
        const char* V;
        const char* H;
    };
    for (const Case& C : {Case{1, 1, 2.5f, &English.Cur_Units, "V: 0.0'", "H: 0.0'"},
                          Case{3, 2, 2.5f, &English.Cur_Units, "V: 5.0'", "H: 2.5'"},
                          Case{5, 9, 1.25f, &English.Cur_Units, "V: 5.0'", "H: 10.0'"},
                          Case{1, 1, 10.0f, &Metric.Cur_Units, "V: 0.0M", "H: 0.0M"},
                          Case{3, 11, 10.0f, &Metric.Cur_Units, "V: 6.1M", "H: 30.5M"}}) {
        const auto Captions = Grid_Section_Captions(C.Col, C.Row, C.Spacing, *C.Units);
        EXPECT_EQ(Captions[0], C.V);
        EXPECT_EQ(Captions[1], C.H);
    }
}

TEST_F(OrientationMode, ThePicturesPointerEventsReachTheHandlers) {
    Put_Grid("A.DTA", Grid_Bytes(2, 2, "2", {"500", "9999", "250", "0"}));
    Put_Grid("B.DTA", Part_Circle("90"));
    Full_Grids& W = Open("A.DTA");
    // Moves report no button changed but the left button held. The press reports the left button
    // both ways, and the release reports the left button let go with none held.
    const auto Send = [](QWidget* To, QEvent::Type What, QPointF At) {
        QMouseEvent Event(What, At, To->mapToGlobal(At),
                          What == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          What == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(To, &Event);
    };
    // A's cell of 500 at (9, 9) reads 1.000 through the real event.
    Send(W.Pic_Densogram, QEvent::MouseMove, QPointF(9, 9));
    EXPECT_TRUE(W.Lbl_Amt->isVisible());
    EXPECT_EQ(W.Lbl_Amt->text().trimmed(), QStringLiteral("1.000"));

    // A press, a move straight below the head and the release spin by 90.
    W.File1->setCurrentRow(1);
    // Choosing the list's second row opens B.DTA, the 7 x 7 part circle whose drag is checked
    // here.
    W.Mnu_Modify->trigger();
    const QPointF O = W.Drag_Origin();
    Send(W.Pic_Densogram, QEvent::MouseButtonPress, O);
    // 12 below the centre gives 90, as (0, 10) does in the drag cases.
    Send(W.Pic_Densogram, QEvent::MouseMove, O + QPointF(0, 12));
    EXPECT_EQ(W.Txt_Rot->text(), QStringLiteral("90"));
    Send(W.Pic_Densogram, QEvent::MouseButtonRelease, O + QPointF(0, 12));
    EXPECT_FALSE(W.Dens_Dragging());
    Expect_Same_Grid(State.Grid, Turned_Reference("B.DTA", 90));
}

// ---- A look at the mode ------------------------------------------------------------

TEST_F(OrientationMode, ScreenshotOfTheModeWithItsOutline) {
    // A half circle of water above its head, the outline turned onto it.
    std::vector<std::tuple<int, int, std::string>> Set;
    // Cells on or above row 13 within 11 of the middle get 900 - 60 D, cut to an int: (13, 23) at
    // distance 10 gets 300, and (2, 13) at 11 gets 240. All other cells stay 0.
    for (int R = 1; R <= 25; ++R) {
        for (int C = 1; C <= 25; ++C) {
            const double D = std::hypot(R - 13, C - 13);
            if (R <= 13 && D <= 11) {
                Set.emplace_back(R, C, std::to_string(static_cast<int>(900 - 60 * D)));
            }
        }
    }
    // Set after the loop, so the marker replaces the 900 of the middle cell.
    Set.emplace_back(13, 13, "9999");
    Put_Grid("HALF.DTA", Grid_Bytes(25, 25, "2", Values(25, 25, Set), "180"));
    Full_Grids& W = Open("HALF.DTA");
    W.Mnu_Modify->trigger();
    // At 180 the outline runs clockwise from the left, over the top, to the right, as the quarter
    // cases 180 and 270 show together.
    W.Txt_Rot->setText(QStringLiteral("180"));
    // Lets pending events run before the outline's pixels are read.
    QApplication::processEvents();
    // The half circle from 180 degrees clockwise lies over the wet half,
    // above the head: it reaches the radius left, right and straight up,
    // and nothing of it lies below the head or beyond the radius.
    const QPointF O = W.Drag_Origin();
    const double R = (W.Orientation().Arc_Radius - 1) * 6.0;
    ASSERT_GT(R, 20);
    int Left = 0;
    int Right = 0;
    int Up = 0;
    const std::vector<QPoint> Pixels = Outline_Pixels(*W.Pic_Densogram);
    ASSERT_FALSE(Pixels.empty());
    for (const QPoint& P : Pixels) {
        const double Dx = P.x() - O.x();
        const double Dy = P.y() - O.y();
        // No outline pixel lies below the head beyond the line's width. Left, Right and Up count
        // pixels near the three ends the half circle reaches.
        ASSERT_LE(Dy, 1.5) << "below the head at " << P.x() << "," << P.y();
        ASSERT_LE(std::hypot(Dx, Dy), R + 1.5) << P.x() << "," << P.y();
        Left += Dx < -(R - 3) && std::abs(Dy) < 3 ? 1 : 0;
        Right += Dx > R - 3 && std::abs(Dy) < 3 ? 1 : 0;
        Up += Dy < -(R - 3) && std::abs(Dx) < 3 ? 1 : 0;
    }
    EXPECT_GT(Left, 0);
    EXPECT_GT(Right, 0);
    EXPECT_GT(Up, 0);
    // The picture is saved only when OLPRA_SHOT_DIR is set.
    if (const char* Dir_Out = std::getenv("OLPRA_SHOT_DIR")) {
        W.grab().save(QString::fromLocal8Bit(Dir_Out) + "/orientation_mode.png");
    }
}

} // namespace
} // namespace olpra
