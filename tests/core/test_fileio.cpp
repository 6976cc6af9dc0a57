// Low-level file access: encoding detection, safe whole-file replacement,
// appends and line splitting.
#include "core/store/lbFileIO.h"

#include "../support/lbTestDb.h"
#include "../support/lbTestUtil.h"

#include <gtest/gtest.h>

#include <wx/dir.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {
const wxString kSchluessel = wxString::FromUTF8("Schlüssel");

// Names of all entries of a directory, sorted.
std::vector<wxString> entries(const wxString& dir) {
    wxArrayString found;
    // Hidden files are included so that a leftover temporary file with a leading dot would show as
    // well. Without wxDIR_DIRS the search stays in this directory and does not descend.
    wxDir::GetAllFiles(dir, &found, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    std::vector<wxString> names;
    // Reduced to the bare names, because the path of the temporary directory differs from run to
    // run.
    for (const wxString& f : found)
        names.push_back(wxFileName(f).GetFullName());
    // The order in which a directory lists its files is not fixed, so the names are sorted before
    // they are compared.
    std::sort(names.begin(), names.end());
    return names;
}
} // namespace

TEST(FileIO, EncodingsReadBackTheSameText) {
    struct Case {
        const char* name;
        // A std::string and not a char pointer, because UTF-16 text contains NUL bytes. That case
        // gives its length explicitly: 2 bytes for the mark and 9 characters of 2 bytes make 20.
        std::string bytes;
    };
    // Without a mark the bytes decide: 0xFC cannot occur in UTF-8, so that text is read as
    // Latin-1. Marks are removed, even when there are two in a row.
    const Case cases[] = {
        {"Latin-1", "Schl\xFCssel"},
        {"UTF-8 without BOM", "Schlüssel"},
        {"UTF-8 with BOM", "\xEF\xBB\xBFSchlüssel"},
        {"UTF-8 with a doubled BOM", "\xEF\xBB\xBF\xEF\xBB\xBFSchlüssel"},
        {"UTF-16LE with BOM", std::string("\xFF\xFES\0c\0h\0l\0\xFC\0s\0s\0e\0l\0", 20)},
    };
    lbTempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const wxString path = dir / "text.csv";
        lbSpit(path, c.bytes);
        wxString text;
        ASSERT_TRUE(lbReadTextFile(path, text));
        EXPECT_EQ(text, kSchluessel);
        // The same bytes decoded without a file must give the same text, so both ways have to
        // share their detection.
        EXPECT_EQ(lbDecodeText(c.bytes), kSchluessel);
    }
}

// The byte-order mark decides; bytes that do not fit the encoding it names
// make the file unreadable instead of reading as an empty text.
TEST(FileIO, BytesThatDoNotFitTheirByteOrderMarkCannotBeRead) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // 0xFC would be fine as unmarked Latin-1 but not behind a UTF-8 mark. The 7 bytes of UTF-16
    // leave half a unit over. The UTF-32LE value is 0x44BF3B0C, above the limit 0x10FFFF. Its mark
    // begins with the UTF-16LE mark, so the longer one has to be tried first; as UTF-16 these
    // bytes would pass.
    const Case cases[] = {
        {"UTF-8 BOM, Latin-1 byte", "\xEF\xBB\xBFSchl\xFCssel\r\n"},
        {"UTF-16LE BOM, odd length", std::string("\xFF\xFEO\0K\0!", 7)},
        {"UTF-32LE BOM, beyond Unicode", std::string("\xFF\xFE\0\0\x0C;\xBF\x44", 8)},
        {"UTF-32BE BOM, a surrogate", std::string("\0\0\xFE\xFF\0\0\xD8\0", 8)},
    };
    lbTempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const wxString path = dir / "text.csv";
        lbSpit(path, c.bytes);
        // Filled beforehand, to show that a failed read empties the text and does not leave the
        // old one standing.
        wxString text = "old";
        EXPECT_FALSE(lbReadTextFile(path, text));
        EXPECT_TRUE(text.empty());
    }
    // A file holding only a byte-order mark is an empty text, not an error.
    const wxString path = dir / "bom.csv";
    lbSpit(path, "\xEF\xBB\xBF");
    wxString text = "old";
    EXPECT_TRUE(lbReadTextFile(path, text));
    EXPECT_TRUE(text.empty());
}

TEST(FileIO, Latin1FixtureIsDetected) {
    wxString text;
    ASSERT_TRUE(lbReadTextFile(LODO_TEST_DATA "/file_latin1.csv", text));
    // Decoding leaves the line ends alone; CR LF is still there for the splitting that comes
    // later.
    EXPECT_EQ(text, "1200;" + kSchluessel + ";BSA;\r\n");
}

TEST(FileIO, ReadingAMissingFileFails) {
    lbTempDir dir;
    wxString text = "old";
    EXPECT_FALSE(lbReadTextFile(dir / "none.csv", text));
    EXPECT_TRUE(text.empty());
}

TEST(FileIO, WrittenTextIsUtf8WithoutBom) {
    // The comparison covers all bytes, so a mark in front of the text would fail it.
    EXPECT_EQ(lbToUtf8(kSchluessel), "Schlüssel");
}

