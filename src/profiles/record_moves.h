// What the program's own writes do to the records of a profile file, told to
// every window that evaluates one of its records, so that the window follows
// its record: deleting, inserting and pasting records renumber the records
// behind them, and saving a record over itself gives it new bytes under its
// number.  Windows listen while they exist; the profile window's commands
// tell.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/test_info_rec.h"

namespace olpra {

struct Record_Moves {
    // The profile file, as its writer names it.
    std::filesystem::path File;
    // Entry n (from 1): the number record n has now; 0 when it was deleted.
    // Entry 0 is unused.
    std::vector<std::int32_t> New_Numbers;
    // The record saved over itself (its number), and its bytes now.
    std::int32_t Rewritten = 0;
    Test_Info_Rec Rewritten_Bytes;

    // The number record Old has now, 0 when it is gone; a number the
    // change did not count keeps its place.
    std::int32_t Follow(std::int32_t Old) const;
    // Whether Path names this file.
    bool Names(const std::string& Path) const;
};

// The moves of Count records inserted in front of record At (from 1) of a
// file of Old_Count records.
Record_Moves Records_Inserted(const std::filesystem::path& File, std::int32_t Old_Count,
                              std::int32_t At, std::int32_t Count);

// The moves of deleting the records of Deleted (numbers from 1) from a file
// of Old_Count records.
Record_Moves Records_Deleted(const std::filesystem::path& File, std::int32_t Old_Count,
                             const std::vector<std::int32_t>& Deleted);

// A window's ear for the moves: it hears every move told while it exists.
class Record_Moves_Listener {
public:
    explicit Record_Moves_Listener(std::function<void(const Record_Moves&)> Heard);
    ~Record_Moves_Listener();
    Record_Moves_Listener(const Record_Moves_Listener&) = delete;
    Record_Moves_Listener& operator=(const Record_Moves_Listener&) = delete;

private:
    friend void Tell_Record_Moves(const Record_Moves& Moves);
    std::function<void(const Record_Moves&)> Heard_;
};

// Tells every listener.
void Tell_Record_Moves(const Record_Moves& Moves);

// A record a window evaluates: its file, its number and its bytes as the
// file held them when the window read it.
struct Followed_Record {
    std::string File;
    std::int32_t Record_No = 0;
    std::optional<Test_Info_Rec> Bytes;

    // Follows Moves of its file: the new number, or the new bytes of a
    // record saved over itself.  A deleted record has number 0 from then
    // on; its bytes stay the window's record.
    void Follow(const Record_Moves& Moves);
};

// Whether A and B are records of the same test: the same testing facility,
// sprinkler, model, nozzle, date and time of test and record number, whatever
// their other fields hold.
bool Same_Test(const Test_Info_Rec& A, const Test_Info_Rec& B);

// Reads the record again: what the file holds under its number while that
// is a record of the same test as its kept bytes (edited in place, or not
// known yet), else its kept bytes (the record was deleted, or another record
// took its place in another way).  Nothing and the reader's reason in Error
// when the file cannot be opened, or when it holds no such record and the
// bytes are not known.  Other_Test (when given) tells whether the file
// holds another test under the record's number, so that the kept bytes were
// given.
std::optional<Test_Info_Rec> Reread_Record(const Followed_Record& Record, std::string& Error,
                                           bool* Other_Test = nullptr);

} // namespace olpra
