/*
 * Finds the grid files and profile records of a data folder whose arc suits a sprinkler type, and
 * lets the user pick some of them for that type's selection list. Search_Data_Folder reads each
 * candidate through the grid reader or Profile_File and filters it with Arc_Suits. It builds
 * Tab-separated display lines and one Entries vector holding every grid source first, then every
 * profile source, so list row positions can index into it. Srch_Frm::Form_Load runs the search and
 * fills two multi-selection lists that Column_Delegate draws in columns. Cmd_Close_Click maps the
 * selected rows back to Entries and fits their lines with Selection_Line. Apply_Search_Picks
 * stores such picks as a type's list.
 */
#include "layout/srch_frm.h"

#include <QAbstractItemView>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLatin1Char>
#include <QListWidget>
#include <QModelIndex>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "common/cp1252.h"
#include "common/numbers.h"
#include "grids/grid_file.h"
#include "layout/data_folder.h"
#include "layout/layout_messages.h"
#include "layout/sprinkler_list.h"
#include "layout/sprinkler_source.h"
#include "platform/dialogs.h"
#include "profiles/profile_file.h"

namespace olpra {

namespace {

// An exact match always suits, and a nonzero type arc admits nothing else. For type arc 0, arcs
// 90, 180 and 360 are refused; with All_Part_Circles, any arc of 360 or more is refused instead.
// Example: with type 0, arc 270 suits; arc 180 suits only with All_Part_Circles; arc 400 suits
// only without it.
bool Arc_Suits(std::int16_t Arc, std::int16_t Type_Arc, bool All_Part_Circles) {
    if (Arc == Type_Arc) {
        return true;
    }
    if (Type_Arc != 0) {
        return false;
    }
    if (All_Part_Circles) {
        return Arc < 360;
    }
    return Arc != 90 && Arc != 180 && Arc != 360;
}

// The code is trimmed first, so " 3" counts as 3; grids with code 3 or 6 are never offered by the
// search.
bool Audit_Code(const std::string& Code) {
    const std::string C = Trim_Field(Code);
    return C == "3" || C == "6";
}

} // namespace

std::vector<std::string> Data_Files(const std::string& Folder, bool Grids) {
    namespace fs = std::filesystem;
    std::vector<std::string> Names;
    std::error_code Ec;
    // An error opening or advancing the iterator ends the scan with whatever was gathered so far,
    // which can be nothing.
    for (fs::directory_iterator It(Folder, Ec), End; !Ec && It != End; It.increment(Ec)) {
        if (!It->is_regular_file(Ec)) {
            continue;
        }
        const std::string Name = It->path().filename().string();
        // A name that the list and layout files cannot hold is not offered:
        // picked, it would make them unreadable.
        if (!Is_Storable_Data_Name(Name)) {
            continue;
        }
        const std::string U = Upper_Ascii(Name);
        // The extension is what follows the last dot, so "A.B.PRF" counts as a profile and a name
        // with no dot is never offered.
        const std::size_t Dot = U.rfind('.');
        if (Dot == std::string::npos) {
            continue;
        }
        const std::string Ext = U.substr(Dot + 1);
        // Grid extensions must be exactly three characters starting with DT, so "X.DT1" and
        // "x.dtm" pass but "X.DT" and "X.DTAB" do not.
        if (Grids ? Ext.size() == 3 && Ext.compare(0, 2, "DT") == 0 : Ext == "PRF") {
            Names.push_back(Name);
        }
    }
    // Sorted ignoring case, with ties broken byte by byte, so "A.PRF" comes before "a.prf"
    // whatever order the directory gives.
    std::sort(Names.begin(), Names.end(), [](const std::string& A, const std::string& B) {
        const std::string UA = Upper_Ascii(A);
        const std::string UB = Upper_Ascii(B);
        return UA != UB ? UA < UB : A < B;
    });
    return Names;
}

// Grid entries go straight into Found.Entries, while profile entries wait in Profile_Entries and
// are appended at the end. Entries therefore lines up with Grid_Lines followed by Profile_Lines,
// which the dialog relies on when it maps picked rows.
Search_Found Search_Data_Folder(Program_State& State, const Search_Request& Request) {
    Search_Found Found;
    // A folder without a trailing separator gets '/', so "data" becomes "data/" before file names
    // are appended; an empty folder stays empty.
    std::string Folder = Trim_Field_Right(Request.Folder);
    if (!Folder.empty() && Folder.back() != '/' && Folder.back() != '\\') {
        Folder += '/';
    }
    std::vector<Spr_List_Entry> Profile_Entries;
    if (Request.Grids) {
        for (const std::string& Name : Data_Files(Folder, true)) {
            // A refused grid leaves only its message, with no line and no entry.
            if (auto Failure = Try_Load_Grid_File(Folder + Name, State)) {
                Found.Refused.push_back(Failure->Message);
                continue;
            }
            // The record is taken from Cur_Test once the grid has loaded.
            const Test_Info_Rec& Rec = State.Cur_Test;
            const double Arc = Leading_Number(Rec.Get(Test_Field::Degree_Of_Arc));
            // A name ending in M or m is a reoriented grid, and only such a grid may have an arc
            // below 360. Example: "HEAD.DTM" with arc 90 passes this test, while "HEAD.DT1" with
            // arc 90 is skipped.
            const bool Reoriented = std::toupper(static_cast<unsigned char>(Name.back())) == 'M';
            if ((!Reoriented && Arc < 360) || Audit_Code(State.Grid.Grid_Type_Code)) {
                continue;
            }
            // Grids are always matched without All_Part_Circles, so a variable type never takes a
            // grid of arc 90, 180 or 360.
            if (!Arc_Suits(Round_To_Int16(Arc), Request.Type_Arc, false)) {
                continue;
            }
            // Grid entries carry record 0; profile entries carry their record number, counted from
            // 1.
            Found.Entries.push_back({Name, 0});
            const bool English = English_Grid_Code(State.Grid.Grid_Type_Code);
            // Here name and model are only right-trimmed and the nozzle is not trimmed at all,
            // unlike a profile line; the dialog's delegate trims the first two columns when
            // drawing.
            Found.Grid_Lines.push_back(Trim_Field_Right(Rec.Get(Test_Field::Sprinkler_Name)) + " " +
                                       Trim_Field_Right(Rec.Get(Test_Field::Sprinkler_Model)) +
                                       "\t" + std::string(Rec.Get(Test_Field::Nozzle_Size)) + "\t" +
                                       Source_Pressure_Text(Rec, English, State.Units) + "\t" +
                                       Trim_Field(Rec.Get(Test_Field::Record_Number)));
        }
    }
    if (Request.Profiles) {
        for (const std::string& Name : Data_Files(Folder, false)) {
            Profile_File File;
            if (!File.Open(Folder + Name)) {
                continue;
            }
            const std::int32_t Count = File.Record_Count();
            // Records are numbered from 1. A failed read ends this file's scan but keeps the
            // records already listed.
            for (std::int32_t K = 1; K <= Count; ++K) {
                Test_Info_Rec Rec;
                if (!File.Read(K, Rec)) {
                    break;
                }
                // Cur_Test is overwritten by every record read, whether or not it suits, so it
                // ends up holding whatever was read last.
                State.Cur_Test = Rec;
                const std::int16_t Arc =
                    Round_To_Int16(Leading_Number(Rec.Get(Test_Field::Degree_Of_Arc)));
                if (!Arc_Suits(Arc, Request.Type_Arc, Request.All_Part_Circles)) {
                    continue;
                }
                Profile_Entries.push_back({Name, static_cast<std::int16_t>(K)});
                const bool English = English_Profile_Code(Rec.Get(Test_Field::Units_Code));
                Found.Profile_Lines.push_back(
                    Trim_Field(Rec.Get(Test_Field::Sprinkler_Name)) + " " +
                    Trim_Field(Rec.Get(Test_Field::Sprinkler_Model)) + "\t" +
                    Trim_Field(Rec.Get(Test_Field::Nozzle_Size)) + "\t" +
                    Source_Pressure_Text(Rec, English, State.Units) + "\t" +
                    Trim_Field(Rec.Get(Test_Field::Record_Number)));
            }
        }
    }
    Found.Entries.insert(Found.Entries.end(), Profile_Entries.begin(), Profile_Entries.end());
    return Found;
}

std::string Search_Caption(std::int16_t Type_Arc) {
    return Type_Arc == 0 ? "Variable Degree Sprinklers"
                         : std::to_string(Type_Arc) + " Degree Sprinklers";
}

// Splits at the first three Tabs only, so a further Tab stays inside the fourth part, and missing
// parts become empty. Example: "Spray 40\t#8\t 45.0\t3" gives "Spray 40" padded to 27 characters,
// "#8" padded to 13, a blank, " 45.0", a blank, then "3". A longer name or nozzle is cut at 27 or
// 13 characters.
std::string Selection_Line(const std::string& Search_Line) {
    std::vector<std::string> Parts;
    std::size_t Start = 0;
    for (int I = 0; I < 3; ++I) {
        const std::size_t Tab = Search_Line.find('\t', Start);
        if (Tab == std::string::npos) {
            break;
        }
        Parts.push_back(Search_Line.substr(Start, Tab - Start));
        Start = Tab + 1;
    }
    Parts.push_back(Search_Line.substr(Start));
    Parts.resize(4);
    std::string Name = Parts[0];
    Name.resize(27, ' ');
    std::string Nozzle = Parts[1];
    Nozzle.resize(13, ' ');
    return Name + Nozzle + " " + Parts[2] + " " + Parts[3];
}

void Apply_Search_Picks(Layout_State& Lay, int T, const std::vector<std::string>& Lines,
                        const std::vector<Spr_List_Entry>& Entries) {
    // T indexes the rows unchecked, so it must name an existing type row.
    const auto Row = static_cast<std::size_t>(T);
    Lay.Spr_List_Texts[Row] = Lines;
    Lay.Spr_Lists[Row] = Entries;
    // Entries are cut, or padded with default entries, to the line count, so the two per-row
    // vectors always have the same length.
    Lay.Spr_Lists[Row].resize(Lines.size());
    // List_Max only ever grows, to the highest line index, and is capped at 32766 to fit int16; a
    // negative List_Max counts as 0. Example: 5 picks with List_Max 2 make it 4; an empty pick
    // list leaves it unchanged.
    if (!Lines.empty() &&
        static_cast<std::size_t>(std::max<int>(Lay.List_Max, 0)) < Lines.size() - 1) {
        Lay.List_Max = static_cast<std::int16_t>(std::min<std::size_t>(Lines.size() - 1, 32766));
    }
    // The type is left with no selected line; none of the new lines is loaded here.
    Lay.Spr_Types[Row].Sel_Index = -1;
}

// ---- The dialog ---------------------------------------------------------------------

namespace {

// Draws a search line's four Tab-separated columns: name and model, nozzle,
// and the pressure and the record number aligned to the right.
class Column_Delegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The style draws the background and selection with empty text, then the parts are drawn in
    // columns measured in average character widths W, inside a 3-pixel inset. Part 0 is
    // left-aligned in 0 to 29W, part 1 left-aligned in 30W to 45W, part 2 right-aligned in 44W to
    // 52W, and part 3 right-aligned in 53W to 62W. Any parts beyond four are dropped.
    void paint(QPainter* Painter, const QStyleOptionViewItem& Option,
               const QModelIndex& Index) const override {
        QStyleOptionViewItem Opt = Option;
        initStyleOption(&Opt, Index);
        const QStringList Parts = Opt.text.split(QLatin1Char('\t'));
        Opt.text.clear();
        // Opt.widget is used unchecked, so this delegate must be painting for a view widget.
        Opt.widget->style()->drawControl(QStyle::CE_ItemViewItem, &Opt, Painter, Opt.widget);
        const int W = Opt.fontMetrics.averageCharWidth();
        const QRect R = Opt.rect.adjusted(3, 0, -3, 0);
        const int Stops[] = {0, 30 * W, 52 * W, 62 * W};
        Painter->save();
        Painter->setPen(Opt.palette.color(
            Opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        for (int I = 0; I < Parts.size() && I < 4; ++I) {
            if (I < 2) {
                const int Right = I == 0 ? Stops[1] - W : Stops[2] - 7 * W;
                Painter->drawText(QRect(R.left() + Stops[I], R.top(), Right - Stops[I], R.height()),
                                  Qt::AlignLeft | Qt::AlignVCenter, Parts[I].trimmed());
            } else {
                const int Left = I == 2 ? Stops[2] - 8 * W : Stops[2] + W;
                Painter->drawText(QRect(R.left() + Left, R.top(), Stops[I] - Left, R.height()),
                                  Qt::AlignRight | Qt::AlignVCenter, Parts[I]);
            }
        }
        Painter->restore();
    }
};

// The captions sit on the delegate's character columns, with "Pressure" and "Record" right-aligned
// to end at 52W and 62W. They are placed with setGeometry and not through a layout, so the row
// gets a minimum height of one text line plus 2 pixels to keep its space.
QWidget* Column_Labels(QWidget* Parent) {
    auto* Row = new QWidget(Parent);
    const int W = Row->fontMetrics().averageCharWidth();
    const struct {
        const char* Text;
        int Left;
        int Width;
        Qt::Alignment Align;
    } Labels[] = {{"Sprinkler", 0, 29, Qt::AlignLeft},
                  {"Nozzle", 30, 16, Qt::AlignLeft},
                  {"Pressure", 41, 11, Qt::AlignRight},
                  {"Record", 53, 9, Qt::AlignRight}};
    for (const auto& L : Labels) {
        auto* Lbl_Cap = new QLabel(QString::fromLatin1(L.Text), Row);
        Lbl_Cap->setAlignment(L.Align);
        Lbl_Cap->setGeometry(4 + L.Left * W, 0, L.Width * W, Lbl_Cap->sizeHint().height());
    }
    Row->setMinimumHeight(Row->fontMetrics().height() + 2);
    return Row;
}

QListWidget* Search_List(QWidget* Parent) {
    auto* List = new QListWidget(Parent);
    // A click toggles a row without Ctrl, so several grids and profiles can be picked at once.
    List->setSelectionMode(QAbstractItemView::MultiSelection);
    List->setItemDelegate(new Column_Delegate(List));
    // Wide enough for the delegate's last column, which ends at 62 average characters, plus 24
    // pixels.
    List->setMinimumWidth(List->fontMetrics().averageCharWidth() * 66 + 24);
    return List;
}

} // namespace

// Only builds the controls; the lists stay empty until Form_Load.
Srch_Frm::Srch_Frm(Program_State& State, const Search_Request& Request, QWidget* Parent)
    : QDialog(Parent), State_(State), Request_(Request) {
    auto* Main = new QVBoxLayout(this);
    Frm_Grid = new QGroupBox(QStringLiteral("&Grid Files"), this);
    auto* Grid_Box = new QVBoxLayout(Frm_Grid);
    Grid_Box->addWidget(Column_Labels(Frm_Grid));
    Lst_Grid = Search_List(Frm_Grid);
    Grid_Box->addWidget(Lst_Grid);
    Frm_Prf = new QGroupBox(QStringLiteral("&Profile Files"), this);
    auto* Prf_Box = new QVBoxLayout(Frm_Prf);
    Prf_Box->addWidget(Column_Labels(Frm_Prf));
    Lst_Prfs = Search_List(Frm_Prf);
    Prf_Box->addWidget(Lst_Prfs);
    Main->addWidget(Frm_Grid);
    Main->addWidget(Frm_Prf);
    auto* Buttons = new QHBoxLayout;
    Buttons->addStretch(1);
    Cmd_Sel_G = new QPushButton(QStringLiteral("&Select All Grid Files"), this);
    Cmd_Sel_P = new QPushButton(QStringLiteral("S&elect All Profiles"), this);
    Cmd_Close = new QPushButton(QStringLiteral("OK"), this);
    Cmd_Close->setDefault(true);
    Buttons->addWidget(Cmd_Sel_G);
    Buttons->addWidget(Cmd_Sel_P);
    Buttons->addWidget(Cmd_Close);
    Main->addLayout(Buttons);
    connect(Cmd_Sel_G, &QPushButton::clicked, this, [this] { Cmd_Sel_G_Click(); });
    connect(Cmd_Sel_P, &QPushButton::clicked, this, [this] { Cmd_Sel_P_Click(); });
    connect(Cmd_Close, &QPushButton::clicked, this, [this] { Cmd_Close_Click(); });
}

bool Srch_Frm::Form_Load() {
    if (!Request_.Grids) {
        Frm_Grid->hide();
        Cmd_Sel_G->hide();
    }
    if (!Request_.Profiles) {
        Frm_Prf->hide();
        Cmd_Sel_P->hide();
    }
    // Found_'s line order is the row order in each list, and Cmd_Close_Click relies on that to
    // reach the entries.
    Found_ = Search_Data_Folder(State_, Request_);
    for (const std::string& Message : Found_.Refused) {
        Layout_Warning(QString::fromStdString(Message));
    }
    for (const std::string& Line : Found_.Grid_Lines) {
        // Display lines are in Windows-1252 and are converted for Qt, while the refusal messages
        // above are already UTF-8.
        Lst_Grid->addItem(QString::fromStdString(Cp1252_To_Utf8(Line)));
    }
    for (const std::string& Line : Found_.Profile_Lines) {
        Lst_Prfs->addItem(QString::fromStdString(Cp1252_To_Utf8(Line)));
    }
    const std::string Caption = Search_Caption(Request_.Type_Arc);
    setWindowTitle(QString::fromStdString(Caption));
    if (Found_.Grid_Lines.empty() && Found_.Profile_Lines.empty()) {
        Layout_Warning("No " + Caption + " Found");
        return false;
    }
    return true;
}

void Srch_Frm::Cmd_Sel_G_Click() {
    Lst_Grid->selectAll();
}

void Srch_Frm::Cmd_Sel_P_Click() {
    Lst_Prfs->selectAll();
}

void Srch_Frm::Cmd_Close_Click() {
    Picked_Lines_.clear();
    Picked_Entries_.clear();
    const std::size_t Grid_Count = Found_.Grid_Lines.size();
    for (int I = 0; I < Lst_Grid->count(); ++I) {
        if (Lst_Grid->item(I)->isSelected()) {
            Picked_Lines_.push_back(Selection_Line(Found_.Grid_Lines[static_cast<std::size_t>(I)]));
            Picked_Entries_.push_back(Found_.Entries[static_cast<std::size_t>(I)]);
        }
    }
    for (int K = 0; K < Lst_Prfs->count(); ++K) {
        if (Lst_Prfs->item(K)->isSelected()) {
            Picked_Lines_.push_back(
                Selection_Line(Found_.Profile_Lines[static_cast<std::size_t>(K)]));
            Picked_Entries_.push_back(Found_.Entries[Grid_Count + static_cast<std::size_t>(K)]);
        }
    }
    Accepted_ = true;
    accept();
}

} // namespace olpra
