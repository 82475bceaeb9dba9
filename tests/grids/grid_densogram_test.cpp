// The grid window's densogram: grid files written here, read and drawn on a
// picture of the window's size (pixels checked over whole cells) or on a
// recording canvas (legend texts and their places).
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/state.h"
#include "engine/units.h"
#include "grids/grid_densogram.h"
#include "platform/dialogs.h"
#include "platform/picture_box.h"
#include "platform/recording_canvas.h"

namespace olpra {
namespace {

using platform::Recorded_Op;
using platform::Shown;

// Checks Draw_Full_Densogram, which reads a grid file, draws its cells and legend onto either a
// Picture_Box or a Recording_Canvas, and leaves the read grid and statistics in Program_State.
// Each test builds the file text with Grid_Spec and Audit. The fixture writes that text to one
// temporary path and draws it. The checks then read pixels through Own_Pixels and Off_Colour, or
// find recorded texts and boxes through Value_Op, Value_Of and Outlines. State persists across
// every draw in a test, so looped cases set units and settings before each draw and replace Rec
// before reading texts.
const QColor White(255, 255, 255);
// Red is the head cell's colour (catch 9999) and the outline colour of the window starting at the
// dry corner in the window test.
const QColor Red(255, 0, 0);
// Outline colour of the wet window; a later draw of a plain grid must leave no pixel of it.
const QColor Dark_Cyan(0, 128, 128);

// Pads with spaces to exactly Width characters and cuts longer text to Width, so each field keeps
// its fixed columns; Pad("R-17", 10) gives R-17 followed by six spaces.
std::string Pad(std::string Text, std::size_t Width) {
    Text.resize(Width, ' ');
    return Text;
}

// An audit record: heads, laterals and offset left-aligned in 10 characters,
// the layout code right-aligned in 10.
std::string Audit(const std::string& Heads, const std::string& Laterals, const std::string& Off,
                  int Layout) {
    // One space precedes the layout code, so layout 1 gives " 1" and eight more spaces fill its 10
    // columns; the whole record is 40 characters.
    const std::string Code = " " + std::to_string(Layout);
    return Pad(Heads, 10) + Pad(Laterals, 10) + Pad(Off, 10) + std::string(10 - Code.size(), ' ') +
           Code;
}

// A grid file as the program writes it, the test information at its widths.
struct Grid_Spec {
    // The first line of the file is Cols,Rows,Spacing; the defaults give a 3 x 3 grid at spacing
    // 2.
    int Cols = 3;
    int Rows = 3;
    std::string Spacing = "2";
    // Second line of the file; these tests use 2 and 5 for plain grids read as English and metric,
    // and 3 and 6 for audit grids.
    std::string Code = "2";
    // Called with the 1-based row and column of each can; by default every can holds 0.
    std::function<std::string(int Row, int Col)> Value = [](int, int) { return "0"; };
    std::string Date = "05/14/26";
    std::string Name = "RAINMAKER";
    std::string Pressure = "45";
    std::string Flow = "2.0";
    std::string Duration = "30";
    std::string Riser = "12";
    std::string Nozzle = "#8 blue";
    std::string Arc = "360";
    std::string Model = "R5";
    // Written directly after the 07:45 time on the same line; left empty, the audit has no layout.
    std::string Audit_Record;
    // An extra last line, written only when not empty.
    std::string Head_Line;

