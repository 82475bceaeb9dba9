// A child program for the kill-during-save test: it performs saves of one
// kind of data file in a folder, the way the program's windows do, in worker
// processes that are killed while they save.
//
//   olpra_kill_child KIND FOLDER
//
// reads commands from its standard input, one a line, and answers on its
// standard output:
//   prepare     writes the old content of the file; answers "P"
//   run STEP    forks a worker that performs the save; STEP > 0 kills the
//               worker with SIGKILL at the STEP-th step of the file's
//               replacement.  The worker says "R <pid>" just before the save
//               starts and "D <steps>" once it has ended (the number of
//               replacement steps it went through); when it is gone the
//               program says "E <wait status>".  The worker stays a zombie
//               until the next command, so its number cannot be reused while
//               the parent may still kill it.
// The workers are forked from a process that has set everything up, so that a
// kill costs no start-up of a program (a sanitized start takes a long time).
// KIND is one of profile_save, profile_insert, profile_paste, profile_delete,
// grid, comparison, layout.
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "common/test_info_rec.h"
#include "comparison/rqk_file.h"
#include "grids/grid_file.h"
#include "layout/layout_file.h"
#include "platform/dialogs.h"
#include "profiles/profile_file.h"
#include "profiles/profile_records.h"
#include "profiles/profile_save.h"

