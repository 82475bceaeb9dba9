/*
 * Builds renumbering tables for records inserted into or deleted from a profile file, and hands
 * each change to every listener in one process-wide list. Records_Inserted and Records_Deleted
 * fill New_Numbers, indexed by old number; Tell_Record_Moves runs every registered callback with
 * the change. Followed_Record::Follow applies a change to a kept record, taking its new number or
 * its rewritten bytes, and Reread_Record then reads the file under that number, falling back on
 * the kept bytes when the file holds another test or no such record.
 */
#include "profiles/record_moves.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "common/fixed_text.h"
#include "profiles/profile_loader.h"
#include "profiles/profile_record.h"

namespace olpra {

namespace {

std::vector<Record_Moves_Listener*>& Listeners() {
    // A function-local static: the list exists as soon as the first listener registers, and every
    // listener shares it.
    static std::vector<Record_Moves_Listener*> All;
    return All;
}

// A path as it names a file on the disk: absolute, with "." and ".." and
// symbolic links resolved as far as they exist.
std::filesystem::path Resolved(const std::filesystem::path& Path) {
    std::error_code Ec;
    // weakly_canonical resolves the part of the path that exists; on error the path is only
    // normalised as text, so "." and ".." still drop out.
    std::filesystem::path Full = std::filesystem::weakly_canonical(Path, Ec);
    return Ec ? Path.lexically_normal() : Full;
}

} // namespace

std::int32_t Record_Moves::Follow(std::int32_t Old) const {
    // Numbers outside 1 to the old count, 0 among them, keep their value.
    if (Old >= 1 && static_cast<std::size_t>(Old) < New_Numbers.size()) {
        return New_Numbers[static_cast<std::size_t>(Old)];
    }
    return Old;
}

bool Record_Moves::Names(const std::string& Path) const {
    const std::string Trimmed(Trim_Blanks(Path));
    // Blanks around a stored path are dropped; an empty one names no file.
    return !Trimmed.empty() && Resolved(File) == Resolved(std::filesystem::path(Trimmed));
}

Record_Moves Records_Inserted(const std::filesystem::path& File, std::int32_t Old_Count,
                              std::int32_t At, std::int32_t Count) {
    Record_Moves Moves;
    Moves.File = File;
    Moves.New_Numbers.assign(static_cast<std::size_t>(std::max(Old_Count, 0)) + 1, 0);
    for (std::int32_t N = 1; N <= Old_Count; ++N) {
        // Five records with two inserted at 3: records 1 to 5 become 1, 2, 5, 6, 7.
        Moves.New_Numbers[static_cast<std::size_t>(N)] = N < At ? N : N + Count;
    }
    return Moves;
}

Record_Moves Records_Deleted(const std::filesystem::path& File, std::int32_t Old_Count,
                             const std::vector<std::int32_t>& Deleted) {
    Record_Moves Moves;
    Moves.File = File;
    Moves.New_Numbers.assign(static_cast<std::size_t>(std::max(Old_Count, 0)) + 1, 0);
    // Five records, deleting 2 and 4: 1 to 1, 2 to 0, 3 to 2, 4 to 0, 5 to 3; numbers in Deleted
    // past Old_Count change nothing.
    std::int32_t Next = 1;
    for (std::int32_t N = 1; N <= Old_Count; ++N) {
        if (std::find(Deleted.begin(), Deleted.end(), N) == Deleted.end()) {
            Moves.New_Numbers[static_cast<std::size_t>(N)] = Next++;
        }
    }
    return Moves;
}

Record_Moves_Listener::Record_Moves_Listener(std::function<void(const Record_Moves&)> Heard)
    : Heard_(std::move(Heard)) {
    // Registration lasts until the destructor removes this pointer from the list.
    Listeners().push_back(this);
}

Record_Moves_Listener::~Record_Moves_Listener() {
    std::erase(Listeners(), this);
}

void Tell_Record_Moves(const Record_Moves& Moves) {
    // A listener may go while it is told; the others are told all the same.
    const std::vector<Record_Moves_Listener*> Told = Listeners();
    for (Record_Moves_Listener* L : Told) {
        // Each listener is told only if it is still registered at its turn, so one removed by an
        // earlier callback is skipped; one added during the telling is not told this change.
        if (std::find(Listeners().begin(), Listeners().end(), L) != Listeners().end() &&
            L->Heard_) {
            L->Heard_(Moves);
        }
    }
}

void Followed_Record::Follow(const Record_Moves& Moves) {
    if (Record_No < 1 || !Moves.Names(File)) {
        return;
    }
    // A rewrite names the record by the number it has; that record takes the new bytes and keeps
    // its number.
    if (Moves.Rewritten != 0 && Moves.Rewritten == Record_No) {
        Bytes = Moves.Rewritten_Bytes;
        return;
    }
    // A deleted record has no number in the file any more: the record that
    // moved up into its place is another one.
    Record_No = Moves.Follow(Record_No);
}

bool Same_Test(const Test_Info_Rec& A, const Test_Info_Rec& B) {
    for (const Test_Field F :
         {Test_Field::Testing_Facility, Test_Field::Sprinkler_Name, Test_Field::Sprinkler_Model,
          Test_Field::Nozzle_Size, Test_Field::Test_Date, Test_Field::Test_Time,
          Test_Field::Record_Number}) {
        if (A.Get(F) != B.Get(F)) {
            return false;
        }
    }
    return true;
}

std::optional<Test_Info_Rec> Reread_Record(const Followed_Record& Record, std::string& Error,
                                           bool* Other_Test) {
    if (Other_Test != nullptr) {
        *Other_Test = false;
    }
    if (Record.Record_No < 1) {
        // Deleted: the window goes on from the bytes it kept.
        if (Record.Bytes) {
            return Record.Bytes;
        }
        Error = Load_Status_Text(Load_Status::No_Such_Record);
        return std::nullopt;
    }
    Test_Info_Rec Read;
    switch (Read_Profile_Record(std::filesystem::path(std::string(Trim_Blanks(Record.File))),
                                Record.Record_No, Read)) {
    case Record_Read_Status::Ok:
        // No kept bytes yet, or the same test: the file's bytes win, so an edit in place is seen.
        if (!Record.Bytes || Same_Test(Read, *Record.Bytes)) {
            return Read;
        }
        if (Other_Test != nullptr) {
            *Other_Test = true;
        }
        return Record.Bytes;
    case Record_Read_Status::Cannot_Open:
        Error = Load_Status_Text(Load_Status::Cannot_Open);
        return std::nullopt;
    case Record_Read_Status::No_Such_Record:
        // No such record ends up with the kept bytes, as a deleted record does.
        break;
    }
    if (Record.Bytes) {
        return Record.Bytes;
    }
    Error = Load_Status_Text(Load_Status::No_Such_Record);
    return std::nullopt;
}

} // namespace olpra
