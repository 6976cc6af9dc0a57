// Booking templates without a window: the template file "Vorlagen/Buchungen.txt"
// on a temporary database (saving with replacement by name, reading, names,
// deleting with every other byte kept), the locale-independent name fold,
// and the editor's model over the exchange list.
#include "core/entry/lbTemplateEditor.h"
#include "core/entry/lbVorlF.h"
#include "core/store/lbFold.h"

#include "../support/lbTestDb.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

namespace {

// An exchange list from UTF-8 texts: the name, then the booking lines.
wxArrayString exchangeOf(const std::vector<const char*>& texts) {
    return fieldsOf(texts);
}

// A booking line has nine fields, each closed by a tab, the last one too: account, name and amount
// for debit, the same for credit, then three more. In the file the template name and a two-digit
// line number stand in front.
const char* const kRent1 = "6700\t\t1000,00\t2800\t\t1000,00\t\t\t\t";
const char* const kRent2 = "6710\tNebenkosten\t150,00\t2800\tBank\t150,00\t01.03.2024\tMärz.pdf\tNK\t";

class TemplateFileTest : public ::testing::Test, protected lbTestDb {
protected:
    wxString path() const { return db + "/Vorlagen/Buchungen.txt"; }
    // The names of the files in "Vorlagen" (nothing temporary left behind).
    std::vector<wxString> vorlagenFiles() const {
        std::vector<wxString> names;
        for (const auto& [file, bytes] : snapshot(db + "/Vorlagen"))
            names.push_back(wxFileName(file).GetFullName());
        return names;
    }
    lbVorlF templates;
};

} // namespace

// ---- saving -----------------------------------------------------------------

TEST_F(TemplateFileTest, SavingIntoAnEmptyDatabaseWritesTheLines) {
    wxString p;
    ASSERT_TRUE(lbVorlF::strPfad(p));
    EXPECT_EQ(p, path());
    // The result counts the entries of the exchange list, the name included: one name and two
    // booking lines give 3.
    EXPECT_EQ(templates.saveSatz(exchangeOf({"Miete", kRent1, kRent2})), 3);
    // Each booking line repeats the name and gets its number, 01 and 02; the tabs of the line
    // itself are kept as they are.
    EXPECT_EQ(lbSlurp(path()), std::string("Miete\t01\t6700\t\t1000,00\t2800\t\t1000,00\t\t\t\t\r\n"
                                           "Miete\t02\t") +
                                   kRent2 + "\r\n");
    EXPECT_EQ(vorlagenFiles(), std::vector<wxString>{"Buchungen.txt"})
        << "no .bak without an old file, no .neu";
}

