// Opening a file with the desktop's program for its type (the program the
// user's file manager would start on a double click).
//
// Windows ask through Open_With_Desktop, so that a test can put a recorder in
// its place and nothing is launched.
#pragma once

#include <QString>

#include <deque>
#include <functional>
#include <vector>

namespace olpra::platform {

// Opens File with the desktop's program for its type.  False when the
// desktop has no program for it or could not start one.
bool Open_With_Desktop(const QString& File);

// What Open_With_Desktop does: null means the desktop itself.
using Desktop_Opener = std::function<bool(const QString& File)>;

// Puts Opener in force; returns the one it replaces.
Desktop_Opener Install_Desktop_Opener(Desktop_Opener Opener);

// For the life of a test: records every file the program asks the desktop
// to open and answers from Answers in order (true when they run out);
// launches nothing.  The previous opener is put back afterwards.
class Scoped_Desktop_Recorder {
public:
    Scoped_Desktop_Recorder();
    ~Scoped_Desktop_Recorder();
    Scoped_Desktop_Recorder(const Scoped_Desktop_Recorder&) = delete;
    Scoped_Desktop_Recorder& operator=(const Scoped_Desktop_Recorder&) = delete;

    std::vector<QString> Opened;
    std::deque<bool> Answers;

private:
    Desktop_Opener Previous_;
};

} // namespace olpra::platform
