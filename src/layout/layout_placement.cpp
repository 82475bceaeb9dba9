/*
 * Places, finds, moves, erases and repoints heads on the layout, and keeps each sprinkler type's
 * current shape and rotation. Lay_Cell reads the cell map at a rounded point and gives -1 off the
 * map. Place_Head checks the point, the type's selection and the remaining room before building a
 * head from the type's settings and selected list entry. Pick_Head copies a head's shape into its
 * type, and Drop_Head writes the type's shape back onto the head. Heads are numbered from 1, as
 * every loop and range check here runs from 1 to Lay_Head_Count.
 */
#include "layout/layout_placement.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

#include "common/numbers.h"

namespace olpra {

namespace {

bool Is_Strip(int Type) {
    return Type == Half_Strip || Type == Full_Strip;
}

bool Inside(const Layout_State& Lay, float X, float Y) {
    return Lay_Cell(Lay, X, Y) != -1;
}

// Whether a rotation R fits type Type at (X, Y) (R 0, 90 or 180).
bool Rotation_Fits(const Layout_State& Lay, int Type, int R, float X, float Y) {
    struct Offsets {
        float Dx1, Dy1, Dx2, Dy2;
    };
    // Quarter circles: the two neighbours the arc opens towards.
    static constexpr std::array<Offsets, 3> Quarter{{{1, 0, 0, 1}, {-1, 0, 0, 1}, {0, -1, -1, 0}}};
    // Half circles: the two diagonal neighbours behind the straight side.
    static constexpr std::array<Offsets, 3> Half{{{-1, -1, 1, -1}, {1, -1, 1, 1}, {1, 1, -1, 1}}};
    const std::size_t I = static_cast<std::size_t>(R / 90);
    if (Type == Quarter_Circle) {
        const Offsets& O = Quarter[I];
        return Inside(Lay, X + O.Dx1, Y + O.Dy1) && Inside(Lay, X + O.Dx2, Y + O.Dy2);
    }
    const Offsets& O = Half[I];
    return !Inside(Lay, X + O.Dx1, Y + O.Dy1) && !Inside(Lay, X + O.Dx2, Y + O.Dy2);
}

void Copy_Shape(const Spr_Type& From, Layout_Sprinkler& To, int Type) {
    To.Shape1 = From.Shape1;
    To.Shape2 = From.Shape2;
    // Only strip types carry Shape3 and Shape4; radial types leave the head's copies as they were.
    if (Is_Strip(Type)) {
        To.Shape3 = From.Shape3;
        To.Shape4 = From.Shape4;
    }
}

std::size_t Type_Slot(int Type) {
    return static_cast<std::size_t>(Type);
}

} // namespace

std::int16_t Lay_Cell(const Layout_State& Lay, float X, float Y) {
    // Rounds halves to even, so x 2.5 reads column 2 and x 3.5 reads column 4.
    const double Col = Round_Half_Even(X);
    const double Row = Round_Half_Even(Y);
    // The map is indexed (x, y); its first index runs across.
    if (!std::isfinite(Col) || !std::isfinite(Row) || Col < Lay.Cell_Map.Row_Lo() ||
        Col > Lay.Cell_Map.Row_Hi() || Row < Lay.Cell_Map.Col_Lo() || Row > Lay.Cell_Map.Col_Hi()) {
        return -1;
    }
    return Lay.Cell_Map(static_cast<int>(Col), static_cast<int>(Row));
}

int Find_Head(const Layout_State& Lay, float X, float Y) {
    for (int K = 1; K <= Lay.Lay_Head_Count(); ++K) {
        const Layout_Sprinkler& Head = Lay.Lay_Heads[static_cast<std::size_t>(K)];
        // A head matches within one unit on each axis, and the first match in list order wins, so
        // between close heads the lower number is found.
        if (std::fabs(X - Head.X) <= 1 && std::fabs(Y - Head.Y) <= 1) {
            return K;
        }
    }
    // 0 means no head is near the point.
    return 0;
}

void Auto_Rotate_Type(Layout_State& Lay, int Type, float X, float Y) {
    // Only quarter circles, half circles and half strips are turned; every other type keeps its
    // rotation.
    if (Type != Quarter_Circle && Type != Half_Circle && Type != Half_Strip) {
        return;
    }
    if (!Inside(Lay, X, Y)) {
        return;
    }
    bool Open = true;
    // Open holds only when all nine cells, the point and its neighbours, read 0. Any other value,
    // including -1 off the map, starts the search for a rotation.
    for (int I = -1; I <= 1 && Open; ++I) {
        for (int J = -1; J <= 1; ++J) {
            if (Lay_Cell(Lay, X + static_cast<float>(I), Y + static_cast<float>(J)) != 0) {
                Open = false;
                break;
            }
        }
    }
    if (Open) {
        return;
    }
    // Three tries; when none fits the last step leaves it at 270.
    int R = 0;
    for (int Try = 0; Try < 3; ++Try) {
        if (Rotation_Fits(Lay, Type, R, X, Y)) {
            break;
        }
        R += 90;
    }
    // The rotation is written to the type, not to a head, so later placements of the type keep it
    // too.
    Lay.Spr_Types[Type_Slot(Type)].Rotation = static_cast<float>(R);
}

bool Has_Selection(const Layout_State& Lay, int Type) {
    if (Type < 0 || Type >= Spr_Type_Count) {
        return false;
    }
    const float Sel = Lay.Spr_Types[Type_Slot(Type)].Sel_Index;
    // The negated test also rejects NaN.
    if (!(Sel >= 0)) {
        return false;
    }
    const double E = Round_Half_Even(Sel);
    // Sel_Index is a float rounded to an entry number, and it selects only when the rounded value
    // is below the list's size.
    return E < static_cast<double>(Lay.Spr_Lists[Type_Slot(Type)].size());
}

Place_Result Place_Head(Layout_State& Lay, int Type, float X, float Y) {
    if (Type < 0 || Type >= Spr_Type_Count) {
        return Place_Result::Refused;
    }
    // A point off the map is accepted only when Outside_Place is set.
    if (Lay_Cell(Lay, X, Y) == -1 && !Lay.Outside_Place) {
        return Place_Result::Refused;
    }
    for (int K = 1; K <= Lay.Lay_Head_Count(); ++K) {
        const Layout_Sprinkler& Head = Lay.Lay_Heads[static_cast<std::size_t>(K)];
        // Positions compare as exact floats, so only a head at the very same point refuses the
        // placement.
        if (Head.X == X && Head.Y == Y) {
            return Place_Result::Refused;
        }
    }
    if (!Has_Selection(Lay, Type)) {
        return Place_Result::Refused;
    }
    // Full is checked after the refusals, so it is reported only for a placement that would
    // otherwise succeed.
    if (Lay.Lay_Head_Count() >= Max_Lay_Heads) {
        return Place_Result::Full;
    }
    // Auto-rotation runs before Kind is read, so the new head takes the turned rotation.
    if (Lay.Auto_Rotate && Type != Variable_Arc) {
        Auto_Rotate_Type(Lay, Type, X, Y);
    }
    const Spr_Type& Kind = Lay.Spr_Types[Type_Slot(Type)];
    const Spr_List_Entry& Source =
        Lay.Spr_Lists[Type_Slot(Type)][static_cast<std::size_t>(Round_Half_Even(Kind.Sel_Index))];
    Layout_Sprinkler Head;
    Head.X = X;
    Head.Y = Y;
    Head.Type_Index = static_cast<std::int16_t>(Type);
    Head.Rotation = Round_To_Int16(Kind.Rotation);
    Copy_Shape(Kind, Head, Type);
    Head.Profile_File = Source.File_Name;
    Head.Record_No = Source.Record_No;
    Head.Radius = Kind.Radius;
    Head.Run_Time_Pct = 100;
    Head.Description = Kind.Description;
    Head.Placed_Test = Kind.Selected_Test;
    Lay.Lay_Heads.push_back(std::move(Head));
    Lay.Last_Step_Fill = 0;
    Lay.Last_Place_X = X;
    Lay.Last_Place_Y = Y;
    return Place_Result::Placed;
}

void Turn_Type(Layout_State& Lay, int Type) {
    if (Type < 0 || Type >= Spr_Type_Count || Type == Full_Circle) {
        return;
    }
    float& Rotation = Lay.Spr_Types[Type_Slot(Type)].Rotation;
    Rotation += static_cast<float>(Lay.Rot_Degree);
    // One subtraction keeps the rotation below 360 for steps up to 360: 270 plus 135 gives 405,
    // stored as 45.
    if (Rotation >= 360) {
        Rotation -= 360;
    }
}

bool Erase_Head(Layout_State& Lay, float X, float Y) {
    // The pick is cleared even when nothing is erased; an erase would shift every later head's
    // number down by one.
    Lay.Picked_Head = -1;
    const int K = Find_Head(Lay, X, Y);
    if (K == 0) {
        return false;
    }
    // begin() + K removes head K, because numbering starts at 1.
    Lay.Lay_Heads.erase(Lay.Lay_Heads.begin() + K);
    return true;
}

void Pick_Head(Layout_State& Lay, int K) {
    if (K < 1 || K > Lay.Lay_Head_Count()) {
        return;
    }
    const Layout_Sprinkler& Head = Lay.Lay_Heads[static_cast<std::size_t>(K)];
    const int Type = Head.Type_Index;
    if (Type < 0 || Type >= Spr_Type_Count) {
        return;
    }
    Spr_Type& Kind = Lay.Spr_Types[Type_Slot(Type)];
    // The head's shape goes into its type, so that type's settings now hold this head's rotation,
    // shape and radius.
    Kind.Rotation = static_cast<float>(Head.Rotation);
    Kind.Shape1 = Head.Shape1;
    Kind.Shape2 = Head.Shape2;
    if (Is_Strip(Type)) {
        Kind.Shape3 = Head.Shape3;
        Kind.Shape4 = Head.Shape4;
    }
    Kind.Radius = Head.Radius;
    Lay.Picked_Head = static_cast<std::int16_t>(K);
}

void Drop_Head(Layout_State& Lay, int K, float X, float Y) {
    if (K < 1 || K > Lay.Lay_Head_Count()) {
        return;
    }
    Layout_Sprinkler& Head = Lay.Lay_Heads[static_cast<std::size_t>(K)];
    const int Type = Head.Type_Index;
    Head.X = X;
    Head.Y = Y;
    // A head whose type is out of range still moves but keeps its shape.
    if (Type >= 0 && Type < Spr_Type_Count) {
        Copy_Shape(Lay.Spr_Types[Type_Slot(Type)], Head, Type);
    }
}

bool Repoint_Head(Layout_State& Lay, int K) {
    if (K < 1 || K > Lay.Lay_Head_Count()) {
        return false;
    }
    Layout_Sprinkler& Head = Lay.Lay_Heads[static_cast<std::size_t>(K)];
    const int Type = Head.Type_Index;
    if (!Has_Selection(Lay, Type)) {
        return false;
    }
    const Spr_Type& Kind = Lay.Spr_Types[Type_Slot(Type)];
    const Spr_List_Entry& Source =
        Lay.Spr_Lists[Type_Slot(Type)][static_cast<std::size_t>(Round_Half_Even(Kind.Sel_Index))];
    Head.Profile_File = Source.File_Name;
    Head.Record_No = Source.Record_No;
    Head.Radius = Kind.Radius;
    Head.Description = Kind.Description;
    Head.Placed_Test = Kind.Selected_Test;
    // A variable arc keeps its own placed arc; every other type also takes the type's current
    // shape.
    if (Type != Variable_Arc) {
        Copy_Shape(Kind, Head, Type);
    }
    return true;
}

} // namespace olpra
