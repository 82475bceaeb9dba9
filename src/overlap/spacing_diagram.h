// The plan of the sprinkler layout that the overlap window shows beside its
// inputs: laterals, heads with their wetted circles (or part circles), the
// repeating pattern and the scheduling-coefficient window.  Drawing it is
// also where the spacing boxes become the shared spacing inputs between the
// window's commands.
#pragma once

#include <QColor>

#include <cstdint>
#include <optional>
#include <string>

#include "common/state.h"
#include "overlap/evaluation.h"
#include "platform/canvas.h"

namespace olpra {

inline const QColor Diagram_Head_Green(2, 96, 12);
inline const QColor Diagram_Pattern_Blue(0, 0, 128);
inline const QColor Diagram_SC_Red(255, 0, 0);

// The texts the diagram puts into the spacing boxes: the laterals of an
// Equilateral spacing ("##0.00") and the offset of a Triangular or
// Equilateral one ("##0.0").
struct Diagram_Texts {
    std::optional<std::string> Box2;
    std::optional<std::string> Box3;
};

// Takes the spacing of Spc_Type from the boxes into the shared spacing inputs
// (Single Row leaves the pattern width in Head_Spc and the distance between
// heads in Lat_Spc; Single Head uses twice the radius of throw; Double Row
// takes the pattern width from box 4) and draws the plan on Pic.  Repeating:
// the "Repeating" box is ticked.  The overlap pattern needs no marking: a
// command compares it with the inputs it was built from.
Diagram_Texts Draw_Spacing_Diagram(platform::Canvas& Pic, Program_State& State,
                                   std::int16_t Spc_Type, const Spacing_Boxes& Boxes,
                                   bool Repeating);

} // namespace olpra
