// The graph and the list lines of a multiple-spacing search's results
// window: CU, DU and SC drawn over the steps, one line of statistics per
// step, the best spacing, the window's caption, and the list's columns,
// each right-aligned at a tab stop.
#pragma once

#include <QColor>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QModelIndex>
#include <QObject>
#include <QPainter>
#include <QSize>
#include <QString>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/state.h"
#include "overlap/multi_spacing.h"
#include "platform/canvas.h"

namespace olpra {

// The colours of the graph.
inline const QColor MS_Grid_Color{0, 128, 0};
inline const QColor MS_CU_Color{128, 0, 0};
inline const QColor MS_DU_Color{0, 0, 128};
inline const QColor MS_SC_Color{0, 0, 0};

// What the graph's frame, labels and legend show.
struct MS_Graph_Frame {
    int Steps = 2;
    // The spacings of the first and the last step, written under them.
    std::string First_Label;
    std::string Last_Label;
    std::int16_t SC_Pct = 5;
    // The face of the rotated titles.
    QString Body_Font = QStringLiteral("Arial");
};

// Every how many steps the graph draws a vertical grid line of Line_Width
// pixels (of the screen, on a printer) while x runs over the steps in the
// scale in force: every step while the lines stand at least four line
// widths apart, else every k-th, the smallest k that keeps them so.  A large
// search would otherwise fill the plot area with grid lines and hide the
// curves.
int MS_Grid_Line_Every(const platform::Canvas& Pic, int Line_Width);

// Draws the vertical grid lines from y 0 to 5 at steps 1 + k, 1 + 2k, ...
// before Steps, k as MS_Grid_Line_Every gives it.
void Draw_MS_Step_Lines(platform::Canvas& Pic, int Steps, int Line_Width, QColor Color);

// Clears the picture and draws what the steps do not change: the scale
// (x the step number from 1 - a to Steps + 0.75 a with a = 0.175 Steps, y
// from 5.3 down to -1), the frame from (1, 0) to (Steps, 5), the grid, the
// CU and DU percentages on the left and the SC values on the right, the
// spacings under the first and the last step, the legend and the three
// rotated titles.  The vertical grid lines are thinned out as
// MS_Grid_Line_Every says.
void Draw_MS_Graph_Frame(platform::Canvas& Pic, const MS_Graph_Frame& Frame);

// The height at which a CU or DU fraction is plotted: 50 % at 0, 100 % at 5.
float MS_Percent_Y(float Fraction);

// The three segments from step - 1 to step (Step from 2): CU solid dark
// red, DU dashed dark blue, SC dotted black.  A segment with an end outside
// 0 to 5 is left out.
void Draw_MS_Segments(platform::Canvas& Pic, const std::vector<std::array<float, 8>>& Results,
                      int Step);

// The list line of a step: the spacing, then Tab-separated CU and DU
// ("##0%"), SC ("#0.0"), the minimum, the mean, the theoretical rate (" N/A "
// when 0) and the maximum in Depth_Format, then two blanks.
std::string MS_List_Line(const std::array<float, 8>& Row, const std::string& Spacing_Text,
                         const std::string& Depth_Format);

// The best-spacing label for the best step's list line (Best_Step 0: none).
std::string MS_Best_Text(int Best_Step, const std::vector<std::string>& Lines);

// The window's caption: the type, the dialog's starts " - " its ends, the
// sprinkler and its pressure.
QString MS_Caption(const Program_State& State, const Multi_Spc_Search& Search);

// The column header's texts and their left edges in dialog units (times the
// dialog base unit over 8 gives pixels).
struct MS_Header_Text {
    int Units;
    std::string Text;
};
std::array<MS_Header_Text, 8> MS_Header(std::int16_t SC_Pct);

// The list's seven tab stops in pixels: each stop's dialog units, rounded
// from the fixed column ends over the average character width, times that
// width over 4.
std::array<double, 7> MS_Tab_Stops_Px(double Avg_Char_Width);

// The left edges, in pixels from the text's left edge, of the Tab-separated
// fields of Text: the first at 0, field k ending at stop k - 1 (a field
// wider than its column starts at the previous field's end).
std::vector<double> Tab_Field_Lefts(const QString& Text, const std::array<double, 7>& Stops,
                                    const QFontMetricsF& Metrics);

// Draws a list's items with their Tab-separated fields right-aligned at the
// given stops, the text itself left intact.
class Tab_Stop_Delegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    Tab_Stop_Delegate(std::array<double, 7> Stops, QObject* Parent = nullptr);
    void paint(QPainter* Painter, const QStyleOptionViewItem& Option,
               const QModelIndex& Index) const override;
    // As wide as the fields laid out at their stops.
    QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;
    // The left margin of the text in the item.
    static constexpr int Margin = 2;

private:
    std::array<double, 7> Stops_;
};

} // namespace olpra
