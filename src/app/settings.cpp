#include "app/settings.h"

#include <QCoreApplication>
#include <QStorageInfo>
#include <QString>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "common/numbers.h"

namespace olpra {

namespace {

// Sections.
const QString Sec_Units = QStringLiteral("Units");
const QString Sec_Scale = QStringLiteral("Scale");
const QString Sec_Dir = QStringLiteral("Dir");
const QString Sec_Color = QStringLiteral("Color");
const QString Sec_Start_Pos = QStringLiteral("StartPos");
const QString Sec_FTP_Host = QStringLiteral("FTPHost");
const QString Sec_Print_Font = QStringLiteral("PrintFont");
const QString Sec_Histogram = QStringLiteral("Histogram");
const QString Sec_Densogram = QStringLiteral("Densogram");

// The stored text of a key, with the text that stands for a missing key.
std::string Get(const platform::Settings_Store& Store, const QString& Section, const char* Key,
                const std::string& Default) {
    return Store.Get_Setting(Section, QString::fromLatin1(Key), QString::fromStdString(Default))
        .toStdString();
}

// A 16-bit or 32-bit integer setting: the leading number of the text,
// rounded halves to even; Default when the rounded number does not fit the
// type.
template <typename Int>
Int Get_Int(const platform::Settings_Store& Store, const QString& Section, const char* Key,
            Int Default) {
    const double Rounded =
        Round_Half_Even(Leading_Number(Get(Store, Section, Key, std::to_string(Default))));
    if (Rounded < static_cast<double>(std::numeric_limits<Int>::min()) ||
        Rounded > static_cast<double>(std::numeric_limits<Int>::max())) {
        return Default;
    }
    if constexpr (sizeof(Int) == sizeof(std::int16_t)) {
        return Round_To_Int16(Rounded);
    } else {
        return Round_To_Int32(Rounded);
    }
}

std::int16_t Get_Int16(const platform::Settings_Store& Store, const QString& Section,
                       const char* Key, std::int16_t Default) {
    return Get_Int<std::int16_t>(Store, Section, Key, Default);
}

std::int32_t Get_Int32(const platform::Settings_Store& Store, const QString& Section,
                       const char* Key, std::int32_t Default) {
    return Get_Int<std::int32_t>(Store, Section, Key, Default);
}

// A 32-bit float setting (all of them default to 0).  A number beyond the
// float's range reads as 0 as well, so that no infinity enters a chart.
float Get_Float(const platform::Settings_Store& Store, const QString& Section, const char* Key) {
    const double Value = Leading_Number(Get(Store, Section, Key, "0"));
    if (std::fabs(Value) > static_cast<double>(std::numeric_limits<float>::max())) {
        return 0.0F;
    }
    return static_cast<float>(Value);
}

// A Boolean setting that is on unless its text is exactly " False"; missing,
// it reads as "0", which is on.
bool Get_On_Unless_False(const platform::Settings_Store& Store, const QString& Section,
                         const char* Key) {
    return Get(Store, Section, Key, "0") != " False";
}

// The decimal text of a number with a leading blank when it is not
// negative.
std::string Int_Text(std::int32_t Value) {
    return Value < 0 ? std::to_string(Value) : " " + std::to_string(Value);
}

std::string Float_Number_Text(float Value) {
    const std::string Text = Float_Text(Value);
    return Text.starts_with('-') ? Text : " " + Text;
}

void Put(platform::Settings_Store& Store, const QString& Section, const char* Key,
         const std::string& Value) {
    Store.Save_Setting(Section, QString::fromLatin1(Key), QString::fromStdString(Value));
}

} // namespace

Program_Folder_Info Current_Program_Folder() {
    const QString Folder = QCoreApplication::applicationDirPath();
    const QStorageInfo Volume(Folder);
    QString Root = Volume.isValid() ? Volume.rootPath() : QString();
    if (Root.isEmpty()) {
        Root = QStringLiteral("/");
    }
    return {Folder.toStdString(), Root.toStdString()};
}

void Read_Settings(User_Settings& S, const platform::Settings_Store& Store,
                   const Program_Folder_Info& Program) {
    // 1. UNITS: 1 English, 2 Metric.
    S.Unit_System = Get_Int16(Store, Sec_Units, "UNITS", 1);
    if (S.Unit_System != 1 && S.Unit_System != 2) {
        S.Unit_System = 1;
    }
    // 2-9. The profile chart's custom axes; the flags keep any value.
    S.X_Custom = Get_Int16(Store, Sec_Scale, "XCUSTOM", 0);
    S.Y_Custom = Get_Int16(Store, Sec_Scale, "YCUSTOM", 0);
    S.X_Max = Get_Float(Store, Sec_Scale, "XMAX");
    S.Y_Max = Get_Float(Store, Sec_Scale, "YMAX");
    S.X_Major = Get_Float(Store, Sec_Scale, "XMAJORTIC");
    S.Y_Major = Get_Float(Store, Sec_Scale, "YMAJORTIC");
    S.X_Minor = Get_Float(Store, Sec_Scale, "XMINORTIC");
    S.Y_Minor = Get_Float(Store, Sec_Scale, "YMINORTIC");
    // 10-11. The default data folder and its volume.
    S.Init_Drive = Get(Store, Sec_Dir, "INITIALDRIVE", "");
    if (S.Init_Drive.empty()) {
        S.Init_Drive = Program.Program_Drive;
    }
    S.Init_Dir = Get(Store, Sec_Dir, "INITIALDIR", "");
    if (S.Init_Dir.empty()) {
        S.Init_Dir = Program.Program_Folder;
    }
    if (!S.Init_Dir.ends_with('/')) {
        S.Init_Dir += '/';
    }
    // 12. DEFAULTSC: 1 to 10 percent; 0 is kept (the main window turns it
    // into 5).
    S.SC_Window_Pct = Get_Int16(Store, Sec_Units, "DEFAULTSC", 5);
    if (S.SC_Window_Pct < 0 || S.SC_Window_Pct > 10) {
        S.SC_Window_Pct = 5;
    }
    // 13. The spreadsheet program's folder.
    S.Excel_Path = Get(Store, Sec_Dir, "EXCELPATH", "");
    if (S.Excel_Path.empty()) {
        S.Excel_Path = Program.Program_Folder;
    }
    // 14. DENSCOLOR.
    S.Dens_Color = Get_Int16(Store, Sec_Color, "DENSCOLOR", 0);
    // 15-19. The main window's placement: top, left, height, width, state.
    S.Start_Top = Get_Int32(Store, Sec_Start_Pos, "STARTTOP", 0);
    S.Start_Left = Get_Int32(Store, Sec_Start_Pos, "STARTLEFT", 0);
    S.Start_Bottom = Get_Int32(Store, Sec_Start_Pos, "STARTBOTTOM", 0);
    S.Start_Right = Get_Int32(Store, Sec_Start_Pos, "STARTRIGHT", 0);
    S.Start_Place = Get_Int16(Store, Sec_Start_Pos, "STARTPLACE", 0);
    if (S.Start_Place < 0 || S.Start_Place > 2) {
        S.Start_Place = 0;
    }
    // 20. The test-data address.
    S.Data_URL = Get(Store, Sec_FTP_Host, "FTPHOST", Default_Data_URL);
    // 21-22. The printer fonts.
    S.Title_Font = Get(Store, Sec_Print_Font, "MAIN", "Times New Roman");
    S.Body_Font = Get(Store, Sec_Print_Font, "SUB", "Arial");
    // 23-25. Histogram and densogram options.
    S.Hist_Pct = Get_On_Unless_False(Store, Sec_Histogram, "PERCENT");
    S.Dens_Multi = Get_On_Unless_False(Store, Sec_Densogram, "TYPE");
    S.Distort_3D = Get_Int16(Store, Sec_Densogram, "3D", 2);
    if (S.Distort_3D < 0) {
        S.Distort_3D = 2;
    }
}

void Save_Settings(const User_Settings& S, bool Perm_English, platform::Settings_Store& Store) {
    const auto Bool_Text = [](bool On) -> std::string { return On ? "True" : " False"; };

    Put(Store, Sec_Units, "UNITS", Perm_English ? "1" : "2");
    Put(Store, Sec_Scale, "XCUSTOM", Int_Text(S.X_Custom));
    Put(Store, Sec_Scale, "YCUSTOM", Int_Text(S.Y_Custom));
    Put(Store, Sec_Scale, "XMAX", Float_Number_Text(S.X_Max));
    Put(Store, Sec_Scale, "YMAX", Float_Number_Text(S.Y_Max));
    Put(Store, Sec_Scale, "XMAJORTIC", Float_Number_Text(S.X_Major));
    Put(Store, Sec_Scale, "YMAJORTIC", Float_Number_Text(S.Y_Major));
    Put(Store, Sec_Scale, "XMINORTIC", Float_Number_Text(S.X_Minor));
    Put(Store, Sec_Scale, "YMINORTIC", Float_Number_Text(S.Y_Minor));
    Put(Store, Sec_Dir, "INITIALDRIVE", S.Init_Drive);
    Put(Store, Sec_Dir, "INITIALDIR", S.Init_Dir);
    Put(Store, Sec_Units, "DEFAULTSC", Int_Text(S.SC_Window_Pct));
    Put(Store, Sec_Dir, "EXCELPATH", S.Excel_Path);
    Put(Store, Sec_Color, "DENSCOLOR", Int_Text(S.Dens_Color));
    Put(Store, Sec_Start_Pos, "STARTTOP", Int_Text(S.Start_Top));
    Put(Store, Sec_Start_Pos, "STARTLEFT", Int_Text(S.Start_Left));
    Put(Store, Sec_Start_Pos, "STARTBOTTOM", Int_Text(S.Start_Bottom));
    Put(Store, Sec_Start_Pos, "STARTRIGHT", Int_Text(S.Start_Right));
    Put(Store, Sec_Start_Pos, "STARTPLACE", Int_Text(S.Start_Place));
    Put(Store, Sec_FTP_Host, "FTPHOST", S.Data_URL);
    Put(Store, Sec_Print_Font, "MAIN", S.Title_Font);
    Put(Store, Sec_Print_Font, "SUB", S.Body_Font);
    Put(Store, Sec_Histogram, "PERCENT", Bool_Text(S.Hist_Pct));
    Put(Store, Sec_Densogram, "TYPE", Bool_Text(S.Dens_Multi));
    Put(Store, Sec_Densogram, "3D", Int_Text(S.Distort_3D));
    Store.Sync();
}

} // namespace olpra
