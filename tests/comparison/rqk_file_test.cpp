/*
 * Checks the reading and writing of comparison files. Encode_Comparison turns a Comparison_File (a
 * header of three Currency amounts and two Compare_Entry systems) into bytes, or fills an error
 * and gives none. Decode_Comparison turns bytes back into a file, or into a message that says why
 * not. Write_Comparison_File and Read_Comparison_File do the same on disk, and the writer can be
 * given a Profile_Replacer to put the new bytes in place. The tests pin the layout byte for byte,
 * round-trip every field, refuse damaged files whole with a reason, and check Currency_Box_Text
 * against Box_Value.
 */
#include "comparison/rqk_file.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>

namespace olpra {
namespace {

using namespace std::string_literals;

// A comparison whose file is 73 bytes: 32 for the header, 12 for the fixed
// fields of each system and 17 for the texts.
Comparison_File Example() {
    Comparison_File File;
    File.Header = {15000000, 40000000, 75000}; // 1500, 4000 and 7.5
    // The current system has all three texts and the optional one has none, so both filled and
    // empty length fields are covered.
    File.Current = {"A", "12.0 x 10.0", 1.5f, " (5%)", 1};
    File.Optional = {"", "", 1.25f, "", 6};
    return File;
}

// The layout is the eight-character mark, then three eight-byte amounts (32 bytes in all). Each
// entry follows as a two-byte length and text for the description, the same for the spacing, the
// four-byte SC, a length and text for the window, and a two-byte type, all little-endian. The s
// suffix makes the whole joined literal a std::string that keeps its zero bytes. A text that
// starts with a hex digit, such as "A", sits in its own literal so that the escape before it does
// not take it in.
const std::string Example_Bytes = "VERSION2"
                                  "\xC0\xE1\xE4\x00\x00\x00\x00\x00"s // 15000000
                                  "\x00\x5A\x62\x02\x00\x00\x00\x00"s // 40000000
                                  "\xF8\x24\x01\x00\x00\x00\x00\x00"s // 75000
                                  "\x01\x00"
                                  "A"
                                  "\x0B\x00"s
                                  "12.0 x 10.0"
                                  "\x00\x00\xC0\x3F"s // 1.5f
                                  "\x05\x00"s
                                  " (5%)"
                                  "\x01\x00"s
                                  "\x00\x00"
                                  "\x00\x00"
                                  "\x00\x00\xA0\x3F" // 1.25f
                                  "\x00\x00"
                                  "\x06\x00"s;

// The header amounts are compared one by one and the entries through their own ==.
void Expect_Same(const Comparison_File& A, const Comparison_File& B) {
    EXPECT_EQ(A.Header.Annual_Cost, B.Header.Annual_Cost);
    EXPECT_EQ(A.Header.Replacement_Cost, B.Header.Replacement_Cost);
    EXPECT_EQ(A.Header.Interest_Rate, B.Header.Interest_Rate);
    EXPECT_EQ(A.Current, B.Current);
    EXPECT_EQ(A.Optional, B.Optional);
}

// Returns the encoded bytes, or an empty string after marking the test failed with the encoder's
// error.
std::string Encoded(const Comparison_File& File) {
    std::string Error;
    const auto Bytes = Encode_Comparison(File, Error);
    EXPECT_TRUE(Bytes) << Error;
    return Bytes.value_or("");
}

TEST(Comparison_File, EncodesTheExampleByteForByteAndReadsItBack) {
    // 73 = 32 for the mark and header, plus 29 for entry 1 (12 fixed bytes and 17 of text), plus
    // 12 for entry 2.
    ASSERT_EQ(Example_Bytes.size(), 73u);
    EXPECT_EQ(Encoded(Example()), Example_Bytes);
    const Comparison_Read Read = Decode_Comparison(Example_Bytes);
    ASSERT_TRUE(Read.File) << Read.Message;
    EXPECT_TRUE(Read.Message.empty());
    Expect_Same(*Read.File, Example());
}

TEST(Comparison_File, RoundTripsEveryField) {
    Comparison_File Negative = Example();
    // A negative amount and both ends of Currency must pass through the eight-byte fields
    // unchanged.
    Negative.Header = {-22500, std::numeric_limits<Currency>::max(),
                       std::numeric_limits<Currency>::min()};
    Comparison_File Texts = Example();
    // Code page 1252 bytes stay as they are; the longest text the length
    // field holds.
    Texts.Current = {"Spr\xE9"
                     "cial \x80 10\xB0",
                     std::string(32767, 'x'), 0.87f, " (12.5 SQ ft)", 7};
    Texts.Optional = Texts.Current; // the same entry picked twice
    Comparison_File Empty;          // zeros and empty texts, type 1
    Empty.Current.System_Type = Empty.Optional.System_Type = 1;
    for (const Comparison_File* File : {&Negative, &Texts, &Empty}) {
        const Comparison_Read Read = Decode_Comparison(Encoded(*File));
        ASSERT_TRUE(Read.File) << Read.Message;
        Expect_Same(*Read.File, *File);
    }
    // 56 = 32 for the mark and header plus 12 fixed bytes for each entry, with no text bytes.
    EXPECT_EQ(Encoded(Empty).size(), 56u);
}

TEST(Comparison_File, RefusesATextTooLongForItsLengthField) {
    // Fields 0 to 2 are the current entry's texts and 3 to 5 the optional entry's; 32768 is one
    // past the largest length the signed two-byte field holds.
    for (int Field = 0; Field < 6; ++Field) {
        Comparison_File File = Example();
        Compare_Entry& Entry = Field < 3 ? File.Current : File.Optional;
        std::string* Texts[] = {&Entry.Description, &Entry.Spacing_Text, &Entry.SC_Window_Text};
        *Texts[Field % 3] = std::string(32768, 'x');
        std::string Error;
        EXPECT_FALSE(Encode_Comparison(File, Error)) << Field;
        EXPECT_FALSE(Error.empty());
    }
}

TEST(Comparison_File, RefusesDamagedFilesWholeAndSaysWhy) {
    // Copies the example and overwrites Bytes.size() bytes at Offset.
    const auto With = [](std::size_t Offset, std::string_view Bytes) {
        std::string Damaged = Example_Bytes;
        Damaged.replace(Offset, Bytes.size(), Bytes);
        return Damaged;
    };
    const std::string Cut_1 = "it is too short: entry 1 is cut off";
    const std::string Cut_2 = "it is too short: entry 2 is cut off";
    const struct {
        const char* What;
        std::string Bytes;
        std::string Why;
    } Cases[] = {
        {"small letters", With(0, "version2"), "it is not a comparison file"},
        {"random bytes", "\x9C\x01\xFF\x7Fzq\x00\x13\x88\x88\x01\x02"s,
         "it is not a comparison file"},
        {"another version", With(0, "VERSION1"), "it is of another version (VERSION1)"},
        {"another version, unprintable", With(0, "VERSION\x01"s),
         "it is of another version (VERSION?)"},
        {"empty", "", "it is empty"},
        {"a length past the end", With(32, "\x40\x00"s), Cut_1},
        {"the last length past the end", With(69, "\x01\x00"s), Cut_2},
        {"a negative length", With(35, "\xF5\xFF"s), "entry 1 is damaged (a text length of -11)"},
        {"type 0", With(59, "\x00\x00"s), "entry 1 is damaged (system type 0)"},
        {"type 8", With(71, "\x08\x00"s), "entry 2 is damaged (system type 8)"},
        {"type -1", With(71, "\xFF\xFF"s), "entry 2 is damaged (system type -1)"},
        {"an SC that is not a number", With(48, "\x00\x00\xC0\x7F"s),
         "entry 1 is damaged (its scheduling coefficient is not a number)"},
        {"an infinite SC", With(48, "\x00\x00\x80\xFF"s),
         "entry 1 is damaged (its scheduling coefficient is not a number)"},
        {"a byte after the second system", Example_Bytes + "\x00"s,
         "it goes on after its second entry"},
        {"a third system", Example_Bytes + Example_Bytes.substr(61),
         "it goes on after its second entry"},
    };
    // The offsets follow the layout. In entry 1, 32 is its first length, 35 its second (after the
    // one-byte "A"), 48 its SC (after the 11-byte spacing) and 59 its type. Entry 2 starts at 61,
    // with its last length at 69 and its type at 71. A length of 0x40 runs past the end, and "a
    // third system" appends entry 2's bytes a second time. An unprintable byte in another
    // version's mark is shown as '?'.
    for (const auto& C : Cases) {
        const Comparison_Read Read = Decode_Comparison(C.Bytes);
        EXPECT_FALSE(Read.File) << C.What;
        EXPECT_EQ(Read.Message, C.Why) << C.What;
    }
    // Cut anywhere: in the mark or the header, in the first entry (bytes 32
    // to 60) or in the second.
    for (std::size_t Length = 1; Length < Example_Bytes.size(); ++Length) {
        const Comparison_Read Read = Decode_Comparison(Example_Bytes.substr(0, Length));
        EXPECT_FALSE(Read.File) << "cut to " << Length;
        // A cut below 32 falls in the mark or header, one below 61 falls in entry 1, and anything
        // longer falls in entry 2.
        EXPECT_EQ(Read.Message, Length < 32   ? std::string("it is too short")
                                : Length < 61 ? Cut_1
                                              : Cut_2)
            << "cut to " << Length;
    }
}

std::string File_Bytes(const std::filesystem::path& Path) {
    // A file that cannot be opened reads as an empty string.
    std::ifstream In(Path, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

void Put_File(const std::filesystem::path& Path, const std::string& Bytes) {
    // Creates or truncates the file, then writes the bytes.
    std::ofstream(Path, std::ios::binary) << Bytes;
}

TEST(Comparison_File, WritesAndReadsFiles) {
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    const std::filesystem::path Path = Dir.filePath("mine.rqk").toStdString();

    // Over a longer file: exactly the new bytes remain.
    Put_File(Path, std::string(500, 'z'));
    std::string Error;
    ASSERT_TRUE(Write_Comparison_File(Path, Example(), Error)) << Error;
    EXPECT_EQ(File_Bytes(Path), Example_Bytes);
    const Comparison_Read Read = Read_Comparison_File(Path);
    ASSERT_TRUE(Read.File) << Read.Message;
    Expect_Same(*Read.File, Example());

    // A replacement that fails leaves the old file as it was and says why.
    Comparison_File Other = Example();
    Other.Current.Description = "Another";
    // The replacer gets the path, the new bytes and a string for its reason; returning false makes
    // Write_Comparison_File fail with that reason as its error.
    const Profile_Replacer Failing = [](const std::filesystem::path&, const std::string&,
                                        std::string& Why) {
        Why = "No space left on the device";
        return false;
    };
    Error.clear();
    EXPECT_FALSE(Write_Comparison_File(Path, Other, Error, Failing));
    EXPECT_EQ(Error, "No space left on the device");
    EXPECT_EQ(File_Bytes(Path), Example_Bytes);

    // A text too long is refused before anything is written.
    Other.Optional.Spacing_Text = std::string(40000, 'x');
    bool Replaced = false;
    // Records whether the replacer was reached, returning true as a success if it was.
    const Profile_Replacer Watching = [&](const std::filesystem::path&, const std::string&,
                                          std::string&) { return Replaced = true; };
    Error.clear();
    EXPECT_FALSE(Write_Comparison_File(Path, Other, Error, Watching));
    EXPECT_FALSE(Replaced);
    EXPECT_FALSE(Error.empty());
    EXPECT_EQ(File_Bytes(Path), Example_Bytes);

    // A missing file gives no comparison and a message that is not empty.
    const Comparison_Read Missing = Read_Comparison_File(Dir.filePath("none.rqk").toStdString());
    EXPECT_FALSE(Missing.File);
    EXPECT_FALSE(Missing.Message.empty());
}

TEST(Currency_Box_Text, ShortestDecimalThatReadsBackTheSameAmount) {
    const struct {
        Currency Value;
        const char* Text;
    } Cases[] = {
        {15000000, "1500"},
        {75000, "7.5"},
        {1, "0.0001"},
        {-22500, "-2.25"},
        {-5000, "-0.5"},
        {0, "0"},
        {12345678, "1234.5678"},
        {std::numeric_limits<Currency>::max(), "922337203685477.5807"},
        {std::numeric_limits<Currency>::min(), "-922337203685477.5808"},
    };
    for (const auto& C : Cases) {
        EXPECT_EQ(Currency_Box_Text(C.Value), C.Text);
        // The round trip goes through Box_Value's double, so it is checked only for amounts under
        // a million. The ends of the range have more significant digits than a double keeps.
        if (C.Value > -10000000000 && C.Value < 10000000000) {
            EXPECT_EQ(To_Currency(Box_Value(C.Text)), C.Value) << C.Text;
        }
    }
}

} // namespace
} // namespace olpra
