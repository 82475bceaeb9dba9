// What every report dialog shares: the sub-heading for the printouts with its
// typing rule, a status line that names the step under way, the Print button,
// and hiding at the end of a run.  The dialogs stay loaded between showings,
// hidden, so that the sub-heading typed last is offered again.
#pragma once

#include <QCloseEvent>
#include <QDialog>
#include <QEvent>
#include <QObject>
#include <QRect>
#include <QShowEvent>
#include <QString>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <string>

#include "common/state.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace olpra {

class Print_Options_Dialog : public QDialog {
    Q_OBJECT
public:
    // The longest sub-heading that typing extends.
    static constexpr int Sub_Head_Limit = 40;

    Print_Options_Dialog(Program_State& State, QWidget* Parent);
    ~Print_Options_Dialog() override;

    QLabel* Lbl_Sub_Head = nullptr;
    QLineEdit* Txt_Sub_Head = nullptr;
    // The default button.
    QPushButton* Cmd_Print = nullptr;

    void Form_Activate();
    // Key_Ascii: the typed character; set to 0 when it is discarded.
    void Txt_Sub_Head_KeyPress(int& Key_Ascii);
    // Selects the sub-heading where the dialog wants it selected.
    void Txt_Sub_Head_GotFocus();
    // The sub-heading kept for the reports, the focus in its box, the
    // dialog hidden.
    void Hide_Print_Dialog();
    virtual void Cmd_Print_Click() = 0;

    // Whether a print run is under way (it lets events in).
    bool Running() const { return Running_; }

protected:
    // Whether the sub-heading's text is selected when the box gets the focus.
    virtual bool Select_On_Focus() const = 0;
    virtual QLabel* Status_Label() const = 0;

    // A rectangle given in twips, on the screen at hand.
    static QRect Twips(int Left, int Top, int Width, int Height);
    // A caption wider than its box in the fonts at hand widens the box, and
    // the frame with it, so that it shows whole.
    static void Fit_Boxes(QGroupBox* Frame, std::initializer_list<QCheckBox*> Boxes);

    void Show_Status(const QString& Text);
    // The sub-heading as the reports print it.
    std::string Sub_Head_Text() const;
    // Runs a print with Print waiting meanwhile: the run lets events in after
    // every step.  False when the dialog was destroyed during the run; the
    // caller then touches nothing of it.
    bool Run_Print(const std::function<void()>& Run);

    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void reject() override;

    Program_State& State_;
    bool Running_ = false;
};

} // namespace olpra
