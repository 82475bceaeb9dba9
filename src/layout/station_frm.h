// "Sprinkler Run Times": the placed heads, one line each, and the run time
// (percent of the full-circle run time) of the current line, which every
// change of the box writes to all selected lines' heads at once.  Closing
// the window acts as OK: the values typed are written as they are typed.
#pragma once

#include <QDialog>
#include <QEvent>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <vector>

#include "common/layout_state.h"

class QFontMetricsF;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace olpra {

// The list's three tab stops in pixels from a line's left edge: 852, 1708
// and 1920 over Avg_Char_Width, rounded to whole dialog units, each dialog
// unit a quarter of the list font's average character width
// List_Char_Width.  The nozzle starts at the first stop; pressure and arc
// end at the second and the third.
std::array<double, 3> Run_Time_Tab_Stops_Px(double Avg_Char_Width, double List_Char_Width);

// The left edges, in pixels from the line's left edge, of a line's
// Tab-separated fields at Stops: a field that its stop would put over the
// field before it starts a blank's width after that field's end.
std::vector<double> Run_Time_Field_Lefts(const QString& Line, const std::array<double, 3>& Stops,
                                         const QFontMetricsF& Metrics);

class Station_Frm : public QDialog {
    Q_OBJECT

public:
    // Avg_Char_Width: the program's measured average character width; 0
    // measures it here as the main window does.
    explicit Station_Frm(Layout_State& Lay, QWidget* Parent = nullptr, float Avg_Char_Width = 0);

    // 0 "&Sprinkler", 1 "Nozzle", 2 "Pressure", 3 "Arc", 4 the run time's.
    std::array<QLabel*, 5> Lbl_Sprs{};
    QListWidget* Lst_Sprs = nullptr;
    QLineEdit* Txt_Runtime = nullptr;
    QLabel* Lbl_Pos = nullptr;
    QPushButton* Cmd_Close = nullptr;

    // Lines are Tab-separated columns; line i belongs to head i + 1.
    void Add_Lines(const QStringList& Lines);
    void Lst_Sprs_Click();
    void Txt_Runtime_Change();
    // A typed character (8 the erase key); false when it is refused.
    bool Txt_Runtime_KeyPress(int Key_Ascii);
    void reject() override;

    // The list's tab stops in pixels.
    const std::array<double, 3>& Tab_Stops() const { return Stops_; }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    Layout_State& Lay_;
    std::array<double, 3> Stops_{};
};

// Shows the dialog with Lines, the first line current when there is one.
void Run_Station_Frm(Layout_State& Lay, const QStringList& Lines, QWidget* Parent,
                     float Avg_Char_Width = 0);

} // namespace olpra