TEST_F(TemplateFileTest, SavingReplacesTheTemplateOfThatNameOnly) {
    struct Case {
        const char* what;
        std::string before;
        std::vector<const char*> exchange;
        std::string after;
    };
    // The quotes in this line must come through unchanged when another template is saved; they
    // have no meaning in this format.
    const std::string abschlag = "Abschlag\t01\t6300\t\t50,00\t1200\t\t50,00\t\t\t\"Q1\" Abschlag\t\r\n";
    const std::string miete2 = "Miete2\t01\t6700\t\t10,00\t1200\t\t10,00\t\t\t\t\r\n";
    const std::string zins = "Zins\t01\t7300\t\t1,00\t1200\t\t1,00\t\t\t\t\r\n";
    const std::string rent1 = std::string("Miete\t01\t") + kRent1 + "\r\n";
    // Names are compared folded and as a whole, so "miete" is replaced by "Miete" while "Miete2"
    // stays. The new block stands before the first name that sorts after it: in the unsorted file
    // that is Zins, so Miete moves to the top, its two scattered lines and the blank line
    // disappear, and Abschlag stays behind Zins. In a booking line a semicolon becomes a blank but
    // a tab still separates fields; in the name both become blanks.
    const Case cases[] = {
        {"one line replaces two, Miete2 stays",
         abschlag +
             "Miete\t01\t6700\t\t900,00\t2800\t\t900,00\t\t\t\t\r\nMiete\t02\t6710\t\t9,00\t2800\t\t9,"
             "00\t\t\t\t\r\n" +
             miete2 + zins,
         {"Miete", kRent1},
         abschlag + rent1 + miete2 + zins},
        {"another case of the name",
         abschlag + "miete\t01\t6700\t\t900,00\t2800\t\t900,00\t\t\t\t\r\n" + zins,
         {"Miete", kRent1},
         abschlag + rent1 + zins},
        {"umlauts fold too",
         "büro\t01\t6800\t\t5,00\t1200\t\t5,00\t\t\t\t\r\n" + zins,
         {"BÜRO", "6800\t\t7,00\t1200\t\t7,00\t\t\t\t"},
         "BÜRO\t01\t6800\t\t7,00\t1200\t\t7,00\t\t\t\t\r\n" + zins},
        {"an unsorted file keeps one block",
         zins + "Miete\t01\tx\t\r\n" + abschlag + "\r\nMiete\t02\ty\t\r\n",
         {"Miete", kRent1},
         rent1 + zins + abschlag},
        {"separators and line breaks become blanks",
         zins,
         {"Mi;ete\tA\nB", "6700\tMiete;Büro\t1,00\t\t\t\t\t\t\t"},
         "Mi ete A B\t01\t6700\tMiete Büro\t1,00\t\t\t\t\t\t\t\r\n" + zins},
        {"a short line gets nine fields",
         "",
         {" Kurz ", "1200\t\t1,00"},
         "Kurz\t01\t1200\t\t1,00\t\t\t\t\t\t\t\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The backup of the round before has to go, or the last case, which starts without a file,
        // would find one.
        wxRemoveFile(path() + ".bak");
        // An empty text stands for no file at all, not for an empty file; only so can the case
        // without a ".bak" be checked.
        if (c.before.empty())
            wxRemoveFile(path());
        else
            lbSpit(path(), c.before);
        const wxArrayString ex = exchangeOf(c.exchange);
        EXPECT_EQ(templates.saveSatz(ex), static_cast<int>(ex.size()));
        EXPECT_EQ(lbSlurp(path()), c.after);
        EXPECT_EQ(wxFileExists(path() + ".bak"), !c.before.empty());
        // In the case without an old file this compares with "", which relies on lbSlurp giving an
        // empty string for a missing file.
        EXPECT_EQ(lbSlurp(path() + ".bak"), c.before);
    }
}

TEST_F(TemplateFileTest, NothingIsWrittenWhenThereIsNothingToWriteOrTheFileIsUnreadable) {
    // The file must be refused as a whole. Saving rewrites all its lines, so going on with a text
    // that could not be read would destroy the templates in it.
    const std::string unreadable =
        "\xEF\xBB\xBF\xFF\xFEMiete\t01\t\r\n"; // bytes that are not UTF-8 after a UTF-8 mark
    lbSpit(path(), unreadable);
    const auto before = snapshot(db);
    EXPECT_EQ(templates.saveSatz(exchangeOf({"Miete", kRent1})), lbVorlFileError);
    // The separators turn into blanks and are trimmed away, which leaves no name. This answer
    // comes although the file is unreadable, so the name is judged before the file matters.
    EXPECT_EQ(templates.saveSatz(exchangeOf({" ;\t ", kRent1})), lbVorlNoName);
    // A name without a booking line is nothing to save: the result is 0, and the unreadable file
    // is not reported.
    EXPECT_EQ(templates.saveSatz(exchangeOf({"Miete"})), 0);
    EXPECT_EQ(templates.saveSatz(wxArrayString()), 0);
    EXPECT_EQ(snapshot(db), before);

    file->setDB("");
    wxString p;
    EXPECT_FALSE(lbVorlF::strPfad(p));
    EXPECT_EQ(p, "");
    EXPECT_EQ(templates.saveSatz(exchangeOf({"Miete", kRent1})), 0);
    // It is the missing database that makes this fail: with one, an empty list is saved as an
    // empty file, as the deleting test shows.
    EXPECT_FALSE(lbVorlF::saveLines(wxArrayString()));
    EXPECT_TRUE(lbVorlF::readNames().empty());
    file->setDB(db);
    EXPECT_EQ(snapshot(db), before);
}

// ---- reading ----------------------------------------------------------------

TEST_F(TemplateFileTest, ReadingNamesAndOneTemplate) {
    // The sample mixes good lines with a blank one, one without a second tab, one without any tab
    // and one that starts with a tab. The last line takes up "Miete" again after other names.
    lbSpit(path(), "Abschlag\t01\ta\t\r\n"
                   "Miete\t01\t6700\t\t1000,00\t2800\t\t1000,00\t\t\t\t\r\n"
                   "\r\n"
                   "Miete\t02\t6710\t\t9,00\t\t\t\t\t\t\t\r\n"
                   "Miete\tkaputt\r\n"
                   "nur Text ohne Tab\r\n"
                   "\tbeginnt mit Tab\r\n"
                   "Miete\t01\tspäter\t\r\n");
    // A name is listed once for each run of lines. The blank line does not end the run of Miete,
    // but the two lines in between do, so Miete comes a second time. A line with nothing before
    // its first tab is listed with its full text.
    EXPECT_EQ(cellsOf(lbVorlF::readNames()), (std::vector<wxString>{"Abschlag", "Miete", "nur Text ohne Tab",
                                                                    "\tbeginnt mit Tab", "Miete"}));

    // The old entries show that a template that is found replaces the whole list instead of being
    // added to it.
    wxArrayString ex = exchangeOf({"vorher", "x\t"});
    // The first run of lines of the name, in file order; a line without a
    // second tab belongs to it but gives no booking line.
    EXPECT_EQ(lbVorlF::readSatz(ex, "Miete"), 3);
    // The result 3 is the name and two booking lines. "kaputt" gives none, and "später" belongs to
    // the second run of Miete, which is not read.
    EXPECT_EQ(cellsOf(ex), (std::vector<wxString>{"Miete", "6700\t\t1000,00\t2800\t\t1000,00\t\t\t\t",
                                                  "6710\t\t9,00\t\t\t\t\t\t\t"}));

    // The name must be written as stored; a missing one leaves the list.
    for (const char* name : {"miete", "Mie", "Pacht", ""}) {
        SCOPED_TRACE(name);
        wxArrayString kept = exchangeOf({"XXX", "1200\t\t\t\t\t\t\t\t\t"});
        // Reading is stricter than saving: saving "Miete" replaces a stored "miete", but reading
        // wants the exact spelling. "Mie" shows that the beginning of a name is not enough.
        EXPECT_EQ(lbVorlF::readSatz(kept, U(name)), 0);
        EXPECT_EQ(cellsOf(kept), (std::vector<wxString>{"XXX", "1200\t\t\t\t\t\t\t\t\t"}));
    }

    // A missing file behaves like a missing name: no names, result 0 and the list left as it was.
    wxRemoveFile(path());
    EXPECT_TRUE(lbVorlF::readNames().empty());
    wxArrayString kept = exchangeOf({"XXX"});
    EXPECT_EQ(lbVorlF::readSatz(kept, "Miete"), 0);
    EXPECT_EQ(kept.size(), 1u);
}

// ---- deleting ---------------------------------------------------------------

TEST_F(TemplateFileTest, DeletingKeepsTheOtherLinesByteForByte) {
    // The second line has a semicolon and blanks at its end. Saving a template would clean such
    // things up; deleting another one must not.
    const std::string abschlag = "Abschlag\t01\t6300\t\t50,00\t1200\t\t50,00\t\t\t\"Q1\" Abschlag\t\r\n"
                                 "Abschlag\t02\t6310;x\t\t\t\t\t\t\t\t\t  \r\n";
    const std::string all = abschlag + "Miete\t01\tm\t\r\nZins\t01\tz\t\r\nmiete\t02\tm\t\r\n";
    lbSpit(path(), all);

    wxArrayString lines;
    ASSERT_TRUE(lbVorlF::readLines(lines));
    ASSERT_EQ(lines.size(), 5u);
    // Name, number and nine fields make eleven; the closing tab of the line does not open a
    // twelfth.
    EXPECT_EQ(cellsOf(lbVorlF::splitLine(lines[0])),
              (std::vector<wxString>{"Abschlag", "01", "6300", "", "50,00", "1200", "", "50,00", "", "",
                                     "\"Q1\" Abschlag"}));
    // The name is folded here as in saving, so "MIETE" takes both "Miete" and the "miete" behind
    // Zins.
    EXPECT_EQ(lbVorlF::dropTemplate(lines, "MIETE"), 2) << "every line of the name, wherever it stands";
    EXPECT_EQ(lbVorlF::dropTemplate(lines, "Mie"), 0);
    // Dropping only changes the list in memory. The file and its ".bak" change with this call.
    ASSERT_TRUE(lbVorlF::saveLines(lines));
    EXPECT_EQ(lbSlurp(path()), abschlag + "Zins\t01\tz\t\r\n");
    EXPECT_EQ(lbSlurp(path() + ".bak"), all);

    // Deleting every template writes an empty file; the old one is the .bak.
    EXPECT_EQ(lbVorlF::dropTemplate(lines, "abschlag") + lbVorlF::dropTemplate(lines, "zins"), 3);
    // The list still holds the three lines left from the first deletion, two of Abschlag and one
    // of Zins, and is empty now.
    ASSERT_TRUE(lbVorlF::saveLines(lines));
    EXPECT_EQ(lbSlurp(path()), "");
    // One generation is kept: the backup now holds the file of the save before, and the original
    // with five lines is gone.
    EXPECT_EQ(lbSlurp(path() + ".bak"), abschlag + "Zins\t01\tz\t\r\n");
}

// ---- the name fold ----------------------------------------------------------

TEST(TemplateNames, FoldIgnoresCaseWhateverTheLocale) {
    struct Case {
        const char* a;
        const char* b;
        int order; // sign of the comparison
    };
    // Equal here means one character for one: the capital ẞ folds to ß, not to "ss". "Zins" after
    // "abschlag" shows that the folded texts are ordered, because by plain character codes the
    // capital Z would come before a small a. Umlauts sort by their code, so ü comes after i.
    const Case cases[] = {
        {"büro", "BÜRO", 0},                                         // büro, BÜRO
        {"Ärger", "äRGER", 0},                                       // Ärger, äRGER
        {"straße", "STRAẞE", 0},                                     // straße, STRAẞE
        {"Łódź", "łÓDŹ", 0},                                         // Łódź, łÓDŹ
        {"\xD0\x9C\xD0\xB8\xD1\x80", "\xD0\xBC\xD0\x98\xD0\xA0", 0}, // Мир, мИР
        {"Miete", "miete", 0},
        {"Miete", "Miete2", -1},
        {"Zins", "abschlag", 1},
        {"Miete", "Müll", -1}, // i before ü
        {"", "", 0},
        {"", "a", -1},
    };
    // Copied into a string because a later setlocale call may overwrite the text the pointer leads
    // to.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    for (const char* locale : {"C", "C.UTF-8"}) {
        // Where the system lacks this locale, setlocale changes nothing, and the round runs in the
        // one set before.
        std::setlocale(LC_ALL, locale);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(locale) + " " + c.a + " " + c.b);
            const int order = lbCompareFolded(U(c.a), U(c.b));
            // Only the sign of the result is promised, so it is reduced to -1, 0 or 1 before
            // comparing.
            EXPECT_EQ((order > 0) - (order < 0), c.order);
            EXPECT_EQ(lbCompareFolded(U(c.b), U(c.a)) == 0, c.order == 0);
            // Comparing and folding must agree: two names are equal in the comparison exactly when
            // their folded texts are the same. Otherwise code using the one would disagree with
            // code using the other about which template is meant.
            EXPECT_EQ(lbFoldCase(U(c.a)) == lbFoldCase(U(c.b)), c.order == 0);
        }
    }
    // The locale belongs to the whole process, so it is put back for the tests that run after this
    // one.
    std::setlocale(LC_ALL, saved.c_str());
    // Characters without a pair stay as they are.
    EXPECT_EQ(lbFoldCase(U("ß×ı1;")), U("ß×ı1;"));
}

