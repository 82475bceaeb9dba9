// The profile window's chart read-out under the mouse, and the input events
// of its chart, record list and record-number box.

#include "profiles/profiles_window.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QObject>
#include <QPainter>
#include <QPointF>
#include <QPushButton>
#include <QToolBar>
#include <QToolTip>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "common/cp1252.h"
#include "common/fixed_text.h"
#include "common/numbers.h"
#include "common/pressure.h"
#include "engine/units.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "platform/picture_box.h"
#include "platform/print_icons.h"
#include "platform/printer.h"
#include "platform/printer_canvas.h"
#include "platform/screen.h"
#include "profiles/axis_scaling.h"
#include "profiles/profile_chart.h"
#include "profiles/profile_editor.h"
#include "profiles/profile_record.h"
#include "profiles/profiles_window_parts.h"
#include "reports/profile_report.h"

namespace olpra {

using namespace profiles_window_parts;

// ---------------------------------------------------------------------------
// The chart's mouse

void Profiles::Pic_Prof_MouseDown(double X, double Y) {
    Chart_Mouse_Down(*Pic_Prof, State_, X, Y, Lst_Recs->topLevelItemCount() > 0);
}

void Profiles::Pic_Prof_MouseMove(double X, double Y) {
    // The read-out tells the values of the chart on the screen, whatever
    // other windows and the record editor left in the shared profile.
    if (Lst_Recs->topLevelItemCount() == 0 || !Shown_Chart_) {
        return;
    }
    const Chart_Readout R = Chart_Mouse_Move(Shown_Chart_->Profile, Shown_Chart_->Bounds,
                                             Shown_Chart_->Units, X, Y, true);
    // The label follows the pointer: half its width to the right of it.
    const QPointF At = Pic_Prof->To_Device({X, Y});
    Lbl_Ctch->move(static_cast<int>(At.x() + Lbl_Ctch->width() / 2.0), static_cast<int>(At.y()));
    switch (R.What) {
    case Chart_Readout::Kind::Keep:
        break;
    case Chart_Readout::Kind::Hide:
        Lbl_Ctch->hide();
        break;
    case Chart_Readout::Kind::Show:
        Lbl_Ctch->setText(R.Text);
        Lbl_Ctch->adjustSize();
        Lbl_Ctch->show();
        Lbl_Ctch->raise();
        break;
    }
}

void Profiles::Pic_Prof_DblClick() {
    Edit_Axis_Scale();
}

void Profiles::mouseMoveEvent(QMouseEvent* Event) {
    Lbl_Ctch->hide();
    Mdi_Form::mouseMoveEvent(Event);
}

// The chart fills its picture: drawn again, from what it shows, whenever the
// window's layout gives the picture another size.
void Profiles::Pic_Prof_Resize() {
    if (!Shown_Chart_) {
        return;
    }
    Lbl_Ctch->hide();
    Draw_Chart_Picture(*Pic_Prof, *Shown_Chart_);
}

bool Profiles::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == Pic_Prof) {
        const auto Chart_Point = [this](QEvent* E) {
            const QPointF Pos = static_cast<QMouseEvent*>(E)->position();
            return Pic_Prof->From_Device(Pos);
        };
        switch (Event->type()) {
        case QEvent::MouseButtonPress: {
            const QPointF P = Chart_Point(Event);
            Pic_Prof_MouseDown(P.x(), P.y());
            break;
        }
        case QEvent::MouseMove: {
            const QPointF P = Chart_Point(Event);
            Pic_Prof_MouseMove(P.x(), P.y());
            // Taken here: passed on, it would reach the window, whose own
            // move hides the read-out the chart has just shown.
            return true;
        }
        case QEvent::MouseButtonRelease:
            Pic_Prof->unsetCursor();
            break;
        case QEvent::MouseButtonDblClick:
            Pic_Prof_DblClick();
            break;
        default:
            break;
        }
    } else if (Watched == Lst_Recs && Event->type() == QEvent::KeyPress) {
        const auto* Key = static_cast<QKeyEvent*>(Event);
        if (Key->key() == Qt::Key_Return || Key->key() == Qt::Key_Enter) {
            Lst_Recs_KeyPress(13);
            return true;
        }
        if (Key->key() == Qt::Key_Delete) {
            Lst_Recs_KeyDown(46);
            return true;
        }
    } else if (Watched == Lst_Recs->viewport() && Event->type() == QEvent::MouseButtonPress) {
        const auto* Mouse = static_cast<QMouseEvent*>(Event);
        if (Mouse->button() == Qt::RightButton) {
            Lst_Recs_Right_Click(static_cast<int>(Mouse->position().y()),
                                 Mouse->globalPosition().toPoint());
            return true;
        }
    } else if (Watched == Txt_Rec_Num) {
        if (Event->type() == QEvent::FocusIn) {
            Txt_Rec_Num_GotFocus();
        } else if (Event->type() == QEvent::FocusOut) {
            Txt_Rec_Num_LostFocus();
        } else if (Event->type() == QEvent::KeyPress) {
            const auto* Key = static_cast<QKeyEvent*>(Event);
            if (Txt_Rec_Num_KeyPress(
                    Key->key() == Qt::Key_Return || Key->key() == Qt::Key_Enter ? 13 : 0)) {
                return true;
            }
        }
    }
    return Mdi_Form::eventFilter(Watched, Event);
}

} // namespace olpra
