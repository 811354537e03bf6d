// Versioned data file: exact written forms, round trips through a file,
// absent newer fields with their defaults, refused newer versions and
// truncated files, blobs.
#include "otools/datafile.h"

#include "base/trackmem.h"
#include "forms/message.h"
#include "platform/plat_test.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The data file module remembers the stream and the current structure version between calls: only
// the data version calls are given f, and the field calls find it themselves. The fixture
// therefore resets that state around every test, so that no test sees the stream or version of the
// one before.
class DataFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat_test_reset();
        plat_echo(false);
        Reset_Tracked_Memory();
        Reset_Message_Output();
        Reset_Data_File_State();
        // The temporary file is deleted by the C library when it is closed, so neither TearDown
        // nor Put has a name to clean up.
        f = tmpfile();
        ASSERT_NE(f, nullptr);
    }
    void TearDown() override
    {
        // TearDown also runs when the assertion in SetUp has failed, and f is then null.
        if (f) fclose(f);
        Reset_Data_File_State();
    }
    std::string Contents()
    {
        // A stream that was just written must be flushed or repositioned before it is read.
        // Reading leaves the position at the end, so a test that goes on to read fields calls Put
        // first.
        fflush(f);
        rewind(f);
        std::string s;
        // The int keeps EOF apart from the byte 0xFF; a char could confuse the two, and the files
        // do hold bytes above 0x7F.
        int c;
        while ((c = getc(f)) != EOF) s += static_cast<char>(c);
        return s;
    }
    // Replaces the file's contents and rewinds it for reading.
    void Put(const std::string& text)
    {
        // The module still remembers the stream closed here. A test must call Read_Data_Version
        // with the new f before any other read, as all tests here do.
        fclose(f);
        f = tmpfile();
        fwrite(text.data(), 1, text.size(), f);
        rewind(f);
    }
    FILE* f = nullptr;
};

// Pins the file format byte by byte. Each field is a blank, the value and another blank, so
// neighbouring fields stand two blanks apart. Changing this text would make existing files and the
// readers disagree.
TEST_F(DataFile, WrittenFormsOfVersionsAndFields)
{
    const double d = 25000.0;
    const int32_t i = -7;
    // This call comes first because it hands over the stream that the following writes use.
    ASSERT_EQ(Write_Data_Version(f, 1.0), 0);
    ASSERT_EQ(Write_Structure_Version(1.2), 0);
    ASSERT_EQ(Write_Versioned_Field(&d, 'd'), 0);
    ASSERT_EQ(Write_Placeholder_Field('d'), 0);
    ASSERT_EQ(Write_Versioned_Field(&i, 'i'), 0);
    // A text field has to stay one word in the file, so its blank is written as the byte 0x8C. An
    // empty text is written as a fixed marker word, since an empty word could not be found again
    // when reading.
    ASSERT_EQ(Write_Versioned_Field("a b", 't'), 0);
    ASSERT_EQ(Write_Versioned_Field("", 't'), 0);
    ASSERT_EQ(Write_Placeholder_Field('c'), 0);
    ASSERT_EQ(End_Record_Line(), 0);
    // An unknown type code answers 1 and writes nothing: the contents checked next end with the
    // line feed of End_Record_Line.
    EXPECT_EQ(Write_Versioned_Field(&d, 'x'), 1);
    // The literal is split after \x8C because a hex escape takes every hex digit that follows, and
    // the b would become part of it.
    EXPECT_EQ(Contents(), " 1.000000  # Datenversionsnummer\n"
                          " 1.200000 # Strukturversionsnummer\n"
                          " 2.500000e+04  -1.000000e+00  -7  a\x8C" "b "
                          " !\xA7$%&/()=?  * \n");
}

