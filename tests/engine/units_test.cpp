/*
 * Checks the unit-set functions against fixed captions and factors: building the English and
 * metric sets, resetting factors to one, the menu-tick callback, the rule that picks a set from
 * the data's own units, and the Scoped_Units guard that puts the earlier set back. Each test
 * builds a fresh Unit_State, so only the state each call leaves is checked, never the state of
 * another test.
 */
#include "engine/units.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "common/scoped_restore.h"

namespace olpra {
namespace {

TEST(Units, EnglishSetHasItsCaptionsAndUnitFactors) {
    Unit_State S;
    S.Unit_System = Metric_System;
    Set_English_Units(S);
    const Unit_Set& U = S.Cur_Units;
    EXPECT_EQ(U.Spc_Choice_Cap1, "&1 Foot   ");
    EXPECT_EQ(U.Spc_Choice_Cap2, "&2 Foot   ");
    EXPECT_EQ(U.Spc_Choice1, 1.0f);
    EXPECT_EQ(U.Spc_Choice2, 2.0f);
    for (float F : {U.Flow_Factor, U.Riser_Factor, U.Press_Factor, U.Depth_Factor, U.Dist_Factor,
                    U.Layout_Factor}) {
        EXPECT_EQ(F, 1.0f);
    }
    EXPECT_EQ(U.Dist_Mark, "'");
    EXPECT_EQ(U.Depth_Format, "0.000 ");
    EXPECT_EQ(U.Depth_Round, 1000);
    EXPECT_EQ(U.Rate_Unit, " In/Hr");
    EXPECT_EQ(U.Depth_Unit, "Inches    ");
    EXPECT_EQ(U.Press_Unit, "psi");
    EXPECT_EQ(U.Riser_Unit, "IN");
    EXPECT_EQ(U.Flow_Unit, "GPM");
    EXPECT_EQ(U.Dist_Unit, " Feet  ");
    EXPECT_EQ(S.Value_Round, 1000);
    EXPECT_EQ(S.Unit_System, Metric_System) << "setting up a unit set never changes the choice";
}

TEST(Units, MetricSetConvertsEnglishData) {
    Unit_State S;
    Set_Metric_Units(S);
    const Unit_Set& U = S.Cur_Units;
    EXPECT_EQ(U.Spc_Choice_Cap1, "0.&5 Meter");
    EXPECT_EQ(U.Spc_Choice_Cap2, "&1.0 Meter");
    EXPECT_EQ(U.Spc_Choice1, 0.5f);
    EXPECT_EQ(U.Flow_Factor, 3.785f);
    EXPECT_EQ(U.Riser_Factor, 2.54f);
    EXPECT_EQ(U.Press_Factor, 6.895f);
    EXPECT_EQ(U.Depth_Factor, 25.4f);
    EXPECT_EQ(U.Dist_Factor, 0.3048f);
    EXPECT_EQ(U.Depth_Format, "##0.0 ");
    EXPECT_EQ(U.Depth_Unit, "Milimeters");
    EXPECT_EQ(U.Dist_Unit, " Meters");
    EXPECT_EQ(U.Dist_Mark, "M");
    // Value_Round follows the set: 10 for metric against 1000 for English, matching the one
    // decimal of "##0.0 " against the three of "0.000 ".
    EXPECT_EQ(S.Value_Round, 10);
    EXPECT_EQ(S.Unit_System, English_System);
}

TEST(Units, ResetFactorsKeepsCaptionsAndScales) {
    Unit_State S;
    Set_Metric_Units(S);
    // Reset sets every conversion factor to 1 but keeps the metric captions and Value_Round, so
    // metric values are then shown as stored.
    Reset_Unit_Factors(S);
    const Unit_Set& U = S.Cur_Units;
    EXPECT_EQ(U.Press_Unit, "kPa");
    EXPECT_EQ(U.Flow_Unit, "LPM");
    EXPECT_EQ(U.Rate_Unit, " mm/Hr");
    for (float F : {U.Flow_Factor, U.Riser_Factor, U.Press_Factor, U.Depth_Factor, U.Dist_Factor,
                    U.Layout_Factor}) {
        EXPECT_EQ(F, 1.0f);
    }
    EXPECT_EQ(S.Value_Round, 10);

    Unit_State E;
    Set_English_Units(E);
    const Unit_Set Before = E.Cur_Units;
    // The English set already has all factors at 1, so a reset leaves it equal to itself.
    Reset_Unit_Factors(E);
    EXPECT_EQ(E.Cur_Units, Before);
}

TEST(Units, MenuTickFollowsTheSetPutInForce) {
    Unit_State S;
    std::vector<std::int16_t> Ticked;
    S.On_Units_Ticked = [&](std::int16_t System) { Ticked.push_back(System); };
    Set_English_Units(S);
    Set_Metric_Units(S);
    Reset_Unit_Factors(S);
    // Each Set call ticks its own system once; Reset_Unit_Factors ticks nothing.
    EXPECT_EQ(Ticked, (std::vector<std::int16_t>{English_System, Metric_System}));
}

TEST(Units, DataRuleShowsMetricDataUnconvertedAndEnglishDataInTheChosenSystem) {
    struct Case {
        bool Metric_Data;
        std::int16_t System;
        float Dist_Factor;
        std::int16_t Value_Round;
    };
    // Metric data always gets factor 1 and rounding 10 whatever the choice; English data is
    // converted by 0.3048 and rounded to 10 only when metric is chosen.
    const Case Cases[] = {
        {true, English_System, 1.0f, 10},
        {true, Metric_System, 1.0f, 10},
        {false, English_System, 1.0f, 1000},
        {false, Metric_System, 0.3048f, 10},
    };
    for (const Case& C : Cases) {
        Unit_State S;
        S.Unit_System = C.System;
        Set_Units_For_Data(S, C.Metric_Data);
        EXPECT_EQ(S.Cur_Units.Dist_Factor, C.Dist_Factor);
        EXPECT_EQ(S.Value_Round, C.Value_Round);
        EXPECT_EQ(S.Unit_System, C.System);
        // The same set, without putting it in force.
        EXPECT_EQ(Units_For_Data(C.System, C.Metric_Data), S.Cur_Units);
    }
}

TEST(Units, ScopedUnitsPutTheSetInForceBackOnEveryWayOut) {
    Unit_State S;
    S.Unit_System = English_System;
    Set_English_Units(S);
    const Unit_Set English = S.Cur_Units;
    std::vector<std::int16_t> Ticked;
    S.On_Units_Ticked = [&](std::int16_t System) { Ticked.push_back(System); };
    {
        // Keep records the units, Value_Round and Unit_System as they are here; leaving the scope
        // restores all three, so the change of Unit_System below is undone too.
        const Scoped_Units Keep(S);
        Set_Metric_Units(S);
        Reset_Unit_Factors(S);
        S.Unit_System = Metric_System;
    }
    EXPECT_EQ(S.Cur_Units, English);
    EXPECT_EQ(S.Value_Round, 1000);
    EXPECT_EQ(S.Unit_System, English_System);
    // The first tick comes from Set_Metric_Units, the second from Keep restoring the English set.
    EXPECT_EQ(Ticked, (std::vector<std::int16_t>{Metric_System, English_System}));

    // Left by an exception; and a scope that changed nothing ticks nothing.
    Ticked.clear();
    Set_Metric_Units(S);
    const Unit_Set Metric = S.Cur_Units;
    try {
        const Scoped_Units Keep(S);
        Set_English_Units(S);
        throw std::runtime_error("stop");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(S.Cur_Units, Metric);
    EXPECT_EQ(S.Value_Round, 10);
    { const Scoped_Units Keep(S); }
    // Set_Metric_Units ticks metric, Set_English_Units ticks English, and Keep ticks metric again
    // as the exception leaves its scope.
    EXPECT_EQ(Ticked, (std::vector<std::int16_t>{Metric_System, English_System, Metric_System}));
}

} // namespace
} // namespace olpra
