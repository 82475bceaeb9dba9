// The pages of a recorded print run, to compare one report as it prints in a
// run with the same report printed alone.
#pragma once

#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/recording_canvas.h"

namespace olpra::test {

// The document named Name of a recording, one line per operation, as the
// page shows it: what, where, text, font, colours and line style.
inline std::vector<std::string> Document_Page(const std::vector<platform::Recorded_Op>& Ops,
                                              const QString& Name) {
    using Kind = platform::Recorded_Op::Kind;
    std::vector<std::string> Lines;
    bool In = false;
    for (const auto& Op : Ops) {
        if (Op.What == Kind::Begin_Doc) {
            In = Op.Text == Name;
            continue;
        }
        if (!In) {
            continue;
        }
        const QString Fill = Op.Fill ? Op.Fill->name() : QStringLiteral("-");
        Lines.push_back(QStringLiteral("%1 (%2,%3)-(%4,%5) '%6' %7 %8%9 %10 %11 %12 s%13 p%14")
                            .arg(static_cast<int>(Op.What))
                            .arg(Op.A.x())
                            .arg(Op.A.y())
                            .arg(Op.B.x())
                            .arg(Op.B.y())
                            .arg(Op.Text, Op.Font.Name)
                            .arg(Op.Font.Size)
                            .arg((Op.Font.Bold ? QStringLiteral("b") : QString()) +
                                 (Op.Font.Italic ? QStringLiteral("i") : QString()) +
                                 (Op.Font.Underline ? QStringLiteral("u") : QString()))
                            .arg(Op.Color.name(), Fill)
                            .arg(Op.Degrees)
                            .arg(static_cast<int>(Op.Style))
                            .arg(Op.Page)
                            .toStdString());
        if (Op.What == Kind::End_Doc) {
            In = false;
        }
    }
    return Lines;
}

// Expects the two pages to be the same, naming the first line that differs.
inline void Expect_Same_Page(const std::vector<std::string>& Alone,
                             const std::vector<std::string>& In_Run) {
    const auto Differ = std::mismatch(Alone.begin(), Alone.end(), In_Run.begin(), In_Run.end());
    EXPECT_TRUE(Differ.first == Alone.end() && Differ.second == In_Run.end())
        << "alone: " << (Differ.first != Alone.end() ? *Differ.first : "(end)")
        << "\nin the run: " << (Differ.second != In_Run.end() ? *Differ.second : "(end)");
}

// A report that leaves the printer as untidy as a report can: another font,
// colours, fill, line, scale and position.  End_Job false leaves the job open,
// as a report whose caller ends it does.
inline void Untidy_Report(platform::Canvas& P, bool End_Job = true) {
    P.Print(QStringLiteral("Untidy"), true);
    P.Set_Font_Name(QStringLiteral("Courier New"));
    P.Set_Font_Size(3);
    P.Set_Font_Bold(true);
    P.Font().Italic = true;
    P.Font().Underline = true;
    P.Fore_Color = Qt::red;
    P.Back_Color = Qt::yellow;
    P.Fill_Color = Qt::blue;
    P.Fill_Style = platform::Fill_Mode::Solid;
    P.Draw_Width = 4;
    P.Draw_Style = platform::Line_Style::Dot;
    P.Font_Transparent = true;
    P.Scale_Corners(0, 0, 10, 10);
    P.Set_Current(9, 9);
    if (End_Job) {
        P.End_Doc();
    }
}

} // namespace olpra::test