TEST_F(DataFile, RoundTripWithCommentsBetweenValues)
{
    const double d = -0.0035;
    const int32_t i = 123456;
    const char c = 'Q';
    // Longer than a text buffer and with a blank near the front, so encoding, decoding and cutting
    // are all tried on one value. Only the first 254 characters are expected back.
    std::string long_text(300, 'x');
    long_text[3] = ' ';
    Write_Data_Version(f, 2.0);
    Write_Comment("Kopf");
    Write_Structure_Version(1.0);
    Write_Versioned_Field(&d, 'd');
    Write_Versioned_Field(&i, 'i');
    Write_Versioned_Field(&c, 'c');
    Write_Versioned_Field("Wort", 's');
    Write_Versioned_Field("a b", 't');
    Write_Versioned_Field("", 't');
    Write_Versioned_Field(long_text.c_str(), 't');
    End_Record_Line();
    // Comments put between any two values change nothing.
    std::string text = Contents();
    std::string with_comments = "# erste Zeile\n" + text;
    // The line feed in front ends the running line, and the one behind lets -3.500000e-03 start a
    // new line. The next insertion has no line feed in front, so its comment starts in the middle
    // of a line, right after the field Q.
    with_comments.insert(with_comments.find("-3.5"), "\n# mitten\n");
    with_comments.insert(with_comments.find(" Wort"), "# noch einer\n");

    for (const std::string& file : {text, with_comments}) {
        SCOPED_TRACE(file);
        Put(file);
        ASSERT_EQ(Read_Data_Version(f, 2.0), 0);
        ASSERT_EQ(Read_Structure_Version(1.0), 0);
        double rd = 0;
        int32_t ri = 0;
        char rc = 0;
        char word[DATA_FILE_WORD_SIZE] = {};
        // The first two texts start as "?" so that the empty text must really be stored; a reader
        // that left the buffer alone would fail.
        char t1[DATA_FILE_TEXT_SIZE] = "?", t2[DATA_FILE_TEXT_SIZE] = "?", t3[DATA_FILE_TEXT_SIZE] = {};
        ASSERT_EQ(Read_Versioned_Field(&rd, 'd', 1.0, 0), 0);
        ASSERT_EQ(Read_Versioned_Field(&ri, 'i', 1.0, 0), 0);
        ASSERT_EQ(Read_Versioned_Field(&rc, 'c', 1.0, 0), 0);
        ASSERT_EQ(Read_Versioned_Field(word, 's', 1.0, 0), 0);
        // Texts can be read by Read_Versioned_Text or by type 't' of Read_Versioned_Field; both
        // must undo the same encoding.
        ASSERT_EQ(Read_Versioned_Text(t1, 1.0, nullptr), 0);
        ASSERT_EQ(Read_Versioned_Field(t2, 't', 1.0, 0, DATA_FILE_TEXT_SIZE), 0);
        ASSERT_EQ(Read_Versioned_Field(t3, 't', 1.0, 0, DATA_FILE_TEXT_SIZE), 0);
        End_Structure_Version();
        // Real fields carry six digits after the point in exponent form. -0.0035 survives that,
        // but a value with more significant digits would not come back equal.
        EXPECT_DOUBLE_EQ(rd, -0.0035);
        EXPECT_EQ(ri, 123456);
        EXPECT_EQ(rc, 'Q');
        EXPECT_STREQ(word, "Wort");
        EXPECT_STREQ(t1, "a b");
        EXPECT_STREQ(t2, "");
        EXPECT_EQ(std::string(t3), long_text.substr(0, 254));
        // Closing the structure uncovers the version below it, here the data version 2.0 and no
        // longer the structure's 1.0.
        EXPECT_EQ(Current_Structure_Version(), 2.0);
    }
}

TEST_F(DataFile, OlderStructureTakesDefaultsOfNewerFields)
{
    // Structure 1.1 without the 1.2 fields: each default, the stream stays in
    // front of the next field of the file.
    Put(" 1.000000  # Datenversionsnummer\n 1.100000 # Strukturversionsnummer\n 7 \n");
    ASSERT_EQ(Read_Data_Version(f, 1.0), 0);
    // The file's structure is 1.1 and the program knows 1.2, which is accepted. From here a field
    // marked as new in 1.2 takes its default, and one marked 1.1 is read from the file.
    ASSERT_EQ(Read_Structure_Version(1.2), 0);
    double d = 0;
    char s[8] = "x";
    char t[DATA_FILE_TEXT_SIZE] = "x";
    EXPECT_EQ(Read_Versioned_Field(&d, 'd', 1.2, 4.5), 0);
    EXPECT_EQ(d, 4.5);
    // The numeric default means nothing for a word: an absent one becomes the empty string,
    // replacing the "x" set before.
    EXPECT_EQ(Read_Versioned_Field(s, 's', 1.2, 0, sizeof s), 0);
    EXPECT_STREQ(s, "");
    EXPECT_EQ(Read_Versioned_Text(t, 1.2, "Vorgabe"), 0);
    EXPECT_STREQ(t, "Vorgabe");
    // The default is a double and is rounded with halves away from zero: 2.5 gives 3 and -2.5
    // gives -3.
    EXPECT_EQ(Read_Versioned_Int(1.2, 2.5), 3);
    EXPECT_EQ(Read_Versioned_Int(1.2, -2.5), -3);
    // Getting 7 proves that none of the absent fields above consumed anything from the stream.
    EXPECT_EQ(Read_Versioned_Int(1.1, 0), 7);
    EXPECT_EQ(Skip_Field('i'), 1);  // the file ends here
}

