// What the commands of one window do to the outputs of the others.
//
// The windows share one program state, yet each shows, prints, copies, saves
// and adds what it evaluated itself.  The program is set up with every
// window that has outputs (the profile, grid and layout windows, an overlap
// window with its result windows, a search and the comparison window); each
// output is captured, one command of another window that changes the shared
// state is run, and each output is captured again.  Every output must come
// out byte for byte as before, or be refused with a reason where the file it
// was made from went away.  Each disturbing command is one test, which names
// every output that changed.  Input to a window that is not active (the
// wheel over its scroll bars, sliders and lists, with each other window
// active in turn) is such a command too, and must leave the active window's
// evaluation as it was.
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QByteArrayView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QPushButton>
#include <QScrollBar>
#include <QString>
#include <QToolButton>
#include <QTreeWidget>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/about_box.h"
#include "app/tembrika.h"
#include "common/layout_state.h"
#include "comparison/rqk_file.h"
#include "comparison/rqk_frm.h"
#include "grids/full_grids.h"
#include "grids/grid_export.h"
#include "grids/grid_print_dialogs.h"
#include "layout/grid_frm.h"
#include "layout/sprinkler_list.h"
#include "layout_eval/frm_print.h"
#include "overlap/multi_spc.h"
#include "overlap/multi_spc_params.h"
#include "overlap/overlap_window.h"
#include "overlap/print_all_rpts.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "platform/picture_box.h"
#include "platform/printer_canvas.h"
#include "platform/recording_canvas.h"
#include "profiles/profile_editor.h"
#include "profiles/profiles_window.h"
#include "support/profile_fixtures.h"
#include "support/program_world.h"
#include "support/state_fingerprint.h"
#include "views/densogram_frm.h"
#include "views/histogram_frm.h"
#include "views/plot_frm.h"
#include "views/sliding_window.h"

namespace olpra {
namespace {

namespace fs = std::filesystem;
using test::Answer_Export;
using test::Answer_Layout_SC;
using test::Grid_File;
using test::Put;
using test::Settle;
using test::World;

// ---- Capturing the outputs -----------------------------------------------------------

// A recorder that adds what was printed on it, in the user's terms, to a
// log when the print command lets it go.
class Logged_Recorder : public platform::Recording_Canvas {
public:
    Logged_Recorder(std::string& Log, const QString& Title) : Log_(Log) {
        Log_ += "[" + Title.toStdString() + "]\n";
    }
    ~Logged_Recorder() override {
        for (const std::string& Line : Notes()) {
            Log_ += Line + "\n";
        }
    }

private:
    std::string& Log_;
};

// Every print of the program goes to Log while it lives.
class Recorded_Prints {
public:
    Recorded_Prints() {
        Previous_ = platform::Install_Printer_Opener([this](const QString& Title, const QString&) {
            return std::make_unique<Logged_Recorder>(Log, Title);
        });
    }
    ~Recorded_Prints() { platform::Install_Printer_Opener(std::move(Previous_)); }
    Recorded_Prints(const Recorded_Prints&) = delete;
    Recorded_Prints& operator=(const Recorded_Prints&) = delete;

