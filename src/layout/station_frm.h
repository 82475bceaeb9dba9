// "Sprinkler Run Times": the placed heads, one line each, and the run time
// (percent of the full-circle run time) of the current line, which every
// change of the box writes to all selected lines' heads at once.  Closing
// the window acts as OK: the values typed are written as they are typed.
#pragma once

#include <QDialog>
#include <QStringList>

#include <array>

#include "common/layout_state.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace olpra {

class Station_Frm : public QDialog {
    Q_OBJECT

public:
    explicit Station_Frm(Layout_State& Lay, QWidget* Parent = nullptr);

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

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    Layout_State& Lay_;
};

// Shows the dialog with Lines, the first line current when there is one.
void Run_Station_Frm(Layout_State& Lay, const QStringList& Lines, QWidget* Parent);

} // namespace olpra