TEST_F(DataFile, VersionResultsAndRefusedFiles)
{
    // The expected result is 0 for an equal version, -1 for the file holding -1.0, 2 for a newer
    // file and 1 when no finite number is found. Only the newer file also leaves a message in the
    // journal.
    struct Case { const char* file; double program; int result; bool message; };
    const Case cases[] = {
        {" 1.000000  # Datenversionsnummer\n", 1.0, 0, false},
        {"# nur Kommentar\n -1.000000 \n", 1.0, -1, false},
        {" 1.100000  # Datenversionsnummer\n", 1.0, 2, true},
        {"# leer\n", 1.0, 1, false},
        {" abc \n", 1.0, 1, false},
        {" nan \n", 1.0, 1, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.file);
        // Without clearing, the message of the newer file would still be found in the cases after
        // it.
        plat_journal_clear();
        Put(k.file);
        EXPECT_EQ(Read_Data_Version(f, k.program), k.result);
        EXPECT_EQ(plat_journal_find(nullptr, "Alte Programmversion -> kann Daten nicht lesen!"),
                  k.message ? 1 : 0);
    }
    // A newer structure version: 2 and the message.
    plat_journal_clear();
    Put(" 1.000000 \n 1.300000 \n");
    ASSERT_EQ(Read_Data_Version(f, 1.0), 0);
    EXPECT_EQ(Read_Structure_Version(1.2), 2);
    EXPECT_EQ(plat_journal_find(nullptr, "Alte Programmversion"), 1);
    // Twenty nested structures do not fit the stack: the 20th is refused.
    std::string nested = " 1.0 ";
    // The file holds 21 numbers, one for the data version and 20 for structures, so the refusal
    // below comes from the full stack and not from the end of the file.
    for (int k = 0; k < 20; ++k) nested += " 1.0 ";
    Put(nested);
    ASSERT_EQ(Read_Data_Version(f, 1.0), 0);
    for (int k = 0; k < 19; ++k) ASSERT_EQ(Read_Structure_Version(1.0), 0) << k;
    EXPECT_EQ(Read_Structure_Version(1.0), 1);
    // A truncated record: the next read answers 1.
    Put(" 1.000000 \n 1.000000 \n 2.5 ");
    ASSERT_EQ(Read_Data_Version(f, 1.0), 0);
    ASSERT_EQ(Read_Structure_Version(1.0), 0);
    double d = 0;
    EXPECT_EQ(Read_Versioned_Field(&d, 'd', 1.0, 0), 0);
    EXPECT_EQ(Read_Versioned_Field(&d, 'd', 1.0, 0), 1);
    EXPECT_EQ(Read_Versioned_Field(&d, 'q', 0.0, 0), 1);
}

