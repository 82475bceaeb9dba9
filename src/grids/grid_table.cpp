#include "grids/grid_table.h"

#include <QStringList>
#include <QTableWidget>

#include <cmath>
#include <string>

#include "common/numbers.h"

namespace olpra {

namespace {

QTableWidgetItem* New_Cell(const QString& Text, Qt::Alignment Align) {
    auto* Item = new QTableWidgetItem(Text);
    Item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    Item->setTextAlignment(Align);
    return Item;
}

QStringList Numbers_To(int Count) {
    QStringList Numbers;
    for (int K = 1; K <= Count; ++K) {
        Numbers << QString::number(K);
    }
    return Numbers;
}

} // namespace

void Fill_GridC(QTableWidget& Table, const Program_State& State) {
    const Grid_State& G = State.Grid;
    const Unit_Set& U = State.Units.Cur_Units;
    const int Rows = G.Grid_Rows > 0 ? G.Grid_Rows : 0;
    const int Cols = G.Grid_Cols > 0 ? G.Grid_Cols : 0;

    Table.clear();
    Table.setRowCount(Rows);
    Table.setColumnCount(Cols);
    QFont Font = Table.font();
    Font.setBold(false);
    Table.setFont(Font);

    // The duration the catches were collected over, as the test record gives
    // it now.
    const auto Minutes =
        static_cast<float>(Leading_Number(State.Cur_Test.Get(Test_Field::Test_Duration)));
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
    for (int R = 0; R < Rows; ++R) {
        Table.verticalHeaderItem(R)->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    for (int C = 0; C < Cols; ++C) {
        Table.horizontalHeaderItem(C)->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
}

} // namespace olpra
