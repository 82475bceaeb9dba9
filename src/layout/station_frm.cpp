#include "layout/station_frm.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QChar>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLatin1Char>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QModelIndex>
#include <QObject>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QRectF>
#include <QString>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <QWidget>

#include <cmath>

#include "common/numbers.h"
#include "layout/fill_dialogs.h"
#include "platform/dialogs.h"
#include "platform/numeric_box.h"

namespace olpra {

namespace {

// Backspace's character code, which the run-time box always accepts.
constexpr int Key_Back_Ascii = 8;

// The left margin of a line's text in the list.
constexpr int Margin = 3;
// Fixed list height in pixels; the list's width is computed from the stops.
constexpr int List_Height = 180;

// Draws a line's Tab-separated columns at the list's stops.
class Column_Delegate : public QStyledItemDelegate {
public:
    // Keeps its own copy of the stops as the dialog computed them.
    Column_Delegate(const std::array<double, 3>& Stops, QObject* Parent)
        : QStyledItemDelegate(Parent), Stops_(Stops) {}

    // The style draws the background and selection with the text removed, taken from the widget or
    // from the application when no widget is given. Each field is then drawn from the left that
    // Run_Time_Field_Lefts gives it, in a cell exactly as wide as its text plus one pixel, so the
    // cell never narrows the text.
    void paint(QPainter* Painter, const QStyleOptionViewItem& Option,
               const QModelIndex& Index) const override {
        QStyleOptionViewItem Opt = Option;
        initStyleOption(&Opt, Index);
        const QString Line = Opt.text;
        Opt.text.clear();
        const QWidget* Widget = Opt.widget;
        QStyle* Style = Widget != nullptr ? Widget->style() : QApplication::style();
        Style->drawControl(QStyle::CE_ItemViewItem, &Opt, Painter, Widget);
        Painter->save();
        Painter->setFont(Opt.font);
        Painter->setPen(Opt.palette.color(QPalette::Normal, Opt.state & QStyle::State_Selected
                                                                ? QPalette::HighlightedText
                                                                : QPalette::Text));
        const QFontMetricsF Metrics(Opt.font);
        const QStringList Fields = Line.split(QLatin1Char('\t'));
        const std::vector<double> Lefts = Run_Time_Field_Lefts(Line, Stops_, Metrics);
        for (qsizetype K = 0; K < Fields.size(); ++K) {
            const QRectF Cell(Opt.rect.left() + Margin + Lefts[static_cast<std::size_t>(K)],
                              Opt.rect.top(), Metrics.horizontalAdvance(Fields[K]) + 1,
                              Opt.rect.height());
            Painter->drawText(Cell, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                              Fields[K]);
        }
        Painter->restore();
    }

private:
    std::array<double, 3> Stops_;
};

} // namespace

// Each stop is the twip value divided by Avg_Char_Width, rounded by Round_Half_Even, then
// multiplied by a quarter of List_Char_Width. Example: Avg 6 and List 8 give 852/6 = 142 → 284,
// 1708/6 ≈ 284.67 → 285 → 570, and 1920/6 = 320 → 640. A zero, negative or NaN Avg_Char_Width
// gives all-zero stops.
std::array<double, 3> Run_Time_Tab_Stops_Px(double Avg_Char_Width, double List_Char_Width) {
    static constexpr std::array<int, 3> Twips = {852, 1708, 1920};
    std::array<double, 3> Stops{};
    if (!(Avg_Char_Width > 0)) {
        return Stops;
    }
    for (std::size_t K = 0; K < Twips.size(); ++K) {
        Stops[K] = Round_Half_Even(Twips[K] / Avg_Char_Width) * List_Char_Width / 4.0;
    }
    return Stops;
}

// Field 0 starts at 0 and field 1 at Stops[0], both left-aligned. Fields 2 and 3 are
// right-aligned, ending at Stops[1] and Stops[2] with their full width, trailing blanks included;
// any later field follows the previous one. A field that would start before the previous field's
// visible end is pushed to that end plus one blank. Example: with stops 284, 570 and 640, a
// 300-pixel field 1 ends at 584, so a 40-pixel field 2, which would start at 530, moves to 584
// plus a blank.
std::vector<double> Run_Time_Field_Lefts(const QString& Line, const std::array<double, 3>& Stops,
                                         const QFontMetricsF& Metrics) {
    const QStringList Fields = Line.split(QLatin1Char('\t'));
    std::vector<double> Lefts;
    double End = 0;
    for (qsizetype K = 0; K < Fields.size(); ++K) {
        const QString& Field = Fields[K];
        double Left = End;
        if (K == 1) {
            Left = Stops[0];
        } else if (K >= 2 && static_cast<std::size_t>(K) <= Stops.size()) {
            Left = Stops[static_cast<std::size_t>(K - 1)] - Metrics.horizontalAdvance(Field);
        }
        if (K > 0 && Left < End) {
            Left = End + Metrics.horizontalAdvance(QLatin1Char(' '));
        }
        Lefts.push_back(Left);
        // The trailing blanks of a fixed-width field take no room.
        qsizetype Length = Field.size();
        while (Length > 0 && Field[Length - 1] == QLatin1Char(' ')) {
            --Length;
        }
        End = Left + Metrics.horizontalAdvance(Field.left(Length));
    }
    return Lefts;
}

// A positive Avg_Char_Width is used as given; otherwise it is measured here. The stops must exist
// before the list width, the delegate and the caption positions, since all three derive from them.
Station_Frm::Station_Frm(Layout_State& Lay, QWidget* Parent, float Avg_Char_Width)
    : QDialog(Parent), Lay_(Lay) {
    setWindowTitle("Sprinkler Run Times");
    static constexpr std::array<const char*, 5> Captions{"&Sprinkler", "Nozzle", "Pressure", "Arc",
                                                         "&Run Time (% of full-circle):"};
    for (std::size_t I = 0; I < Lbl_Sprs.size(); ++I) {
        Lbl_Sprs[I] = new QLabel(Captions[I], this);
    }
    Lst_Sprs = new QListWidget(this);
    Lst_Sprs->setSelectionMode(QAbstractItemView::ExtendedSelection);
    const double List_Char_Width = QFontMetrics(Lst_Sprs->font()).averageCharWidth();
    if (!(Avg_Char_Width > 0)) {
        // Measured as the main window measures it, in its logo's font.
        QFont Logo(QStringLiteral("Arial"));
        Logo.setPointSizeF(8.25);
        // The 52 letters' width is divided by 52 and floored: 307 pixels, for example, gives 5.
        Avg_Char_Width =
            std::floor(static_cast<float>(QFontMetrics(Logo).horizontalAdvance(QStringLiteral(
                           "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"))) /
                       52.0f);
    }
    Stops_ = Run_Time_Tab_Stops_Px(Avg_Char_Width, List_Char_Width);
    Lst_Sprs->setItemDelegate(new Column_Delegate(Stops_, Lst_Sprs));
    // The arc's stop, a margin either side and room for the scroll bar.
    const int List_Width = static_cast<int>(std::ceil(Stops_[2])) + 4 * Margin +
                           Lst_Sprs->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                           2 * Lst_Sprs->frameWidth();
    Lst_Sprs->setFixedSize(List_Width, List_Height);
    // The buddies let the captions' mnemonics, Alt+S and Alt+R, focus the list and the run-time
    // box.
    Lbl_Sprs[0]->setBuddy(Lst_Sprs);
    Txt_Runtime = new QLineEdit(this);
    // Room for the longest value the box takes, whatever the font.
    Txt_Runtime->setFixedWidth(
        Txt_Runtime->fontMetrics().horizontalAdvance(QStringLiteral("0000.0")) +
        Txt_Runtime->sizeHint().height());
    Lbl_Sprs[4]->setBuddy(Txt_Runtime);
    // Text admitted into the box is limited to digits and points.
    platform::Filter_Box_Text(Txt_Runtime, [](QChar C) { return C.isDigit() || C == '.'; });
    Lbl_Pos = new QLabel(this);
    Cmd_Close = new QPushButton("OK", this);
    Cmd_Close->setDefault(true);

    // The column captions stand over their columns.
    auto* Heads = new QWidget(this);
    Heads->setFixedSize(List_Width, Lbl_Sprs[0]->sizeHint().height());
    // Only the four column captions move into Heads; the run-time caption stays for the row below
    // the list.
    for (std::size_t I = 0; I < 4; ++I) {
        Lbl_Sprs[I]->setParent(Heads);
    }
    // Over the list's text: its frame and the line's margin.
    const int Text_Left = Lst_Sprs->frameWidth() + Margin;
    const auto Caption_Width = [](QLabel* Lbl) { return Lbl->sizeHint().width(); };
    Lbl_Sprs[0]->move(Text_Left, 0);
    // Nozzle starts on the first stop like its left-aligned field, while Pressure and Arc end on
    // the second and third stops like their right-aligned fields.
    Lbl_Sprs[1]->move(Text_Left + static_cast<int>(std::lround(Stops_[0])), 0);
    for (std::size_t I = 2; I < 4; ++I) {
        const int Right = Text_Left + static_cast<int>(std::lround(Stops_[I - 1]));
        const int Width = Caption_Width(Lbl_Sprs[I]);
        Lbl_Sprs[I]->setGeometry(Right - Width, 0, Width, Heads->height());
        Lbl_Sprs[I]->setAlignment(Qt::AlignRight);
    }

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
    // The dialog takes its layout's size and cannot be resized, which suits the fixed-size list.
    Whole->setSizeConstraint(QLayout::SetFixedSize);

    Lst_Sprs->installEventFilter(this);
    Txt_Runtime->installEventFilter(this);
    // currentRowChanged covers keyboard moves, and itemClicked covers a click on the row that is
    // already current, which changes no row.
    connect(Lst_Sprs, &QListWidget::currentRowChanged, this, [this] { Lst_Sprs_Click(); });
    connect(Lst_Sprs, &QListWidget::itemClicked, this, [this] { Lst_Sprs_Click(); });
    connect(Lst_Sprs, &QListWidget::itemDoubleClicked, this,
            [this] { Txt_Runtime->setFocus(Qt::OtherFocusReason); });
    // textEdited fires only on user edits and not on setText, so Lst_Sprs_Click applies its own
    // setText explicitly.
    connect(Txt_Runtime, &QLineEdit::textEdited, this, [this] { Txt_Runtime_Change(); });
    connect(Cmd_Close, &QPushButton::clicked, this, [this] { accept(); });
}

void Station_Frm::Add_Lines(const QStringList& Lines) {
    Lst_Sprs->addItems(Lines);
}

void Station_Frm::Lst_Sprs_Click() {
    const int I = Lst_Sprs->currentRow();
    // No current row, or a row past the last head, leaves the display unchanged.
    if (I < 0 || I + 1 > Lay_.Lay_Head_Count()) {
        return;
    }
    const Layout_Sprinkler& Head = Lay_.Lay_Heads[static_cast<std::size_t>(I) + 1];
    Lbl_Pos->setText(QString::fromStdString("X = " + Format_Pattern(Head.X, "##0.0") +
                                            "  Y = " + Format_Pattern(Head.Y, "##0.0")));
    const QString Text = QString::fromStdString(Format_Pattern(Head.Run_Time_Pct, "#0.0"));
    // The value is re-applied only when it differs from the box, and then to every selected line.
    // Clicking a head whose run time differs therefore copies that run time onto the other
    // selected heads.
    if (Text != Txt_Runtime->text()) {
        Txt_Runtime->setText(Text);
        Txt_Runtime_Change();
    }
}

void Station_Frm::Txt_Runtime_Change() {
    float Value = 0;
    // Text that Box_Single cannot read changes no head.
    if (!Box_Single(Txt_Runtime->text(), Value)) {
        return;
    }
    const int Lines = Lst_Sprs->count();
    // Lines past the last head are ignored.
    for (int I = 0; I < Lines && I + 1 <= Lay_.Lay_Head_Count(); ++I) {
        if (Lst_Sprs->item(I)->isSelected()) {
            Lay_.Lay_Heads[static_cast<std::size_t>(I) + 1].Run_Time_Pct = Value;
        }
    }
}

// With no text selected, a box that already holds 4 characters refuses everything but Backspace,
// with a beep; with text selected, typing replaces it. Otherwise only digits, '.' and Backspace
// are accepted.
bool Station_Frm::Txt_Runtime_KeyPress(int Key_Ascii) {
    if (!Txt_Runtime->hasSelectedText() && Txt_Runtime->text().size() == 4 &&
        Key_Ascii != Key_Back_Ascii) {
        platform::Ui().Beep();
        return false;
    }
    return (Key_Ascii >= '0' && Key_Ascii <= '9') || Key_Ascii == '.' ||
           Key_Ascii == Key_Back_Ascii;
}

// Escape and the window's close button close as OK: every edit is already in Lay_, so there is
// nothing to cancel.
void Station_Frm::reject() {
    accept();
}

bool Station_Frm::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == Txt_Runtime) {
        // Select_On_Focus sees every event of the box, before any key handling.
        Select_On_Focus(this, Txt_Runtime, Event);
        if (Event->type() == QEvent::KeyPress) {
            const auto& Key = *static_cast<QKeyEvent*>(Event);
            const int Ascii = platform::Key_Ascii_Of(Key);
            // Enter presses OK; keys that type nothing move the cursor.
            if (Ascii != 0 && Ascii != 13 && Key.key() != Qt::Key_Tab &&
                Key.key() != Qt::Key_Escape && !Txt_Runtime_KeyPress(Ascii)) {
                // Returning true swallows the refused key before the box sees it.
                return true;
            }
        }
    } else if (Watched == Lst_Sprs && Event->type() == QEvent::KeyPress) {
        const int Ascii = platform::Key_Ascii_Of(*static_cast<QKeyEvent*>(Event));
        // Any typed character in the list moves focus to the run-time box and is swallowed, so it
        // is not typed there. Keys with no character code still reach the list.
        if (Ascii != 0 && Ascii != 13) {
            Txt_Runtime->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return QDialog::eventFilter(Watched, Event);
}

// The first line is made current and shown before the modal run, so the box opens holding head 1's
// run time.
void Run_Station_Frm(Layout_State& Lay, const QStringList& Lines, QWidget* Parent,
                     float Avg_Char_Width) {
    Station_Frm Dialog(Lay, Parent, Avg_Char_Width);
    Dialog.Add_Lines(Lines);
    if (Dialog.Lst_Sprs->count() > 0) {
        Dialog.Lst_Sprs->setCurrentRow(0);
        Dialog.Lst_Sprs_Click();
    }
    platform::Ui().Run_Modal(Dialog);
}

} // namespace olpra