// A field is a number as a whole: an integer field a decimal 32-bit whole
// number (a lightweight-concrete switch "99999999999" would wrap to
// 1215752191), a real field a finite number.  The value is left as it was
// and the error names the field's line, which begins with the field.
TEST_F(DataFile, FieldsAreNumbersAsAWhole)
{
    struct Case { char type; const char* field; };
    const Case cases[] = {
        {'i', "99999999999"}, {'i', "-2147483649"}, {'i', "0x5"}, {'i', "12a"}, {'i', "1.5"},
        {'d', "1.5x"}, {'d', "1e999"}, {'d', "nan"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.field);
        Put(std::string(" 1.000000 \n 1.000000 \n 7\n ") + k.field + " 3\n");
        ASSERT_EQ(Read_Data_Version(f, 1.0), 0);
        ASSERT_EQ(Read_Structure_Version(1.0), 0);
        int32_t i = 0;
        ASSERT_EQ(Read_Versioned_Field(&i, 'i', 1.0, 0), 0);
        EXPECT_EQ(i, 7);
        // Both targets start at 42, so a partly converted value such as the 12 of "12a" would be
        // noticed.
        int32_t iv = 42;
        double dv = 42.0;
        // The target's type must match the type code, because the reader gets only a void pointer.
        EXPECT_EQ(Read_Versioned_Field(k.type == 'i' ? static_cast<void*>(&iv) : static_cast<void*>(&dv), k.type,
                                       1.0, 0),
                  1);
        EXPECT_EQ(iv, 42);
        EXPECT_EQ(dv, 42.0);
        char text[64];
        EXPECT_EQ(Data_File_Error_Line(text, sizeof text), 4);
        EXPECT_EQ(std::string(text), std::string(k.field) + " 3");
    }
    // The limits themselves are whole numbers.
    Put(" 1.0 \n 1.0 \n 2147483647 -2147483648 +5\n");
    ASSERT_EQ(Read_Data_Version(f, 1.0), 0);
    ASSERT_EQ(Read_Structure_Version(1.0), 0);
    int32_t a = 0, b = 0, p = 0;
    EXPECT_EQ(Read_Versioned_Field(&a, 'i', 1.0, 0), 0);
    EXPECT_EQ(Read_Versioned_Field(&b, 'i', 1.0, 0), 0);
    EXPECT_EQ(Read_Versioned_Field(&p, 'i', 1.0, 0), 0);
    EXPECT_EQ(a, INT32_MAX);
    EXPECT_EQ(b, INT32_MIN);
    EXPECT_EQ(p, 5);
}

