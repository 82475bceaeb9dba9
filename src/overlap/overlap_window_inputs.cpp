// The overlap window's input boxes: the spacing distances, the SC window,
// the overlap catchment spacing and its slider, and the keys and focus of
// every box.

#include "overlap/overlap_window.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLatin1Char>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QObject>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QString>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "common/cp1252.h"
#include "common/numbers.h"
#include "common/pressure.h"
#include "comparison/compare_list.h"
#include "overlap/grid_commands.h"
#include "overlap/multi_spc_params.h"
#include "overlap/overlap_print.h"
#include "overlap/overlap_window_parts.h"
#include "overlap/print_all_rpts.h"
#include "overlap/spacing_diagram.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "platform/numeric_box.h"
#include "platform/picture_box.h"
#include "platform/print_icons.h"
#include "platform/printer_canvas.h"
#include "platform/screen.h"
#include "views/plot_frm.h"
#include "views/sliding_window.h"

namespace olpra {

using namespace overlap_window_parts;

// ---- Spacing inputs -----------------------------------------------------

Spacing_Boxes Overlap::Boxes() const {
    Spacing_Boxes B;
    // The boxes are numbered 1 to 4, and element 0 of B is not set here.
    for (int I = 1; I <= 4; ++I) {
        B[static_cast<std::size_t>(I)] =
            Txt_Spc_Param[static_cast<std::size_t>(I)]->text().toStdString();
    }
    return B;
}

Overlap_Inputs Overlap::Engine_Inputs() const {
    Overlap_Inputs In;
    // The second OVS option means a manual spacing, taken from Txt_OVS as typed.
    In.Opt_OVS_Manual = Opt_OVS[1]->isChecked();
    In.Txt_OVS = Txt_OVS->text().toStdString();
    In.Chk_Offset = Chk_Offset->isChecked() ? 1 : 0;
    return In;
}

void Overlap::Set_Box(int Index, const QString& Text) {
    Txt_Spc_Param[static_cast<std::size_t>(Index)]->setText(Text);
}

void Overlap::Select_All(QLineEdit* Box) {
    Box->setSelection(0, static_cast<int>(Box->text().size()));
}

void Overlap::Draw_Spacing_Diagram(std::int16_t Spc_Type) {
    platform::Hourglass Wait;
    // Drawing can return derived texts for boxes 2 and 3; only those it returns are written back.
    const Diagram_Texts Texts = olpra::Draw_Spacing_Diagram(*Pic_Diagram, State_, Spc_Type, Boxes(),
                                                            Chk_Offset->isChecked());
    if (Texts.Box2) {
        Set_Box(2, Q(*Texts.Box2));
    }
    if (Texts.Box3) {
        Set_Box(3, Q(*Texts.Box3));
    }
}

void Overlap::Txt_Spc_Param_GotFocus(int Index) {
    Select_All(Txt_Spc_Param[static_cast<std::size_t>(Index)]);
    // On entry to a box, all four boxes are stored into State_.Spacing, so the stored values match
    // what the user sees.
    Store_Spacing_Boxes(State_.Spacing, Boxes());
}

void Overlap::Refuse_Spacing(int Index, const std::string& Message, bool Reset_To_Zero) {
    platform::Ui().Beep();
    platform::Ui().Message(Q(Message), QStringLiteral("Overlap"), platform::Msg_Icon::Exclamation,
                           platform::Msg_Buttons::OK);
    // The box is reset to "0" or to the radius of throw. A radius of 42.5 gives "42.5".
    Set_Box(Index,
            Reset_To_Zero ? QStringLiteral("0") : Q(Float_Text(State_.Profile.Radius_Throw)));
}

std::optional<std::string> Overlap::Relation_Refusal(int Index) const {
    const std::int16_t Type = State_.Spacing.Spc_Type;
    // Only the offset (3) and the pattern width (4) are checked against other boxes; boxes 1 and 2
    // never get a relation refusal.
    if (Index == 3) {
        return Check_Offset_Box(Type, Boxes());
    }
    if (Index == 4) {
        return Check_Pattern_Width_Box(Type, Boxes());
    }
    return std::nullopt;
}

void Overlap::Refuse_Relation(int Index, const std::string& Message) {
    platform::Ui().Beep();
    platform::Ui().Message(Q(Message), QStringLiteral("Overlap"), platform::Msg_Icon::Exclamation,
                           platform::Msg_Buttons::OK);
    // An offset starts again from none, a pattern width from the narrowest
    // one that holds both laterals.
    Set_Box(Index, Index == 3 ? QStringLiteral("0")
                              : Q(Float_Text(Box_Number(Txt_Spc_Param[2]->text().toStdString()))));
}

void Overlap::Txt_Spc_Param_KeyPress(int Index, int& Key_Ascii) {
    if (Index < 1 || Index > 4) {
        return;
    }
    QLineEdit* Box = Txt_Spc_Param[static_cast<std::size_t>(Index)];
    const std::int16_t Type = State_.Spacing.Spc_Type;
    // The Enter checks run in order: upper limit, then lower limit, then relation. The first one
    // that fails resets the box, redraws, reselects and consumes the key.
    if (Key_Ascii == Key_Enter) {
        const float V = Box_Number(Box->text().toStdString());
        const float U = Upper_Spacing_Limit(State_);
        const float L = Lower_Spacing_Limit(State_.Profile);
        if (V > U) {
            // Above the upper limit, the offset box goes back to 0 and any other box to the radius
            // of throw.
            Refuse_Spacing(Index, Upper_Limit_Message(State_), Index == 3);
            Key_Ascii = 0;
            Draw_Spacing_Diagram(Type);
            Box->setFocus();
            Select_All(Box);
            return;
        }
        // The lower limit applies only to boxes 1 and 2, and never to Single_Row.
        if (Type != Single_Row && (Index == 1 || Index == 2) && V < L) {
            Refuse_Spacing(Index, Lower_Limit_Message(State_), false);
            Key_Ascii = 0;
            Draw_Spacing_Diagram(Type);
            // For these two types, the reset value is stored straight away through the focus
            // handler.
            if (Type == Rectangular || Type == Single_Head) {
                Txt_Spc_Param_GotFocus(Index);
            }
            Box->setFocus();
            Select_All(Box);
            return;
        }
        if (auto Refusal = Relation_Refusal(Index)) {
            Refuse_Relation(Index, *Refusal);
            Key_Ascii = 0;
            Draw_Spacing_Diagram(Type);
            Box->setFocus();
            Select_All(Box);
            return;
        }
        // Accepted values are stored before anything derived is computed.
        Store_Spacing_Boxes(State_.Spacing, Boxes());
        if (Index >= 2 || Type == Equilateral) {
            Draw_Spacing_Diagram(Type);
        }
        if (Type == Equilateral) {
            State_.Spacing.Head_Spc = Box_Number(Txt_Spc_Param[1]->text().toStdString());
            // Equilateral laterals are the height of the triangle. A head spacing of 40 gives
            // 34.641, shown as "34.64".
            State_.Spacing.Lat_Spc = State_.Spacing.Head_Spc * 0.866025f;
            Set_Box(2, Q(Format_Pattern(State_.Spacing.Lat_Spc, "##0.00")));
            Key_Ascii = 0;
            return;
        }
        // Enter moves to the next enabled box. The key is consumed whether or not focus moves.
        if (Index <= 3) {
            QLineEdit* Next = Txt_Spc_Param[static_cast<std::size_t>(Index + 1)];
            if (Next->isEnabled()) {
                Next->setFocus();
                Select_All(Next);
                Key_Ascii = 0;
                return;
            }
        }
        Key_Ascii = 0;
        return;
    }
    const bool Digit = Key_Ascii >= '0' && Key_Ascii <= '9';
    // Other keys pass only as a digit, a '.' or backspace; anything else is consumed.
    if (!Digit && Key_Ascii != '.' && Key_Ascii != Key_Back) {
        Key_Ascii = 0;
    }
}

void Overlap::Txt_Spc_Param_KeyDown(int Index, int Key) {
    // Up moves to the previous box from boxes 2 to 4. Down moves only from box 1 or 2, and only
    // into an enabled box, so Down never reaches box 4.
    if (Key == Qt::Key_Up && Index > 1) {
        Txt_Spc_Param[static_cast<std::size_t>(Index - 1)]->setFocus();
    } else if (Key == Qt::Key_Down && (Index == 1 || Index == 2) &&
               Txt_Spc_Param[static_cast<std::size_t>(Index + 1)]->isEnabled()) {
        Txt_Spc_Param[static_cast<std::size_t>(Index + 1)]->setFocus();
    }
}

void Overlap::Txt_Spc_Param_LostFocus(int Index) {
    // The check runs only while this is the active child window, which is why eventFilter queues
    // it.
    if (!Is_Active_Child()) {
        return;
    }
    const std::int16_t Type = State_.Spacing.Spc_Type;
    Store_Spacing_Boxes(State_.Spacing, Boxes());
    if (Type == Triangular || Type == Equilateral) {
        // Triangular and Equilateral offsets are always half the head spacing. A head spacing of
        // 40 gives "20.0" in box 3.
        State_.Spacing.Offset_Dist = State_.Spacing.Head_Spc / 2.0f;
        Set_Box(3, Q(Format_Pattern(State_.Spacing.Offset_Dist, "##0.0")));
    }
    const float V =
        Box_Number(Txt_Spc_Param[static_cast<std::size_t>(Index)]->text().toStdString());
    const float U = Upper_Spacing_Limit(State_);
    bool Refused = false;
    if (V > U) {
        Refuse_Spacing(Index, Upper_Limit_Message(State_), Index == 3);
        Refused = true;
    } else if (Index != 3 && Type != Single_Row && V < Lower_Spacing_Limit(State_.Profile)) {
        Refuse_Spacing(Index, Lower_Limit_Message(State_), false);
        Refused = true;
    } else if (auto Refusal = Relation_Refusal(Index)) {
        Refuse_Relation(Index, *Refusal);
        Refused = true;
    }
    // The diagram is redrawn whether or not a value was refused.
    Draw_Spacing_Diagram(Type);
    if (Refused) {
        // After a refusal, the reset values are stored as if the box had just been entered.
        Txt_Spc_Param_GotFocus(Index);
    }
}

void Overlap::Txt_SC_GotFocus() {
    Select_All(Txt_SC);
}

void Overlap::Txt_SC_KeyPress(int& Key_Ascii) {
    const bool Digit = Key_Ascii >= '0' && Key_Ascii <= '9';
    // Only digits and backspace reach the SC box; Enter is consumed as well.
    if (!Digit && Key_Ascii != Key_Back) {
        Key_Ascii = 0;
    }
}

void Overlap::Txt_SC_Change() {
    // The guard stops the setText in the refusal path from re-entering this handler.
    if (In_SC_Change_) {
        return;
    }
    In_SC_Change_ = true;
    const std::optional<std::int16_t> Percent = SC_Window_Box_Percent(Txt_SC->text().toStdString());
    if (!Percent) {
        platform::Ui().Beep();
        platform::Ui().Message(QStringLiteral("SC window must be between 1 and 10"),
                               QStringLiteral("Overlap"), platform::Msg_Icon::Exclamation,
                               platform::Msg_Buttons::OK);
        // A value outside 1 to 10 is replaced by the SC window in force.
        Txt_SC->setText(QString::number(State_.Settings.SC_Window_Pct));
        Txt_SC_GotFocus();
    } else {
        if (*Percent != State_.Settings.SC_Window_Pct) {
            // Typed or scrolled by the user: the SC window chosen last.
            State_.Settings.Chosen_SC_Window_Pct = *Percent;
        }
        State_.Settings.SC_Window_Pct = *Percent;
        // The arrows stand at the box's value.
        VScroll1->blockSignals(true);
        VScroll1->setValue(*Percent);
        VScroll1->blockSignals(false);
        if (Services_.Tick_SC_Menu) {
            Services_.Tick_SC_Menu(State_.Settings.SC_Window_Pct);
        }
        Draw_Spacing_Diagram(State_.Spacing.Spc_Type);
    }
    In_SC_Change_ = false;
}

bool Overlap::Take_SC_Window(std::int16_t Pct) {
    // As if typed into the box: its handler changes the evaluation, the
    // arrows, the main window's tick and the diagram together.
    const QString Text = QString::number(Pct);
    // setText on unchanged text emits no change, so the handler is then called directly. The
    // method returns true in both cases.
    if (Txt_SC->text() != Text) {
        Txt_SC->setText(Text);
    } else {
        Txt_SC_Change();
    }
    return true;
}

void Overlap::VScroll1_Change() {
    // The scroll bar writes its value into the box, and the box's change handler then applies it.
    Txt_SC->setText(QString::number(VScroll1->value()));
    Txt_SC->setFocus();
    Txt_SC_GotFocus();
}

void Overlap::Opt_OVS_Click(int Index) {
    if (Index == 1) {
        // Choosing the manual option sends focus to Txt_OVS.
        Txt_OVS->setFocus();
    }
}

void Overlap::Txt_OVS_GotFocus() {
    Select_All(Txt_OVS);
    // Focusing Txt_OVS also ticks the manual option.
    Opt_OVS[1]->setChecked(true);
}

namespace {

QString Slider_Caption(int P) {
    if (P == 0) {
        return QStringLiteral("Automatic");
    }
    if (P == 10) {
        return QStringLiteral("Max");
    }
    // Positions 1 to 9 are shown as fifths of 100, so 3 gives "60%".
    return QString::number(20 * P) + QLatin1Char('%');
}

} // namespace

void Overlap::Slider1_Change() {
    const QString Caption = Slider_Caption(Slider1->value());
    Slider1->setToolTip(Caption);
    Lbl_Dens->setText(Caption);
}

void Overlap::Slider1_Scroll() {
    // While the thumb is dragged, only the tooltip follows it; Lbl_Dens changes on the change
    // signal.
    Slider1->setToolTip(Slider_Caption(Slider1->sliderPosition()));
}

void Overlap::focusInEvent(QFocusEvent* Event) {
    // Focus coming to the window goes to the box used last, or to box 1, when that box can take
    // it.
    QLineEdit* Box = Keyboard_Box_ != nullptr ? Keyboard_Box_ : Txt_Spc_Param[1];
    if (Box->isEnabled() && Box->isVisibleTo(this)) {
        Box->setFocus(Event->reason());
        return;
    }
    platform::Mdi_Form::focusInEvent(Event);
}

bool Overlap::eventFilter(QObject* Watched, QEvent* Event) {
    // The last focused input box is remembered for focusInEvent.
    if (Event->type() == QEvent::FocusIn) {
        for (QLineEdit* Box : {Txt_Spc_Param[1], Txt_Spc_Param[2], Txt_Spc_Param[3],
                               Txt_Spc_Param[4], Txt_SC, Txt_OVS}) {
            if (Watched == Box) {
                Keyboard_Box_ = Box;
            }
        }
    }
    int Index = 0;
    for (int I = 1; I <= 4; ++I) {
        if (Watched == Txt_Spc_Param[static_cast<std::size_t>(I)]) {
            Index = I;
        }
    }
    const QEvent::Type Type = Event->type();
    if (Index != 0) {
        if (Type == QEvent::FocusIn) {
            // A click that brings the focus places the cursor when the
            // button comes up: the text is selected again after that.
            Select_On_Release_ = Watched;
            // The selection and storing are queued so they run after Qt's own focus handling.
            QMetaObject::invokeMethod(
                this, [this, Index] { Txt_Spc_Param_GotFocus(Index); }, Qt::QueuedConnection);
        } else if (Type == QEvent::MouseButtonRelease && Select_On_Release_ == Watched) {
            Select_On_Release_ = nullptr;
            // The release is where a click places the cursor, so the text is selected again after
            // it.
            QMetaObject::invokeMethod(
                this, [this, Index] { Select_All(Txt_Spc_Param[static_cast<std::size_t>(Index)]); },
                Qt::QueuedConnection);
        } else if (Type == QEvent::FocusOut) {
            const auto Reason = static_cast<QFocusEvent*>(Event)->reason();
            // A menu or another window takes no focus from the window's
            // controls.
            // A click on another child window takes the focus before that
            // window becomes the active one: the check waits until it has.
            if (Reason != Qt::PopupFocusReason && Reason != Qt::ActiveWindowFocusReason &&
                Reason != Qt::MenuBarFocusReason) {
                // The queued check is skipped if the window has gone by the time it runs.
                QPointer<Overlap> Self(this);
                QMetaObject::invokeMethod(
                    this,
                    [Self, Index] {
                        if (Self) {
                            Self->Txt_Spc_Param_LostFocus(Index);
                        }
                    },
                    Qt::QueuedConnection);
            }
        } else if (Type == QEvent::KeyPress) {
            auto* Key = static_cast<QKeyEvent*>(Event);
            if (Key->key() == Qt::Key_Up || Key->key() == Qt::Key_Down) {
                Txt_Spc_Param_KeyDown(Index, Key->key());
                // Arrow keys are always consumed so the box does not move its cursor.
                return true;
            }
            int Ascii = 0;
            if (Key->key() == Qt::Key_Return || Key->key() == Qt::Key_Enter) {
                Ascii = Key_Enter;
            } else if (Key->key() == Qt::Key_Backspace) {
                Ascii = Key_Back;
            } else if (Key->text().size() == 1 && Key->text()[0].unicode() >= 32 &&
                       !(Key->modifiers() & Qt::ControlModifier)) {
                Ascii = Key->text()[0].unicode();
            }
            if (Ascii != 0) {
                Txt_Spc_Param_KeyPress(Index, Ascii);
                // The event is swallowed only when the handler zeroed the key. A '5' reaches the
                // box, while an 'a' or an Enter does not.
                return Ascii == 0;
            }
        }
        return false;
    }
    if (Watched == Txt_SC) {
        if (Type == QEvent::FocusIn) {
            Select_On_Release_ = Watched;
            QMetaObject::invokeMethod(
                this, [this] { Txt_SC_GotFocus(); }, Qt::QueuedConnection);
        } else if (Type == QEvent::MouseButtonRelease && Select_On_Release_ == Watched) {
            Select_On_Release_ = nullptr;
            QMetaObject::invokeMethod(
                this, [this] { Txt_SC_GotFocus(); }, Qt::QueuedConnection);
        } else if (Type == QEvent::KeyPress) {
            auto* Key = static_cast<QKeyEvent*>(Event);
            int Ascii = 0;
            if (Key->key() == Qt::Key_Backspace) {
                Ascii = Key_Back;
            } else if (Key->key() == Qt::Key_Return || Key->key() == Qt::Key_Enter) {
                Ascii = Key_Enter;
            } else if (Key->text().size() == 1 && Key->text()[0].unicode() >= 32 &&
                       !(Key->modifiers() & Qt::ControlModifier)) {
                Ascii = Key->text()[0].unicode();
            }
            if (Ascii != 0) {
                Txt_SC_KeyPress(Ascii);
                return Ascii == 0;
            }
        }
        return false;
    }
    if (Watched == Txt_OVS && Type == QEvent::FocusIn) {
        Select_On_Release_ = Watched;
        QMetaObject::invokeMethod(
            this, [this] { Txt_OVS_GotFocus(); }, Qt::QueuedConnection);
    } else if (Watched == Txt_OVS && Type == QEvent::MouseButtonRelease &&
               Select_On_Release_ == Watched) {
        Select_On_Release_ = nullptr;
        QMetaObject::invokeMethod(
            this, [this] { Select_All(Txt_OVS); }, Qt::QueuedConnection);
    }
    // Events for other objects go to the base form's filter.
    return platform::Mdi_Form::eventFilter(Watched, Event);
}

} // namespace olpra
