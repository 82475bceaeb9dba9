// A recorder for runs that own their printer.
#pragma once

#include <vector>

#include "platform/recording_canvas.h"

namespace olpra::test {

// A recorder whose operations outlive it: when the run that owns it lets it
// go, its operations are handed over to Out.
class Kept_Recorder : public platform::Recording_Canvas {
public:
    explicit Kept_Recorder(std::vector<platform::Recorded_Op>& Out) : Out_(Out) {}
    ~Kept_Recorder() override { Out_ = Ops(); }

private:
    std::vector<platform::Recorded_Op>& Out_;
};

} // namespace olpra::test
