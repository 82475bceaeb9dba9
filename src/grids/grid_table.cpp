/*
 * Fills the grid window's table and reads numbers back out of it. Fill_GridC writes one read-only
 * cell per grid point, either an hourly rate or the word "Head". Fill_Head_Cells must run after
 * it, replacing that word with the mean of the neighbouring cells. Those neighbours are read back
 * from the cells' formatted text through Cell_Value, so the mean rests on the rounded numbers
 * shown. Grid positions count from 1 and map to table index minus one.
 */
#include "grids/grid_table.h"

#include <QFont>
#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <QTableWidgetItem>

#include <cmath>
#include <string>

#include "common/numbers.h"
#include "grids/grid_file.h"

namespace olpra {

namespace {

// Cells are enabled and selectable but lack the editable flag, so the table cannot be typed into.
QTableWidgetItem* New_Cell(const QString& Text, Qt::Alignment Align) {
    auto* Item = new QTableWidgetItem(Text);
    Item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    Item->setTextAlignment(Align);
    return Item;
}

// Returns the labels "1" to "Count"; a Count of 0 or less gives an empty list.
QStringList Numbers_To(int Count) {
    QStringList Numbers;
    for (int K = 1; K <= Count; ++K) {
        Numbers << QString::number(K);
    }
    return Numbers;
}

// Matches "Head" in any letter case with surrounding spaces ignored; a missing item never matches.
bool Is_Head_Text(const QTableWidgetItem* Item) {
    return Item != nullptr &&
           Item->text().trimmed().compare(QStringLiteral("Head"), Qt::CaseInsensitive) == 0;
}

// R and C count from 1. A missing item reads as 0; otherwise the value is the leading number of
// the cell's text.
float Cell_Value(const QTableWidget& Table, int R, int C) {
    const QTableWidgetItem* Item = Table.item(R - 1, C - 1);
    return Item != nullptr ? static_cast<float>(Leading_Number(Item->text().toStdString())) : 0.0f;
}

} // namespace

void Fill_GridC(QTableWidget& Table, const Program_State& State) {
    const Grid_State& G = State.Grid;
    const Unit_Set& U = State.Units.Cur_Units;
    // Negative row or column counts are treated as 0, giving an empty table.
    const int Rows = G.Grid_Rows > 0 ? G.Grid_Rows : 0;
    const int Cols = G.Grid_Cols > 0 ? G.Grid_Cols : 0;

    // clear drops every item and heading before the table is resized and refilled.
    Table.clear();
    Table.setRowCount(Rows);
    Table.setColumnCount(Cols);
    QFont Font = Table.font();
    Font.setBold(false);
    Table.setFont(Font);

    // The duration the catches were collected over, as the test record gives
    // it now.
    const float Minutes = Grid_Test_Minutes(State.Cur_Test);
    // Both the minutes and Value_Round are divisors, so a zero in either leaves every cell empty.
    const bool Has_Duration = Minutes > 0 && State.Units.Value_Round != 0;

    for (int R = 1; R <= Rows; ++R) {
        for (int C = 1; C <= Cols; ++C) {
            const float V = G.Cur_Grid(R, C);
            if (V == Head_Marker) {
                Table.setItem(R - 1, C - 1,
                              New_Cell(QStringLiteral("Head"), Qt::AlignHCenter | Qt::AlignTop));
                continue;
            }
            QString Text;
            if (Has_Duration) {
                // Example: a catch of 12 over 30 minutes with Value_Round 10 and Depth_Factor 1
                // gives 12 / 30 × 60 / 10 = 2.4.
                const float Rate = V / Minutes * 60.0f /
                                   static_cast<float>(State.Units.Value_Round) * U.Depth_Factor;
                const std::string Shown = Format_Pattern(Rate, U.Depth_Format);
                // A dry point, or one whose rate rounds away, stays empty.
                if (std::isfinite(Rate) && Leading_Number(Shown) > 0) {
                    Text = QString::fromStdString(Shown);
                }
            }
            Table.setItem(R - 1, C - 1, New_Cell(Text, Qt::AlignRight | Qt::AlignVCenter));
        }
    }

    Table.setVerticalHeaderLabels(Numbers_To(Rows));
    Table.setHorizontalHeaderLabels(Numbers_To(Cols));
    // Heading items exist only once their labels are set, so their alignment is applied after
    // setting them.
    for (int R = 0; R < Rows; ++R) {
        Table.verticalHeaderItem(R)->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    for (int C = 0; C < Cols; ++C) {
        Table.horizontalHeaderItem(C)->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
}

// Neighbours outside the grid are skipped and not counted. For example, a head at (1,1) averages
// only (1,2) and (2,1). With no neighbour at all, as in a 1×1 table, the cell shows 0. Scanning
// goes on after a match, so the head returned is the last one found in row order.
Table_Head_Cell Fill_Head_Cells(QTableWidget& Table, const std::string& Depth_Format) {
    const int Nr = Table.rowCount();
    const int Nc = Table.columnCount();
    Table_Head_Cell Head;
    for (int R = 1; R <= Nr; ++R) {
        for (int C = 1; C <= Nc; ++C) {
            QTableWidgetItem* Item = Table.item(R - 1, C - 1);
            if (!Is_Head_Text(Item)) {
                continue;
            }
            float Sum = 0;
            int Count = 0;
            const int Next[4][2] = {{R, C - 1}, {R, C + 1}, {R - 1, C}, {R + 1, C}};
            for (const auto& N : Next) {
                if (N[0] >= 1 && N[0] <= Nr && N[1] >= 1 && N[1] <= Nc) {
                    Sum += Cell_Value(Table, N[0], N[1]);
                    ++Count;
                }
            }
            const float Mean = Count > 0 ? Sum / static_cast<float>(Count) : 0.0f;
            Item->setText(QString::fromStdString(Format_Pattern(Mean, Depth_Format)));
            Item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Head = {R, C};
        }
    }
    return Head;
}

} // namespace olpra