TEST(FileIO, ReplaceKeepsBakAndLeavesNoTemporaryFiles) {
    lbTempDir dir;
    const wxString path = dir / "Kontenliste.csv";

    // First write: nothing to keep, so no .bak appears.
    ASSERT_TRUE(lbReplaceFile(path, "eins\r\n", true));
    EXPECT_EQ(lbSlurp(path), "eins\r\n");
    EXPECT_FALSE(wxFileName::FileExists(path + ".bak"));

    ASSERT_TRUE(lbReplaceFile(path, "zwei\r\n", true));
    EXPECT_EQ(lbSlurp(path), "zwei\r\n");
    // The .bak holds the content directly before this write, so just one earlier version is kept.
    EXPECT_EQ(lbSlurp(path + ".bak"), "eins\r\n");

    // Without keepBak the older copy stays as it was.
    ASSERT_TRUE(lbReplaceFile(path, "drei\r\n", false));
    EXPECT_EQ(lbSlurp(path), "drei\r\n");
    // The file held "zwei" before this write, so the .bak is now two versions behind.
    EXPECT_EQ(lbSlurp(path + ".bak"), "eins\r\n");

    // Exactly these two names: whatever the replacement needed in between has to be gone after
    // three writes.
    EXPECT_EQ(entries(dir.path()), (std::vector<wxString>{"Kontenliste.csv", "Kontenliste.csv.bak"}));
}

TEST(FileIO, WritesIntoAMissingDirectoryFail) {
    lbTempDir dir;
    // Neither call creates the missing parent directory; both report the failure, and no file is
    // left one level higher.
    EXPECT_FALSE(lbReplaceFile(dir / "fehlt/a.csv", "x\r\n", true));
    EXPECT_FALSE(lbAppendFile(dir / "fehlt/a.csv", "x\r\n"));
    EXPECT_TRUE(entries(dir.path()).empty());
}

TEST(FileIO, AppendAddsToTheEnd) {
    lbTempDir dir;
    const wxString path = dir / "Journal.csv";
    // The first append also creates the file. The bytes are written as given, so the caller
    // supplies the line end.
    ASSERT_TRUE(lbAppendFile(path, "a;\r\n"));
    ASSERT_TRUE(lbAppendFile(path, "b;\r\n"));
    EXPECT_EQ(lbSlurp(path), "a;\r\nb;\r\n");
}

TEST(FileIO, SplitLinesAtEveryLineEnd) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<wxString> lines;
    };
    // A line end closes its line, so a final one gives no extra empty line, while text without one
    // still counts. CR LF is a single end, but LF CR is two, which puts an empty line between "a"
    // and "b".
    const Case cases[] = {
        {"CR LF", "a;\r\nb;\r\n", {"a;", "b;"}},
        {"LF", "a;\nb;\n", {"a;", "b;"}},
        {"CR", "a;\rb;\r", {"a;", "b;"}},
        {"mixed, no final line end", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"empty lines kept", "a\r\n\r\n\nb\r\n", {"a", "", "", "b"}},
        {"LF CR is two line ends", "a\n\rb", {"a", "", "b"}},
        {"empty text", "", {}},
        {"only a line end", "\r\n", {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wxArrayString got = lbSplitLines(c.text);
        EXPECT_EQ(std::vector<wxString>(got.begin(), got.end()), c.lines);
    }
}

// The line-by-line reader gives the lines of the whole-file reading, across
// its blocks (a CR LF split between two), in every encoding it detects.
TEST(TextLines, GiveTheLinesOfTheWholeFile) {
    lbTempDir dir;
    // One byte short of 65536: the CR that follows lands on offset 65535 and the LF on 65536,
    // which splits the pair for a reader with blocks of that size.
    const std::string block(65535, 'a');
    // Some literals are broken in two because a hex escape takes in every hex digit that follows,
    // such as the "c" of "che". In the case with Latin-1 after a block, the start is plain ASCII
    // and does not yet reveal the encoding.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"one line without line end", "x;y"},
        {"CR LF, LF and CR, empty lines", "a\r\n\r\nb\nc\rd\r\n"},
        {"CR LF across two blocks", block + "\r\nzwei\r\n"},
        {"a line longer than a block", std::string(200000, 'b') + "\r\nc"},
        {"UTF-8 with marks", "\xEF\xBB\xBF\xEF\xBB\xBF"
                             "B\xC3\xBCro;1\r\n"},
        {"Latin-1", "B\xFCro;1\r\nK\xFC"
                    "che\r\n"},
        {"Latin-1 only after a block", block + "\r\nB\xFCro\r\n"},
        {"UTF-16", std::string("\xFF\xFE"
                               "a\0;\0\r\0\n\0b\0",
                               12)},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        const wxString path = dir / "f.csv";
        lbSpit(path, bytes);
        wxString text;
        ASSERT_TRUE(lbReadTextFile(path, text));
        lbTextLines lines;
        ASSERT_TRUE(lines.open(path));
        wxArrayString read;
        for (wxString line; lines.next(line);)
            read.Add(line);
        // The loop stops at the first false from next, so failed is asked afterwards to tell a
        // complete read from a broken one.
        EXPECT_FALSE(lines.failed());
        EXPECT_EQ(cellsOf(read), cellsOf(lbSplitLines(text)));
    }
    lbSpit(dir / "f.csv", "\xEF\xBB\xBF"
                          "B\xFCro");
    lbTextLines marked;
    // The refusal comes from open itself, before a single line has been handed out.
    EXPECT_FALSE(marked.open(dir / "f.csv")) << "bytes that do not fit their mark";
    lbTextLines missing;
    EXPECT_FALSE(missing.open(dir / "fehlt.csv"));
}