// ---- the editor's model -----------------------------------------------------

namespace {
// The credit amount is filled only when a credit account is given, so by default the fields
// describe a line with a debit side alone.
wxArrayString nine(const char* debitNr, const char* amount = "10,00", const char* creditNr = "") {
    return fieldsOf({debitNr, "", amount, creditNr, "", creditNr[0] ? amount : "", "", "", ""});
}
wxString lineOf(const char* debitNr, const char* amount = "10,00", const char* creditNr = "") {
    wxString line;
    // Needs an account number on one side; without one no line is made and the test fails here.
    // EXPECT is used because the ASSERT macros cannot stand in a function that returns a value.
    EXPECT_TRUE(lbTemplateEditor::lineOfFields(nine(debitNr, amount, creditNr), line));
    return line;
}
} // namespace

TEST(TemplateEditor, FieldsMakeALineOnlyWithAnAccountNumber) {
    struct Case {
        std::vector<const char*> fields;
        const char* line; // nullptr: no line
    };
    // An account on either side is enough, as the second case shows with credit only. Numbers made
    // of blanks do not count, even with a name and amounts beside them. Separators inside a field
    // become blanks, its ends are trimmed, and a short list is filled up to nine fields.
    const Case cases[] = {
        {{"6000", "Ware;n", "1.000,00 ", "", "", "", "...", "a\tb", "x\ny  "},
         "6000\tWare n\t1.000,00\t\t\t\t...\ta b\tx y\t"},
        {{"", "", "", "1200", "Bank", "5,00", "", "", ""}, "\t\t\t1200\tBank\t5,00\t\t\t\t"},
        {{"  ", "Name", "5,00", " ", "", "5,00", "", "", ""}, nullptr},
        {{"6000"}, "6000\t\t\t\t\t\t\t\t\t"},
    };
    for (const Case& c : cases) {
        // A preset text shows that a refusal leaves the caller's line untouched.
        wxString line = "unchanged";
        const bool made = lbTemplateEditor::lineOfFields(fieldsOf(c.fields), line);
        EXPECT_EQ(made, c.line != nullptr) << c.fields[0];
        EXPECT_EQ(line, c.line ? U(c.line) : wxString("unchanged"));
    }
    // The tab at the end closes the third field and opens no fourth; the blanks up to nine are
    // filled in.
    EXPECT_EQ(cellsOf(lbTemplateEditor::fieldsOfLine("1\t2\t3\t")),
              (std::vector<wxString>{"1", "2", "3", "", "", "", "", "", ""}));
}

