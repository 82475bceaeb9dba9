// Finding printed texts on a recorder.
#pragma once

#include <QString>

#include <gtest/gtest.h>

#include "platform/recording_canvas.h"

namespace olpra::test {

// The first text op printing exactly T; a test failure and a blank op when T
// was not printed, so that the test goes on to report what else is wrong.
inline const platform::Recorded_Op& Printed_Text(const platform::Recording_Canvas& P,
                                                 const QString& T) {
    const platform::Recorded_Op* Op = P.Find_Text(T);
    if (Op == nullptr) {
        ADD_FAILURE() << "not printed: " << T.toStdString();
        static const platform::Recorded_Op None;
        return None;
    }
    return *Op;
}

} // namespace olpra::test
