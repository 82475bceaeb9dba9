// Saves killed in the middle.  For every kind of data file a child program
// (kill_child.cpp) performs a save in a worker process that is killed with
// SIGKILL, either at a chosen step of the file's replacement or after a
// random delay.  After every kill the file must be the whole old or the
// whole new content, and the next save that runs to its end must leave no
// temporary file behind, also when a killed save left one.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "profiles/profile_file.h"

extern char** environ;

namespace olpra {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Kills per kind of file: half at the replacement's steps in turn, half
// after random delays.  Every Saves_Every kills a save runs to its end.
constexpr int Kills = 200;
constexpr int Saves_Every = 20;

std::string Content_Of(const fs::path& Path) {
    std::ifstream In(Path, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

void Put_Content(const fs::path& Path, const std::string& Bytes) {
    std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
    Out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
}

// The names in Folder other than File_Name.
std::vector<std::string> Others_In(const fs::path& Folder, const std::string& File_Name) {
    std::vector<std::string> Names;
    for (const fs::directory_entry& Entry : fs::directory_iterator(Folder)) {
        const std::string Name = Entry.path().filename().string();
        if (Name != File_Name) {
            Names.push_back(Name);
        }
    }
    return Names;
}

// A file in Folder by its name and its number in the file system: the
// workers are forked from one process and so pick the same names for their
// temporary files, one after another.
std::string Identity_Of(const fs::path& Folder, const std::string& Name) {
    struct stat Info {};
    const fs::path Path = Folder / Name;
    return ::lstat(Path.c_str(), &Info) == 0 ? Name + "#" + std::to_string(Info.st_ino) : Name;
}

std::vector<std::string> Identities_Of(const fs::path& Folder,
                                       const std::vector<std::string>& Names) {
    std::vector<std::string> Ids;
    for (const std::string& Name : Names) {
        Ids.push_back(Identity_Of(Folder, Name));
    }
    return Ids;
}

struct Scratch_Folder {
    fs::path Path;
    Scratch_Folder() {
        // In memory where there is such a folder: a kill tests nothing of
        // the disk, and the saves' flushes to the disk take long.
        std::error_code Ec;
        const fs::path Shm("/dev/shm");
        const fs::path Base = fs::is_directory(Shm, Ec) && ::access(Shm.c_str(), W_OK) == 0
                                  ? Shm
                                  : fs::temp_directory_path();
        std::string Template = (Base / "olpra-kill-XXXXXX").string();
        if (::mkdtemp(Template.data()) != nullptr) {
            Path = Template;
        }
    }
    ~Scratch_Folder() {
        std::error_code Ec;
        fs::remove_all(Path, Ec);
    }
};

// How a worker ended.
struct Worker_End {
    int Status = -1;    // as waitpid gives it
    int Steps = -1;     // replacement steps it went through; -1 when it was killed
    double Save_Ms = 0; // from the start of its save until it said it was done
};

// The child program, spoken to through its standard input and output.
class Child {
public:
    Child(const std::string& Kind, const fs::path& Folder) {
        int In[2];
        int Out[2];
        if (::pipe2(In, O_CLOEXEC) != 0 || ::pipe2(Out, O_CLOEXEC) != 0) {
            return;
        }
        posix_spawn_file_actions_t Actions;
        posix_spawn_file_actions_init(&Actions);
        posix_spawn_file_actions_adddup2(&Actions, In[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&Actions, Out[1], STDOUT_FILENO);
        std::string Program = OLPRA_KILL_CHILD;
        std::string Kind_Arg = Kind;
        std::string Folder_Arg = Folder.string();
        char* Argv[] = {Program.data(), Kind_Arg.data(), Folder_Arg.data(), nullptr};
        if (::posix_spawn(&Pid_, Program.c_str(), &Actions, nullptr, Argv, environ) != 0) {
            Pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&Actions);
        ::close(In[0]);
        ::close(Out[1]);
        To_ = In[1];
        From_ = Out[0];
    }
    ~Child() {
        ::close(To_);
        ::close(From_);
        if (Pid_ > 0) {
            ::waitpid(Pid_, nullptr, 0);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool Started() const { return Pid_ > 0; }

    bool Prepare() { return Send("prepare") && Read_Line() == "P"; }

    // Runs a save in a worker that kills itself at Step (0: never), or that
    // is killed after Delay_Us microseconds (when not negative).
    Worker_End Run(int Step, long Delay_Us = -1) {
        Worker_End End;
        if (!Send("run " + std::to_string(Step))) {
            return End;
        }
        std::string Line = Read_Line();
        if (Line.rfind("R ", 0) != 0) {
            return End;
        }
        const auto Start = Clock::now();
        const pid_t Worker = static_cast<pid_t>(std::atol(Line.c_str() + 2));
        if (Delay_Us >= 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(Delay_Us));
            // The worker stays a zombie until the next command, so this
            // never reaches another process.
            ::kill(Worker, SIGKILL);
        }
        for (Line = Read_Line(); !Line.empty(); Line = Read_Line()) {
            if (Line.rfind("D ", 0) == 0) {
                End.Steps = std::atoi(Line.c_str() + 2);
                End.Save_Ms =
                    std::chrono::duration<double, std::milli>(Clock::now() - Start).count();
            } else if (Line.rfind("E ", 0) == 0) {
                End.Status = std::atoi(Line.c_str() + 2);
                break;
            }
        }
        return End;
    }

private:
    bool Send(const std::string& Line) {
        const std::string Text = Line + "\n";
        return ::write(To_, Text.data(), Text.size()) == static_cast<ssize_t>(Text.size());
    }

    // The next line; empty when the child is gone or silent for long.
    std::string Read_Line() {
        for (;;) {
            const auto End = Buffer_.find('\n');
            if (End != std::string::npos) {
                std::string Line = Buffer_.substr(0, End);
                Buffer_.erase(0, End + 1);
                return Line;
            }
            pollfd Poll{From_, POLLIN, 0};
            if (::poll(&Poll, 1, 30000) <= 0) {
                return {};
            }
            char Chunk[256];
            const ssize_t Got = ::read(From_, Chunk, sizeof Chunk);
            if (Got <= 0) {
                return {};
            }
            Buffer_.append(Chunk, static_cast<std::size_t>(Got));
        }
    }

    pid_t Pid_ = -1;
    int To_ = -1;
    int From_ = -1;
    std::string Buffer_;
};

bool Killed(int Status) {
    return WIFSIGNALED(Status) && WTERMSIG(Status) == SIGKILL;
}

struct Kind_Case {
    const char* Kind;
    const char* File_Name;
};

class KillDuringSave : public testing::TestWithParam<Kind_Case> {
protected:
    static void SetUpTestSuite() { ::signal(SIGPIPE, SIG_IGN); }
};

TEST_P(KillDuringSave, FileIsWholeAndNoTemporaryFileOutlivesTheNextSave) {
    const Kind_Case& Case = GetParam();
    const auto Test_Start = Clock::now();
    Scratch_Folder Folder;
    ASSERT_FALSE(Folder.Path.empty());
    const fs::path Path = Folder.Path / Case.File_Name;
    Child Saver(Case.Kind, Folder.Path);
    ASSERT_TRUE(Saver.Started());
    ASSERT_TRUE(Saver.Prepare());
    const std::string Old = Content_Of(Path);

    // A save left alone: the new content, how many steps its replacement
    // takes, and about how long it runs.
    const Worker_End Whole = Saver.Run(0);
    ASSERT_EQ(Whole.Status, 0);
    ASSERT_GT(Whole.Steps, 2);
    const std::string New = Content_Of(Path);
    ASSERT_NE(New, Old);
    EXPECT_TRUE(Others_In(Folder.Path, Case.File_Name).empty());
    const int Steps = Whole.Steps;
    // Delays from the start of the save to a little past its end.
    const long Max_Delay_Us = static_cast<long>(Whole.Save_Ms * 1000 * 1.2);

    std::mt19937 Random(28);
    int Old_Seen = 0;
    int New_Seen = 0;
    int Temps_Left = 0;
    // A save that runs to its end leaves no temporary file, also when killed
    // saves left some before it.
    const auto Save_To_The_End = [&](const std::string& After) {
        Put_Content(Path, Old);
        const Worker_End Next = Saver.Run(0);
        ASSERT_EQ(Next.Status, 0) << After;
        EXPECT_EQ(Content_Of(Path), New) << After;
        EXPECT_EQ(Others_In(Folder.Path, Case.File_Name), std::vector<std::string>()) << After;
    };
    for (int Kill = 0; Kill < Kills; ++Kill) {
        Put_Content(Path, Old);
        const std::vector<std::string> Before =
            Identities_Of(Folder.Path, Others_In(Folder.Path, Case.File_Name));
        const bool At_Step = Kill % 2 == 0;
        const int Step = 1 + (Kill / 2) % Steps;
        const long Delay_Us =
            At_Step ? -1 : std::uniform_int_distribution<long>(0, Max_Delay_Us)(Random);
        const std::string What =
            At_Step ? "killed at step " + std::to_string(Step) + " of " + std::to_string(Steps)
                    : "killed after " + std::to_string(Delay_Us) + " us";
        const Worker_End End = Saver.Run(At_Step ? Step : 0, Delay_Us);
        ASSERT_NE(End.Status, -1) << What << ": the child program stopped answering";
        const std::string Now = Content_Of(Path);
        ASSERT_TRUE(Now == Old || Now == New)
            << What << ": the file holds " << Now.size() << " bytes of neither content";
        (Now == New ? New_Seen : Old_Seen)++;

        const std::vector<std::string> Others = Others_In(Folder.Path, Case.File_Name);
        std::vector<std::string> Made;
        for (const std::string& Name : Others) {
            ASSERT_TRUE(Is_Replacement_Temp_Name(Name, Case.File_Name)) << What << ": " << Name;
            const std::string Id = Identity_Of(Folder.Path, Name);
            if (std::find(Before.begin(), Before.end(), Id) == Before.end()) {
                Made.push_back(Name);
            }
        }
        // Only a save killed before its rename leaves its temporary file.
        EXPECT_LE(Made.size(), 1u) << What;
        if (!Made.empty()) {
            ++Temps_Left;
            EXPECT_EQ(Now, Old) << What << " left " << Made.front();
        }
        if (At_Step) {
            ASSERT_TRUE(Killed(End.Status)) << What;
            // Only the rename, the last step, puts the new content in place.
            EXPECT_EQ(Now == New, Step == Steps) << What;
            // The first step comes after the clean-up: what earlier saves
            // left is gone.
            EXPECT_EQ(Others, Made) << What;
        } else if (End.Status == 0) {
            // The save ended before the kill.
            EXPECT_EQ(Now, New) << What;
            EXPECT_EQ(Others, std::vector<std::string>()) << What << ", the save ended";
        } else {
            EXPECT_TRUE(Killed(End.Status)) << What << ": " << End.Status;
        }
        if ((Kill + 1) % Saves_Every == 0) {
            Save_To_The_End(What + ", then saved again");
        }
    }
    // The kills reached both sides of the rename and left temporary files.
    EXPECT_GT(Old_Seen, 0);
    EXPECT_GT(New_Seen, 0);
    EXPECT_GT(Temps_Left, 0);
    const double Seconds = std::chrono::duration<double>(Clock::now() - Test_Start).count();
    std::ostringstream Summary;
    Summary << Case.Kind << ": " << Kills << " kills (" << Steps << " steps), " << Old_Seen
            << " old, " << New_Seen << " new, " << Temps_Left << " left a temporary file, "
            << Seconds << " s";
    RecordProperty("summary", Summary.str());
    std::cout << Summary.str() << "\n";
}

const Kind_Case Kinds[] = {
    {"profile_save", "p.prf"},   {"profile_insert", "p.prf"}, {"profile_paste", "p.prf"},
    {"profile_delete", "p.prf"}, {"grid", "g.dta"},           {"comparison", "c.rqk"},
    {"layout", "l.lyt"},
};

INSTANTIATE_TEST_SUITE_P(Kinds, KillDuringSave, testing::ValuesIn(Kinds),
                         [](const testing::TestParamInfo<Kind_Case>& Info) {
                             return std::string(Info.param.Kind);
                         });

} // namespace
} // namespace olpra
