// The unit captions, number formats, storage scales and display factors of
// one unit system.
#pragma once

#include <cstdint>
#include <string>

namespace olpra {

// Text fields are fixed-width, left-aligned and blank-padded, and readers take
// them whole: Depth_Format is "0.000 " with its trailing blank, and that blank
// follows every depth formatted with it.
struct Unit_Set {
    std::string Spc_Choice_Cap1; // 10 characters
    std::string Spc_Choice_Cap2; // 10 characters
    float Spc_Choice1 = 0;       // 1.0 identifies the English set
    float Spc_Choice2 = 0;
    float Flow_Factor = 0;  // displayed = stored x factor
    float Riser_Factor = 0; // riser height and nozzle size
    float Press_Factor = 0;
    float Depth_Factor = 0;       // depths and application rates
    float Dist_Factor = 0;        // distances
    std::string Dist_Mark;        // 1 character
    std::string Depth_Format;     // 6 characters
    std::int16_t Depth_Round = 0; // stored whole number = depth x scale
    std::string Rate_Unit;        // 6 characters, leading blank
    std::string Depth_Unit;       // 10 characters
    std::string Press_Unit;       // 3 characters
    std::string Riser_Unit;       // 2 characters
    std::string Flow_Unit;        // 3 characters
    std::string Dist_Unit;        // 7 characters, leading blank
    float Layout_Factor = 0;

    friend bool operator==(const Unit_Set&, const Unit_Set&) = default;
};

} // namespace olpra
