/*
 * Draws the results of a multiple-spacing search and lays out its list. Draw_MS_Graph_Frame scales
 * the canvas so that x is the step number from 1 to Steps and y runs from 0 to 5: CU and DU from
 * 50 % to 100 %, SC from 0 to 5. It then draws the frame, grid, scales, step labels, legend and
 * rotated titles. Draw_MS_Segments then adds one step's lines, joining it to the step before.
 * MS_List_Line, MS_Header, MS_Caption and MS_Best_Text build the list's text. Tab_Stop_Delegate
 * paints each tab-separated line at the stops from MS_Tab_Stops_Px, using the positions from
 * Tab_Field_Lefts.
 */
#include "overlap/multi_spacing_graph.h"

#include <QApplication>
#include <QColor>
#include <QFontMetricsF>
#include <QModelIndex>
#include <QObject>
#include <QPainter>
#include <QPalette>
#include <QRectF>
#include <QSize>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "common/cp1252.h"
#include "common/numbers.h"
#include "common/pressure.h"
#include "common/spacing_names.h"

namespace olpra {

namespace {

std::string F(float Value) {
    return Format_Pattern(Value, "##0.0");
}

QString Q(const std::string& Text) {
    return QString::fromStdString(Text);
}

// Trailing blanks and NUL characters are removed from the record fields used in the caption.
std::string Trimmed(std::string_view Text) {
    while (!Text.empty() && (Text.back() == ' ' || Text.back() == '\0')) {
        Text.remove_suffix(1);
    }
    return std::string(Text);
}

// The y range of the plot: a point outside it is not joined.
bool Within_Graph(float Y) {
    return Y >= 0.0f && Y <= 5.0f;
}

// Writes Text with its top at Top and its left edge at Left.
void Write_At(platform::Canvas& Pic, double Left, double Top, const QString& Text) {
    Pic.Set_Current(Left, Top);
    Pic.Print(Text, false);
}

// A legend entry: its text at the current x, then a line of the width of
// fifteen blanks from the text's end, in Color and the current line style.
void Legend_Entry(platform::Canvas& Pic, const QString& Text, QColor Color) {
    // The legend text stands at y -0.63, below the step labels at -0.25, and its sample line is
    // drawn at -0.75.
    Pic.Set_Current_Y(-0.63);
    Pic.Print(Text, false);
    const double Start = Pic.Current_X();
    const double Length = Pic.Text_Width(QString(15, QLatin1Char(' ')));
    Pic.Set_Current(Start, -0.75);
    Pic.Line_To(Start + Length, -0.75, Color);
}

// Pixels of the screen to the inch: line widths are counted in them.
constexpr double Screen_Pixels_Per_Inch = 96.0;
// The least distance between two vertical grid lines, in line widths.
constexpr double Least_Line_Pitch = 4.0;
// Beyond this many steps to a line, no vertical line is drawn at all.
constexpr double Most_Steps_Per_Line = 1 << 24;

} // namespace

int MS_Grid_Line_Every(const platform::Canvas& Pic, int Line_Width) {
    // Converts one step into screen pixels. Example: To_Device_Dx(1) of 10 at Dpi_X 192 gives a
    // pitch of 5; with a line width of 2 the least pitch is 8, so a line is drawn every ceil(8 /
    // 5) = 2 steps.
    const double Pitch = std::abs(Pic.To_Device_Dx(1.0)) * Screen_Pixels_Per_Inch / Pic.Dpi_X();
    const double Least = Least_Line_Pitch * std::max(Line_Width, 1);
    if (!(Pitch < Least)) {
        return 1; // also for a scale that is no number
    }
    // A zero pitch would divide by zero, so the largest spacing is returned instead, and that
    // draws no line between the frame's edges.
    if (!(Pitch > 0)) {
        return static_cast<int>(Most_Steps_Per_Line);
    }
    return static_cast<int>(std::min(std::ceil(Least / Pitch), Most_Steps_Per_Line));
}

void Draw_MS_Step_Lines(platform::Canvas& Pic, int Steps, int Line_Width, QColor Color) {
    const int Every = MS_Grid_Line_Every(Pic, Line_Width);
    // Starts at step 1 + Every and stops before Steps, because Box draws the lines at 1 and Steps.
    for (long X = 1L + Every; X <= Steps - 1L; X += Every) {
        Pic.Line(static_cast<double>(X), 0, static_cast<double>(X), 5, Color);
    }
}

void Draw_MS_Graph_Frame(platform::Canvas& Pic, const MS_Graph_Frame& Frame) {
    const int S = Frame.Steps;
    const float Sf = static_cast<float>(S);
    Pic.Cls();
    Pic.Draw_Style = platform::Line_Style::Solid;
    Pic.Set_Font_Name(QStringLiteral("Arial"));
    Pic.Set_Font_Size(8.25);
    Pic.Set_Font_Bold(false);

    // The margins scale with the step count: 17.5 % on the left for the CU/DU scale, 0.75 of that
    // on the right. Example: 20 steps give x from -2.5 to 22.625. y runs upwards from -1 to 5.3,
    // which leaves room below 0 for the labels and legend.
    const float A = 0.175f * Sf;
    const float Left = 1.0f - A;
    const float Right = Sf + 0.75f * A;
    Pic.Scale_Corners(Left, 5.3, Right, -1);

    // Frame and grid.
    Pic.Box(1, 0, S, 5);
    Draw_MS_Step_Lines(Pic, S, Pic.Draw_Width, MS_Grid_Color);
    for (int Y = 1; Y <= 4; ++Y) {
        Pic.Line(1, Y, S, Y, MS_Grid_Color);
    }

    // The CU and DU scale on the left, the SC scale on the right, each
    // centred on its grid line.
    for (int J = 0; J <= 5; ++J) {
        const QString Pct = Q(Format_Pattern(J / 10.0 + 0.5, "##0% "));
        const double Top = J + std::abs(Pic.Text_Height(Pct)) / 2;
        Write_At(Pic, 1 - Pic.Text_Width(Pct), Top, Pct);
        Write_At(Pic, S, Top, QStringLiteral(" %1 ").arg(J));
    }

    // The spacings of the first and the last step, centred under them.
    const QString First = Q(Frame.First_Label);
    const QString Last = Q(Frame.Last_Label);
    Write_At(Pic, 1 - Pic.Text_Width(First) / 2, -0.25, First);
    Write_At(Pic, S - Pic.Text_Width(Last) / 2, -0.25, Last);

    // The legend, one line below the step labels.
    Pic.Set_Current_X(1.0f + (Sf - 1.0f) * 0.09f);
    Legend_Entry(Pic, QStringLiteral("CU "), MS_CU_Color);
    // The dashed DU and dotted SC samples match the styles Draw_MS_Segments uses.
    Pic.Draw_Style = platform::Line_Style::Dash;
    Legend_Entry(Pic, QStringLiteral("   DU "), MS_DU_Color);
    const QString SC_Title = QStringLiteral("  SC(%1%) ").arg(Frame.SC_Pct);
    Pic.Set_Current_Y(-0.63);
    Pic.Print(SC_Title, false);
    Pic.Draw_Style = platform::Line_Style::Dot;
    {
        const double Start = Pic.Current_X();
        const double Length = Pic.Text_Width(QString(15, QLatin1Char(' ')));
        Pic.Set_Current(Start, -0.75);
        Pic.Line_To(Start + Length, -0.75, MS_SC_Color);
    }
    Pic.Draw_Style = platform::Line_Style::Solid;

    // The titles beside the scales, running upwards, placed in pixels of the
    // picture: a narrow face 15 pixels high.
    const double L = Pic.Scale_Left(), T = Pic.Scale_Top(), W = Pic.Scale_Width(),
                 H = Pic.Scale_Height();
    const platform::Font_State Saved_Font = Pic.Font();
    Pic.Scale_Pixels();
    Pic.Set_Font_Name(Frame.Body_Font);
    // Converts a 13-pixel font height to points: at 96 dpi this is 9.75 points.
    Pic.Set_Font_Size(13.0 * 72.0 / Pic.Dpi_Y()); // a 15-pixel cell
    const auto Title = [&Pic](double X, double Y, const QString& Text) {
        Pic.Set_Current(X, Y);
        Pic.Print_Rotated(Text, 90);
    };
    Title(10, 210, QStringLiteral("Coefficient of Uniformity"));
    Title(24, 205, QStringLiteral("Distribution Uniformity"));
    // Measured from the right edge in pixels, so this title follows the picture's width.
    Title(Pic.Scale_Width() - 26, 225,
          QStringLiteral("Scheduling Coefficient (%1%)").arg(Frame.SC_Pct));
    Pic.Font() = Saved_Font;
    Pic.Scale(L, T, W, H);
}

float MS_Percent_Y(float Fraction) {
    // A fraction of 0.5 maps to 0, 0.8 to 3 and 1.0 to 5.
    return (Fraction - 0.5f) * 10.0f;
}

void Draw_MS_Segments(platform::Canvas& Pic, const std::vector<std::array<float, 8>>& Results,
                      int Step) {
    // Step 1 has no predecessor, and row 0 of Results is unused, so segments start at step 2.
    if (Step < 2 || static_cast<std::size_t>(Step) >= Results.size()) {
        return;
    }
    const auto& Before = Results[static_cast<std::size_t>(Step - 1)];
    const auto& Now = Results[static_cast<std::size_t>(Step)];
    const auto Segment = [&](float Y1, float Y2, platform::Line_Style Style, QColor Color) {
        // A segment is dropped when either end is off the graph: CU 45 % gives -0.5, and SC is
        // plotted unscaled, so an SC above 5 drops out.
        if (!Within_Graph(Y1) || !Within_Graph(Y2)) {
            return;
        }
        Pic.Draw_Style = Style;
        Pic.Line(Step - 1, Y1, Step, Y2, Color);
    };
    Segment(MS_Percent_Y(Before[1]), MS_Percent_Y(Now[1]), platform::Line_Style::Solid,
            MS_CU_Color);
    Segment(MS_Percent_Y(Before[2]), MS_Percent_Y(Now[2]), platform::Line_Style::Dash, MS_DU_Color);
    Segment(Before[3], Now[3], platform::Line_Style::Dot, MS_SC_Color);
    // The style is reset to solid, so later drawing is not left dashed or dotted.
    Pic.Draw_Style = platform::Line_Style::Solid;
}

std::string MS_List_Line(const std::array<float, 8>& Row, const std::string& Spacing_Text,
                         const std::string& Depth_Format) {
    std::string Line = Spacing_Text;
    // The columns follow MS_Header: the depth columns come in the order min (4), mean (5),
    // theoretical (7), max (6), and a theoretical rate of 0 shows as " N/A ".
    Line += '\t' + Format_Pattern(Row[1], "##0%");
    Line += '\t' + Format_Pattern(Row[2], "##0%");
    Line += '\t' + Format_Pattern(Row[3], "#0.0");
    Line += '\t' + Format_Pattern(Row[4], Depth_Format);
    Line += '\t' + Format_Pattern(Row[5], Depth_Format);
    Line += '\t' + (Row[7] == 0 ? std::string(" N/A ") : Format_Pattern(Row[7], Depth_Format));
    Line += '\t' + Format_Pattern(Row[6], Depth_Format);
    return Line + "  ";
}

std::string MS_Best_Text(int Best_Step, const std::vector<std::string>& Lines) {
    // Lines[k] belongs to step k + 1. The spacing text is everything before the first tab.
    if (Best_Step < 1 || static_cast<std::size_t>(Best_Step) > Lines.size()) {
        return "Cannot Calculate Scheduling Coefficient";
    }
    const std::string& Line = Lines[static_cast<std::size_t>(Best_Step - 1)];
    return "Best Spacing (Lowest SC): " + Line.substr(0, Line.find('\t'));
}

QString MS_Caption(const Program_State& State, const Multi_Spc_Search& Search) {
    const MS_Walk_Inputs& Walk = Search.Walk;
    const MS_Param_Table& P = Walk.Params;
    const std::int16_t Type = Walk.Spc_Type;
    const MS_Spacing First = MS_First_Spacing(Walk);
    // For a Double Row the argument is ignored: both ends of the range show the first spacing's
    // offset and pattern width.
    const auto Third = [&](float Offset_Value) {
        if (Type == Offset) {
            return " x " + F(Offset_Value);
        }
        if (Type == Double_Row) {
            return " x " + F(First.Offset_Dist) + " x " + F(First.Pattern_Width);
        }
        return std::string();
    };
    std::string Text = Spc_Type_Name(Type, Search.Context.Repeat_Offset) + " " + F(P[1]) + " x " +
                       F(P[2]) + Third(P[3]) + " - " + F(P[7]) + " x " + F(P[8]) + Third(P[9]);
    // The names and pressure come from State's current record and units, not from the search's
    // kept Record.
    const Test_Info_Rec& R = State.Cur_Test;
    Text += " (" + Trimmed(R.Get(Test_Field::Sprinkler_Name)) + " " +
            Trimmed(R.Get(Test_Field::Sprinkler_Model)) + " " +
            Trimmed(R.Get(Test_Field::Nozzle_Size)) + " @ " +
            Pressure_Text(R, State.Units.Cur_Units, "##0.0") + ")";
    return Q(Cp1252_To_Utf8(Text)); // record fields are code page 1252
}

std::array<MS_Header_Text, 8> MS_Header(std::int16_t SC_Pct) {
    return {{{20, "Spacing"},
             {139, "CU"},
             {196, "DU"},
             {244, "SC(" + std::to_string(SC_Pct) + "%)"},
             {302, "Min"},
             {355, "Mean"},
             {410, "Theor."},
             {473, "Max"}}};
}

std::array<double, 7> MS_Tab_Stops_Px(double Avg_Char_Width) {
    // Each end is rounded to whole units of the average character width and then divided by 4.
    // Example: width 8 gives 604 / 8 = 75.5, which rounds to 76, so the stop is 76 x 8 / 4 = 152.
    static constexpr std::array<int, 7> Ends = {604, 832, 1060, 1276, 1504, 1732, 1960};
    std::array<double, 7> Stops{};
    // A zero or NaN width leaves every stop at 0.
    if (!(Avg_Char_Width > 0)) {
        return Stops;
    }
    for (std::size_t K = 0; K < Ends.size(); ++K) {
        const double Dialog_Units = Round_Half_Even(Ends[K] / Avg_Char_Width);
        Stops[K] = Dialog_Units * Avg_Char_Width / 4.0;
    }
    return Stops;
}

std::vector<double> Tab_Field_Lefts(const QString& Text, const std::array<double, 7>& Stops,
                                    const QFontMetricsF& Metrics) {
    const QStringList Fields = Text.split(QLatin1Char('\t'));
    std::vector<double> Lefts;
    Lefts.reserve(static_cast<std::size_t>(Fields.size()));
    double End = 0;
    for (qsizetype K = 0; K < Fields.size(); ++K) {
        const double Width = Metrics.horizontalAdvance(Fields[K]);
        double Left = End;
        if (K >= 1 && static_cast<std::size_t>(K) <= Stops.size()) {
            // Field K (K >= 1) ends at stop K - 1 but never starts before the previous field's
            // end. Example: stop 152, width 30 and previous end 100 give 122. Fields past the
            // seventh follow directly.
            Left = std::max(End, Stops[static_cast<std::size_t>(K - 1)] - Width);
        }
        Lefts.push_back(Left);
        End = Left + Width;
    }
    return Lefts;
}

Tab_Stop_Delegate::Tab_Stop_Delegate(std::array<double, 7> Stops, QObject* Parent)
    : QStyledItemDelegate(Parent), Stops_(Stops) {}

QSize Tab_Stop_Delegate::sizeHint(const QStyleOptionViewItem& Option,
                                  const QModelIndex& Index) const {
    QStyleOptionViewItem Opt = Option;
    initStyleOption(&Opt, Index);
    const QFontMetricsF Metrics(Opt.font);
    const QStringList Fields = Opt.text.split(QLatin1Char('\t'));
    const std::vector<double> Lefts = Tab_Field_Lefts(Opt.text, Stops_, Metrics);
    // split always returns at least one field, even for empty text, so back() is valid and Lefts
    // has the same length.
    const double Width = Lefts.back() + Metrics.horizontalAdvance(Fields.back());
    QSize Size = QStyledItemDelegate::sizeHint(Option, Index);
    // The width is the last field's end plus Margin on each side; the height stays as the base
    // class gives it.
    Size.setWidth(static_cast<int>(std::ceil(Width)) + 2 * Margin);
    return Size;
}

void Tab_Stop_Delegate::paint(QPainter* Painter, const QStyleOptionViewItem& Option,
                              const QModelIndex& Index) const {
    QStyleOptionViewItem Opt = Option;
    initStyleOption(&Opt, Index);
    const QString Text = Opt.text;
    // The text is cleared so that the style draws only the background, selection and focus, and
    // the fields are then drawn at their own positions.
    Opt.text.clear();
    const QWidget* Widget = Opt.widget;
    QStyle* Style = Widget != nullptr ? Widget->style() : QApplication::style();
    Style->drawControl(QStyle::CE_ItemViewItem, &Opt, Painter, Widget);

    Painter->save();
    Painter->setFont(Opt.font);
    const bool Selected = (Opt.state & QStyle::State_Selected) != 0;
    // HighlightedText on a selected row keeps the text readable against the selection colour.
    Painter->setPen(
        Opt.palette.color(QPalette::Normal, Selected ? QPalette::HighlightedText : QPalette::Text));
    const QFontMetricsF Metrics(Opt.font);
    const QStringList Fields = Text.split(QLatin1Char('\t'));
    const std::vector<double> Lefts = Tab_Field_Lefts(Text, Stops_, Metrics);
    const double X0 = Opt.rect.left() + Margin;
    for (qsizetype K = 0; K < Fields.size(); ++K) {
        const QRectF Cell(X0 + Lefts[static_cast<std::size_t>(K)], Opt.rect.top(),
                          Metrics.horizontalAdvance(Fields[K]) + 1, Opt.rect.height());
        Painter->drawText(Cell, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, Fields[K]);
    }
    Painter->restore();
}

} // namespace olpra
