// Every member of the shared state is part of an evaluation, a single
// window's, or program-wide on purpose: the list beside the state says which
// for each one, and this test reads the declarations of the state's groups
// and fails for a member added without that choice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/state_choices.h"

namespace olpra {
namespace {

// The folder of the state's headers, from this folder's test data.
std::string Common_Headers() {
    // OLPRA_TEST_DATA_DIR comes from the build; two parent_path calls climb from it to the tests
    // folder, whose parent holds src/common.
    const std::filesystem::path Tests_Folder =
        std::filesystem::path(OLPRA_TEST_DATA_DIR).parent_path().parent_path();
    // The trailing slash lets callers append a bare file name.
    return (Tests_Folder.parent_path() / "src" / "common").string() + "/";
}

// Removes each // comment up to its line end but keeps the newline, so declarations on following
// lines stay apart.
std::string Without_Comments(const std::string& Text) {
    std::string Out;
    for (std::size_t I = 0; I < Text.size(); ++I) {
        if (Text.compare(I, 2, "//") == 0) {
            I = Text.find('\n', I);
            if (I == std::string::npos) {
                break;
            }
        }
        Out += Text[I];
    }
    return Out;
}

std::string Trimmed(const std::string& S) {
    const std::size_t B = S.find_first_not_of(" \t\r\n");
    if (B == std::string::npos) {
        return {};
    }
    return S.substr(B, S.find_last_not_of(" \t\r\n") - B + 1);
}

// Strips a trailing noexcept and then a trailing const, so "int F() const noexcept" is reduced to
// "int F()" and recognised by its closing parenthesis.
bool Ends_As_Function_Head(const std::string& S) {
    std::string T = Trimmed(S);
    for (const char* Tail : {"noexcept", "const"}) {
        const std::string Word = Tail;
        if (T.size() >= Word.size() && T.compare(T.size() - Word.size(), Word.size(), Word) == 0) {
            T = Trimmed(T.substr(0, T.size() - Word.size()));
        }
    }
    return !T.empty() && T.back() == ')';
}

// The data member a declaration declares; empty for a function, a type, a
// friend or anything else that holds no state.
std::string Member_Name(const std::string& Declaration) {
    // The text since the previous semicolon may begin with an access label, as in "public: int X",
    // so labels are dropped before the name is looked for.
    std::string S = Trimmed(Declaration);
    for (const char* Access : {"public:", "private:", "protected:"}) {
        if (S.rfind(Access, 0) == 0) {
            S = Trimmed(S.substr(std::string(Access).size()));
        }
    }
    if (S.empty() || S.find("operator") != std::string::npos) {
        return {};
    }
    // These prefixes mark declarations that hold no per-object state; static members are left out
    // of the state this way.
    for (const char* Skipped : {"friend", "using", "static", "enum", "struct", "class"}) {
        if (S.rfind(Skipped, 0) == 0) {
            return {};
        }
    }
    // The declarator ends at its initialiser; a parenthesis outside the
    // template arguments makes it a function.
    std::string Head;
    // Angle tracks template bracket depth, so the parenthesis in "std::function<void(int)> F" does
    // not make it a function.
    int Angle = 0;
    // Cutting at '=' keeps an initialiser such as "= Make(3)" from looking like a parameter list.
    for (const char C : S.substr(0, S.find('='))) {
        Angle += C == '<' ? 1 : C == '>' ? -1 : 0;
        if (Angle == 0 && C == '(') {
            return {};
        }
        // A brace initialiser such as "int X{3}" ends the declarator too.
        if (Angle == 0 && C == '{') {
            break;
        }
        Head += C;
    }
    // The name is the last identifier left: for "std::vector<int> Values " the scan skips the
    // trailing blank, then backs over "Values".
    std::size_t End = Head.size();
    while (End > 0 &&
           !(std::isalnum(static_cast<unsigned char>(Head[End - 1])) || Head[End - 1] == '_')) {
        --End;
    }
    std::size_t Begin = End;
    while (Begin > 0 &&
           (std::isalnum(static_cast<unsigned char>(Head[Begin - 1])) || Head[Begin - 1] == '_')) {
        --Begin;
    }
    return Head.substr(Begin, End - Begin);
}

// The data members of every struct declared in Text, by struct.
std::map<std::string, std::vector<std::string>> Struct_Members(const std::string& Source) {
    const std::string Text = Without_Comments(Source);
    std::map<std::string, std::vector<std::string>> Out;
    std::size_t At = 0;
    while ((At = Text.find("struct ", At)) != std::string::npos) {
        const bool Word_Start =
            At == 0 ||
            !(std::isalnum(static_cast<unsigned char>(Text[At - 1])) || Text[At - 1] == '_');
        At += 7;
        const std::size_t Open = Text.find_first_of("{;", At);
        // A ';' before any '{' marks a forward declaration, which declares no members.
        if (!Word_Start || Open == std::string::npos || Text[Open] == ';') {
            continue;
        }
        std::istringstream Head(Text.substr(At, Open - At));
        std::string Name;
        Head >> Name;
        // The name is the first whitespace-separated word after "struct".
        std::vector<std::string>& Members = Out[Name];
        int Depth = 1;
        std::string Statement;
        std::size_t I = Open + 1;
        for (; I < Text.size() && Depth > 0; ++I) {
            const char C = Text[I];
            // At depth 1, a brace after text ending in ')' opens a function body; its braces are
            // counted off, and --I undoes the loop's increment so scanning resumes just past the
            // closing brace.
            if (C == '{' && Depth == 1 && Ends_As_Function_Head(Statement)) {
                // A member function's body.
                int Body = 1;
                for (++I; I < Text.size() && Body > 0; ++I) {
                    Body += Text[I] == '{' ? 1 : Text[I] == '}' ? -1 : 0;
                }
                --I;
                Statement.clear();
                continue;
            }
            if (C == '{') {
                ++Depth;
            } else if (C == '}') {
                --Depth;
            } else if (C == ';' && Depth == 1) {
                // A nested type or member function declaration reaches here too; Member_Name
                // returns empty for those.
                if (const std::string Member = Member_Name(Statement); !Member.empty()) {
                    Members.push_back(Member);
                }
                Statement.clear();
                continue;
            }
            Statement += C;
        }
        // Scanning resumes after the struct's closing brace, so a struct nested inside is not read
        // as a separate group.
        At = I;
    }
    return Out;
}

// Indexed by the State_Choice value, so the names must follow the enumerators' order.
const char* const Choice_Names[] = {"group", "evaluation", "single window", "program-wide"};

TEST(State_Choices, EveryMemberOfTheStateIsChosen) {
    // Keyed by struct name; a name found in more than one header keeps the members from the later
    // file.
    std::map<std::string, std::vector<std::string>> Declared;
    for (const char* File :
         {"state.h", "shell_state.h", "settings_state.h", "report_state.h", "chart_state.h",
          "compare_state.h", "layout_state.h", "test_info_rec.h", "evaluation_in_force.h"}) {
        std::ifstream In(Common_Headers() + File);
        ASSERT_TRUE(In) << "cannot read " << File;
        const std::string Text{std::istreambuf_iterator<char>(In),
                               std::istreambuf_iterator<char>()};
        for (auto& [Name, Members] : Struct_Members(Text)) {
            Declared[Name] = Members;
        }
    }
    // The groups are the members of Program_State and the bases their
    // exchanged parts are declared in.
    const std::set<std::string> Groups{
        "Program_State", "User_Settings", "Evaluation_Settings", "Shell_State",    "Unit_Values",
        "Unit_State",    "Test_Info_Rec", "Radial_Profile",      "Spacing_Inputs", "Grid_State",
        "Stat_Results",  "Hist_State",    "Evaluation_Reports",  "Report_State",   "Chart_State",
        "Compare_State", "Layout_State"};
    std::set<std::pair<std::string, std::string>> Listed;
    for (const State_Member_Choice& C : State_Choices) {
        Listed.insert({C.Group, C.Member});
        EXPECT_TRUE(Groups.count(C.Group) != 0) << C.Group << " is not a group of the state";
        // Only single-window and program-wide entries must give a reason; group and evaluation
        // entries may leave it empty.
        if (C.Choice == State_Choice::Single_Window || C.Choice == State_Choice::Program_Wide) {
            EXPECT_STRNE(C.Reason, "") << C.Group << "::" << C.Member << " says not why it is "
                                       << Choice_Names[static_cast<int>(C.Choice)];
        }
    }
    // Every declared member of a group must be listed, and below, every listed member must be
    // declared, so the list and the headers match both ways.
    for (const std::string& Group : Groups) {
        ASSERT_TRUE(Declared.count(Group) != 0) << "no declaration of " << Group << " found";
        for (const std::string& Member : Declared[Group]) {
            EXPECT_TRUE(Listed.count({Group, Member}) != 0)
                << Group << "::" << Member
                << " is not in the list beside the state (common/state_choices.h): say whether "
                   "it is part of the evaluation, a single window's, or program-wide, and why";
        }
    }
    for (const State_Member_Choice& C : State_Choices) {
        // Declared[C.Group] adds an empty entry for an unknown group, so such an entry also fails
        // here.
        const std::vector<std::string>& Members = Declared[C.Group];
        EXPECT_NE(std::find(Members.begin(), Members.end(), C.Member), Members.end())
            << C.Group << "::" << C.Member << " is listed but not declared";
    }

    // The exchanged groups, and only they, are the evaluation's.
    std::set<std::string> Exchanged;
    // Only the count of Kept_Evaluation's data members is checked, so a change there stops the
    // test until Evaluation_Groups is updated by hand.
    for (const std::string& Member : Declared["Kept_Evaluation"]) {
        Exchanged.insert(Member);
    }
    ASSERT_EQ(Exchanged.size(), 9u) << "the evaluation's groups changed: update this test";
    const std::set<std::string> Evaluation_Groups{
        "Unit_Values",  "Test_Info_Rec", "Radial_Profile",     "Spacing_Inputs",     "Grid_State",
        "Stat_Results", "Hist_State",    "Evaluation_Reports", "Evaluation_Settings"};
    for (const State_Member_Choice& C : State_Choices) {
        // Group entries are skipped; every other entry must be Evaluation exactly when its group
        // is one of the exchanged ones.
        if (C.Choice == State_Choice::Group) {
            continue;
        }
        EXPECT_EQ(C.Choice == State_Choice::Evaluation, Evaluation_Groups.count(C.Group) != 0)
            << C.Group << "::" << C.Member
            << ": a member of an exchanged group is part of the "
               "evaluation, and no other member is";
    }
}

} // namespace
} // namespace olpra
