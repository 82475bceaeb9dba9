/*
 * Asks for the scheduling-coefficient window as an area and accepts it only through OK. The text
 * box keeps digits and a point, at most five characters. Each key press in the box goes through a
 * filter object owned by the dialog; it asks Txt_Window_KeyPress and drops the key on false, but
 * lets Enter through so the default OK button fires. Cmd_OK_Click sets Accepted_Area only for an
 * area above 0 and at most Lay_Width times Lay_Height. Ask_SC_Window runs the dialog modally and
 * returns that field.
 */
#include "layout_eval/sc_frm.h"

#include <QChar>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLatin1Char>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

#include "common/numbers.h"
#include "platform/dialogs.h"
#include "platform/numeric_box.h"

namespace olpra {

namespace {

constexpr int Key_Back = 8;
// The box takes five characters; a key on a full box is dropped.
constexpr int Txt_Window_Max = 5;

bool Window_Char(QChar Ch) {
    return (Ch >= QLatin1Char('0') && Ch <= QLatin1Char('9')) || Ch == QLatin1Char('.');
}

// Routes the box's typed keys through the dialog's key handler.
class Key_Filter : public QObject {
public:
    // Parented to the dialog, so the dialog's destruction also deletes the filter.
    explicit Key_Filter(SC_Frm& Frm) : QObject(&Frm), Frm_(Frm) {}

protected:
    // Only key presses are judged here; every other event goes to the base filter unchanged.
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() != QEvent::KeyPress) {
            return QObject::eventFilter(Watched, Event);
        }
        const int Ascii = platform::Key_Ascii_Of(*static_cast<QKeyEvent*>(Event));
        // Enter goes on to the dialog, whose default button is OK.
        if (Ascii == 0 || Ascii == 13) {
            return false;
        }
        // Returning true consumes the event, so a key that Txt_Window_KeyPress refuses never
        // reaches the box.
        return !Frm_.Txt_Window_KeyPress(Ascii);
    }

private:
    SC_Frm& Frm_;
};

} // namespace

SC_Frm::SC_Frm(std::int16_t Unit_System, std::int32_t Lay_Width, std::int32_t Lay_Height,
               QWidget* Parent)
    : QDialog(Parent), Lay_Width_(Lay_Width), Lay_Height_(Lay_Height) {
    setWindowTitle(QStringLiteral("Scheduling Coefficient"));
    Lbl_Window = new QLabel(Unit_System == 2 ? QStringLiteral("&Window Size (sq M):")
                                             : QStringLiteral("&Window Size (sq ft):"),
                            this);
    Txt_Window = new QLineEdit(this);
    Lbl_Window->setBuddy(Txt_Window);
    platform::Filter_Box_Text(Txt_Window, Window_Char);
    Txt_Window->installEventFilter(new Key_Filter(*this));
    Cmd_OK = new QPushButton(QStringLiteral("OK"), this);
    Cmd_OK->setDefault(true);

    auto* Row = new QHBoxLayout;
    Row->addWidget(Lbl_Window);
    Row->addWidget(Txt_Window);
    auto* Column = new QVBoxLayout(this);
    Column->addLayout(Row);
    Column->addWidget(Cmd_OK, 0, Qt::AlignHCenter);
    setFixedSize(sizeHint());

    connect(Cmd_OK, &QPushButton::clicked, this, [this] { Cmd_OK_Click(); });
}

bool SC_Frm::Txt_Window_KeyPress(int Key_Ascii) {
    // Backspace always passes, even when the box is full, so a full box can still be shortened.
    if (Key_Ascii == Key_Back) {
        return true;
    }
    if (Txt_Window->text().size() >= Txt_Window_Max) {
        return false;
    }
    // The range check keeps the QChar built from a 16-bit value before Window_Char tests it.
    return Key_Ascii >= 0 && Key_Ascii <= 0xFFFF && Window_Char(QChar(Key_Ascii));
}

void SC_Frm::Cmd_OK_Click() {
    const auto Area = static_cast<float>(Leading_Number(Txt_Window->text().toStdString()));
    // The bound is the whole layout area, e.g. 40 x 30 gives 1200; an entry of 0 or of 1500 is
    // refused.
    const auto Bound = static_cast<float>(Lay_Width_) * static_cast<float>(Lay_Height_);
    if (Area > 0 && Area <= Bound) {
        Accepted_Area = Area;
        accept();
        return;
    }
    // On refusal the dialog stays open with an empty box, and Accepted_Area keeps whatever it
    // held.
    platform::Ui().Beep();
    platform::Ui().Message(QStringLiteral("Invalid window size"), QStringLiteral("OLPRA"),
                           platform::Msg_Icon::Exclamation, platform::Msg_Buttons::OK);
    Txt_Window->clear();
}

std::optional<float> Ask_SC_Window(std::int16_t Unit_System, std::int32_t Lay_Width,
                                   std::int32_t Lay_Height, QWidget* Parent) {
    SC_Frm Frm(Unit_System, Lay_Width, Lay_Height, Parent);
    platform::Ui().Run_Modal(Frm);
    // Stays empty when the dialog was closed any way other than an accepted OK.
    return Frm.Accepted_Area;
}

} // namespace olpra
