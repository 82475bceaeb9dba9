/*
 * The start-up window, reused later as the About box: the constructor lays out the program icon, a
 * larger bold title, the version label and an OK button that starts disabled. Form_Load centres it
 * on the screen and lets it paint once. changeEvent hides it on losing activation only once Cmd_OK
 * is enabled, so while OK stays disabled a focus change leaves the window up.
 */
#include "app/about_box.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

#include "app/artwork.h"
#include "platform/screen.h"

namespace olpra {

AboutBox::AboutBox(QWidget* Parent) : QDialog(Parent) {
    setWindowTitle(QStringLiteral("OLPRA Kiv"));
    setWindowIcon(Program_Icon());

    Pic_Icon = new QLabel(this);
    Pic_Icon->setPixmap(Program_Icon().pixmap(48, 48));
    Lbl_TEMBRIKA = new QLabel(QStringLiteral("OLPRA Kiv\nSprinkler Uniformity Evaluation"), this);
    QFont Title = Lbl_TEMBRIKA->font();
    // The title font is 1.4 times the label's default size: a 9-point font becomes 12.6 points.
    Title.setPointSizeF(Title.pointSizeF() * 1.4);
    Title.setBold(true);
    Lbl_TEMBRIKA->setFont(Title);
    Lbl_version = new QLabel(QStringLiteral("Version 3.2"), this);
    Cmd_OK = new QPushButton(QStringLiteral("OK"), this);
    Cmd_OK->setDefault(true);
    // While OK is disabled, changeEvent does not hide the window when it loses the focus.
    Cmd_OK->setEnabled(false);
    connect(Cmd_OK, &QPushButton::clicked, this, &AboutBox::Cmd_OK_Click);

    auto* Text = new QVBoxLayout;
    Text->addWidget(Lbl_TEMBRIKA);
    Text->addWidget(Lbl_version);
    Text->addStretch();
    auto* Top = new QHBoxLayout;
    Top->addWidget(Pic_Icon, 0, Qt::AlignTop);
    Top->addSpacing(12);
    Top->addLayout(Text, 1);
    auto* Buttons = new QHBoxLayout;
    Buttons->addStretch();
    Buttons->addWidget(Cmd_OK);
    auto* All = new QVBoxLayout(this);
    All->addLayout(Top);
    All->addLayout(Buttons);
    // The size is fixed at the layout's size hint, widened to at least 360 by 150 pixels when the
    // hint is smaller.
    setFixedSize(sizeHint().expandedTo(QSize(360, 150)));
}

void AboutBox::Form_Load() {
    const QRect Screen = platform::Metrics().Screen;
    // On a 1920 by 1080 screen at the origin, a 360 by 150 box goes to (780, 465).
    move(Screen.left() + (Screen.width() - width()) / 2,
         Screen.top() + (Screen.height() - height()) / 2);
    show();
    // One pass of the event loop lets the window paint without waiting for the caller to enter its
    // own loop.
    QApplication::processEvents();
}

void AboutBox::Cmd_OK_Click() {
    hide();
}

void AboutBox::changeEvent(QEvent* Event) {
    // Once it serves as the About box, it goes away when it loses the focus.
    if (Event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible() &&
        Cmd_OK->isEnabled()) {
        hide();
    }
    // The base class still handles every change event, including the ones that hide the window.
    QDialog::changeEvent(Event);
}

} // namespace olpra
