#include "layout/layout_model.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "common/numbers.h"

namespace olpra {

namespace {

// One pass of the sort: a gap-halving Shell sort whose inner sweeps end at
// the last swap.  Qualifies(a, b) tells whether the pair is compared at all.
// Picked, an index into Heads, moves with its head.
template <typename Qualifies, typename Greater>
void Shell_Pass(std::vector<Layout_Sprinkler>& Heads, int N, std::int16_t& Picked, Qualifies&& Q,
                Greater&& G) {
    int Gap = N / 2;
    while (Gap > 0) {
        int Limit = N - Gap;
        int Last = 0;
        do {
            Last = 0;
            for (int I = 1; I <= Limit; ++I) {
                auto& A = Heads[static_cast<std::size_t>(I)];
                auto& B = Heads[static_cast<std::size_t>(I + Gap)];
                if (Q(A, B) && G(A, B)) {
                    std::swap(A, B);
                    if (Picked == I) {
                        Picked = static_cast<std::int16_t>(I + Gap);
                    } else if (Picked == I + Gap) {
                        Picked = static_cast<std::int16_t>(I);
                    }
                    Last = I;
                }
            }
            Limit = Last - Gap;
        } while (Last != 0);
        Gap /= 2;
    }
}

} // namespace

int Placed_Arc(const Layout_Sprinkler& Head) {
    const double Degrees = std::fabs(static_cast<double>(Head.Shape2) - Head.Shape1) * 180.0 /
                           static_cast<double>(Lay_Pi);
    // A strip's extents read as an arc can exceed any whole number of
    // degrees; they compare as the largest.
    constexpr double Int_Ceiling = 2147483520.0;
    if (!(Degrees <= Int_Ceiling)) {
        return static_cast<int>(Int_Ceiling);
    }
    // The angles are floats of a turn and more, good to a few hundred
    // thousandths of a degree: an arc of 9.5 degrees comes back as 9.4999998
    // or 9.5000008.  Read to a thousandth of a degree first, a half-degree
    // arc is an exact half and goes to its even neighbour.
    const double Thousandths = std::nearbyint(Degrees * 1000.0) / 1000.0;
    return static_cast<int>(Round_Half_Even(Thousandths));
}

void Sort_Heads_By_File(Layout_State& Lay) {
    const int N = Lay.Lay_Head_Count();
    if (N < 2) {
        return;
    }
    auto& Heads = Lay.Lay_Heads;
    const auto Any = [](const Layout_Sprinkler&, const Layout_Sprinkler&) { return true; };
    const auto Same_File = [](const Layout_Sprinkler& A, const Layout_Sprinkler& B) {
        return A.Profile_File == B.Profile_File;
    };
    const auto Same_Record = [](const Layout_Sprinkler& A, const Layout_Sprinkler& B) {
        return A.Profile_File == B.Profile_File && A.Record_No == B.Record_No;
    };
    // std::string compares by unsigned character codes, as the file names'
    // bytes are compared.
    Shell_Pass(Heads, N, Lay.Picked_Head, Any,
               [](const Layout_Sprinkler& A, const Layout_Sprinkler& B) {
                   return A.Profile_File > B.Profile_File;
               });
    Shell_Pass(Heads, N, Lay.Picked_Head, Same_File,
               [](const Layout_Sprinkler& A, const Layout_Sprinkler& B) {
                   return A.Record_No > B.Record_No;
               });
    Shell_Pass(Heads, N, Lay.Picked_Head, Same_Record,
               [](const Layout_Sprinkler& A, const Layout_Sprinkler& B) {
                   return Placed_Arc(A) > Placed_Arc(B);
               });
}

float Variable_Arc_Start(double Arc_Degrees) {
    return static_cast<float>(Arc_Degrees * static_cast<double>(Lay_Pi) / 180.0 -
                              static_cast<double>(Lay_Two_Pi));
}

void Reset_Type_Shapes(Layout_State& Lay, Shape_Reset When, std::optional<float> Selected_Arc) {
    constexpr float Pi = Lay_Pi;
    constexpr float Two_Pi = Lay_Two_Pi;
    auto& T = Lay.Spr_Types;
    const auto Set = [&T](int Type, float Start, float End) {
        T[static_cast<std::size_t>(Type)].Shape1 = Start;
        T[static_cast<std::size_t>(Type)].Shape2 = End;
    };
    switch (When) {
    case Shape_Reset::Load:
        Set(Quarter_Circle, -Pi * 1.5f, -Two_Pi);
        Set(Half_Circle, -Pi, -Two_Pi);
        Set(Variable_Arc, -Pi, -Pi / 2);
        break;
    case Shape_Reset::Selection:
    case Shape_Reset::Search:
        // A search leaves the shapes a selection leaves: the quarter circle
        // keeps its 90 degrees and type 2 the arc of its selected data.
        Set(Quarter_Circle, -Pi * 1.5f, -Two_Pi);
        Set(Half_Circle, -Pi, -Two_Pi);
        T[Variable_Arc].Shape2 = -Two_Pi;
        if (Selected_Arc) {
            T[Variable_Arc].Shape1 = Variable_Arc_Start(static_cast<double>(*Selected_Arc));
        }
        break;
    }
    Set(Full_Circle, 0.0f, Two_Pi);
    for (int Type : {0, 1, 2, 4, 5}) {
        T[static_cast<std::size_t>(Type)].Rotation = 0;
    }
}

} // namespace olpra
