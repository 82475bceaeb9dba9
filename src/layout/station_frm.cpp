#include "layout/station_frm.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "common/numbers.h"
#include "layout/fill_dialogs.h"
#include "platform/dialogs.h"
#include "platform/numeric_box.h"

namespace olpra {

namespace {

constexpr int Key_Back_Ascii = 8;

// Where the list's columns sit, in pixels from the line's left edge: the
// nozzle starts at its stop, pressure and arc end at theirs.
constexpr int Nozzle_Left = 190;
constexpr int Pressure_Right = 390;
constexpr int Arc_Right = 440;
constexpr int List_Width = 460;

// Draws a line's Tab-separated columns at the list's stops.
class Column_Delegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* Painter, const QStyleOptionViewItem& Option,
               const QModelIndex& Index) const override {
        QStyleOptionViewItem Plain = Option;
        initStyleOption(&Plain, Index);
        const QStringList Columns = Plain.text.split('\t');
        Plain.text.clear();
        QStyledItemDelegate::paint(Painter, Plain, QModelIndex());
        Painter->save();
        Painter->setPen(Option.palette.color(
            Option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        const QRect R = Option.rect.adjusted(3, 0, 0, 0);
        const auto Text_At = [&](int Column, int Left, int Right, Qt::Alignment Align) {
            if (Column < Columns.size()) {
                Painter->drawText(QRect(R.left() + Left, R.top(), Right - Left, R.height()),
                                  static_cast<int>(Align | Qt::AlignVCenter), Columns[Column]);
            }
        };
        Text_At(0, 0, Nozzle_Left - 4, Qt::AlignLeft);
        Text_At(1, Nozzle_Left, Pressure_Right - 60, Qt::AlignLeft);
        Text_At(2, Pressure_Right - 60, Pressure_Right, Qt::AlignRight);
        Text_At(3, Pressure_Right, Arc_Right, Qt::AlignRight);
        Painter->restore();
    }
};

} // namespace

Station_Frm::Station_Frm(Layout_State& Lay, QWidget* Parent) : QDialog(Parent), Lay_(Lay) {
    setWindowTitle("Sprinkler Run Times");
    static constexpr std::array<const char*, 5> Captions{"&Sprinkler", "Nozzle", "Pressure", "Arc",
                                                         "&Run Time (% of full-circle):"};
    for (std::size_t I = 0; I < Lbl_Sprs.size(); ++I) {
        Lbl_Sprs[I] = new QLabel(Captions[I], this);
    }
    Lst_Sprs = new QListWidget(this);
    Lst_Sprs->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Lst_Sprs->setItemDelegate(new Column_Delegate(Lst_Sprs));
    Lst_Sprs->setFixedSize(List_Width, 180);
    Lbl_Sprs[0]->setBuddy(Lst_Sprs);
    Txt_Runtime = new QLineEdit(this);
    Txt_Runtime->setMaximumWidth(70);
    Lbl_Sprs[4]->setBuddy(Txt_Runtime);
    platform::Filter_Box_Text(Txt_Runtime, [](QChar C) { return C.isDigit() || C == '.'; });
    Lbl_Pos = new QLabel(this);
    Cmd_Close = new QPushButton("OK", this);
    Cmd_Close->setDefault(true);

    // The column captions stand over their columns.
    auto* Heads = new QWidget(this);
    Heads->setFixedSize(List_Width, Lbl_Sprs[0]->sizeHint().height());
    for (std::size_t I = 0; I < 4; ++I) {
        Lbl_Sprs[I]->setParent(Heads);
    }
    const int Label_Width = 60;
    Lbl_Sprs[0]->move(4, 0);
    Lbl_Sprs[1]->move(4 + Nozzle_Left, 0);
    Lbl_Sprs[2]->setGeometry(4 + Pressure_Right - Label_Width, 0, Label_Width, Heads->height());
    Lbl_Sprs[2]->setAlignment(Qt::AlignRight);
    Lbl_Sprs[3]->setGeometry(4 + Arc_Right - Label_Width, 0, Label_Width, Heads->height());
    Lbl_Sprs[3]->setAlignment(Qt::AlignRight);

    auto* Whole = new QVBoxLayout(this);
    Whole->addWidget(Heads);
    Whole->addWidget(Lst_Sprs);
    auto* Row = new QHBoxLayout;
    Row->addWidget(Lbl_Sprs[4]);
    Row->addWidget(Txt_Runtime);
    Row->addSpacing(20);
    Row->addWidget(Lbl_Pos, 1);
    Whole->addLayout(Row);
    Add_Centred_Button(Whole, Cmd_Close);
    Whole->setSizeConstraint(QLayout::SetFixedSize);

    Lst_Sprs->installEventFilter(this);
    Txt_Runtime->installEventFilter(this);
    connect(Lst_Sprs, &QListWidget::currentRowChanged, this, [this] { Lst_Sprs_Click(); });
    connect(Lst_Sprs, &QListWidget::itemClicked, this, [this] { Lst_Sprs_Click(); });
    connect(Lst_Sprs, &QListWidget::itemDoubleClicked, this,
            [this] { Txt_Runtime->setFocus(Qt::OtherFocusReason); });
    connect(Txt_Runtime, &QLineEdit::textEdited, this, [this] { Txt_Runtime_Change(); });
    connect(Cmd_Close, &QPushButton::clicked, this, [this] { accept(); });
}

void Station_Frm::Add_Lines(const QStringList& Lines) {
    Lst_Sprs->addItems(Lines);
}

void Station_Frm::Lst_Sprs_Click() {
    const int I = Lst_Sprs->currentRow();
    if (I < 0 || I + 1 > Lay_.Lay_Head_Count()) {
        return;
    }
    const Layout_Sprinkler& Head = Lay_.Lay_Heads[static_cast<std::size_t>(I) + 1];
    Lbl_Pos->setText(QString::fromStdString("X = " + Format_Pattern(Head.X, "##0.0") +
                                            "  Y = " + Format_Pattern(Head.Y, "##0.0")));
    const QString Text = QString::fromStdString(Format_Pattern(Head.Run_Time_Pct, "#0.0"));
    if (Text != Txt_Runtime->text()) {
        Txt_Runtime->setText(Text);
        Txt_Runtime_Change();
    }
}

void Station_Frm::Txt_Runtime_Change() {
    float Value = 0;
    if (!Box_Single(Txt_Runtime->text(), Value)) {
        return;
    }
    const int Lines = Lst_Sprs->count();
    for (int I = 0; I < Lines && I + 1 <= Lay_.Lay_Head_Count(); ++I) {
        if (Lst_Sprs->item(I)->isSelected()) {
            Lay_.Lay_Heads[static_cast<std::size_t>(I) + 1].Run_Time_Pct = Value;
        }
    }
}

bool Station_Frm::Txt_Runtime_KeyPress(int Key_Ascii) {
    if (!Txt_Runtime->hasSelectedText() && Txt_Runtime->text().size() == 4 &&
        Key_Ascii != Key_Back_Ascii) {
        platform::Ui().Beep();
        return false;
    }
    return (Key_Ascii >= '0' && Key_Ascii <= '9') || Key_Ascii == '.' ||
           Key_Ascii == Key_Back_Ascii;
}

void Station_Frm::reject() {
    accept();
}

bool Station_Frm::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == Txt_Runtime) {
        Select_On_Focus(this, Txt_Runtime, Event);
        if (Event->type() == QEvent::KeyPress) {
            const auto& Key = *static_cast<QKeyEvent*>(Event);
            const int Ascii = platform::Key_Ascii_Of(Key);
            // Enter presses OK; keys that type nothing move the cursor.
            if (Ascii != 0 && Ascii != 13 && Key.key() != Qt::Key_Tab &&
                Key.key() != Qt::Key_Escape && !Txt_Runtime_KeyPress(Ascii)) {
                return true;
            }
        }
    } else if (Watched == Lst_Sprs && Event->type() == QEvent::KeyPress) {
        const int Ascii = platform::Key_Ascii_Of(*static_cast<QKeyEvent*>(Event));
        if (Ascii != 0 && Ascii != 13) {
            Txt_Runtime->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return QDialog::eventFilter(Watched, Event);
}

void Run_Station_Frm(Layout_State& Lay, const QStringList& Lines, QWidget* Parent) {
    Station_Frm Dialog(Lay, Parent);
    Dialog.Add_Lines(Lines);
    if (Dialog.Lst_Sprs->count() > 0) {
        Dialog.Lst_Sprs->setCurrentRow(0);
        Dialog.Lst_Sprs_Click();
    }
    platform::Ui().Run_Modal(Dialog);
}

} // namespace olpra