TEST(TemplateEditor, ShowsTheRecordAndStoresTheFieldsIntoTheCurrentLine) {
    // Handing back with no lines: the fields make a one-line record, fields
    // without an account number none.
    for (const char* nr : {"6000", ""}) {
        wxArrayString none;
        // The editor works on the caller's own list: what it stores is read from "none"
        // afterwards, so that list has to outlive the editor.
        lbTemplateEditor empty(none);
        EXPECT_EQ(empty.current(), -1);
        EXPECT_EQ(empty.lineCount(), 0);
        empty.saveCurrent("Vorlage1", nine(nr, "5,00", nr[0] ? "1200" : ""));
        std::vector<wxString> expected{"Vorlage1"};
        if (nr[0])
            expected.push_back(lineOf(nr, "5,00", "1200"));
        // The name is stored in both rounds; only the booking line depends on the account number.
        EXPECT_EQ(cellsOf(none), expected);
    }

    wxArrayString ex = fieldsOf({"XXX", "6000\t\t100,00\t\t\t\t\t\t\t", "2600\t\t19,00\t\t\t\t\t\t\t"});
    lbTemplateEditor ed(ex);
    EXPECT_EQ(ed.current(), 0);
    EXPECT_EQ(ed.name(), "XXX");
    EXPECT_EQ(ed.lineFields(1)[2], "19,00");
    EXPECT_EQ(ed.lineFields(5), wxArrayString(9, wxString()));

    // Selecting line 1 stores the edited fields into line 0 first.
    ed.select(1, "Mi;ete ", nine("6010", "100,00"));
    EXPECT_EQ(ed.current(), 1);
    EXPECT_EQ(cellsOf(ex),
              (std::vector<wxString>{"Mi ete", lineOf("6010", "100,00"), lineOf("2600", "19,00")}));
    ed.saveCurrent("Miete", nine("2610", "19,00"));
    EXPECT_EQ(cellsOf(ex),
              (std::vector<wxString>{"Miete", lineOf("6010", "100,00"), lineOf("2610", "19,00")}));
}