// The error line counts the line feeds before the failed field (a CR LF line
// is one line) and shows the rest of the line; a read at the end of the file
// names the line the end stands in and "Dateiende". The stream stays where
// it was.
TEST_F(DataFile, ErrorLineOfAFailedRead)
{
    struct Case { const char* text; int32_t line; const char* shown; };
    const Case cases[] = {
        {" 1.0 \n 1.0 \n 7\n x 3\n", 4, "x 3"},
        {" 1.0 \r\n 1.0 \r\n 7\r\n\r\n 1.5\r\n", 5, "1.5"},
        {" 1.0 \n 1.0 \n 7 12a", 3, "12a"},
        {" 1.0 \n 1.0 \n 7\n", 4, "Dateiende"},
        {" 1.0 \n 1.0 \n 7", 3, "Dateiende"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        Put(k.text);
        ASSERT_EQ(Read_Data_Version(f, 1.0), 0);
        ASSERT_EQ(Read_Structure_Version(1.0), 0);
        char text[64];
        EXPECT_EQ(Data_File_Error_Line(text, sizeof text), 0);
        EXPECT_STREQ(text, "");
        int32_t first = 0, second = 0;
        ASSERT_EQ(Read_Versioned_Field(&first, 'i', 1.0, 0), 0);
        EXPECT_EQ(first, 7);
        EXPECT_EQ(Read_Versioned_Field(&second, 'i', 1.0, 0), 1);
        // Finding the line means reading the file again from another place, so the position is
        // compared before and after.
        const long at = Data_File_Tell();
        EXPECT_EQ(Data_File_Error_Line(text, sizeof text), k.line);
        EXPECT_STREQ(text, k.shown);
        EXPECT_EQ(Data_File_Tell(), at);
    }
}

TEST_F(DataFile, WordsAreBoundedToTheCallersBuffer)
{
    Put(" 1.0 " + std::string(400, 'w') + " next ");
    ASSERT_EQ(Read_Data_Version(f, 1.0), 0);
    // Six bytes hold five characters and the terminator. The other 395 characters of the word are
    // consumed as well, otherwise the second read would return more w's instead of "next".
    char small[6] = {};
    ASSERT_EQ(Read_Versioned_Field(small, 's', 1.0, 0, sizeof small), 0);
    EXPECT_STREQ(small, "wwwww");
    ASSERT_EQ(Read_Versioned_Field(small, 's', 1.0, 0, sizeof small), 0);
    EXPECT_STREQ(small, "next");
}

TEST_F(DataFile, Blobs)
{
    char* empty = nullptr;
    // The blanks, the # and the line feeds would all be changed by the word reader, which splits
    // at blanks and skips comments. A blob is stored with its length in front, so they come back
    // unchanged.
    char* rich = const_cast<char*>("a b # c\nzweite Zeile\n  ");
    Write_Data_Version(f, 1.0);
    ASSERT_EQ(Write_Blob(&empty), 0);
    ASSERT_EQ(Write_Blob(&rich), 0);
    const std::string text = Contents();
    EXPECT_EQ(text.substr(text.find('\n') + 1, 4), " 0 \n");

    Put(text);
    ASSERT_EQ(Read_Data_Version(f, 1.0), 0);
    // The target already owns a tracked block. Reading the empty blob must give it back and set
    // the pointer to null, or the count checked below would not reach 0.
    char* r1 = static_cast<char*>(Realloc_Mem(nullptr, 4, 1));
    char* r2 = nullptr;
    ASSERT_EQ(Read_Versioned_Blob(&r1, 1.0, nullptr), 0);
    EXPECT_EQ(r1, nullptr);
    ASSERT_EQ(Read_Versioned_Blob(&r2, 1.0, nullptr), 0);
    ASSERT_NE(r2, nullptr);
    EXPECT_STREQ(r2, rich);
    Free_Mem(reinterpret_cast<void**>(&r2));
    // Absent blob: the default copied.
    ASSERT_EQ(Read_Versioned_Blob(&r2, 1.5, "Vorgabe"), 0);
    EXPECT_STREQ(r2, "Vorgabe");
    Free_Mem(reinterpret_cast<void**>(&r2));
    EXPECT_EQ(Get_Mem_Count(), 0);

    // Over 1 MiB and short blobs are refused with nothing allocated.
    for (const char* bad : {" 1.0 1048577 x\n", " 1.0 10 abc"}) {
        // The first length is one byte over the limit of 1048576; the second announces 10 bytes
        // where only abc follows.
        SCOPED_TRACE(bad);
        Put(bad);
        ASSERT_EQ(Read_Data_Version(f, 1.0), 0);
        char* r = nullptr;
        EXPECT_EQ(Read_Versioned_Blob(&r, 1.0, nullptr), 1);
        EXPECT_EQ(r, nullptr);
        EXPECT_EQ(Get_Mem_Count(), 0);
    }
}

TEST_F(DataFile, EncodeDecodeAndPositions)
{
    // An empty text encodes to the single byte 0x8C. Decoding returns the length of the encoded
    // text, so it answers 1 here although the result is empty.
    char a[8] = "";
    EXPECT_EQ(Encode_Blanks(a), 1);
    EXPECT_STREQ(a, "\x8C");
    EXPECT_EQ(Decode_Blanks(a), 1);
    EXPECT_STREQ(a, "");
    char b[8] = "x y z";
    Encode_Blanks(b);
    EXPECT_STREQ(b, "x\x8Cy\x8Cz");
    EXPECT_EQ(Decode_Blanks(b), 5);
    EXPECT_STREQ(b, "x y z");

    Put(" 1.0  Name  4 ");
    ASSERT_EQ(Read_Data_Version(f, 1.0), 0);
    // A position taken between two fields can be sought again, and the same word is then read a
    // second time.
    long at = Data_File_Tell();
    char w[8];
    ASSERT_EQ(Read_Versioned_Field(w, 's', 1.0, 0, sizeof w), 0);
    ASSERT_EQ(Data_File_Seek(at), 0);
    ASSERT_EQ(Read_Versioned_Field(w, 's', 1.0, 0, sizeof w), 0);
    EXPECT_STREQ(w, "Name");
    EXPECT_EQ(Read_Int_Field(), 4);
}

TEST_F(DataFile, WithoutStreamEveryWriteFails)
{
    // SetUp has cleared the remembered stream, and the open f was never handed over, so these
    // writes have no target.
    const double d = 1.0;
    EXPECT_EQ(Write_Versioned_Field(&d, 'd'), 1);
    EXPECT_EQ(End_Record_Line(), 1);
    // A stream that cannot be written reports the failed field.
    FILE* ro = fopen("/dev/null", "r");
    ASSERT_NE(ro, nullptr);
    EXPECT_EQ(Write_Data_Version(ro, 1.0), 1);
    fclose(ro);
}

}  // namespace