    std::string Log;

private:
    platform::Printer_Opener Previous_;
};

std::string Bytes_Of(const std::string& Path) {
    std::ifstream In(Path, std::ios::binary);
    if (!In) {
        return "(no file)";
    }
    return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

// What the clipboard holds: its text, or its image's size and a digest of
// its pixels.
std::string Clipboard_Contents() {
    const QImage Image = QGuiApplication::clipboard()->image();
    if (!Image.isNull()) {
        const QImage Pixels = Image.convertToFormat(QImage::Format_ARGB32);
        const QByteArray Digest = QCryptographicHash::hash(
            QByteArrayView(Pixels.constBits(), static_cast<qsizetype>(Pixels.sizeInBytes())),
            QCryptographicHash::Sha256);
        return "image " + std::to_string(Image.width()) + "x" + std::to_string(Image.height()) +
               " " + Digest.toHex().toStdString();
    }
    return platform::Clipboard_Text().toStdString();
}

// What the read-out label over Picture says while the pointer rests at
// Point of the picture's scale.  A read-out follows the pointer over a
// window whether it is active or not: the window is not activated.
std::string Read_Out(platform::Picture_Box& Picture, const QLabel& Label, QPointF Point) {
    const QPointF At = Picture.To_Device(Point);
    QMouseEvent Move(QEvent::MouseMove, At, Picture.mapToGlobal(At), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&Picture, &Move);
    Settle();
    return Label.text().toStdString() + (Label.isVisible() ? "" : " (hidden)");
}

// Where Before and After part: the first line that differs in each, with
// its number and the count of lines.
std::string First_Difference(const std::string& Before, const std::string& After) {
    const auto Lines = [](const std::string& Text) {
        std::vector<std::string> Out;
        std::istringstream In(Text);
        for (std::string Line; std::getline(In, Line);) {
            Out.push_back(Line);
        }
        return Out;
    };
    const std::vector<std::string> A = Lines(Before);
    const std::vector<std::string> B = Lines(After);
    std::size_t I = 0;
    while (I < A.size() && I < B.size() && A[I] == B[I]) {
        ++I;
    }
    const auto Line = [I](const std::vector<std::string>& L) {
        return I < L.size() ? L[I] : std::string("(end)");
    };
    return "line " + std::to_string(I + 1) + " of " + std::to_string(A.size()) + " / " +
           std::to_string(B.size()) + "\n    before: " + Line(A) + "\n    after:  " + Line(B);
}

// The middle of Picture, in its scale.
QPointF Middle(const platform::Picture_Box& Picture) {
    return Picture.From_Device(QPointF(Picture.width() / 2.0, Picture.height() / 2.0));
}

std::string Describe(const Compare_Entry& E) {
    std::ostringstream Out;
    Out << E.Description << " | " << E.Spacing_Text << " | " << E.SC << " | " << E.SC_Window_Text
        << " | " << E.System_Type;
    return Out.str();
}

// ---- The program with every window that has outputs ---------------------------------

struct Scene {
    Recorded_Prints Prints;
    World W;
    // The densogram of the overlap of the grid file english.dta, made before
    // the overlap window went over to the profile record.
    Densogram_Frm* Grid_Densogram = nullptr;
    // The cell size of the grid window's densogram of english.dta.
    int Grid_Cell = 0;

    Scene() {
        // The sub-heading that every print dialog is answered with.
        W.State.Reports.Report_Sub_Head = "North field";
        fs::create_directories(W.Data + "other");
        Put(W.Data + "other/far.dta", Grid_File("5", 0.6f, "FAR"));
        Put(W.Data + "audit.dta", Grid_File("3", 2.0f, "AUDIT", "360", false));
        Write_Comparison_File();
        // A third record whose leg is shorter, so that the chart and
        // evaluation of a window that follows the record chosen show it.
        Test_Info_Rec Mist = test::Named_Profile_Record("MIST", "1.0");
        for (int K = 0; K <= 60; ++K) {
            Mist.Set_Catch_Slot(K, std::to_string(K <= 10 ? 500 - 40 * K : 0) + "\r");
        }
        test::Write_Profile_File(W.Data + "rotors.prf",
                                 {test::Named_Profile_Record("ROTOR", "3.5"),
                                  test::Named_Profile_Record("SPRAY", "2.0"), Mist});
        // A second file in the profile window's list of files, which the
        // window lists when it opens a file from its dialog.
        test::Write_Profile_File(W.Data + "sprays.prf", {test::Named_Profile_Record("FAN", "1.5")});
        Profiles& P = W.Profile_Window();
        W.Script->Answer_File(QString::fromStdString(W.Data + "rotors.prf"));
        W.As(P, [&P] { P.Open_Profile_File(true, 0); });
        Settle();
        Grid_Cell = W.Evaluation_Of_Window(W.Grids()).Reports.Dens_Cell_Size;

        Full_Grids& G = W.Grids();
        W.Activate(G);
        W.As(G, [&G] { G.Grid_Overlap(); });
        Settle();
        Overlap& From_Grid = W.Get<Overlap>();
        W.As(From_Grid, [&From_Grid] {
            From_Grid.Toolbar1_ButtonClick(QStringLiteral("Rectangular"));
            From_Grid.Txt_Spc_Param[1]->setText(QStringLiteral("30"));
            From_Grid.Txt_Spc_Param[2]->setText(QStringLiteral("30"));
            From_Grid.Toolbar3_ButtonClick(QStringLiteral("Densogram"));
        });
        Settle();
        Grid_Densogram = dynamic_cast<Densogram_Frm*>(W.Main->Active_Child());

        // The search, then the overlap of the profile record at 40 x 40 with
        // its result windows.
        W.Search();
        Overlap& O = W.Get<Overlap>();
        W.Activate(O);
        W.As(O, [&O] {
            O.Txt_Spc_Param[1]->setText(QStringLiteral("40"));
            O.Txt_Spc_Param[2]->setText(QStringLiteral("40"));
        });
        const auto Result = [this, &O](const char* Key) {
            W.Activate(O);
            W.As(O, [&O, Key] {
                if (std::string(Key) == "Plot") {
                    O.Cmd_Plot_Click();
                } else {
                    O.Toolbar3_ButtonClick(QString::fromLatin1(Key));
                }
            });
            Settle();
        };
        for (const char* Key : {"Densogram", "Histogram", "Scheduling Coefficient"}) {
            Result(Key);
        }
        // The histogram in percent beside the one in counts.
        W.State.Settings.Hist_Pct = !W.State.Settings.Hist_Pct;
        Result("Histogram");
        W.State.Settings.Hist_Pct = !W.State.Settings.Hist_Pct;
        Result("Plot");

        W.Layout_Densogram();
        Answer_Layout_SC(W, QStringLiteral("4"));
        Grid_Frm& L = W.Layout();
        W.As(L, [&L] { L.Cmd_SC_Click(); });
        Settle();

        test::Comparing(W);
        Settle();
        W.Script->Clear_Log();
    }

    void Write_Comparison_File() const {
        Comparison_File File;
        File.Header.Annual_Cost = 25000000;
        File.Header.Replacement_Cost = 40000000;
        File.Header.Interest_Rate = 80000;
        File.Current = test::Entry("Filed old", 1.7f, Rectangular);
        File.Optional = test::Entry("Filed new", 1.1f, Offset);
        std::string Error;
        olpra::Write_Comparison_File(W.Data + "field.rqk", File, Error);
    }

    // The window of type T that is not the grid file's densogram.
    template <typename T> T& Window() {
        for (platform::Mdi_Form* F : W.Main->Children()) {
            if (auto* Found = dynamic_cast<T*>(F);
                Found != nullptr && static_cast<void*>(Found) != Grid_Densogram) {
                return *Found;
            }
        }
        throw std::runtime_error(std::string("no window ") + typeid(T).name());
    }

    // What the command Print printed with its window Form active.
    std::string Printed(platform::Mdi_Form& Form, const std::function<void()>& Print) {
        W.Activate(Form);
        Prints.Log.clear();
        W.As(Form, Print);
        Settle();
        return Prints.Log.empty() ? std::string("(nothing printed)") : Prints.Log;
    }

    // What the command Copy put on the clipboard with its window Form active.
    std::string Copied(platform::Mdi_Form& Form, const std::function<void()>& Copy) {
        W.Activate(Form);
        platform::Set_Clipboard_Text(QString());
        W.As(Form, Copy);
        Settle();
        return Clipboard_Contents();
    }

    // The bytes of the file Name in the data folder that the command Save
    // wrote with its window Form active.
    std::string Saved(platform::Mdi_Form& Form, const std::string& Name,
                      const std::function<void()>& Save) {
        W.Activate(Form);
        fs::remove(W.Data + Name);
        W.As(Form, Save);
        Settle();
        return Bytes_Of(W.Data + Name);
    }

    // The entry the command Add added to the comparison list.
    std::string Added(platform::Mdi_Form& Form, const std::function<void()>& Add) {
        W.Activate(Form);
        const std::int16_t Count = W.State.Compare.Compare_Count;
        const std::size_t From = W.Script->Messages().size();
        W.As(Form, Add);
        Settle();
        if (W.State.Compare.Compare_Count != Count + 1) {
            return "(nothing added) " + Messages_Since(From);
        }
        return Describe(W.State.Compare.Compare_List.at(static_cast<std::size_t>(Count + 1)));
    }

    std::string Messages_Since(std::size_t From) {
        std::string Text;
        const std::vector<platform::Shown> Log = W.Script->Messages();
        for (std::size_t I = From; I < Log.size(); ++I) {
            Text += Log[I].Text.toStdString() + "\n";
        }
        return Text;
    }
};

// The print dialogs answered with every part and the same sub-heading, which
// the reports share.
void Answer_Grid_Print(World& W) {
    W.Script->On_Modal([](QDialog& D) {
        auto& P = dynamic_cast<Print_Grid_File&>(D);
        P.Chk_Prt_Grid->setChecked(true);
        P.Chk_Prt_Dens->setChecked(true);
        P.Txt_Sub_Head->setText(QStringLiteral("North field"));
        P.Cmd_Print_Click();
        return static_cast<int>(QDialog::Accepted);
    });
}

void Answer_Overlap_Print(World& W) {
    W.Script->On_Modal([](QDialog& D) {
        auto& P = dynamic_cast<Print_All_Rpts&>(D);
        for (QCheckBox* Box : {P.Chk_Profile, P.Chk_Grid_List, P.Chk_Grid_Part, P.Chk_Densogram,
                               P.Chk_Histogram, P.Chk_Sld_Window}) {
            Box->setChecked(Box->isEnabled());
        }
        P.Txt_Sub_Head->setText(QStringLiteral("North field"));
        P.Cmd_Print_Click();
        return static_cast<int>(QDialog::Accepted);
    });
}

void Answer_Layout_Print(World& W) {
    W.Script->On_Modal([](QDialog& D) {
        auto& P = dynamic_cast<Frm_Print&>(D);
        for (QCheckBox* Box : P.Chk_Prnt) {
            Box->setChecked(true);
        }
        P.Txt_Heading->setText(QStringLiteral("North field"));
        P.Cmd_Print_Click();
        return static_cast<int>(QDialog::Accepted);
    });
}

// One output of a window.  Windows names the window it belongs to: the
// commands of that window are its own to change it.
struct Output {
    const char* Name;
    const char* Window;
    std::function<std::string(Scene&)> Capture;
    // Whether the output is made from the grid file english.dta, so that it
    // may be refused once that file is gone.
    bool From_Grid_File = false;
    // Whether the window shows its file in the unit system the user chose
    // (the profile and grid windows evaluate nothing of their own).
    bool In_Chosen_Units = false;
};

template <typename T> std::function<std::string(Scene&)> Result_Print() {
    return [](Scene& S) {
        T& R = S.Window<T>();
        return S.Printed(R, [&R] { R.Toolbar1_ButtonClick(QStringLiteral("Print")); });
    };
}
template <typename T> std::function<std::string(Scene&)> Result_Copy() {
    return [](Scene& S) {
        T& R = S.Window<T>();
        return S.Copied(R, [&R] { R.Toolbar1_ButtonClick(QStringLiteral("Copy to Clipboard")); });
    };
}
template <typename T> std::function<std::string(Scene&)> Caption_Of() {
    return [](Scene& S) { return S.Window<T>().windowTitle().toStdString(); };
}

const std::vector<Output>& Outputs() {
    static const std::vector<Output> List{
        // The profile window on its first record.
        {"Profile print", "profile",
         [](Scene& S) {
             Profiles& P = S.W.Profile_Window();
             return S.Printed(P, [&P] { P.Print_Profile(); });
         },
         false, true},
        {"Profile chart copy", "profile",
         [](Scene& S) {
             Profiles& P = S.W.Profile_Window();
             return S.Copied(P, [&P] { P.Copy_Profile_Picture(); });
         },
         false, true},
        {"Profile read-out", "profile",
         [](Scene& S) {
             Profiles& P = S.W.Profile_Window();
             return Read_Out(*P.Pic_Prof, *P.Lbl_Ctch, {10, 0.1});
         },
         false, true},
        {"Profile caption", "profile", Caption_Of<Profiles>(), false, true},

        // The grid window on english.dta.
        {"Grid print", "grid",
         [](Scene& S) {
             Full_Grids& G = S.W.Grids();
             return S.Printed(G, [&S, &G] {
                 Answer_Grid_Print(S.W);
                 G.Print_Grid();
             });
         },
         false, true},
        {"Grid copy", "grid",
         [](Scene& S) {
             Full_Grids& G = S.W.Grids();
             return S.Copied(G, [&G] { G.Cmd_Copy_Grid_Click(); });
         },
         false, true},
        {"Grid densogram copy", "grid",
         [](Scene& S) {
             Full_Grids& G = S.W.Grids();
             return S.Copied(G, [&G] { G.Copy_Grid_Densogram(); });
         },
         false, true},
        {"Grid export", "grid",
         [](Scene& S) {
             Full_Grids& G = S.W.Grids();
             return S.Saved(G, "export.txt", [&S, &G] {
                 Answer_Export(S.W, "export.txt");
                 G.Save_Catchment_Data();
             });
         },
         false, true},
        {"Grid read-out", "grid",
         [](Scene& S) {
             Full_Grids& G = S.W.Grids();
             return Read_Out(*G.Pic_Densogram, *G.Lbl_Amt, {4.5 * S.Grid_Cell, 4.5 * S.Grid_Cell});
         },
         false, true},
        {"Grid caption", "grid", Caption_Of<Full_Grids>(), false, true},

        // The layout window in its densogram view, with its SC of a 4-unit
        // window.
        {"Layout print", "layout",
         [](Scene& S) {
             Grid_Frm& L = S.W.Layout();
             return S.Printed(L, [&S, &L] {
                 Answer_Layout_Print(S.W);
                 L.Show_Frm_Print();
             });
         }},
        {"Layout densogram copy", "layout",
         [](Scene& S) {
             Grid_Frm& L = S.W.Layout();
             return S.Copied(L, [&L] { L.Copy_Densogram(); });
         }},
        {"Layout save", "layout",
         [](Scene& S) {
             Grid_Frm& L = S.W.Layout();
             return S.Saved(L, "first.lyt", [&L] { L.Mnu_Save_Click(0); });
         }},
        {"Layout read-out", "layout",
         [](Scene& S) {
             Grid_Frm& L = S.W.Layout();
             return Read_Out(*L.Pic_Grid, *L.Lbl_Amt, {10, 7});
         }},
        {"Layout caption", "layout", Caption_Of<Grid_Frm>()},

        // The overlap window on the profile record at 40 x 40.
        {"Overlap print", "overlap",
         [](Scene& S) {
             Overlap& O = S.Window<Overlap>();
             return S.Printed(O, [&S, &O] {
                 Answer_Overlap_Print(S.W);
                 O.Toolbar3_ButtonClick(QStringLiteral("Print"));
             });
         }},
        {"Overlap grid copy", "overlap",
         [](Scene& S) {
             Overlap& O = S.Window<Overlap>();
             return S.Copied(O, [&O] { O.Toolbar3_ButtonClick(QStringLiteral("Copy Grid")); });
         }},
        {"Overlap grid save", "overlap",
         [](Scene& S) {
             Overlap& O = S.Window<Overlap>();
             return S.Saved(O, "overlap.txt", [&S, &O] {
                 Answer_Export(S.W, "overlap.txt");
                 O.Toolbar3_ButtonClick(QStringLiteral("Save Grid"));
             });
         }},
        {"Overlap comparison entry", "overlap",
         [](Scene& S) {
             Overlap& O = S.Window<Overlap>();
             return S.Added(O, [&O] { O.Mnu_Add_Click(); });
         }},
        {"Overlap caption", "overlap", Caption_Of<Overlap>()},

        // Its result windows.
        {"Densogram print", "densogram", Result_Print<Densogram_Frm>()},
        {"Densogram copy", "densogram", Result_Copy<Densogram_Frm>()},
        {"Densogram read-out", "densogram",
         [](Scene& S) {
             Densogram_Frm& D = S.Window<Densogram_Frm>();
             return Read_Out(*D.Pic_Densogram, *D.Lbl_Amt, Middle(*D.Pic_Densogram));
         }},
        {"Densogram caption", "densogram", Caption_Of<Densogram_Frm>()},
        {"Histogram print", "histogram", Result_Print<Histogram_Frm>()},
        {"Histogram copy", "histogram", Result_Copy<Histogram_Frm>()},
        {"Histogram read-out", "histogram",
         [](Scene& S) {
             Histogram_Frm& H = S.Window<Histogram_Frm>();
             return Read_Out(*H.Pic_Histogram, *H.Lbl_Amt, Middle(*H.Pic_Histogram));
         }},
        {"Histogram caption", "histogram", Caption_Of<Histogram_Frm>()},
        {"Percent histogram print", "percent histogram", Result_Print<HistogramA_Frm>()},
        {"Percent histogram copy", "percent histogram", Result_Copy<HistogramA_Frm>()},
        {"Percent histogram read-out", "percent histogram",
         [](Scene& S) {
             HistogramA_Frm& H = S.Window<HistogramA_Frm>();
             return Read_Out(*H.Pic_Histogram, *H.Lbl_Amt, Middle(*H.Pic_Histogram));
         }},
        {"SC window print", "SC window", Result_Print<Sliding_Window>()},
        {"SC window caption", "SC window", Caption_Of<Sliding_Window>()},
        {"Plot print", "plot", Result_Print<Plot_Frm>()},
        {"Plot copy", "plot", Result_Copy<Plot_Frm>()},
        {"Plot read-out", "plot",
         [](Scene& S) {
             Plot_Frm& P = S.Window<Plot_Frm>();
             return Read_Out(*P.Pic_Plot, *P.Lbl_Amt, Middle(*P.Pic_Plot));
         }},
        {"Plot caption", "plot", Caption_Of<Plot_Frm>()},

        // The densogram of the grid file's overlap at 30 x 30.
        {"Grid file densogram print", "grid file densogram",
         [](Scene& S) {
             Densogram_Frm& D = *S.Grid_Densogram;
             return S.Printed(D, [&D] { D.Toolbar1_ButtonClick(QStringLiteral("Print")); });
         },
         true},
        {"Grid file densogram caption", "grid file densogram",
         [](Scene& S) { return S.Grid_Densogram->windowTitle().toStdString(); }},

        // The search of the profile record's spacings.
        {"Search graph print", "search",
         [](Scene& S) {
             Multi_Spc& M = S.Window<Multi_Spc>();
             return S.Printed(M, [&M] { M.Print_Graph(); });
         }},
        {"Search table print", "search",
         [](Scene& S) {
             Multi_Spc& M = S.Window<Multi_Spc>();
             return S.Printed(M, [&M] { M.Print_Stats(); });
         }},
        {"Search table copy", "search",
         [](Scene& S) {
             Multi_Spc& M = S.Window<Multi_Spc>();
             return S.Copied(M, [&M] { M.Copy_Stats(); });
         }},
        {"Search graph copy", "search",
         [](Scene& S) {
             Multi_Spc& M = S.Window<Multi_Spc>();
             return S.Copied(M, [&M] { M.Copy_Graph(); });
         }},
        {"Search rows", "search",
         [](Scene& S) {
             Multi_Spc& M = S.Window<Multi_Spc>();
             S.W.Activate(M);
             std::string Rows = M.Lbl_Best_Spc->text().toStdString() + "\n";
             for (int I = 0; I < M.Lst_Stats->count(); ++I) {
                 Rows += M.Lst_Stats->item(I)->text().toStdString() + "\n";
             }
             return Rows;
         }},
        {"Search caption", "search", Caption_Of<Multi_Spc>()},
        // The densogram of its second row (35 x 30), printed and closed.
        {"Search row densogram print", "search",
         [](Scene& S) {
             Multi_Spc& M = S.Window<Multi_Spc>();
             S.W.Activate(M);
             S.W.As(M, [&M] {
                 M.Lst_Stats->setCurrentRow(1);
                 M.Densogram();
             });
             Settle();
             auto* D = dynamic_cast<Densogram_Frm*>(S.W.Main->Active_Child());
             if (D == nullptr) {
                 return std::string("(no densogram)");
             }
             std::string Printed =
                 S.Printed(*D, [D] { D->Toolbar1_ButtonClick(QStringLiteral("Print")); });
             S.W.As(*D, [D] { Close_Result_Window(*D); });
             Settle();
             return Printed;
         }},

        // The comparison window on two of its three systems.
        {"Comparison print", "comparison",
         [](Scene& S) {
             RQK_Frm& R = S.Window<RQK_Frm>();
             return S.Printed(R, [&R] {
                 R.Cmd_Calc_Click();
                 R.Print_Comparison();
             });
         }},
        {"Comparison save", "comparison",
         [](Scene& S) {
             RQK_Frm& R = S.Window<RQK_Frm>();
             return S.Saved(R, "saved.rqk", [&S, &R] {
                 R.Cmd_Calc_Click();
                 S.W.Script->Answer_File(QString::fromStdString(S.W.Data + "saved.rqk"));
                 R.Save_Comparison();
             });
         }},
        {"Comparison caption", "comparison", Caption_Of<RQK_Frm>()},
    };
    return List;
}

// ---- The commands that change the shared state -----------------------------------------

// A command of one window.
struct Disturbance {
    const char* Name;
    const char* Window;
    std::function<void(Scene&)> Run;
    // It takes away the grid file english.dta.
    bool Grid_File_Gone = false;
    // It is the user's choice of another unit system.
    bool Unit_Switch = false;
    // The result windows' prints are taken twice afterwards: a print must
    // not leave anything behind that changes the next one.
    bool Print_Twice = false;
    // The data file of the data folder that another program rewrote behind
    // the windows: an output may change only where its window names the
    // file, refusing or telling what it goes on with.
    const char* Rewritten = nullptr;
};

void PrintTo(const Disturbance& D, std::ostream* Out) {
    *Out << D.Name;
}

// Chooses an item of the main window's menus while Form is active.
std::function<void(Scene&)> With_Active(std::function<platform::Mdi_Form&(Scene&)> Form,
                                        std::function<void(Scene&)> Choose) {
    return [Form = std::move(Form), Choose = std::move(Choose)](Scene& S) {
        S.W.Activate(Form(S));
        Choose(S);
    };
}

platform::Mdi_Form& Profile_Form(Scene& S) {
    return S.W.Profile_Window();
}
platform::Mdi_Form& Grid_Form(Scene& S) {
    return S.W.Grids();
}
platform::Mdi_Form& Layout_Form(Scene& S) {
    return S.W.Layout();
}
platform::Mdi_Form& Overlap_Form(Scene& S) {
    return S.Window<Overlap>();
}
platform::Mdi_Form& Densogram_Form(Scene& S) {
    return S.Window<Densogram_Frm>();
}

// The main window's menus serve its active child.
void Metric(Scene& S) {
    S.W.As(*S.W.Main, [&S] { S.W.Main->Temp_Metric_Click(); });
}
void SC_10(Scene& S) {
    S.W.As(*S.W.Main, [&S] { S.W.Main->Mnu_SC_Click(10); });
}

// ---- Every command of the main window's menus, for each kind of child ------------------

test::State_Fingerprint Evaluation_Print(World& W, const QObject& Window);

// The window the main window's menus serve now: the active child, or the
// window a menu-less active child serves.
QObject* Served(Scene& S) {
    return S.W.Switch->Owner_Of(S.W.Main.get());
}

// Whether Item can be chosen: it and every menu it lies in are enabled.
bool Can_Choose(const QAction& Item) {
    if (!Item.isEnabled()) {
        return false;
    }
    for (const QObject* O = Item.parent(); O != nullptr; O = O->parent()) {
        if (const auto* Menu = qobject_cast<const QMenu*>(O);
            Menu != nullptr && !Menu->menuAction()->isEnabled()) {
            return false;
        }
    }
    return true;
}

// Item chosen from the main window's menus, as a click on it delivers it;
// nothing happens while it is disabled.
void Choose(Scene& S, QAction* Item) {
    if (Can_Choose(*Item)) {
        S.W.As(*S.W.Main, [Item] { Item->trigger(); });
    }
    Settle();
}

// A program dialog answered with its Cancel button.
int Cancel_Dialog(QDialog& D) {
    for (QPushButton* Button : D.findChildren<QPushButton*>()) {
        if (Button->text().remove(QLatin1Char('&')) == QLatin1String("Cancel")) {
            Button->click();
            return D.result();
        }
    }
    D.reject();
    return D.result();
}

struct Menu_Command {
    const char* Name;
    std::function<void(Scene&)> Choose;
};

std::function<void(Scene&)> Item(QAction* TEMBRIKA::*Member) {
    return [Member](Scene& S) { Choose(S, (*S.W.Main).*Member); };
}
std::function<void(Scene&)> SC_Item(int Pct) {
    return [Pct](Scene& S) { Choose(S, S.W.Main->Mnu_SC[static_cast<std::size_t>(Pct)]); };
}

// Every command of the main window's menus, each dialog answered with Cancel
// and each setting chosen back as it was, so that the program-wide settings
// end as they began.  Help's pages and Exit are left out: Help runs another
// program, and Exit ends the scene.
const std::vector<Menu_Command>& Main_Menu_Commands() {
    static const std::vector<Menu_Command> List{
        {"Units > Metric", Item(&TEMBRIKA::Temp_Metric)},
        {"Units > English", Item(&TEMBRIKA::Temp_English)},
        {"Defaults > SC > 8%", SC_Item(8)},
        {"Defaults > SC > 5%", SC_Item(5)},
        {"Defaults > Multi-Color Densogram", Item(&TEMBRIKA::Mnu_MultiDens)},
        {"Defaults > Multi-Color Densogram again", Item(&TEMBRIKA::Mnu_MultiDens)},
        {"Defaults > Histogram as %", Item(&TEMBRIKA::Mnu_Hist)},
        {"Defaults > Histogram as % again", Item(&TEMBRIKA::Mnu_Hist)},
        {"Defaults > Printer > Print Densogram in Color", Item(&TEMBRIKA::Mnu_DensColor)},
        {"Defaults > Printer > Print Densogram in Color again", Item(&TEMBRIKA::Mnu_DensColor)},
        {"Defaults > Units > Metric", Item(&TEMBRIKA::Perm_Metric)},
        {"Defaults > Units > English", Item(&TEMBRIKA::Perm_English)},
        {"Defaults > Printer > Font...",
         [](Scene& S) {
             S.W.Script->Answer_Font(std::nullopt);
             Choose(S, S.W.Main->Mnu_SFont);
         }},
        {"Defaults > Printer > Title Font...",
         [](Scene& S) {
             S.W.Script->Answer_Font(std::nullopt);
             Choose(S, S.W.Main->Mnu_MFont);
         }},
        {"Defaults > Profile Scaling...",
         [](Scene& S) {
             S.W.Script->On_Modal(Cancel_Dialog);
             Choose(S, S.W.Main->Profile_Scale);
         }},
        {"Defaults > Directory...",
         [](Scene& S) {
             S.W.Script->On_Modal(Cancel_Dialog);
             Choose(S, S.W.Main->Data_Directory);
         }},
        {"Defaults > URL for Data...",
         [](Scene& S) {
             S.W.Script->Answer_Input(std::nullopt);
             Choose(S, S.W.Main->Mnu_FTP);
         }},
        {"File > Printer Setup...",
         [](Scene& S) {
             S.W.Script->Answer_Printer(false);
             Choose(S, S.W.Main->printset);
         }},
        {"Help > About",
         [](Scene& S) {
             Choose(S, S.W.Main->Abbout_Box);
             for (QWidget* Top : QApplication::topLevelWidgets()) {
                 if (dynamic_cast<AboutBox*>(Top) != nullptr) {
                     Top->hide();
                 }
             }
             Settle();
         }},
        {"File > Single Leg Profiles", Item(&TEMBRIKA::Single_leg)},
        {"File > Full Grids", Item(&TEMBRIKA::Full_Grids_Sub)},
        {"File > Layout", Item(&TEMBRIKA::Mnu_Layout)},
        {"File > System Comparison", Item(&TEMBRIKA::Mnu_Compare)},
    };
    return List;
}

// What Chosen shows of its evaluation agrees with it: the unit system and
// SC window in its own controls and, while the main window's menus serve
// it, in their ticks.
void Expect_Controls_Agree(Scene& S, QObject& Chosen) {
    const Kept_Evaluation E = S.W.Evaluation_Of_Window(Chosen);
    const bool Metric = E.Units.Unit_System == Metric_System;
    const int Pct = E.Settings.SC_Window_Pct;
    if (Served(S) == &Chosen) {
        EXPECT_EQ(S.W.Main->Temp_Metric->isChecked(), Metric) << "Units > Metric's tick";
        EXPECT_EQ(S.W.Main->Temp_English->isChecked(), !Metric) << "Units > English's tick";
        for (int I = 1; I <= 10; ++I) {
            EXPECT_EQ(S.W.Main->Mnu_SC[static_cast<std::size_t>(I)]->isChecked(), I == Pct)
                << "the tick of SC > " << I << "%";
        }
    }
    if (auto* P = dynamic_cast<Profiles*>(&Chosen)) {
        EXPECT_EQ(P->Buttons[QStringLiteral("Metric Units")]->isChecked(), Metric);
        EXPECT_EQ(P->Buttons[QStringLiteral("English Units")]->isChecked(), !Metric);
        EXPECT_EQ(P->Mnu_Metric->isChecked(), Metric);
    }
    if (auto* G = dynamic_cast<Full_Grids*>(&Chosen)) {
        EXPECT_EQ(G->Buttons[QStringLiteral("Metric Units")]->isChecked(), Metric);
        EXPECT_EQ(G->Buttons[QStringLiteral("English Units")]->isChecked(), !Metric);
        EXPECT_EQ(G->Mnu_Metric->isChecked(), Metric);
    }
    if (auto* O = dynamic_cast<Overlap*>(&Chosen)) {
        EXPECT_EQ(O->Txt_SC->text(), QString::number(Pct)) << "the SC box";
        EXPECT_EQ(O->VScroll1->value(), Pct) << "the SC arrows";
    }
}

// Every command of the main window's menus chosen while Form is active, as
// the user reaches them (with Form's own menus the main window's serve it
// too).  After each, the window the menus served shows what its evaluation
// holds, and every other window keeps its evaluation as it was.
std::function<void(Scene&)> Main_Menus(std::function<platform::Mdi_Form&(Scene&)> Form) {
    return [Form = std::move(Form)](Scene& S) {
        platform::Mdi_Form& Active = Form(S);
        S.W.Activate(Active);
        ASSERT_EQ(S.W.Main->Active_Child(), &Active);
        QObject* Chosen = Served(S);
        ASSERT_NE(Chosen, nullptr);
        const auto Others = [&S, Chosen] {
            std::map<QObject*, test::State_Fingerprint> Out;
            for (platform::Mdi_Form* F : S.W.Main->Children()) {
                if (QObject* Owner = S.W.Switch->Owner_Of(F); Owner != nullptr && Owner != Chosen) {
                    Out.emplace(Owner, Evaluation_Print(S.W, *Owner));
                }
            }
            return Out;
        };
        for (const Menu_Command& C : Main_Menu_Commands()) {
            SCOPED_TRACE(C.Name);
            const std::map<QObject*, test::State_Fingerprint> Before = Others();
            C.Choose(S);
            Settle();
            const std::map<QObject*, test::State_Fingerprint> After = Others();
            for (const auto& [Window, Print] : Before) {
                const auto Found = After.find(Window);
                if (Found == After.end()) {
                    ADD_FAILURE() << "a window went away";
                    continue;
                }
                EXPECT_EQ(test::Describe_Changes(Print, Found->second,
                                                 test::Changed_Groups(Print, Found->second)),
                          "")
                    << "the evaluation of another window changed: "
                    << Window->metaObject()->className();
            }
            Expect_Controls_Agree(S, *Chosen);
        }
        EXPECT_TRUE(S.W.Script->All_Used()) << "a dialog was not shown";
    };
}

// The multiple-spacing dialog of the overlap window, open and active.
platform::Mdi_Form& Multi_Spacing_Dialog(Scene& S) {
    Overlap& O = S.Window<Overlap>();
    S.W.Activate(O);
    S.W.As(O, [&O] { O.Show_Multi_Spacing(); });
    Settle();
    for (platform::Mdi_Form* F : S.W.Main->Children()) {
        if (auto* D = dynamic_cast<Multi_Spc_Params*>(F); D != nullptr && !D->Unloaded()) {
            return *D;
        }
    }
    throw std::runtime_error("no multiple-spacing dialog");
}

template <typename T> platform::Mdi_Form& Form_Of_Kind(Scene& S) {
    return S.Window<T>();
}

// ---- Input to a window that is not active -------------------------------------------------

// What a turn of the wheel over Control moves: a slider's or scroll bar's
// value, a combo box's choice, a list's scroll position.
int Position_Of(QWidget& Control) {
    if (auto* Slider = qobject_cast<QAbstractSlider*>(&Control)) {
        return Slider->value();
    }
    if (auto* Combo = qobject_cast<QComboBox*>(&Control)) {
        return Combo->currentIndex();
    }
    if (auto* Area = qobject_cast<QAbstractScrollArea*>(&Control)) {
        return Area->verticalScrollBar()->value();
    }
    return 0;
}

// One notch of the wheel over the middle of Control, as the window system
// hands it over: to the widget under the pointer (a list's viewport) through
// the application's event delivery, without activating the window.  Turned
// down, or up where down moves nothing; whether it moved Control.
bool Turn_Wheel(QWidget& Control) {
    const QPoint Middle = Control.rect().center();
    QWidget* Under = Control.childAt(Middle);
    QWidget& Target = Under != nullptr ? *Under : Control;
    const QPointF At(Target.mapFrom(&Control, Middle));
    const int Before = Position_Of(Control);
    for (const int Delta : {-120, 120}) {
        QWheelEvent Wheel(At, Target.mapToGlobal(At), QPoint(), QPoint(0, Delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&Target, &Wheel);
        Settle();
        if (Position_Of(Control) != Before) {
            return true;
        }
    }
    return false;
}

// The evaluation that Window keeps, field by field.
test::State_Fingerprint Evaluation_Print(World& W, const QObject& Window) {
    Program_State Holder;
    Kept_Evaluation Kept = W.Evaluation_Of_Window(Window);
    Exchange_Evaluation(Holder, Kept);
    return test::Fingerprint(Holder);
}

// A control of a window that a wheel can turn, found in the scene.
using Control_Of = std::function<QWidget&(Scene&)>;

// A turn of the wheel over the control of the window Form, with each other
// window active in turn.  Show (when given) is the window's own command that
// shows the control first.  A control that moves (a slider, a scroll bar, a
// combo box) must move; a list that is too short to scroll stays where it is.
// The active window's evaluation stays as it was through each turn: what the
// turn sets off belongs to the control's window.
std::function<void(Scene&)> Wheel_Over(std::function<platform::Mdi_Form&(Scene&)> Form,
                                       Control_Of Control, bool Must_Move,
                                       std::function<void(Scene&)> Show = {}) {
    return [Form = std::move(Form), Control = std::move(Control), Must_Move,
            Show = std::move(Show)](Scene& S) {
        platform::Mdi_Form& Own = Form(S);
        if (Show) {
            S.W.Activate(Own);
            Show(S);
            Settle();
        }
        QWidget& Turned = Control(S);
        ASSERT_TRUE(Turned.isVisible()) << "the control is not shown: no wheel reaches it";
        bool Moved = false;
        for (platform::Mdi_Form* Other : S.W.Main->Children()) {
            if (Other == &Own) {
                continue;
            }
            S.W.Activate(*Other);
            ASSERT_EQ(S.W.Main->Active_Child(), Other);
            const test::State_Fingerprint Before = Evaluation_Print(S.W, *Other);
            Moved = Turn_Wheel(Turned) || Moved;
            const test::State_Fingerprint After = Evaluation_Print(S.W, *Other);
            EXPECT_EQ(test::Describe_Changes(Before, After, test::Changed_Groups(Before, After)),
                      "")
                << "the wheel changed the evaluation of the active window "
                << Other->windowTitle().toStdString();
        }
        EXPECT_TRUE(Moved || !Must_Move) << "the wheel moved nothing";
    };
}

// The toolbar button Key of Form pressed, as its own command.
template <typename T>
std::function<void(Scene&)> Pressed(std::function<T&(Scene&)> Form, const char* Key) {
    return [Form = std::move(Form), Key](Scene& S) {
        T& F = Form(S);
        S.W.As(F, [&F, Key] { F.Buttons.at(QString::fromLatin1(Key))->trigger(); });
    };
}

Full_Grids& Grids_Of(Scene& S) {
    return S.W.Grids();
}
Densogram_Frm& Densogram_Of(Scene& S) {
    return S.Window<Densogram_Frm>();
}
platform::Mdi_Form& Search_Form(Scene& S) {
    return S.Window<Multi_Spc>();
}
platform::Mdi_Form& Comparison_Form(Scene& S) {
    return S.Window<RQK_Frm>();
}

// The controls that a wheel turns.
QWidget& Grid_3D_Bar(Scene& S) {
    return *S.W.Grids().HS_3D;
}
QWidget& Grid_File_List(Scene& S) {
    return *S.W.Grids().File1;
}
QWidget& Overlap_SC_Bar(Scene& S) {
    return *S.Window<Overlap>().VScroll1;
}
QWidget& Overlap_Densogram_Slider(Scene& S) {
    return *S.Window<Overlap>().Slider1;
}
QWidget& Profile_Files(Scene& S) {
    return *S.W.Profile_Window().Cmb_Files;
}
QWidget& Profile_Records(Scene& S) {
    return *S.W.Profile_Window().Lst_Recs;
}
QWidget& Layout_Size_Slider(Scene& S) {
    return *S.W.Layout().Slider1;
}
QWidget& Layout_Sprinkler_List(Scene& S) {
    return *S.W.Layout().Cmb_Sprs[0];
}
QWidget& Layout_Scroll_Bar(Scene& S) {
    return *S.W.Layout().VScroll1;
}
QWidget& Densogram_3D_Bar(Scene& S) {
    return *Densogram_Of(S).HS_3D;
}
QWidget& Search_Table(Scene& S) {
    return *S.Window<Multi_Spc>().Lst_Stats;
}
QWidget& Comparison_List(Scene& S) {
    return *S.Window<RQK_Frm>().ListEx1;
}

// The profile window with its third record chosen.
Profiles& On_Other_Record(Scene& S) {
    return S.W.Choose_Record(3);
}

// ---- Data files rewritten behind the windows -------------------------------------------

// The profile file as another program rewrote it: its records in another
// order, so that each number holds another test.
void Rewrite_Profile_File(Scene& S) {
    Test_Info_Rec Mist = test::Named_Profile_Record("MIST", "1.0");
    for (int K = 0; K <= 60; ++K) {
        Mist.Set_Catch_Slot(K, std::to_string(K <= 10 ? 500 - 40 * K : 0) + "\r");
    }
    test::Write_Profile_File(S.W.Data + "rotors.prf",
                             {test::Named_Profile_Record("SPRAY", "2.0"), Mist,
                              test::Named_Profile_Record("ROTOR", "3.5")});
}

// The grid file with wetter catches.
void Rewrite_Grid_File(Scene& S) {
    Put(S.W.Data + "english.dta", Grid_File("2", 2.0f, "ENGLISH", "360", true, 1200));
}

// The layout's sprinkler list with its lines the other way round.
void Rewrite_Sprinkler_List(Scene& S) {
    Layout_State Lay;
    for (int T = 0; T < Spr_Type_Count; ++T) {
        const auto Row = static_cast<std::size_t>(T);
        Lay.Spr_Lists[Row] = {{"rotors.prf", 2}, {"rotors.prf", 1}};
        Lay.Spr_List_Texts[Row] = {"SPRAY", "ROTOR"};
        Lay.Spr_Types[Row].Sel_Index = 0;
    }
    Put(S.W.Data + Sprinkler_List_Name, Format_Sprinkler_List(Sprinkler_List_From(Lay)));
}

const std::vector<Disturbance> Disturbances{
    // The outputs come out the same when captured twice.
    {"Nothing", "", [](Scene&) {}},
    {"Metric_In_Profile_Window", "profile",
     [](Scene& S) {
         Profiles& P = S.W.Profile_Window();
         S.W.Activate(P);
         S.W.As(P, [&P] { P.Mnu_Metric_Click(); });
     },
     false, true},
    {"Metric_In_Grid_Window", "grid",
     [](Scene& S) {
         Full_Grids& G = S.W.Grids();
         S.W.Activate(G);
         S.W.As(G, [&G] { G.Mnu_Metric_Click(); });
     },
     false, true},
    {"Metric_With_Layout_Active", "layout", With_Active(Layout_Form, Metric), false, true, true},
    {"Metric_With_Overlap_Active", "overlap", With_Active(Overlap_Form, Metric), false, true, true},
    {"Metric_With_Densogram_Active", "densogram", With_Active(Densogram_Form, Metric), false, true,
     true},
    {"SC_10_With_Profile_Active", "profile", With_Active(Profile_Form, SC_10)},
    {"SC_10_With_Grid_Active", "grid", With_Active(Grid_Form, SC_10)},
    {"SC_10_With_Overlap_Active", "overlap", With_Active(Overlap_Form, SC_10), false, false, true},
    // Every command of the main window's menus, chosen while each kind of
    // child is active, the menu-less multiple-spacing dialog included.
    {"Main_Menus_With_Profile_Active", "profile", Main_Menus(Profile_Form)},
    {"Main_Menus_With_Grid_Active", "grid", Main_Menus(Grid_Form)},
    {"Main_Menus_With_Layout_Active", "layout", Main_Menus(Layout_Form)},
    {"Main_Menus_With_Overlap_Active", "overlap", Main_Menus(Overlap_Form)},
    {"Main_Menus_With_Multiple_Spacing_Dialog_Active", "overlap", Main_Menus(Multi_Spacing_Dialog)},
    {"Main_Menus_With_Densogram_Active", "densogram", Main_Menus(Densogram_Form)},
    {"Main_Menus_With_Histogram_Active", "histogram", Main_Menus(Form_Of_Kind<Histogram_Frm>)},
    {"Main_Menus_With_Percent_Histogram_Active", "percent histogram",
     Main_Menus(Form_Of_Kind<HistogramA_Frm>)},
    {"Main_Menus_With_SC_Window_Active", "SC window", Main_Menus(Form_Of_Kind<Sliding_Window>)},
    {"Main_Menus_With_Plot_Active", "plot", Main_Menus(Form_Of_Kind<Plot_Frm>)},
    {"Main_Menus_With_Search_Active", "search", Main_Menus(Form_Of_Kind<Multi_Spc>)},
    {"Main_Menus_With_Comparison_Active", "comparison", Main_Menus(Form_Of_Kind<RQK_Frm>)},
    {"Profile_Select", "profile", [](Scene& S) { On_Other_Record(S); }},
    {"Profile_Delete", "profile",
     [](Scene& S) {
         Profiles& P = On_Other_Record(S);
         S.W.Script->Answer(platform::Msg_Result::OK);
         S.W.As(P, [&P] { P.Delete_Profiles(); });
         EXPECT_EQ(P.Lst_Recs->topLevelItemCount(), 2) << "the record was not deleted";
     }},
    {"Profile_Paste", "profile",
     [](Scene& S) {
         Profiles& P = On_Other_Record(S);
         S.W.As(P, [&P] {
             P.Cmd_Copy_Prof_Click();
             P.Cmd_Paste_Click();
         });
     }},
    {"Profile_Insert", "profile",
     [](Scene& S) {
         Profiles& P = On_Other_Record(S);
         S.W.Script->On_Modal([](QDialog& D) {
             auto& E = dynamic_cast<Profile_Test_Info&>(D);
             E.Txt_Test_Info[0]->setText(QStringLiteral("NEW"));
             E.Txt_Test_Info[4]->setText(QStringLiteral("1.5"));
             E.Txt_Test_Info[5]->setText(QStringLiteral("360"));
             E.Txt_Test_Info[6]->setText(QStringLiteral("30"));
             E.Txt_Num_Catch->setText(QStringLiteral("10"));
             E.Txt_CATSTEP->setText(QStringLiteral("3"));
             E.Txt_Catch_Amt->setText(QStringLiteral("0.5"));
             E.Save_Profile_Record();
             return D.result();
         });
         S.W.As(P, [&P] { P.Add_New_Profile(); });
     }},
    {"Profile_Edit_Save", "profile",
     [](Scene& S) {
         Profiles& P = On_Other_Record(S);
         S.W.Script->On_Modal([](QDialog& D) {
             auto& E = dynamic_cast<Profile_Test_Info&>(D);
             E.Txt_Test_Info[4]->setText(QStringLiteral("2.5"));
             E.Save_Profile_Record();
             return D.result();
         });
         S.W.As(P, [&P] { P.Edit_Profile(); });
     }},
    {"Overlap_Assume_Half_Circle_And_Print", "overlap",
     [](Scene& S) {
         Overlap& O = S.Window<Overlap>();
         S.W.Activate(O);
         S.W.As(O, [&O] { O.Mnu_180_Click(); });
         Answer_Overlap_Print(S.W);
         S.W.As(O, [&O] { O.Toolbar3_ButtonClick(QStringLiteral("Print")); });
     }},
    {"Overlap_Print", "overlap",
     [](Scene& S) {
         Overlap& O = S.Window<Overlap>();
         S.W.Activate(O);
         Answer_Overlap_Print(S.W);
         S.W.As(O, [&O] { O.Toolbar3_ButtonClick(QStringLiteral("Print")); });
     }},
    {"Overlap_Add_To_Comparison", "overlap",
     [](Scene& S) {
         Overlap& O = S.Window<Overlap>();
         S.W.Activate(O);
         S.W.As(O, [&O] { O.Mnu_Add_Click(); });
     }},
    {"Overlap_Search", "overlap", [](Scene& S) { S.W.Run_Search(S.Window<Overlap>()); }},
    {"Grid_Open_In_Other_Folder", "grid",
     [](Scene& S) {
         Full_Grids& G = S.W.Grids();
         S.W.Activate(G);
         S.W.Script->Answer_File(QString::fromStdString(S.W.Data + "other/far.dta"));
         S.W.As(G, [&G] { G.Cmd_Open_Click(); });
     }},
    {"Grid_Audit_Shown", "grid",
     [](Scene& S) {
         Full_Grids& G = S.W.Grids();
         S.W.Activate(G);
         S.W.As(G, [&S, &G] { G.Show_File(S.W.Data, "audit.dta"); });
     }},
    {"Grid_File_Deleted", "grid",
     [](Scene& S) {
         Full_Grids& G = S.W.Grids();
         S.W.Activate(G);
         S.W.Script->Answer(platform::Msg_Result::OK);
         S.W.As(G, [&G] { G.Delete_Grid_File(); });
     },
     true},
    {"Grid_File_Renamed", "grid",
     [](Scene& S) {
         fs::rename(S.W.Data + "english.dta", S.W.Data + "renamed.dta");
         Full_Grids& G = S.W.Grids();
         S.W.Activate(S.W.Layout());
         S.W.Activate(G);
         S.W.As(G, [&S, &G] { G.Show_File(S.W.Data, "renamed.dta"); });
     },
     true},
    {"Export_Browse", "grid",
     [](Scene& S) {
         Full_Grids& G = S.W.Grids();
         S.W.Activate(G);
         const QString Path = QString::fromStdString(S.W.Data + "other/browsed.txt");
         S.W.Script->On_Modal([&S, Path](QDialog& D) {
             auto& E = dynamic_cast<Save_Grid_Excel&>(D);
             S.W.Script->Answer_File(Path);
             E.Cmd_Open_Click();
             return static_cast<int>(QDialog::Accepted);
         });
         S.W.As(G, [&G] { G.Save_Catchment_Data(); });
     }},
    {"Grid_Print", "grid",
     [](Scene& S) {
         Full_Grids& G = S.W.Grids();
         S.W.Activate(G);
         Answer_Grid_Print(S.W);
         S.W.As(G, [&G] { G.Print_Grid(); });
     }},
    {"Search_Row_Densogram", "search",
     [](Scene& S) {
         Multi_Spc& M = S.Window<Multi_Spc>();
         S.W.Activate(M);
         S.W.As(M, [&M] {
             M.Lst_Stats->setCurrentRow(2);
             M.Densogram();
         });
     }},
    {"Layout_Open_Other", "layout",
     [](Scene& S) {
         Grid_Frm& L = S.W.Layout();
         S.W.Activate(L);
         S.W.Script->Answer_File(QString::fromStdString(S.W.Data + "second.lyt"));
         S.W.As(L, [&L] { L.Mnu_Open_Click(); });
     }},
    {"Layout_Done_Again", "layout",
     [](Scene& S) {
         Grid_Frm& L = S.W.Layout();
         S.W.Activate(L);
         S.W.As(L, [&L] {
             L.Mnu_Undo_Click();
             L.Mnu_Done_Click();
         });
     }},
    // Another program rewrites a data file behind every window that follows
    // it.
    {"Profile_File_Rewritten_Behind", "", Rewrite_Profile_File, false, false, false, "rotors.prf"},
    {"Grid_File_Rewritten_Behind", "", Rewrite_Grid_File, false, false, false, "english.dta"},
    {"Sprinkler_List_Rewritten_Behind", "", Rewrite_Sprinkler_List, false, false, false,
     Sprinkler_List_Name},
    // The layout evaluated again after the rewrite refuses, naming the heads
    // whose record holds another test now.
    {"Layout_Done_After_Profile_File_Rewritten", "layout",
     [](Scene& S) {
         Rewrite_Profile_File(S);
         Grid_Frm& L = S.W.Layout();
         S.W.Activate(L);
         const std::size_t From = S.W.Script->Messages().size();
         S.W.As(L, [&L] {
             L.Mnu_Undo_Click();
             L.Mnu_Done_Click();
         });
         Settle();
         const std::string Said = S.Messages_Since(From);
         // The four heads at the layout's corners.
         for (const char* Head : {"head 1 at X = 1.0, Y = 1.0", "head 2 at X = 19.0, Y = 1.0",
                                  "head 3 at X = 19.0, Y = 13.0", "head 4 at X = 1.0, Y = 13.0"}) {
             EXPECT_NE(Said.find(std::string(Head) + " (rotors.prf, record 1): now SPRAY"),
                       std::string::npos)
                 << Said;
         }
         EXPECT_FALSE(S.W.State.Layout.Dens_View) << "evaluated the other test";
     },
     false, false, false, "rotors.prf"},
    {"Comparison_Open", "comparison",
     [](Scene& S) {
         RQK_Frm& R = S.Window<RQK_Frm>();
         S.W.Activate(R);
         S.W.Script->Answer_File(QString::fromStdString(S.W.Data + "field.rqk"));
         S.W.As(R, [&R] { R.Open_Comparison(); });
     }},

    // The wheel turned over a window that is not active.
    {"Wheel_Over_Grid_3D_Distortion_Bar", "grid",
     Wheel_Over(Grid_Form, Grid_3D_Bar, true, Pressed<Full_Grids>(Grids_Of, "3D"))},
    {"Wheel_Over_Grid_File_List", "grid", Wheel_Over(Grid_Form, Grid_File_List, false)},
    {"Wheel_Over_Overlap_SC_Bar", "overlap", Wheel_Over(Overlap_Form, Overlap_SC_Bar, true)},
    {"Wheel_Over_Overlap_Densogram_Slider", "overlap",
     Wheel_Over(Overlap_Form, Overlap_Densogram_Slider, true)},
    {"Wheel_Over_Profile_File_List", "profile", Wheel_Over(Profile_Form, Profile_Files, true)},
    {"Wheel_Over_Profile_Record_List", "profile", Wheel_Over(Profile_Form, Profile_Records, false)},
    {"Wheel_Over_Layout_Densogram_Size_Slider", "layout",
     Wheel_Over(Layout_Form, Layout_Size_Slider, true)},
    // The sprinkler lists, shown by Edit Sprinklers over the densogram.
    {"Wheel_Over_Layout_Sprinkler_List", "layout",
     Wheel_Over(Layout_Form, Layout_Sprinkler_List, true,
                [](Scene& S) {
                    Grid_Frm& L = S.W.Layout();
                    S.W.As(L, [&L] { L.Mnu_Edit_Spr_Click(); });
                })},
    // The canvas's scroll bar: back to the design, the window made too small
    // for the layout.
    {"Wheel_Over_Layout_Scroll_Bar", "layout",
     Wheel_Over(Layout_Form, Layout_Scroll_Bar, true,
                [](Scene& S) {
                    Grid_Frm& L = S.W.Layout();
                    S.W.As(L, [&L] {
                        L.Mnu_Undo_Click();
                        L.Sub_Window()->resize(220, 180);
                    });
                })},
    {"Wheel_Over_Densogram_3D_Distortion_Bar", "densogram",
     Wheel_Over(Densogram_Form, Densogram_3D_Bar, true,
                Pressed<Densogram_Frm>(Densogram_Of, "3D"))},
    {"Wheel_Over_Search_Table", "search", Wheel_Over(Search_Form, Search_Table, false)},
    {"Wheel_Over_Comparison_List", "comparison",
     Wheel_Over(Comparison_Form, Comparison_List, false)},
};

class Cross_Window : public testing::TestWithParam<Disturbance> {};

// Read-outs and captions are looked at, not commanded: they are taken
// first, before any command of their window sets its state again.
bool Looked_At(const Output& O) {
    const std::string Name = O.Name;
    return Name.ends_with("read-out") || Name.ends_with("caption");
}

// The print of a result window of the overlap window.
bool Is_Result_Window_Print(const Output& O) {
    static const std::set<std::string> Result_Windows{
        "densogram", "histogram", "percent histogram", "SC window", "plot", "grid file densogram"};
    return Result_Windows.count(O.Window) != 0 && std::string(O.Name).ends_with(" print");
}

// The outputs in the order they are taken.
std::vector<const Output*> In_Capture_Order() {
    std::vector<const Output*> Order;
    for (bool Looked : {true, false}) {
        for (const Output& O : Outputs()) {
            if (Looked_At(O) == Looked) {
                Order.push_back(&O);
            }
        }
    }
    return Order;
}

// The window of the window name Window (none for the others).
platform::Mdi_Form* Form_Of(Scene& S, const std::string& Window) {
    const std::map<std::string, std::function<platform::Mdi_Form&(Scene&)>> Forms{
        {"profile", [](Scene& T) -> platform::Mdi_Form& { return T.W.Profile_Window(); }},
        {"grid", [](Scene& T) -> platform::Mdi_Form& { return T.W.Grids(); }},
        {"layout", [](Scene& T) -> platform::Mdi_Form& { return T.W.Layout(); }},
        {"overlap", [](Scene& T) -> platform::Mdi_Form& { return T.Window<Overlap>(); }},
        {"densogram", [](Scene& T) -> platform::Mdi_Form& { return T.Window<Densogram_Frm>(); }},
        {"search", [](Scene& T) -> platform::Mdi_Form& { return T.Window<Multi_Spc>(); }},
        {"comparison", [](Scene& T) -> platform::Mdi_Form& { return T.Window<RQK_Frm>(); }},
    };
    const auto Found = Forms.find(Window);
    return Found == Forms.end() ? nullptr : &Found->second(S);
}

TEST_P(Cross_Window, Other_Windows_Outputs_Stay) {
    const Disturbance& D = GetParam();
    Scene S;
    // Each output is taken coming from the command's window, as the user
    // goes from that window to the output's: what the command's window puts
    // in force on its activation is in force then, before and after.
    const auto From_Command_Window = [&S, &D] {
        if (platform::Mdi_Form* Form = Form_Of(S, D.Window)) {
            S.W.Activate(*Form);
        }
    };
    // The outputs of the command's own window, and those that show the
    // unit system the user chose after a choice of units, are its to change.
    std::vector<const Output*> Compared;
    for (const Output* O : In_Capture_Order()) {
        if (std::string(O->Window) != D.Window && !(D.Unit_Switch && O->In_Chosen_Units)) {
            Compared.push_back(O);
        }
    }
    std::map<std::string, std::string> Before;
    for (const Output* O : Compared) {
        From_Command_Window();
        Before[O->Name] = O->Capture(S);
        EXPECT_FALSE(Before[O->Name].empty()) << O->Name << ": captured nothing";
    }
    const std::size_t Messages_Before = S.W.Script->Messages().size();
    D.Run(S);
    Settle();
    SCOPED_TRACE("the command said:\n" + S.Messages_Since(Messages_Before));

    // What each window said while its outputs were taken.
    std::map<std::string, std::string> Said_By_Window;
    for (const Output* O : Compared) {
        From_Command_Window();
        const std::size_t From = S.W.Script->Messages().size();
        const std::string After = O->Capture(S);
        const std::string Said = S.Messages_Since(From);
        Said_By_Window[O->Window] += Said;
        if (D.Grid_File_Gone && O->From_Grid_File && !Said.empty()) {
            // Refused with its reason: the file it was made from is gone.
            continue;
        }
        if (D.Rewritten != nullptr &&
            Said_By_Window[O->Window].find(D.Rewritten) != std::string::npos) {
            // Its window named the file that changed.
            continue;
        }
        if (Before[O->Name] == After) {
            continue;
        }
        ADD_FAILURE() << O->Name << " / " << D.Name << ": the output changed at "
                      << First_Difference(Before[O->Name], After)
                      << (Said.empty() ? "" : "\n  it said:\n" + Said);
    }
    if (!D.Print_Twice) {
        return;
    }
    for (const Output* O : Compared) {
        if (!Is_Result_Window_Print(*O)) {
            continue;
        }
        From_Command_Window();
        const std::string Again = O->Capture(S);
        if (Before[O->Name] != Again) {
            ADD_FAILURE() << O->Name << " / " << D.Name << ": printed again, the output changed at "
                          << First_Difference(Before[O->Name], Again);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Disturbing, Cross_Window, testing::ValuesIn(Disturbances),
                         [](const testing::TestParamInfo<Disturbance>& Info) {
                             return std::string(Info.param.Name);
                         });

} // namespace
} // namespace olpra