TEST(TemplateEditor, PlusRemoveAndMove) {
    wxArrayString ex;
    lbTemplateEditor ed(ex);
    // "+" on an empty list takes the fields as line 1; they stay shown.
    EXPECT_FALSE(ed.add("Satz", nine("6000")));
    // The false result tells this case from the one below: the shown fields became the first line,
    // and no second line was started.
    EXPECT_EQ(cellsOf(ex), (std::vector<wxString>{"Satz", lineOf("6000")}));
    EXPECT_EQ(ed.current(), 0);
    // "+" after line 1: line 2 starts as a copy of line 1 and is current;
    // handing back without an account number keeps the copy.
    EXPECT_TRUE(ed.add("Satz", nine("6001")));
    EXPECT_EQ(ed.current(), 1);
    ed.saveCurrent("Satz", nine(""));
    EXPECT_EQ(cellsOf(ex), (std::vector<wxString>{"Satz", lineOf("6001"), lineOf("6001")}));
    EXPECT_TRUE(ed.add("Satz", nine("6002")));
    EXPECT_EQ(cellsOf(ex), (std::vector<wxString>{"Satz", lineOf("6001"), lineOf("6002"), lineOf("6002")}));

    // Moving: the current line (index 2) goes up twice, not further.
    ed.saveCurrent("Satz", nine("6003"));
    EXPECT_TRUE(ed.move(-1));
    EXPECT_TRUE(ed.move(-1));
    EXPECT_FALSE(ed.move(-1));
    EXPECT_EQ(ed.current(), 0);
    EXPECT_EQ(cellsOf(ex), (std::vector<wxString>{"Satz", lineOf("6003"), lineOf("6001"), lineOf("6002")}));
    EXPECT_TRUE(ed.move(+1));
    EXPECT_EQ(ed.current(), 1);
    EXPECT_TRUE(ed.move(+1));
    EXPECT_FALSE(ed.move(+1));
    EXPECT_EQ(cellsOf(ex), (std::vector<wxString>{"Satz", lineOf("6001"), lineOf("6002"), lineOf("6003")}));

    // Removing: the line at the same place becomes current, or the last.
    struct Step {
        int remove;
        bool removed;
        int current;
        int left;
    };
    const Step steps[] = {
        {1, true, 1, 2}, {1, true, 0, 1}, {5, false, 0, 1}, {-1, false, 0, 1}, {0, true, -1, 0}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.remove);
        EXPECT_EQ(ed.remove(s.remove), s.removed);
        EXPECT_EQ(ed.current(), s.current);
        EXPECT_EQ(ed.lineCount(), s.left);
    }
    EXPECT_FALSE(ed.move(+1));
    // The name survives the removal of the last line, so the list does not become empty.
    EXPECT_EQ(cellsOf(ex), (std::vector<wxString>{"Satz"}));
}

TEST_F(TemplateFileTest, EditorLoadsAStoredTemplate) {
    lbSpit(path(), "Miete\t01\t6700\t\t1000,00\t2800\t\t1000,00\t\t\t\t\r\n");
    wxArrayString ex = fieldsOf({"XXX", "6000\t\t1,00\t\t\t\t\t\t\t", "6001\t\t1,00\t\t\t\t\t\t\t"});
    lbTemplateEditor ed(ex);
    ed.select(1, "XXX", nine("6000"));
    EXPECT_FALSE(ed.load("miete"));
    EXPECT_EQ(ex.size(), 3u);
    EXPECT_EQ(ed.current(), 1);
    EXPECT_TRUE(ed.load("Miete"));
    // The stored template has one line where the list had two; the surplus line must be gone as
    // well.
    EXPECT_EQ(cellsOf(ex), (std::vector<wxString>{"Miete", "6700\t\t1000,00\t2800\t\t1000,00\t\t\t\t"}));
    EXPECT_EQ(ed.current(), 0);
}