namespace olpra {
namespace {

namespace fs = std::filesystem;

// The record save's file holds enough records to be written in more than
// one part; the other profile files are kept small, as every page a worker
// touches costs it time.
constexpr int Large_Profile_Records = 150;
constexpr int Small_Profile_Records = 24;

int Kill_At = 0;
int Steps = 0;

void Count_Step(Replace_Step) {
    ++Steps;
    if (Steps == Kill_At) {
        ::kill(::getpid(), SIGKILL);
    }
}

void Say(const std::string& Text) {
    // Unbuffered, so the parent sees it at once also when the process is
    // killed right after.
    const std::string Line = Text + "\n";
    if (::write(STDOUT_FILENO, Line.data(), Line.size()) < 0) {
        std::_Exit(3);
    }
}

Test_Info_Rec Numbered_Record(int Number) {
    Test_Info_Rec Rec;
    Rec.Bytes.fill(' ');
    Rec.Set(Test_Field::Record_Number, std::to_string(Number));
    Rec.Set(Test_Field::Sprinkler_Name, "ROTOR " + std::to_string(Number));
    Rec.Set(Test_Field::Units_Code, " 4");
    Rec.Set(Test_Field::Num_Catchments, "20");
    for (int K = 0; K <= 20; ++K) {
        Rec.Set_Catch_Slot(K, std::to_string(300 - 10 * K + Number) + "\r");
    }
    return Rec;
}

std::string Profile_File_Of(int Records) {
    std::string Bytes;
    for (int N = 1; N <= Records; ++N) {
        const Test_Info_Rec Rec = Numbered_Record(N);
        Bytes.append(Rec.Bytes.data(), Rec.Bytes.size());
    }
    return Bytes;
}

Grid_File_Image Grid_Image(float Base) {
    Grid_File_Image Image;
    Image.Grid_Cols = 12;
    Image.Grid_Rows = 10;
    Image.Catch_Spc = 2;
    Image.Grid_Type_Code = "3";
    Image.Info.Bytes.fill(' ');
    Image.Info.Set(Test_Field::Sprinkler_Name, "ROTOR");
    for (int I = 0; I < Image.Grid_Cols * Image.Grid_Rows; ++I) {
        Image.Values.push_back(Base + static_cast<float>(I));
    }
    return Image;
}

Comparison_File Comparison(std::int64_t Annual_Cost) {
    Comparison_File File;
    File.Header.Annual_Cost = Annual_Cost;
    File.Header.Replacement_Cost = 250000;
    File.Header.Interest_Rate = 60000;
    File.Current = {"ROTOR B2 #8 50", "40.0 x 35.0", 1.25f, " (5%)", 2};
    File.Optional = {"SPRAY 12", "15.0 x 15.0", 1.4f, " (5%)", 1};
    return File;
}

Layout_File_Image Layout_Image(int Heads) {
    Layout_File_Image Image;
    Image.Lay_Width = 60;
    Image.Lay_Height = 40;
    for (int H = 1; H <= Heads; ++H) {
        Layout_Sprinkler Head;
        Head.X = static_cast<float>(5 * H);
        Head.Y = 10;
        Head.Profile_File = "p.prf";
        Head.Record_No = static_cast<std::int16_t>(H);
        Head.Radius = 30;
        Head.Description = "Head " + std::to_string(H);
        Image.Lay_Heads.push_back(Head);
    }
    return Image;
}

struct Kind {
    const char* Name;
    const char* File_Name;
    std::string (*Old_Content)();
    // The save; true when it succeeded.
    bool (*Save)(const fs::path& Path);
};

bool Open_Profile_At(const fs::path& Path, Open_Profile& Open) {
    Open.Prof_File_Path = Path.string();
    if (!Open.File.Open(Path)) {
        return false;
    }
    Open.Prof_Rec_Count = static_cast<std::int16_t>(Open.File.Record_Count());
    return true;
}

bool Profile_Write(const fs::path& Path, Save_Mode Mode, int Line) {
    Open_Profile Open;
    return Open_Profile_At(Path, Open) &&
           Write_Profile_Record(Open, Numbered_Record(9000), Mode, Line).Ok;
}

const Kind Kinds[] = {
    {"profile_save", "p.prf", [] { return Profile_File_Of(Large_Profile_Records); },
     [](const fs::path& Path) { return Profile_Write(Path, Save_Mode::Overwrite, 4); }},
    {"profile_insert", "p.prf", [] { return Profile_File_Of(Small_Profile_Records); },
     [](const fs::path& Path) { return Profile_Write(Path, Save_Mode::Insert, 9); }},
    {"profile_paste", "p.prf", [] { return Profile_File_Of(Small_Profile_Records); },
     [](const fs::path& Path) {
         Open_Profile Open;
         Copied_Profiles Copied;
         return Open_Profile_At(Path, Open) &&
                Copy_Profile_Records(Open, {2, 3, 20}, Copied) == 3 &&
                Paste_Profile_Records(Open, Copied, 10).Status == Records_Status::Done;
     }},
    {"profile_delete", "p.prf", [] { return Profile_File_Of(Small_Profile_Records); },
     [](const fs::path& Path) {
         Open_Profile Open;
         // The question "Verify delete?" takes its first button, OK.
         platform::Install_Dialogs(std::make_unique<platform::Scripted_Dialogs>());
         return Open_Profile_At(Path, Open) &&
                Delete_Profile_Records(Open, {0, 7, 8, 20}, 7).Status == Records_Status::Done;
     }},
    {"grid", "g.dta", [] { return Format_Grid_File(Grid_Image(100)); },
     [](const fs::path& Path) { return !Write_Grid_File(Path.string(), Grid_Image(250)); }},
    {"comparison", "c.rqk",
     [] {
         std::string Error;
         return Encode_Comparison(Comparison(150000), Error).value_or(std::string());
     },
     [](const fs::path& Path) {
         std::string Error;
         return Write_Comparison_File(Path, Comparison(175000), Error);
     }},
    {"layout", "l.lyt", [] { return Format_Layout_File(Layout_Image(3)); },
     [](const fs::path& Path) {
         std::string Error;
         return Replace_File_Content(Path, Format_Layout_File(Layout_Image(4)), Error);
     }},
};

// Runs one save in a forked worker; answers as the header says.
void Run_Worker(const Kind& K, const fs::path& Path, int Step) {
    const pid_t Worker = ::fork();
    if (Worker < 0) {
        Say("E -1");
        return;
    }
    if (Worker == 0) {
        Kill_At = Step;
        Set_Replace_Step_Hook(Count_Step);
        Say("R " + std::to_string(::getpid()));
        const bool Saved = K.Save(Path);
        Say("D " + std::to_string(Steps));
        std::fflush(nullptr);
        ::_exit(Saved ? 0 : 1);
    }
    siginfo_t Info{};
    while (::waitid(P_PID, static_cast<id_t>(Worker), &Info, WEXITED | WNOWAIT) != 0) {
    }
    const int Status =
        Info.si_code == CLD_EXITED ? (Info.si_status & 0xff) << 8 : (Info.si_status & 0x7f);
    Say("E " + std::to_string(Status));
}

int Main(int Argc, char** Argv) {
    if (Argc != 3) {
        std::fprintf(stderr, "usage: %s KIND FOLDER\n", Argv[0]);
        return 2;
    }
    const std::string Kind_Name = Argv[1];
    const Kind* Chosen = nullptr;
    for (const Kind& K : Kinds) {
        if (Kind_Name == K.Name) {
            Chosen = &K;
        }
    }
    if (Chosen == nullptr) {
        std::fprintf(stderr, "unknown kind %s\n", Kind_Name.c_str());
        return 2;
    }
    const fs::path Path = fs::path(Argv[2]) / Chosen->File_Name;
    std::string Command;
    while (std::getline(std::cin, Command)) {
        // The worker of the last command may now go.
        while (::waitpid(-1, nullptr, WNOHANG) > 0) {
        }
        if (Command == "prepare") {
            std::string Error;
            if (!Replace_File_Content(Path, Chosen->Old_Content(), Error)) {
                std::fprintf(stderr, "%s\n", Error.c_str());
                return 1;
            }
            Say("P");
        } else if (Command.rfind("run ", 0) == 0) {
            Run_Worker(*Chosen, Path, std::atoi(Command.c_str() + 4));
        } else {
            std::fprintf(stderr, "unknown command %s\n", Command.c_str());
            return 2;
        }
    }
    return 0;
}

} // namespace
} // namespace olpra

int main(int Argc, char** Argv) {
    return olpra::Main(Argc, Argv);
}