    std::string Bytes() const {
        // Header fields are padded or cut to fixed widths, so a Name longer than 20 characters
        // loses its tail.
        std::vector<std::string> L = {std::to_string(Cols) + "," + std::to_string(Rows) + "," +
                                          Spacing,
                                      Code,
                                      Pad("R-17", 10),
                                      Pad(Date, 8),
                                      Pad("", 40),
                                      Pad(Name, 20),
                                      Pad(Pressure, 9),
                                      Pad(Flow, 7),
                                      Pad(Duration, 4),
                                      Pad(Riser, 4),
                                      Pad("2", 4),
                                      Pad(Nozzle, 20)};
        // Catches follow the header one per line, row by row with columns inner, so a 3 x 3 grid
        // adds nine lines.
        for (int R = 1; R <= Rows; ++R) {
            for (int C = 1; C <= Cols; ++C) {
                L.push_back(Value(R, C));
            }
        }
        L.insert(L.end(), {Pad(Arc, 4), Pad("1.5", 4), Pad(Model, 5), Pad("Test field", 20),
                           "07:45" + Audit_Record});
        if (!Head_Line.empty()) {
            L.push_back(Head_Line);
        }
        std::string Out;
        for (const std::string& Line : L) {
            // Every line, the last one included, ends with CR LF; Write opens the file in binary
            // mode, so these bytes reach the file unchanged.
            Out += Line + "\r\n";
        }
        return Out;
    }
};

// An audit grid of Cols x Rows cans all holding Catch.
Grid_Spec Audit_Grid(int Cols, int Rows, const std::string& Record,
                     const std::string& Catch = "500") {
    // Code 3 makes this an audit grid read in English units; Catch is captured by value, so the
    // returned spec does not refer to the argument.
    Grid_Spec G;
    G.Cols = Cols;
    G.Rows = Rows;
    G.Code = "3";
    G.Audit_Record = Record;
    G.Value = [Catch](int, int) { return Catch; };
    return G;
}

// The pixels that cell (Row, Col) of a drawn grid of Rows_N x Cols_N keeps
// as its own: 6 x 6 from (6c - 1, 6r - 1), the last row and column reaching
// 3 pixels further, where no later square covers them.
QRect Own_Pixels(int Row, int Col, int Rows_N, int Cols_N) {
    // Cell c starts one pixel before 6c: column 1 owns x 5 to 10, and column 29 of 29 owns x 173
    // to 181.
    const int X1 = 6 * Col - 1;
    const int Y1 = 6 * Row - 1;
    const int X2 = Col == Cols_N ? 6 * Col + 7 : 6 * Col + 4;
    const int Y2 = Row == Rows_N ? 6 * Row + 7 : 6 * Row + 4;
    return QRect(QPoint(X1, Y1), QPoint(X2, Y2));
}

// Empty when every pixel of Area has Colour; else the first that does not.
std::string Off_Colour(const QImage& Image, const QRect& Area, const QColor& Colour) {
    // QRect's right() and bottom() are inclusive, so both loops cover the whole area, row by row
    // and left to right.
    for (int Y = Area.top(); Y <= Area.bottom(); ++Y) {
        for (int X = Area.left(); X <= Area.right(); ++X) {
            const QColor P = Image.pixelColor(X, Y);
            // rgb() always reports opaque alpha, so only red, green and blue decide the match.
            if (P.rgb() != Colour.rgb()) {
                return "pixel " + std::to_string(X) + "," + std::to_string(Y) + " is " +
                       P.name().toStdString() + ", not " + Colour.name().toStdString();
            }
        }
    }
    return {};
}

class Grid_Densogram : public ::testing::Test {
protected:
    // Every test starts from English display units, full-grid data, a 5 % SC window and a 560 x
    // 380 picture; tests that need other settings change them after construction.
    Grid_Densogram() {
        Set_English_Units(State.Units);
        State.Units.Unit_System = English_System;
        State.Spacing.Data_Source = Source_Full_Grid;
        State.Settings.SC_Window_Pct = 5;
        Pic.Set_Size(QSize(560, 380));
    }

    std::string Write(const Grid_Spec& G) {
        // The same file name is reused and truncated, so each draw reads only the latest spec.
        const std::string Path = Dir.filePath("grid.dta").toStdString();
        std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
        const std::string Bytes = G.Bytes();
        Out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
        return Path;
    }
    // Draw paints pixels on the picture, Record logs operations on the canvas; both read the same
    // path into the same State.
    Full_Densogram_Result Draw(const Grid_Spec& G) {
        return Draw_Full_Densogram(State, Pic, Write(G));
    }
    Full_Densogram_Result Record(const Grid_Spec& G) {
        return Draw_Full_Densogram(State, Rec, Write(G));
    }
    // The text printed on the same line right of Label.
    const Recorded_Op* Value_Op(const QString& Label) const {
        // Returns null if Label was never drawn.
        const Recorded_Op* L = Rec.Find_Text(Label);
        if (L == nullptr) {
            return nullptr;
        }
        // Takes the first text in recording order on the same y (within 1e-6) to the right of the
        // label, not the nearest one.
        for (const Recorded_Op& T : Rec.Ops()) {
            if (T.What == Recorded_Op::Kind::Text && std::abs(T.A.y() - L->A.y()) < 1e-6 &&
                T.A.x() > L->A.x()) {
                return &T;
            }
        }
        return nullptr;
    }
    QString Value_Of(const QString& Label) const {
        const Recorded_Op* V = Value_Op(Label);
        // A missing value becomes the text (none), so the failed expectation prints it instead of
        // dereferencing null.
        return V == nullptr ? QStringLiteral("(none)") : V->Text;
    }
    // Outline boxes (not filled) drawn in Colour.
    int Outlines(const QColor& Colour) const {
        int N = 0;
        for (const Recorded_Op& Op : Rec.Ops()) {
            // Only unfilled boxes count; the cells are drawn as filled boxes, so they never add to
            // N.
            N += Op.What == Recorded_Op::Kind::Rect && !Op.Fill && Op.Color == Colour ? 1 : 0;
        }
        return N;
    }

