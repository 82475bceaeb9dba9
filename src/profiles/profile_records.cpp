/*
 * Copies, pastes and deletes whole raw records of the profile window's open file. Paste and delete
 * both go through Rewrite_Records: it closes the window's file, splits the content into padded
 * 500-byte records, lets a lambda change the list, and writes the whole result through the
 * Profile_Replacer. Only after a successful replace are Open's record count and record numbers
 * refreshed and the moves reported to other windows. Each write first passes Refuse_Profile_Write,
 * and the file is reopened on every path after it was closed.
 */
#include "profiles/profile_records.h"

#include <QString>

#include <algorithm>
#include <string_view>
#include <utility>

#include "common/fixed_text.h"
#include "platform/dialogs.h"
#include "profiles/profile_record.h"
#include "profiles/record_moves.h"

namespace olpra {

namespace {

// The counted records of a file's content, each completed with blanks to 500
// characters.  Bytes past the last counted record are no record and are left
// out.
std::vector<Profile_Raw_Rec> Split_Records(const std::string& Content) {
    // The rounded count can include a last record cut short, which is taken with whatever bytes
    // the file still has.
    const std::int32_t Count = Profile_Record_Count(Content.size());
    std::vector<Profile_Raw_Rec> Records;
    Records.reserve(static_cast<std::size_t>(Count));
    for (std::int32_t N = 0; N < Count; ++N) {
        const std::size_t Start = static_cast<std::size_t>(N) * Test_Rec_Len;
        Profile_Raw_Rec Rec = Content.substr(Start, Test_Rec_Len);
        // A short last record is padded to full length, so that joining the records later gives
        // 500 bytes each.
        Rec.resize(Test_Rec_Len, ' ');
        Records.push_back(std::move(Rec));
    }
    return Records;
}

std::string Join_Records(const std::vector<Profile_Raw_Rec>& Records) {
    std::string Content;
    Content.reserve(Records.size() * Test_Rec_Len);
    for (const Profile_Raw_Rec& Rec : Records) {
        Content += Rec;
    }
    return Content;
}

// Record count and record numbers of the file as it now is.
void Describe_Records(Open_Profile& Open, const std::vector<Profile_Raw_Rec>& Records) {
    // The list shows at most Max_Profile_Records records. Entry 0 of Prof_Rec_Numbers stays empty
    // so that entry n belongs to record n.
    const std::int32_t Count =
        std::min<std::int32_t>(static_cast<std::int32_t>(Records.size()), Max_Profile_Records);
    Open.Prof_Rec_Count = static_cast<std::int16_t>(Count);
    Open.Prof_Rec_Numbers.assign(static_cast<std::size_t>(Count) + 1, std::string());
    for (std::int32_t N = 1; N <= Count; ++N) {
        Test_Info_Rec Rec;
        Rec.Set_Raw(Records[static_cast<std::size_t>(N - 1)]);
        Open.Prof_Rec_Numbers[static_cast<std::size_t>(N)] =
            std::string(Trim_Blanks(Rec.Get(Test_Field::Record_Number)));
    }
}

void Tell_Failure(const std::filesystem::path& Path, const std::string& Reason) {
    // Every failure after the file was closed is reported here, before the caller reopens the
    // file.
    platform::Ui().Beep();
    platform::Ui().Message(QString::fromStdString(Reason) + "\n\n" +
                               QString::fromStdString(Path.string()) + " has been left unchanged.",
                           QStringLiteral("OLPRA"), platform::Msg_Icon::Exclamation,
                           platform::Msg_Buttons::OK);
}

// Closes the window's file, reads its records, lets Change turn them into the
// new records, replaces the file with them (followed by the bytes past its
// last record when Keep_Tail and they stay no record, Bytes_Past_Records)
// and opens it again.  The file is opened again
// whatever happens, as the window expects it open.
template <typename Change_Fn>
Records_Status Rewrite_Records(Open_Profile& Open, const Profile_Replacer& Replace, bool Keep_Tail,
                               Change_Fn&& Change) {
    const std::filesystem::path Path(Open.Prof_File_Path);
    // The file is closed before it is read and replaced, and it is reopened at the end whatever
    // the outcome.
    Open.File.Close();

    Records_Status Status = Records_Status::Failed;
    std::string Old_Content;
    // On a read failure Change never runs, and the status stays Failed.
    if (!Read_File_Content(Path, Old_Content)) {
        Tell_Failure(Path, "Cannot read " + Path.string());
    } else {
        std::vector<Profile_Raw_Rec> Records = Split_Records(Old_Content);
        Change(Records);
        // The tail is judged against the count left after Change, because that count decides
        // whether the old extra bytes would read as a record.
        const std::string Tail =
            Keep_Tail ? Bytes_Past_Records(Old_Content, static_cast<std::int32_t>(Records.size()))
                      : std::string();
        // A file left without a record keeps one byte, which counts none.
        const std::string New_Content =
            Records.empty() ? std::string(1, Old_Content.empty() ? ' ' : Old_Content.front())
                            : Join_Records(Records) + Tail;
        std::string Error;
        // Open's count and numbers are refreshed only on success, so after a failure they still
        // describe the unchanged file.
        if (Replace(Path, New_Content, Error)) {
            Describe_Records(Open, Records);
            Status = Records_Status::Done;
        } else {
            Tell_Failure(Path, Error.empty() ? "The file could not be replaced." : Error);
        }
    }
    Open.File.Open(Path);
    return Status;
}

// The lines as sorted, distinct, non-negative numbers.
std::vector<int> Sorted_Lines(std::vector<int> Lines) {
    // For example, {3, -1, 1, 3} becomes {1, 3}. Sorted, distinct lines copy records in file
    // order, and deletion can use binary_search on them.
    std::erase_if(Lines, [](int Line) { return Line < 0; });
    std::sort(Lines.begin(), Lines.end());
    Lines.erase(std::unique(Lines.begin(), Lines.end()), Lines.end());
    return Lines;
}

} // namespace

bool Refuse_Profile_Write(const Open_Profile& Open, std::int64_t Adding) {
    const std::string Refusal = Profile_Write_Refusal(Open, Adding);
    if (Refusal.empty()) {
        return false;
    }
    platform::Ui().Beep();
    platform::Ui().Message(QString::fromStdString(Refusal), QStringLiteral("Profile"),
                           platform::Msg_Icon::Exclamation, platform::Msg_Buttons::OK);
    return true;
}

int Copy_Profile_Records(Open_Profile& Open, const std::vector<int>& Selected_Lines,
                         Copied_Profiles& Buffer) {
    // The buffer is emptied even when no file is open, so a failed copy never leaves older records
    // behind to be pasted.
    Buffer.Records.clear();
    if (!Open.File.Is_Open()) {
        return 0;
    }
    for (const int Line : Sorted_Lines(Selected_Lines)) {
        Test_Info_Rec Rec;
        // List lines count from 0 and records from 1. Lines that read no record are skipped and
        // add nothing to the count returned.
        if (!Open.File.Read(Line + 1, Rec)) {
            continue;
        }
        Buffer.Records.emplace_back(Rec.Raw());
    }
    return static_cast<int>(Buffer.Records.size());
}

Records_Change Paste_Profile_Records(Open_Profile& Open, const Copied_Profiles& Buffer,
                                     int Current_Line, const Profile_Replacer& Replace) {
    Records_Change Result;
    // The count is filled in first, so that every early return reports the file's present count.
    Result.Record_Count = Open.Prof_Rec_Count;
    if (Open.Prof_File_Path.empty()) {
        platform::Ui().Beep();
        return Result;
    }
    // An empty buffer changes nothing and keeps the current selection, with status Nothing_Done.
    if (Buffer.Empty()) {
        Result.Select_Index = Current_Line;
        return Result;
    }
    // The refusal is asked about the number of records being added, so a limit on the record count
    // can be checked.
    if (Refuse_Profile_Write(Open, static_cast<std::int64_t>(Buffer.Records.size()))) {
        Result.Select_Index = Current_Line;
        return Result;
    }
    Record_Moves Moves;
    Result.Status =
        Rewrite_Records(Open, Replace, true, [&](std::vector<Profile_Raw_Rec>& Records) {
            const int Count = static_cast<int>(Records.size());
            // With 5 records, a Current_Line of -1 or 7 gives At 5 and appends. A Current_Line of
            // 2 gives At 2, so the pasted records become records 3 onwards.
            const int At = Current_Line < 0 || Current_Line > Count ? Count : Current_Line;
            // The moves are worked out from the count before the paste, with the 1-based position
            // At + 1.
            Moves = Records_Inserted(Open.Prof_File_Path, Count, At + 1,
                                     static_cast<std::int32_t>(Buffer.Records.size()));
            for (const Profile_Raw_Rec& Copied : Buffer.Records) {
                // Each buffered record is cut or padded to exactly 500 bytes, so the file's record
                // boundaries stay aligned.
                Profile_Raw_Rec Rec = Copied.substr(0, Test_Rec_Len);
                Rec.resize(Test_Rec_Len, ' ');
                Records.push_back(std::move(Rec));
            }
            // The pasted records went to the end; turn them in front of line At.
            std::rotate(Records.begin() + At, Records.begin() + Count, Records.end());
            Result.Select_Index = At;
        });
    if (Result.Status != Records_Status::Done) {
        // On failure or refusal the caller keeps its old selection, not the line set inside the
        // lambda.
        Result.Select_Index = Current_Line;
    } else {
        // Other windows are told of the shifted record numbers only when the file really changed.
        Tell_Record_Moves(Moves);
    }
    Result.Record_Count = Open.Prof_Rec_Count;
    return Result;
}

Records_Change Delete_Profile_Records(Open_Profile& Open, const std::vector<int>& Selected_Lines,
                                      int Current_Line, const Profile_Replacer& Replace) {
    Records_Change Result;
    Result.Record_Count = Open.Prof_Rec_Count;
    Result.Select_Index = Current_Line;
    // Without a current line there is nothing to delete from, so the call only beeps.
    if (Open.Prof_File_Path.empty() || Current_Line < 0) {
        platform::Ui().Beep();
        return Result;
    }
    // Deleting adds no record, so only the refusals that do not depend on a growing count can
    // apply.
    if (Refuse_Profile_Write(Open, 0)) {
        return Result;
    }
    platform::Ui().Beep();
    // Anything but OK, including closing the box, leaves the file untouched with status
    // Nothing_Done.
    if (platform::Ui().Message(QStringLiteral("Verify delete?"), QStringLiteral("PROFILE"),
                               platform::Msg_Icon::None,
                               platform::Msg_Buttons::OK_Cancel) != platform::Msg_Result::OK) {
        return Result;
    }
    // The lines are sorted and made distinct once, outside the lambda, so the binary_search below
    // works on them.
    const std::vector<int> Lines = Sorted_Lines(Selected_Lines);
    Record_Moves Moves;
    Result.Status =
        Rewrite_Records(Open, Replace, false, [&](std::vector<Profile_Raw_Rec>& Records) {
            std::vector<std::int32_t> Deleted;
            for (const int Line : Lines) {
                // The deleted list holds 1-based record numbers, as Records_Deleted works with
                // record numbers.
                Deleted.push_back(Line + 1);
            }
            Moves = Records_Deleted(Open.Prof_File_Path, static_cast<std::int32_t>(Records.size()),
                                    Deleted);
            std::vector<Profile_Raw_Rec> Kept;
            Kept.reserve(Records.size());
            for (std::size_t I = 0; I < Records.size(); ++I) {
                // Selected lines past the last record match no index and are ignored. The kept
                // records keep their order.
                if (!std::binary_search(Lines.begin(), Lines.end(), static_cast<int>(I))) {
                    Kept.push_back(std::move(Records[I]));
                }
            }
            Records = std::move(Kept);
        });
    if (Result.Status == Records_Status::Done) {
        Tell_Record_Moves(Moves);
    }
    Result.Record_Count = Open.Prof_Rec_Count;
    return Result;
}

} // namespace olpra