    // Grid, statistics and units set by one draw stay here for the next draw in the same test.
    Program_State State;
    // Its log, messages and beep count show what a draw told the user.
    platform::Scoped_Script Script;
    QTemporaryDir Dir;
    platform::Picture_Box Pic;
    platform::Recording_Canvas Rec;
};

// ---- Cells ------------------------------------------------------------------

TEST_F(Grid_Densogram, UnrefinedCellsFillTheirOwnPixelsInTheirShade) {
    // 29 columns are too many to refine (29 x 12 = 348 pixels).  The largest
    // catch is 1020, so a catch of 4k is shaded 255 - k; 2, 6 and 10 fall on
    // halves and go to the even level.
    Grid_Spec G;
    // 29 columns leave the grid unrefined: 6 pixels a cell at the file's spacing of 2.
    G.Cols = 29;
    G.Rows = 10;
    G.Value = [](int R, int C) {
        // 9999 marks the head; it is drawn red and does not set the largest catch.
        if (R == 5 && C == 14) {
            return std::string("9999");
        }
        if (R == 10 && C == 29) {
            return std::string("1020");
        }
        if (R == 1 && C <= 3) {
            return std::to_string(4 * C - 2); // 2, 6, 10
        }
        // All other cells run through 4 x 0..255, so every shade from 255 down to 0 appears; cell
        // (1,4), for instance, holds 4 x 33 = 132 and is shaded 222.
        return std::to_string(4 * ((R * 29 + C) % 256));
    };
    const Full_Densogram_Result Result = Draw(G);
    ASSERT_TRUE(Result.Ok);
    EXPECT_EQ(State.Grid.Grid_Refine, 1);
    EXPECT_EQ(State.Grid.Grid_Rows, 10);
    EXPECT_EQ(State.Grid.Grid_Cols, 29);
    EXPECT_FLOAT_EQ(Result.Drawn_Cell_Spc, 2.0f);
    EXPECT_EQ(State.Reports.Dens_Cell_Size, 6);
    // 0.25 is 255 / 1020, so the largest ordinary catch maps to full blue.
    EXPECT_FLOAT_EQ(State.Reports.Dens_Scale, 0.25f);

    const QImage& I = Pic.Image();
    for (int R = 1; R <= 10; ++R) {
        for (int C = 1; C <= 29; ++C) {
            QColor Want;
            if (R == 5 && C == 14) {
                Want = Red;
            } else if (R == 10 && C == 29) {
                Want = QColor(0, 0, 255);
            } else if (R == 1 && C <= 3) {
                // Catches 2, 6 and 10 give 254.5, 253.5 and 252.5, which round to 254, 254 and
                // 252.
                const int Even[] = {254, 254, 252};
                Want = QColor(Even[C - 1], Even[C - 1], 255);
            } else {
                const int K = 255 - (R * 29 + C) % 256;
                Want = QColor(K, K, 255);
            }
            EXPECT_EQ(Off_Colour(I, Own_Pixels(R, C, 10, 29), Want), "")
                << "cell " << R << "," << C;
        }
    }
    // Nothing left of the first cell, above it, right of the last column or
    // below the last row.
    EXPECT_EQ(Off_Colour(I, QRect(0, 0, 5, 80), White), "");
    EXPECT_EQ(Off_Colour(I, QRect(0, 0, 200, 5), White), "");
    // Blank from x 188, past column 29's last pixel at 181; the next check is blank from y 74,
    // past row 10's last pixel at 67.
    EXPECT_EQ(Off_Colour(I, QRect(188, 0, 189 - 188 + 180, 80), White), "");
    EXPECT_EQ(Off_Colour(I, QRect(0, 74, 200, 10), White), "");
}

TEST_F(Grid_Densogram, SmallGridIsRefinedAndDrawnWithItsHeadMoved) {
    Grid_Spec G;
    G.Cols = 20;
    G.Rows = 20;
    G.Value = [](int R, int C) {
        // Leaving out the head, the catches 100 + 10R + C peak at 320 in cell (20,20).
        return R == 10 && C == 7 ? std::string("9999") : std::to_string(100 + 10 * R + C);
    };
    // Another window may have left profile data in force; the drawn grid's
    // head still moves with it.
    State.Spacing.Data_Source = Source_Profile;
    const Full_Densogram_Result Result = Draw(G);
    ASSERT_TRUE(Result.Ok);
    const Grid_State& Gr = State.Grid;
    // A 20 x 20 grid is refined to 2n - 1 = 39 cells a side, and the drawn spacing halves to 1.0.
    EXPECT_EQ(Gr.Grid_Refine, 2);
    EXPECT_EQ(Gr.Grid_Rows, 39);
    EXPECT_EQ(Gr.Grid_Cols, 39);
    // Original cell (10,7) lands at (2 x 10 - 1, 2 x 7 - 1) = (19,13) and keeps its 9999.
    EXPECT_EQ(Gr.Head_Row, 19);
    EXPECT_EQ(Gr.Head_Col, 13);
    EXPECT_FLOAT_EQ(Gr.Cur_Grid(19, 13), 9999.0f);
    EXPECT_FLOAT_EQ(Result.Drawn_Cell_Spc, 1.0f);

    const QImage& I = Pic.Image();
    const float Scale = State.Reports.Dens_Scale;
    // 255 over the largest catch, 320.
    EXPECT_FLOAT_EQ(Scale, 255.0f / 320.0f);
    for (int R = 1; R <= 39; ++R) {
        for (int C = 1; C <= 39; ++C) {
            const float V = Gr.Cur_Grid(R, C);
            QColor Want = Red;
            if (V != 9999.0f) {
                // nearbyint in the default rounding mode sends halves to the even level, the same
                // rule the first test relies on.
                const int K =
                    static_cast<int>(std::nearbyint(255.0 - static_cast<double>(V * Scale)));
                Want = QColor(K, K, 255);
            }
            EXPECT_EQ(Off_Colour(I, Own_Pixels(R, C, 39, 39), Want), "")
                << "cell " << R << "," << C;
        }
    }
    // Row and column 39 end at pixel 241, so from 248 on the picture is blank.
    EXPECT_EQ(Off_Colour(I, QRect(248, 0, 100, 250), White), "");
    EXPECT_EQ(Off_Colour(I, QRect(0, 248, 370, 100), White), "");
}

TEST_F(Grid_Densogram, RefinesUpTo28RowsAndColumns) {
    struct Case {
        int Cols, Rows, Refine;
    };
    // Refinement needs both sides at most 28; a 1 x 1 grid counts as refined but stays 2 x 1 - 1 =
    // 1 cell.
    for (const Case& C :
         {Case{28, 28, 2}, Case{29, 28, 1}, Case{28, 29, 1}, Case{1, 1, 2}, Case{61, 61, 1}}) {
        Grid_Spec G;
        G.Cols = C.Cols;
        G.Rows = C.Rows;
        G.Value = [](int, int) { return "5"; };
        ASSERT_TRUE(Draw(G).Ok);
        EXPECT_EQ(State.Grid.Grid_Refine, C.Refine) << C.Cols << " x " << C.Rows;
        EXPECT_EQ(State.Grid.Grid_Cols, C.Refine == 2 ? 2 * C.Cols - 1 : C.Cols);
    }
}

TEST_F(Grid_Densogram, AllZeroIsWhiteAndALowMaximumLeavesTheHeadRed) {
    Grid_Spec G;
    G.Cols = 30;
    G.Rows = 12;
    // The default spec: every catch 0 and no head, so there is no shade to scale and the scale is
    // 0.
    ASSERT_TRUE(Draw(G).Ok);
    EXPECT_FLOAT_EQ(State.Reports.Dens_Scale, 0.0f);
    EXPECT_EQ(Off_Colour(Pic.Image(), QRect(0, 0, 370, 380), White), "");

    // Catches up to 50 put the head far below any shade: it is red, and
    // nothing is said.
    G.Value = [](int R, int C) {
        // (R + C) % 51 keeps the largest ordinary catch at 50.
        return R == 6 && C == 15 ? std::string("9999") : std::to_string((R + C) % 51);
    };
    ASSERT_TRUE(Draw(G).Ok);
    EXPECT_EQ(Off_Colour(Pic.Image(), Own_Pixels(6, 15, 12, 30), Red), "");
    // An empty log means no message was shown about the head.
    EXPECT_TRUE(Script->Log().empty());
}

// ---- Legend -----------------------------------------------------------------

TEST_F(Grid_Densogram, LegendShowsTheTestInformationInTheDisplayUnits) {
    struct Case {
        const char* Code;
        bool Metric_Display;
        const char* Pressure;
        const char* Flow;
        const char* Size;
    };
    // Size spans the grid: 5 rows at spacing 2 give 8, and 8 columns give 14; 8 feet shows as 2.4
    // M and 14 feet as 4.3 M.
    const Case Cases[] = {
        {"2", false, "45.0 psi", "2.0 gpm", "8.0' x 14.0'"},
        // An English file shown in metric units is converted.
        {"2", true, "310.3 kPa", "7.6 lpm", "2.4M x 4.3M"},
        // A metric file is shown as it is.
        {"5", true, "45.0 kPa", "2.0 lpm", "8.0M x 14.0M"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(std::string(C.Code) + (C.Metric_Display ? " metric" : " English"));
        // The display system is chosen per case, and Set_Units_For_Data is told the file is metric
        // only for code 5.
        State.Units.Unit_System = C.Metric_Display ? Metric_System : English_System;
        Set_Units_For_Data(State.Units, std::string(C.Code) == "5");
        // A fresh canvas for each case, so Find_Text cannot find the previous case's texts.
        Rec = platform::Recording_Canvas();
        Grid_Spec G;
        G.Cols = 8;
        G.Rows = 5;
        G.Code = C.Code;
        ASSERT_TRUE(Record(G).Ok);
        const std::pair<QString, QString> Lines[] = {
            {"Mfg:", "RAINMAKER"}, {"Model:", "R5"}, {"Nozzle:", "#8 blue"}, {"Pre:", C.Pressure},
            {"Flow:", C.Flow},     {"Riser:", "12"}, {"Date:", "05/14/26"},  {"Size:", C.Size},
        };
        // Labels sit at x 377 and values at x 420, starting at y 10 and 15 apart, in this order.
        double Y = 10;
        for (const auto& [Label, Value] : Lines) {
            const Recorded_Op* L = Rec.Find_Text(Label);
            ASSERT_NE(L, nullptr) << Label.toStdString();
            EXPECT_EQ(L->A, QPointF(377, Y)) << Label.toStdString();
            const Recorded_Op* V = Value_Op(Label);
            ASSERT_NE(V, nullptr);
            EXPECT_EQ(V->Text, Value);
            EXPECT_EQ(V->A, QPointF(420, Y));
            EXPECT_EQ(V->Font.Name, "Arial");
            EXPECT_DOUBLE_EQ(V->Font.Size, 8.25);
            EXPECT_FALSE(V->Font.Bold);
            EXPECT_EQ(V->Color, QColor(Qt::black));
            Y += 15;
        }
        // A plain grid gets no audit heading, statistics or window outlines.
        EXPECT_EQ(Rec.Find_Text("Water Audit"), nullptr);
        EXPECT_EQ(Rec.Find_Text("CU:"), nullptr);
        EXPECT_EQ(Outlines(Red) + Outlines(Dark_Cyan), 0);
    }
}

TEST_F(Grid_Densogram, AuditWithoutLayoutIsHeadedButHasNoStatistics) {
    // A stale mean; with no layout no statistics are computed, so it must survive unchanged.
    State.Stats.Stat_Mean = 7;
    // An empty record leaves nothing after 07:45 on that line.
    const Full_Densogram_Result Result = Record(Audit_Grid(10, 10, ""));
    ASSERT_TRUE(Result.Ok);
    EXPECT_FALSE(Result.Audit_Stats);
    const Recorded_Op* H = Rec.Find_Text("Water Audit");
    ASSERT_NE(H, nullptr);
    EXPECT_NEAR(H->A.x(), 377, 1e-6);
    EXPECT_TRUE(H->Font.Bold);
    EXPECT_EQ(H->Color, Red);
    // The heading does not cover the size line.
    EXPECT_GE(H->A.y(), Rec.Find_Text("Size:")->A.y() + 15);
    EXPECT_EQ(Rec.Find_Text("CU:"), nullptr);
    EXPECT_EQ(Outlines(Red) + Outlines(Dark_Cyan), 0);
    EXPECT_FLOAT_EQ(State.Stats.Stat_Mean, 7.0f);
}

TEST_F(Grid_Densogram, AuditStatisticsAreOfRatesAndTheCatchesStay) {
    // 500 thousandths of an inch in 30 minutes: 1 inch an hour everywhere.
    State.Settings.SC_Window_Pct = 5;
    const Full_Densogram_Result Result = Record(Audit_Grid(10, 10, Audit("40", "30", "0", 1)));
    ASSERT_TRUE(Result.Ok);
    EXPECT_TRUE(Result.Audit_Stats);
    // Mean(Theor.) works out as 2.0 x 96.3 / (40 x 30) = 0.1605, printed 0.161; values print with
    // a trailing space.
    const std::pair<QString, QString> Lines[] = {
        {"CU:", "100%"},
        {"DU:", "100%"},
        {"SC (5%):", "1.0"},
        {"Min(In/Hr):", "1.000 "},
        {"Mean(In/Hr):", "1.000 "},
        {"Mean(Theor.):", "0.161 "},
        {"Max(In/Hr):", "1.000 "},
    };
    // The statistics start one line below the heading.
    const double First = Rec.Find_Text("Water Audit")->A.y() + 15;
    double Y = First;
    for (const auto& [Label, Value] : Lines) {
        const Recorded_Op* L = Rec.Find_Text(Label);
        ASSERT_NE(L, nullptr) << Label.toStdString();
        EXPECT_EQ(L->A, QPointF(377, Y)) << Label.toStdString();
        const Recorded_Op* V = Value_Op(Label);
        ASSERT_NE(V, nullptr) << Label.toStdString();
        EXPECT_EQ(V->Text, Value);
        // This block's values sit at x 480, further right than the test information values at 420.
        EXPECT_EQ(V->A, QPointF(480, Y));
        // Black and regular again after the heading.
        EXPECT_FALSE(L->Font.Bold);
        EXPECT_EQ(L->Color, QColor(Qt::black));
        Y += 15;
    }
    // Test_Minutes comes from the file's duration field, 30.
    EXPECT_FLOAT_EQ(State.Profile.Test_Minutes, 30.0f);
    EXPECT_FLOAT_EQ(State.Stats.Stat_Mean, 1.0f);
    // The grid left for the views holds the catches, refined, not the rates.
    EXPECT_EQ(State.Grid.Grid_Rows, 19);
    for (int R = 1; R <= 19; ++R) {
        for (int C = 1; C <= 19; ++C) {
            ASSERT_FLOAT_EQ(State.Grid.Cur_Grid(R, C), 500.0f) << R << "," << C;
        }
    }
    // Exactly one outline in each window colour.
    EXPECT_EQ(Outlines(Red), 1);
    EXPECT_EQ(Outlines(Dark_Cyan), 1);
}

TEST_F(Grid_Densogram, AuditLayoutAndWindowSize) {
    struct Case {
        int Cols, Rows;
        std::string Record;
        int Pct;
        std::int16_t Type;
        float Heads, Laterals, Offset;
        int Cells;
    };
    // Layout codes: 1 gives Rectangular, 3 Equilateral, 4 Offset and 5 Single_Row.
    const Case Cases[] = {
        // x = 4: 10 x 7.5 x 5 % = 3.75, rounded 4; 1 % gives 0.75, raised to 4.
        {10, 10, Audit("40", "30", "0", 1), 5, Rectangular, 40, 30, 0, 4},
        {10, 10, Audit("40", "30", "0", 1), 1, Rectangular, 40, 30, 0, 4},
        // 10 x 15 x 10 % = 15 wanted; the largest window of at most 15 is 4 x 3.
        {10, 10, Audit("40", "60", "0", 1), 10, Rectangular, 40, 60, 0, 12},
        // Equilateral: laterals 0.866025 of the heads, whatever is written.
        {10, 10, Audit("40", "99", "0", 3), 5, Equilateral, 40, 34.641f, 0, 4},
        {10, 10, Audit("40", "30", "10", 4), 5, Offset, 40, 30, 10, 4},
        // Single row: the rows span the laterals, x = 16 / 8 = 2, 8 x 20 x 10 %.
        {10, 8, Audit("40", "16", "0", 5), 10, Single_Row, 40, 16, 0, 16},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Record + " at " + std::to_string(C.Pct) + "%");
        // The percentage changes per case; every case uses the default catch of 500.
        State.Settings.SC_Window_Pct = static_cast<std::int16_t>(C.Pct);
        const Full_Densogram_Result Result = Draw(Audit_Grid(C.Cols, C.Rows, C.Record));
        ASSERT_TRUE(Result.Audit_Stats);
        const Spacing_Inputs& S = State.Spacing;
        EXPECT_EQ(S.Spc_Type, C.Type);
        EXPECT_FLOAT_EQ(S.Head_Spc, C.Heads);
        // The tolerance covers 40 x 0.866025 = 34.641 held in float.
        EXPECT_NEAR(S.Lat_Spc, C.Laterals, 5e-5);
        EXPECT_FLOAT_EQ(S.Offset_Dist, C.Offset);
        EXPECT_EQ(State.Stats.Win_Cells, C.Cells);
        // Win_Cells must equal the window's rows times columns; the 12 of the third case is 4 x 3.
        EXPECT_EQ(State.Stats.SC_Win_Rows * State.Stats.SC_Win_Cols, C.Cells);
    }
}

TEST_F(Grid_Densogram, TheoreticalMeanFollowsTheGridsOwnUnits) {
    struct Case {
        const char* Code;
        const char* Flow;
        const char* Arc;
        std::string Record;
        const char* Stale_Units_Code; // left in the record by an earlier profile
        const char* Want;
    };
    // An arc below 360, zero flow or a single-row layout each give N/A.
    const Case Cases[] = {
        // 2.0 x 96.3 / (30 x 30)
        {"3", "2.0", "360", Audit("30", "30", "0", 1), " 1", "0.214 "},
        {"3", "2.0", "360", Audit("30", "30", "0", 1), " 2", "0.214 "},
        {"3", "2.0", "180", Audit("30", "30", "0", 1), " 1", "N/A"},
        {"3", "0", "360", Audit("30", "30", "0", 1), " 1", "N/A"},
        {"3", "2.0", "360", Audit("30", "30", "0", 5), " 1", "N/A"},
        // A metric grid: 10 litres a minute over 10 x 10 metres, 6 mm an hour.
        {"6", "10", "360", Audit("10", "10", "0", 1), " 1", "6.0 "},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(std::string(C.Code) + " flow " + C.Flow + " arc " + C.Arc + " " + C.Record);
        // Only code 6 is read as metric; either stale units code must give the same result.
        Set_Units_For_Data(State.Units, std::string(C.Code) == "6");
        State.Cur_Test.Set(Test_Field::Units_Code, C.Stale_Units_Code);
        Rec = platform::Recording_Canvas();
        Grid_Spec G = Audit_Grid(10, 10, C.Record);
        G.Code = C.Code;
        G.Flow = C.Flow;
        G.Arc = C.Arc;
        ASSERT_TRUE(Record(G).Audit_Stats);
        // English results print three decimals and metric ones one decimal, each followed by a
        // space.
        EXPECT_EQ(Value_Of("Mean(Theor.):"), C.Want);
    }
}

TEST_F(Grid_Densogram, AuditDistancesAreTypedInTheFilesUnitsAndShownInTheDisplayUnits) {
    // 16 x 12 typed with 3.0 of flow: an English grid gets 3.0 x 96.3 /
    // (16 x 12) = 1.505 inches an hour, in millimetres under metric units;
    // a metric grid 3.0 x 60 / (16 x 12) millimetres.
    struct Case {
        const char* Code;
        bool Metric_Display;
        float Heads, Laterals; // in the display units
        const char* Theoretical;
    };
    // 16 ft x 0.3048 = 4.8768 m and 12 ft = 3.6576 m; 1.505 in/hr x 25.4 = 38.2 mm/hr; the metric
    // grid gives 180 / 192 = 0.9375, printed 0.9.
    const Case Cases[] = {
        {"3", false, 16, 12, "1.505 "},
        {"3", true, 4.8768f, 3.6576f, "38.2 "},
        {"6", true, 16, 12, "0.9 "},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(std::string(C.Code) + (C.Metric_Display ? " metric" : " English"));
        State.Units.Unit_System = C.Metric_Display ? Metric_System : English_System;
        Set_Units_For_Data(State.Units, std::string(C.Code) == "6");
        Rec = platform::Recording_Canvas();
        Grid_Spec G = Audit_Grid(16, 12, Audit("16", "12", "0", 1));
        G.Code = C.Code;
        G.Flow = "3.0";
        ASSERT_TRUE(Record(G).Audit_Stats);
        EXPECT_FLOAT_EQ(State.Spacing.Head_Spc, C.Heads);
        EXPECT_FLOAT_EQ(State.Spacing.Lat_Spc, C.Laterals);
        EXPECT_EQ(Value_Of("Mean(Theor.):"), C.Theoretical);
    }
}

TEST_F(Grid_Densogram, AuditWithoutRatesIsDrawnWithAMessageInsteadOfStatistics) {
    struct Case {
        std::string Duration;
        std::string Record;
        bool Refused;
    };
    // Zero, empty and negative durations all refuse the rates.
    const Case Cases[] = {
        {"0", Audit("40", "30", "0", 1), true},
        {"", Audit("40", "30", "0", 1), true},
        {"-5", Audit("40", "30", "0", 1), true},
        // The window size divides by the heads, or by the laterals for a
        // single row.
        {"30", Audit("0", "30", "0", 1), true},
        {"30", Audit("40", "0", "0", 5), true},
        {"30", Audit("0", "16", "0", 5), false},
        {"30", Audit("40", "0", "0", 1), false},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE("duration '" + C.Duration + "' " + C.Record);
        Script->Clear_Log();
        Rec = platform::Recording_Canvas();
        // Stale statistics planted before each draw; a refused audit must zero them.
        State.Stats.Stat_Mean = 7;
        State.Stats.Dry_Col = 3;
        Grid_Spec G = Audit_Grid(10, 10, C.Record);
        G.Duration = C.Duration;
        // C2 leaves the Case named C visible; catches 100R + C2 peak at 1010 in cell (10,10),
        // which is (19,19) once refined.
        G.Value = [](int R, int C2) { return std::to_string(100 * R + C2); };
        const Full_Densogram_Result Result = Record(G);
        EXPECT_TRUE(Result.Ok);
        EXPECT_NE(Rec.Find_Text("Water Audit"), nullptr);
        // Accepted cases must show statistics and no message, then skip the refusal checks.
        if (!C.Refused) {
            EXPECT_TRUE(Result.Audit_Stats);
            EXPECT_NE(Rec.Find_Text("CU:"), nullptr);
            EXPECT_TRUE(Script->Messages().empty());
            continue;
        }
        EXPECT_FALSE(Result.Audit_Stats);
        const std::vector<Shown> M = Script->Messages();
        // Exactly one message, titled Grids with an exclamation icon, and one beep.
        ASSERT_EQ(M.size(), 1u);
        EXPECT_EQ(M[0].Title, "Grids");
        EXPECT_EQ(M[0].Icon, platform::Msg_Icon::Exclamation);
        EXPECT_EQ(Script->Beeps(), 1);
        EXPECT_EQ(Rec.Find_Text("CU:"), nullptr);
        EXPECT_EQ(Outlines(Red) + Outlines(Dark_Cyan), 0);
        // No earlier grid's statistics stand for this one's.
        EXPECT_FLOAT_EQ(State.Stats.Stat_Mean, 0.0f);
        EXPECT_EQ(State.Stats.Dry_Col, 0);
        // The cells are drawn, from the catches: the wettest pure blue.
        EXPECT_EQ(State.Grid.Grid_Rows, 19);
        EXPECT_FLOAT_EQ(State.Grid.Cur_Grid(19, 19), 1010.0f);
        std::vector<Recorded_Op> Cells;
        for (const Recorded_Op& Op : Rec.Ops()) {
            if (Op.What == Recorded_Op::Kind::Rect && Op.Fill) {
                Cells.push_back(Op);
            }
        }
        // 19 x 19 = 361 filled boxes, one for each refined cell.
        ASSERT_EQ(Cells.size(), 19u * 19u);
        EXPECT_EQ(Cells.back().Fill, QColor(0, 0, 255));
        // Shaded by the catches (a rate of a fraction of an inch would be
        // white beside a largest catch of 1010).
        EXPECT_EQ(Cells.front().Fill, QColor(229, 229, 255));
    }
}

TEST_F(Grid_Densogram, WindowOutlinesLieOnTheirCells) {
    // A dry 2 x 2 corner at the top left and a wet block at rows 8-9,
    // columns 7-8; the 10 x 10 grid is drawn refined (f = 2).
    Grid_Spec G = Audit_Grid(10, 10, Audit("40", "30", "0", 1));
    G.Value = [](int R, int C) {
        if (R <= 2 && C <= 2) {
            return std::string("100");
        }
        return std::string(R >= 8 && R <= 9 && C >= 7 && C <= 8 ? "900" : "500");
    };
    // Drawn on the picture so that the outline pixels can be read.
    ASSERT_TRUE(Draw(G).Audit_Stats);
    const Stat_Results& S = State.Stats;
    ASSERT_EQ(S.SC_Win_Rows, 2);
    ASSERT_EQ(S.SC_Win_Cols, 2);
    // Window starts are 0-based cells of the file's 10 x 10 grid: the dry corner at (0,0), and the
    // wet block's rows 8-9, columns 7-8 at row 7, column 6.
    EXPECT_EQ(S.Dry_Row, 0);
    EXPECT_EQ(S.Dry_Col, 0);
    EXPECT_EQ(S.Wet_Row, 7);
    EXPECT_EQ(S.Wet_Col, 6);

    const QImage& I = Pic.Image();
    // Corners at (window start + 0.5) x 12 and (start + 0.5 + 2) x 12.
    struct Window {
        int Col, Row;
        QColor Colour;
    };
    for (const Window& W : {Window{0, 0, Red}, Window{6, 7, Dark_Cyan}}) {
        // File index w lies at refined cell 2w + 1, 6 pixels each; the wet window gives X1 = 13 x
        // 6 = 78 and Y1 = 90, two file cells span 24 pixels so X2 = 102 and Y2 = 114, and the dry
        // window runs from 6 to 30.
        const int X1 = (2 * W.Col + 1) * 6;
        const int Y1 = (2 * W.Row + 1) * 6;
        const int X2 = X1 + 24;
        const int Y2 = Y1 + 24;
        SCOPED_TRACE("window at " + std::to_string(X1) + "," + std::to_string(Y1));
        // The 2-pixel lines cover the pixel before each corner and the
        // corner's own.
        EXPECT_EQ(Off_Colour(I, QRect(QPoint(X1 - 1, Y1 - 1), QPoint(X2, Y1)), W.Colour), "");
        EXPECT_EQ(Off_Colour(I, QRect(QPoint(X1 - 1, Y2 - 1), QPoint(X2, Y2)), W.Colour), "");
        EXPECT_EQ(Off_Colour(I, QRect(QPoint(X1 - 1, Y1 - 1), QPoint(X1, Y2)), W.Colour), "");
        EXPECT_EQ(Off_Colour(I, QRect(QPoint(X2 - 1, Y1 - 1), QPoint(X2, Y2)), W.Colour), "");
        // Pixels at X1 - 2, X1 + 1 and X2 + 1 lie just outside the two-pixel line, so they must
        // not have its colour.
        EXPECT_NE(I.pixelColor(X1 - 2, Y1 + 6), W.Colour);
        EXPECT_NE(I.pixelColor(X1 + 1, Y1 + 6), W.Colour);
        EXPECT_NE(I.pixelColor(X2 + 1, Y1 + 6), W.Colour);
        // Inside the outline the cells show.
        EXPECT_NE(I.pixelColor(X1 + 6, Y1 + 6), W.Colour);
    }
}

// ---- Reading and redrawing ----------------------------------------------------

TEST_F(Grid_Densogram, AFileThatCannotBeReadLeavesTheClearedPicture) {
    Grid_Spec Good;
    Good.Value = [](int, int) { return "40"; };
    ASSERT_TRUE(Draw(Good).Ok);
    // Saved to prove that the failed read leaves the grid alone.
    const Float_Grid Before = State.Grid.Cur_Grid;

    std::string Cut = Good.Bytes();
    // Half the bytes leave the file cut short, so reading it fails.
    Cut.resize(Cut.size() / 2);
    const std::string Path = Dir.filePath("cut.dta").toStdString();
    std::ofstream(Path, std::ios::binary) << Cut;
    Script->Clear_Log();
    const Full_Densogram_Result Result = Draw_Full_Densogram(State, Pic, Path);
    EXPECT_FALSE(Result.Ok);
    // The failed draw still leaves the picture cleared to white.
    EXPECT_EQ(Off_Colour(Pic.Image(), QRect(0, 0, 560, 380), White), "");
    EXPECT_EQ(State.Grid.Cur_Grid, Before);
    ASSERT_EQ(Script->Messages().size(), 1u);
    // A read error is titled Olpra, unlike the Grids message of a refused audit.
    EXPECT_EQ(Script->Messages()[0].Title, "Olpra");

    // A missing file on the canvas: only Clear and Begin_Doc operations may be recorded, and no
    // text at all.
    const Full_Densogram_Result Missing =
        Draw_Full_Densogram(State, Rec, Dir.filePath("none.dta").toStdString());
    EXPECT_FALSE(Missing.Ok);
    for (const Recorded_Op& Op : Rec.Ops()) {
        EXPECT_TRUE(Op.What == Recorded_Op::Kind::Clear || Op.What == Recorded_Op::Kind::Begin_Doc);
    }
    EXPECT_TRUE(Rec.Texts().empty());
}

TEST_F(Grid_Densogram, RedrawingGivesTheSamePictureAndAHeadGridDropsTheAuditMarks) {
    Grid_Spec A = Audit_Grid(10, 10, Audit("40", "30", "0", 1));
    // Catches 50R + 10C vary across the grid, so any change in the shading between the two draws
    // would show.
    A.Value = [](int R, int C) { return std::to_string(50 * R + 10 * C); };
    ASSERT_TRUE(Draw(A).Audit_Stats);
    // copy() keeps a separate image, so the second draw cannot paint over the saved picture.
    const QImage First = Pic.Image().copy();
    const Float_Grid Drawn = State.Grid.Cur_Grid;
    ASSERT_TRUE(Draw(A).Audit_Stats);
    EXPECT_EQ(Pic.Image(), First);
    EXPECT_EQ(State.Grid.Cur_Grid, Drawn);

    Grid_Spec H;
    H.Cols = 10;
    H.Rows = 10;
    // A plain grid of 300 with its head at (5,5), which refines to (9,9).
    H.Value = [](int R, int C) { return std::string(R == 5 && C == 5 ? "9999" : "300"); };
    const Full_Densogram_Result Result = Draw(H);
    ASSERT_TRUE(Result.Ok);
    EXPECT_FALSE(Result.Audit_Stats);
    const QImage& I = Pic.Image();
    int Cyan = 0;
    // The whole image is scanned, because a dark cyan pixel left anywhere would come from the
    // previous audit's outline.
    for (int Y = 0; Y < I.height(); ++Y) {
        for (int X = 0; X < I.width(); ++X) {
            Cyan += I.pixelColor(X, Y) == Dark_Cyan ? 1 : 0;
        }
    }
    EXPECT_EQ(Cyan, 0);
    EXPECT_EQ(Off_Colour(I, Own_Pixels(9, 9, 19, 19), Red), "");
}

} // namespace
} // namespace olpra
