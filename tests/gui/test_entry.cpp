// The entry window "Eintrag" on a temporary database with a small chart of
// accounts (written as "Konten/Kontenliste.csv" and indexed), the program
// clock fixed to 3 March 2024, 14:05:09. Every save is checked on disk: the
// journal file of the month, the ledger sheets and the account list.
#include "core/app/lbFu.h"
#include "core/entry/lbRecordCheck.h"
#include "core/posting/lbIni.h"
#include "core/store/lbFile.h"
#include "core/store/lbTables.h"
#include "gui/app/lbAbW.h"
#include "gui/entry/lbDateD.h"
#include "gui/entry/lbDial.h"
#include "gui/entry/lbFaWin.h"
#include "gui/posting/lbJourLi.h"
#include "gui/posting/lbKoNuD.h"

#include "../support/lbGuiTestUtil.h"
#include "../support/lbTestCharts.h"
#include "../support/lbTestDb.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// One typed booking line: the nine fields in column order.
struct Typed {
    // The order of the members is the order of the columns; type() puts them into the fields by
    // index.
    const char* debitNr;
    const char* debitName;
    const char* debitAmount;
    const char* creditNr;
    const char* creditName;
    const char* creditAmount;
    // Defaults for the last three fields let a case spell out just the two accounts and amounts.
    const char* date = "01.03.2024";
    const char* voucher = "R-17.pdf";
    const char* remark = "Test";
};

// The first line of a ledger sheet. The journal file has no such line, so the tests compare it
// without one.
const std::string kHeader = "Datum;KS Nr;KS Betrag;KH Nr;KH Betrag;1. Gegenk.;GK Betrag;Typ GK;\r\n";

class EntryTest : public ::testing::Test, protected lbTestDb, protected lbWindowFixture<lbFaWin> {
protected:
    std::unique_ptr<lbAbW> clip;
    lbMemRows accounts{15};
    lbAbW* savedClip = nullptr;

    void SetUp() override {
        ASSERT_TRUE(created);
        savedClip = lbAbOb;
        clip = std::make_unique<lbAbW>();
        lbAbOb = clip.get();

        ASSERT_EQ(loadChart(lbEntryChart + "2880;Kasse;BSA;;;;;;;;;;;;;\r\n", accounts),
                  std::make_pair(5, 5)); // rows read, rows indexed
    }

    void TearDown() override {
        closeWindow(); // before its clipboard object goes
        lbAbOb = savedClip;
    }

    void open() { openWindow(0); }

    wxTextCtrl* field(int column) const { return get<wxTextCtrl>(lbID_FA_FIELD + column); }
    wxButton* saveButton() const { return get<wxButton>(lbID_FA_SAVE); }
    lbSatzLi* lines() const { return win->lineList(); }

    void type(const Typed& t) {
        const char* texts[] = {t.debitNr,      t.debitName, t.debitAmount, t.creditNr, t.creditName,
                               t.creditAmount, t.date,      t.voucher,     t.remark};
        for (int i = 0; i < LF_COUNT; ++i)
            field(i)->SetValue(U(texts[i]));
    }
    // Types a line and takes it over.
    void addLine(const Typed& t) {
        type(t);
        click(lbID_FA_ADD);
    }

    std::vector<wxString> fieldTexts() const {
        std::vector<wxString> out;
        for (int i = 0; i < LF_COUNT; ++i)
            out.push_back(field(i)->GetValue());
        return out;
    }

    void expectPending(bool pending) {
        EXPECT_EQ(win->isPending(), pending);
        EXPECT_EQ(saveButton()->GetBackgroundColour(),
                  pending ? lbFaWin::pendingColour() : win->normalSaveColour());
    }
};

} // namespace

// ---- building ---------------------------------------------------------------

TEST_F(EntryTest, WindowHasItsFieldsButtonsAndLists) {
    // The journal of the month is shown at once, newest record first.
    lbSpit(journalFile(), "01.03.2024 10:00:00;4400;;10,00;1200;;10,00;01.03.2024;A;alt;\r\n"
                          "02.03.2024 11:00:00;1200;;5,00;4400;;5,00;02.03.2024;B;neu;\r\n"
                          "-;1200;;1,00;4400;;1,00;02.03.2024;B;neu2;\r\n");
    open();
    EXPECT_EQ(win->GetId(), 500);
    EXPECT_EQ(win->GetBackgroundColour(), wxColour(204, 255, 187));

    // Fields 352 to 360 with their widths, the amounts right-aligned; the
    // small buttons only where the column's code is odd.
    const char* const buttonLabels[LF_COUNT] = {nullptr, "<>", "%", nullptr, "<>", "%", "<>", "<>", nullptr};
    for (int i = 0; i < LF_COUNT; ++i) {
        SCOPED_TRACE(i);
        wxTextCtrl* f = field(i);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->GetValue(), i >= LF_DATE ? "..." : "");
        if (i == LF_DATE) {
            // At least the column, and wide enough for a whole date.
            EXPECT_GE(f->GetSize().GetWidth(), stGrux[i].width - 1);
            EXPECT_GE(f->GetSize().GetWidth(),
                      f->GetTextExtent("00.00.0000").GetWidth() + 16); // the theme's margins
        } else if (i == LF_REMARK) {
            // At the main frame's width the remark makes room for the tax key.
            EXPECT_LE(f->GetSize().GetWidth(), stGrux[i].width - 1);
            EXPECT_GE(f->GetSize().GetWidth(), 120);
        } else {
            EXPECT_EQ(f->GetSize().GetWidth(), stGrux[i].width - 1);
        }
        EXPECT_EQ(f->HasFlag(wxTE_RIGHT), stGrux[i].code == 5);
        wxWindow* b = win->FindWindow(lbID_FA_BUTTON + i);
        if (buttonLabels[i]) {
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->GetLabel(), buttonLabels[i]);
            EXPECT_EQ(b->GetSize().GetWidth(), 20);
        } else {
            EXPECT_EQ(b, nullptr);
        }
    }

    // The labels: each heading with one blank after it, trailing blanks kept.
    std::vector<wxString> texts;
    for (wxWindow* child : win->GetChildren())
        if (auto* st = dynamic_cast<wxStaticText*>(child))
            texts.push_back(st->GetLabel());
    std::vector<wxString> expectedTexts;
    for (int i = 0; i < LF_COUNT; ++i)
        expectedTexts.push_back(wxString(stGrux[i].heading) + " ");
    for (const char* t : {"Steuer ", "Buchungssatz,  in Journal speichern:", "Buchungsdatum ",
                          "   03.03.2024", "   spezielle Buchungen:", " Journal:", "März 2024"})
        expectedTexts.push_back(U(t));
    EXPECT_EQ(texts, expectedTexts);
    EXPECT_EQ(texts[7], "Beleg           ");
    EXPECT_EQ(texts[8], "Bemerkung        ");

    struct Button {
        int id;
        const char* label;
        bool enabled;
    };
    const Button buttons[] = {
        {342, "Zeile\nzu Satz", true}, {343, "Vorlage\noder\n ändern", true},
        {346, "speichern", true},      {347, "leeren", true},
        {348, "Storno", true},         {350, "Re. aus", true},
        {351, "Re. ein", true},
    };
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.id);
        auto* w = get<wxButton>(b.id);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->GetLabel(), U(b.label));
        EXPECT_EQ(w->IsEnabled(), b.enabled);
    }
    EXPECT_EQ(get<wxButton>(342)->GetSize(), wxSize(80, 50));
    EXPECT_EQ(get<wxButton>(343)->GetSize(), wxSize(80, 50));

    // The record's booking date, today, with a calendar button the keyboard
    // reaches; the line's tax key beside the amounts.
    EXPECT_EQ(get<wxTextCtrl>(lbID_FA_BOOKING_DATE)->GetValue(), "03.03.2024");
    EXPECT_EQ(get<wxButton>(lbID_FA_BOOKING_CAL)->GetLabel(), "<>");
    EXPECT_TRUE(get<wxButton>(lbID_FA_BOOKING_CAL)->AcceptsFocusFromKeyboard());
    auto* taxKey = get<wxChoice>(lbID_FA_TAX_KEY);
    ASSERT_NE(taxKey, nullptr);
    EXPECT_EQ(taxKey->GetStrings(),
              (wxArrayString(
                  5, std::vector<wxString>{"ohne", "VSt 19 %", "VSt 7 %", "USt 19 %", "USt 7 %"}.data())));
    EXPECT_EQ(taxKey->GetSelection(), 0);
    EXPECT_EQ(get<wxStaticText>(lbID_FA_JOURNAL_MONTH)->GetLabel(), U("März 2024"));

    // The line list: nine columns of the journal table, on its own colour.
    lbSatzLi* list = get<lbSatzLi>(lbID_FA_LINES);
    ASSERT_EQ(list, lines());
    ASSERT_EQ(list->GetColumnCount(), LF_COUNT);
    wxListItem col;
    col.SetMask(wxLIST_MASK_TEXT);
    for (int i = 0; i < LF_COUNT; ++i) {
        ASSERT_TRUE(list->GetColumn(i, col));
        EXPECT_EQ(col.GetText(), wxString(stGrux[i].heading));
        EXPECT_EQ(list->GetColumnWidth(i), stGrux[i].width);
    }
    EXPECT_EQ(list->GetBackgroundColour(), wxColour(255, 221, 255));
    EXPECT_EQ(list->GetMinSize(), wxSize(1080, 160));
    EXPECT_EQ(list->GetItemCount(), 0);
    expectPending(false);

    lbJourLi* journal = win->journalList();
    ASSERT_NE(journal, nullptr);
    EXPECT_EQ(journal->GetId(), 500);
    EXPECT_EQ(journal->GetColumnCount(), 10);
    EXPECT_EQ(journal->GetMinSize(), wxSize(1166, 185));
    EXPECT_GE(journal->GetColumnWidth(0), journal->GetTextExtent("02.03.2024 11:00:00").GetWidth())
        << "the whole time stamp is readable";
    ASSERT_EQ(journal->rowCount(), 3);
    EXPECT_EQ(journal->cell(0, 0), "02.03.2024 11:00:00");
    EXPECT_EQ(journal->cell(1, 0), "-");
    EXPECT_EQ(journal->cell(2, 0), "01.03.2024 10:00:00");

    // Everything fits into the frame's width; the journal takes the height
    // that is left.
    const int right = win->GetClientSize().GetWidth();
    for (wxWindow* child : win->GetChildren()) {
        SCOPED_TRACE(child->GetLabel());
        EXPECT_LE(child->GetRect().GetRight(), right);
    }
    EXPECT_GE(journal->GetSize().GetHeight(), 185);
    EXPECT_LE(journal->GetRect().GetBottom(), win->GetClientSize().GetHeight());
}

// ---- taking lines over ------------------------------------------------------

TEST_F(EntryTest, LineIsTakenOverNormalisedAndTheFieldsAreReset) {
    open();
    addLine({"4400", "Erlöse 19%", "1.190,00", "1200", "Bank", "1.190,00", "01.03.2024", "R;1", "a;b"});
    ASSERT_EQ(lines()->rowCount(), 1);
    const std::vector<wxString> row = {"4400",    U("Erlöse 19%"), "1190,00", "1200", "Bank",
                                       "1190,00", "01.03.2024",    "R 1",     "a b"};
    EXPECT_EQ(cellsOf(*lines())[0], row);
    EXPECT_EQ(lines()->GetItemCount(), 1);
    EXPECT_EQ(lines()->GetItemText(0, 2), "1.190,00") << "what the list shows: the display form";
    EXPECT_EQ(fieldTexts(), (std::vector<wxString>{"", "", "", "", "", "", "", "...", "..."}));
    expectPending(true);

    // A second line goes below the first; an account without a name is fine.
    addLine({"6000", "", "5", "", "", "", "", "...", "..."});
    ASSERT_EQ(lines()->rowCount(), 2);
    EXPECT_EQ(lines()->cell(1, 0), "6000");
    EXPECT_EQ(lines()->cell(1, 8), "") << "the placeholder is no remark";
    expectPending(true);

    click(lbID_FA_CLEAR);
    EXPECT_EQ(lines()->rowCount(), 0);
    expectPending(false);
}

TEST_F(EntryTest, RefusedLinesKeepTheFields) {
    open();
    struct Case {
        Typed typed;
        const char* message;
    };
    // The first case has names and amounts but no number on either side, the second has numbers
    // but no amount.
    const Case cases[] = {
        {{"", "Bank", "100,00", "", "Kasse", "100,00"}, "keine Kontonummer!"},
        {{"4400", "", "", "1200", "", ""}, "kein Geld!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        type(c.typed);
        // Taken before the click, so the comparison shows that a refused line can be corrected
        // without typing it again.
        const auto typed = fieldTexts();
        wxTEST_DIALOG(click(lbID_FA_ADD), lbExpectMessage(U(c.message), "Zeile"));
        EXPECT_EQ(fieldTexts(), typed);
        EXPECT_EQ(lines()->rowCount(), 0);
        expectPending(false);
    }

    // An empty path stands for no chosen database. The line itself is good, so the refusal comes
    // from this alone.
    file->setDB("");
    type({"4400", "", "100,00", "1200", "", "100,00"});
    const auto typed = fieldTexts();
    wxTEST_DIALOG(click(lbID_FA_ADD), lbExpectMessage(U("Zuerst im Menu Verzeichnis wählen!"), "Zeile"));
    EXPECT_EQ(fieldTexts(), typed);
    EXPECT_EQ(lines()->rowCount(), 0);
}

// ---- saving -----------------------------------------------------------------

TEST_F(EntryTest, SimpleRecordIsSavedAsOneRecord) {
    open();
    const std::string listBefore = lbSlurp(listFile());
    addLine({"4400", "Erlöse 19%", "1.190,00", "1200", "Bank", "1.190,00", "01.03.2024", "R-17.pdf", "a;b"});
    click(lbID_FA_SAVE); // no message

    EXPECT_EQ(lines()->rowCount(), 0);
    expectPending(false);
    const std::string line =
        U("03.03.2024 14:05:09;4400;Erlöse 19%;1190,00;1200;Bank;1190,00;01.03.2024;R-17.pdf;a b;\r\n")
            .utf8_string();
    EXPECT_EQ(lbSlurp(journalFile()), line);
    EXPECT_EQ(lbSlurp(ledger("Ertrag", "4400")),
              kHeader + "03.03.2024 14:05:09;4400;1190,00;;;1200;1190,00;BSA;\r\n");
    EXPECT_EQ(lbSlurp(ledger("Aktiva", "1200")),
              kHeader + "03.03.2024 14:05:09;;;1200;1190,00;4400;1190,00;EFE;\r\n");
    EXPECT_EQ(listLine("4400"),
              U("4400;Erlöse 19%;EFE;;1190,00;;-1190,00;03.03.2024 14:05:09;1190,00;;;;;;;").utf8_string());
    EXPECT_EQ(listLine("1200"), "1200;Bank;BSA;;;1190,00;1190,00;03.03.2024 14:05:09;1190,00;;;;;;;");
    EXPECT_EQ(lbSlurp(listFile() + ".bak"), listBefore);

    lbJourLi* journal = win->journalList();
    ASSERT_EQ(journal->rowCount(), 1);
    EXPECT_EQ(journal->cell(0, 0), "03.03.2024 14:05:09");
    EXPECT_EQ(journal->cell(0, 9), "a b");
    EXPECT_EQ(journal->GetItemCount(), 1);
}

TEST_F(EntryTest, SplitRecordWithUnequalTotalsIsRefusedThenSavedCorrected) {
    open();
    const auto before = snapshot(db);
    auto compose = [&](const char* credit) {
        addLine({"6000", "Wareneingang", "100,00", "", "", ""});
        addLine({"2600", "Vorsteuer 19%", "19,00", "", "", ""});
        addLine({"", "", "", "4400", "Erlöse 19%", credit});
    };

    compose("118,00");
    expectPending(true);
    const lbCells composed = cellsOf(*lines());
    wxTEST_DIALOG(click(lbID_FA_SAVE), lbExpectMessage(U("Summen stimmen nicht überein!"), "Buchung Fehler"));
    EXPECT_EQ(snapshot(db), before) << "nothing is written";
    EXPECT_EQ(cellsOf(*lines()), composed) << "the lines stay";
    EXPECT_EQ(win->journalList()->rowCount(), 0);
    expectPending(false); // normal colour although the lines are still there

    // A further line colours the button again.
    addLine({"6000", "", "1,00", "", "", ""});
    expectPending(true);

    click(lbID_FA_CLEAR);
    compose("119,00");
    click(lbID_FA_SAVE);
    EXPECT_EQ(lines()->rowCount(), 0);
    expectPending(false);
    EXPECT_EQ(lbSlurp(journalFile()),
              "03.03.2024 14:05:09;6000;Wareneingang;100,00;;;;01.03.2024;R-17.pdf;Test;\r\n"
              "-;2600;Vorsteuer 19%;19,00;;;;01.03.2024;R-17.pdf;Test;\r\n" +
                  U("-;;;;4400;Erlöse 19%;119,00;01.03.2024;R-17.pdf;Test;\r\n").utf8_string());
    EXPECT_EQ(lbSlurp(ledger("Aufwand", "6000")),
              kHeader + "03.03.2024 14:05:09;6000;100,00;;;4400;119,00;EFE;\r\n");
    EXPECT_EQ(lbSlurp(ledger("Aktiva", "2600")),
              kHeader + "03.03.2024 14:05:09;2600;19,00;;;4400;119,00;EFE;\r\n");
    EXPECT_EQ(lbSlurp(ledger("Ertrag", "4400")),
              kHeader + "03.03.2024 14:05:09;;;4400;119,00;6000;100,00;EFA;\r\n");
    EXPECT_EQ(listLine("6000"), "6000;Wareneingang;EFA;;100,00;;-100,00;03.03.2024 14:05:09;100,00;;;;;;;");
    EXPECT_EQ(listLine("2600"), "2600;Vorsteuer 19%;BSA;;19,00;;-19,00;03.03.2024 14:05:09;19,00;;;;;;;");
    EXPECT_EQ(listLine("4400"),
              U("4400;Erlöse 19%;EFE;;;119,00;119,00;03.03.2024 14:05:09;119,00;;;;;;;").utf8_string());

    lbJourLi* journal = win->journalList();
    ASSERT_EQ(journal->rowCount(), 3);
    EXPECT_EQ(journal->cell(0, 0), "03.03.2024 14:05:09");
    EXPECT_EQ(journal->cell(1, 0), "-");
    EXPECT_EQ(journal->cell(2, 6), "119,00");
}

TEST_F(EntryTest, EngineRefusalsShowTheirMessageAndWriteNothing) {
    open();
    const auto before = snapshot(db);
    struct Case {
        Typed typed;
        const char* message;
    };
    const Case cases[] = {
        {{"1200", "Bank", "50,00", "1200", "Bank", "50,00"}, "Gleiche Kontonummern!"},
        {{"4400", "", "0,00", "1200", "", "0,00"}, "Nullzeile!"},
        {{"4400", "", "-5,00", "1200", "", "-5,00"}, "Negative Werte!"},
        {{"4400", "", "abc", "1200", "", "abc"}, "Kein gültige Zahl!"},
        // A point that is no thousands point is not dropped: 12.50 is not 1250.
        {{"4400", "", "12.50", "1200", "", "12.50"}, "Kein gültige Zahl!"},
        {{"4400", "", "1 190,00", "1200", "", "1190,00"}, "Kein gültige Zahl!"},
        {{"4400", "", "10,00", "", "Bank", "10,00"}, "Kontonummer fehlt!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        click(lbID_FA_CLEAR);
        addLine(c.typed);
        ASSERT_EQ(lines()->rowCount(), 1);
        const lbCells composed = cellsOf(*lines());
        wxTEST_DIALOG(click(lbID_FA_SAVE), lbExpectMessage(U(c.message), "Buchung Fehler"));
        EXPECT_EQ(cellsOf(*lines()), composed);
        expectPending(false);
        EXPECT_EQ(win->journalList()->rowCount(), 0);
        EXPECT_EQ(snapshot(db), before);
    }
}

TEST_F(EntryTest, UnknownAccountKeepsThePendingColour) {
    open();
    const auto before = snapshot(db);
    addLine({"4400", "", "10,00", "1200", "", "10,00"});
    // The first line is good, so the check has to go through the whole record. The message names
    // the number that is not in the chart.
    addLine({"9999", "Unbekannt", "5,00", "1200", "", "5,00"});
    wxTEST_DIALOG(click(lbID_FA_SAVE), lbExpectMessage("Konto:9999gibt es nicht!", "Buchung Fehler"));
    EXPECT_EQ(lines()->rowCount(), 2);
    // Unlike after the refusals above, the record is still marked as waiting to be saved.
    expectPending(true);
    EXPECT_EQ(snapshot(db), before);

    wxString number;
    // The number is an output: on false it holds the account that was not found.
    EXPECT_FALSE(win->checkKoNr(number));
    EXPECT_EQ(number, "9999");
    click(lbID_FA_CLEAR);
    addLine({"4400", "", "10,00", "1200", "", "10,00"});
    EXPECT_TRUE(win->checkKoNr(number));
}

TEST_F(EntryTest, SaveDoesNothingWithoutLinesOrDatabase) {
    open();
    const auto before = snapshot(db);
    click(lbID_FA_SAVE); // an empty list: no message (an unexpected one fails the test)
    expectPending(false);

    addLine({"4400", "", "10,00", "1200", "", "10,00"});
    // Taken away after the line was added, because the take-over itself needs a database.
    file->setDB("");
    click(lbID_FA_SAVE);
    EXPECT_EQ(lines()->rowCount(), 1);
    // Nothing was tried, so the record still waits to be saved and no message appears.
    expectPending(true);
    EXPECT_EQ(win->journalList()->rowCount(), 0);
    file->setDB(db);
    EXPECT_EQ(snapshot(db), before);
}

TEST_F(EntryTest, FailedWritesNameTheFileAndKeepTheLines) {
    open();
    addLine({"4400", "", "10,00", "1200", "", "10,00"});
    const lbCells composed = cellsOf(*lines());

    // The journal file cannot be written: a directory stands in its way.
    ASSERT_TRUE(wxFileName::Mkdir(journalFile(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    wxTEST_DIALOG(click(lbID_FA_SAVE), lbExpectMessage("Schreibfehler: " + journalFile(), "Buchung Fehler"));
    EXPECT_EQ(cellsOf(*lines()), composed);
    EXPECT_EQ(win->journalList()->rowCount(), 0);
    // The failed attempt resets the colour, but the lines stay and can be saved again, as the
    // second part does.
    expectPending(false);
    // The way has to be free again, so that the next save gets past the journal and fails at the
    // account list.
    ASSERT_TRUE(wxFileName::Rmdir(journalFile()));

    // The account list cannot be replaced: the engine takes the posting back.
    const std::string ledgerBefore = lbSlurp(ledger("Ertrag", "4400"));
    ASSERT_TRUE(wxRemoveFile(listFile()));
    ASSERT_TRUE(wxFileName::Mkdir(listFile()));
    wxTEST_DIALOG(click(lbID_FA_SAVE), lbExpectDialog<wxMessageDialog>([&](wxMessageDialog* dlg) {
                      // Just the beginning is compared, because the test does not fix which file
                      // in "Konten" is named.
                      EXPECT_TRUE(dlg->GetMessage().StartsWith("Schreibfehler: " + db + "/Konten"))
                          << dlg->GetMessage();
                      EXPECT_EQ(dlg->GetTitle(), "Buchung Fehler");
                      return wxID_OK;
                  }));
    EXPECT_EQ(cellsOf(*lines()), composed);
    EXPECT_EQ(lbSlurp(ledger("Ertrag", "4400")), ledgerBefore);
    // The journal line had no obstacle this time, so its absence shows that the posting was undone
    // as a whole.
    EXPECT_FALSE(wxFileExists(journalFile()));
}

// ---- exchange list ----------------------------------------------------------

TEST_F(EntryTest, ExchangeListFillsAndReplacesTheLines) {
    open();
    EXPECT_EQ(win->getLines(), 0);
    EXPECT_TRUE(win->exchangeList().empty());

    wxArrayString& ex = win->exchangeList();
    ex.Add("Miete");
    ex.Add(U("6000\tMiete\t1.000,00\t1200\tBank\t1.000,00\t01.03.2024\t...\tMärz\t"));
    EXPECT_EQ(win->setLines(), 2);
    ASSERT_EQ(lines()->rowCount(), 1);
    EXPECT_EQ(lines()->cell(0, 2), "1000,00");
    expectPending(true); // inserted rows mark the record as pending

    EXPECT_EQ(win->getLines(), 1);
    ASSERT_EQ(ex.size(), 2u);
    EXPECT_EQ(ex[0], "XXX");
    EXPECT_EQ(ex[1], U("6000\tMiete\t1000,00\t1200\tBank\t1000,00\t01.03.2024\t...\tMärz\t"));

    ex.clear();
    ex.Add("nur Titel");
    EXPECT_EQ(win->setLines(), 0);
    EXPECT_EQ(lines()->rowCount(), 1);
}

// ---- the small buttons ------------------------------------------------------

TEST_F(EntryTest, AccountButtonsFillNumberAndName) {
    open();
    wxTEST_DIALOG(click(lbID_FA_BUTTON + LF_DEBIT_NAME), lbExpectDialog<lbKoNuD>([](lbKoNuD* dlg) {
                      auto* list = dynamic_cast<wxListBox*>(dlg->FindWindow(lbID_KONU_LIST));
                      EXPECT_NE(list, nullptr);
                      if (list)
                          list->SetSelection(2);
                      return wxID_OK;
                  }));
    EXPECT_EQ(field(LF_DEBIT_NR)->GetValue(), "4400");
    EXPECT_EQ(field(LF_DEBIT_NAME)->GetValue(), U("Erlöse 19%"));

    wxTEST_DIALOG(click(lbID_FA_BUTTON + LF_CREDIT_NAME),
                  lbExpectDialog<lbKoNuD>([](lbKoNuD*) { return wxID_OK; }));
    EXPECT_EQ(field(LF_CREDIT_NR)->GetValue(), "1200");
    EXPECT_EQ(field(LF_CREDIT_NAME)->GetValue(), "Bank");

    wxTEST_DIALOG(click(lbID_FA_BUTTON + LF_CREDIT_NAME), lbExpectDialog<lbKoNuD>([](lbKoNuD* dlg) {
                      if (auto* list = dynamic_cast<wxListBox*>(dlg->FindWindow(lbID_KONU_LIST)))
                          list->SetSelection(3);
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(field(LF_CREDIT_NR)->GetValue(), "1200");
    EXPECT_EQ(field(LF_DEBIT_NR)->GetValue(), "4400");
}

TEST_F(EntryTest, CalendarAndVoucherButtons) {
    open();
    wxTEST_DIALOG(click(lbID_FA_BUTTON + LF_DATE), lbExpectDialog<lbDateD>([](lbDateD* dlg) {
                      dlg->getCalendar()->SetDate(wxDateTime(5, wxDateTime::Feb, 2024));
                      return wxID_OK;
                  }));
    EXPECT_EQ(field(LF_DATE)->GetValue(), "05.02.2024");
    wxTEST_DIALOG(click(lbID_FA_BUTTON + LF_DATE), lbExpectDialog<lbDateD>([](lbDateD* dlg) {
                      dlg->getCalendar()->SetDate(wxDateTime(9, wxDateTime::Feb, 2024));
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(field(LF_DATE)->GetValue(), "05.02.2024");

    const wxString belege = db + "/Belege";
    lbSpit(belege + U("/Rechnung März.pdf"), "%PDF");
    wxString startDir;
    wxTEST_DIALOG(click(lbID_FA_BUTTON + LF_VOUCHER), lbExpectDialog<wxFileDialog>([&](wxFileDialog* dlg) {
                      startDir = dlg->GetDirectory();
                      dlg->SetPath(belege + U("/Rechnung März.pdf"));
                      // The GTK chooser takes the path asynchronously.
                      for (int i = 0; i < 200 && dlg->GetPath().empty(); ++i) {
                          wxMilliSleep(5);
                          wxYield();
                      }
                      return wxID_OK;
                  }));
    EXPECT_EQ(startDir, belege);
    EXPECT_EQ(field(LF_VOUCHER)->GetValue(), U("Rechnung März.pdf"));

    wxTEST_DIALOG(click(lbID_FA_BUTTON + LF_VOUCHER),
                  lbExpectDialog<wxFileDialog>([](wxFileDialog*) { return wxID_CANCEL; }));
    EXPECT_EQ(field(LF_VOUCHER)->GetValue(), U("Rechnung März.pdf"));

    // Without a database no chooser opens (an unexpected one fails the test).
    file->setDB("");
    click(lbID_FA_BUTTON + LF_VOUCHER);
    EXPECT_EQ(field(LF_VOUCHER)->GetValue(), U("Rechnung März.pdf"));
}

TEST_F(EntryTest, PercentButtonPastesANumberIntoAnEmptyAmountField) {
    open();
    struct Case {
        const char* clipboard;
        const char* field;
    };
    // Of these, the one positive amount of at least 1 is pasted. "0,75", "-5", a word and an empty
    // clipboard leave the field empty.
    const Case cases[] = {{"119,00", "119,00"}, {"0,75", ""}, {"-5", ""}, {"Miete", ""}, {"", ""}};
    for (int button : {LF_DEBIT_AMOUNT, LF_CREDIT_AMOUNT}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(button) + " " + c.clipboard);
            // The field must be empty for each case, because the button opens the calculator when
            // an amount is there.
            field(button)->Clear();
            setClipboard(U(c.clipboard));
            click(lbID_FA_BUTTON + button); // no dialog for an empty field
            EXPECT_EQ(field(button)->GetValue(), U(c.field));
        }
    }
    setClipboard("");
}

TEST_F(EntryTest, PercentButtonOpensTheCalculatorWithTheFieldsAmount) {
    open();
    field(LF_CREDIT_AMOUNT)->SetValue("1234,50");
    // Any other text will do; it makes sure that the result found below was put there by the
    // calculator.
    setClipboard("vorher");
    wxString shown;
    wxTEST_DIALOG(click(lbID_FA_BUTTON + LF_CREDIT_AMOUNT), lbExpectDialog<lbDial>([&](lbDial* dlg) {
                      shown = dynamic_cast<wxTextCtrl*>(dlg->FindWindow(lbID_DIAL_AMOUNT))->GetValue();
                      // 19 % of 1234,50 is 234,555, which is rounded up to 234,56. The result goes
                      // to the clipboard, and the field keeps the amount it was worked out from.
                      wxCommandEvent ev(wxEVT_BUTTON, lbID_DIAL_19);
                      dlg->FindWindow(lbID_DIAL_19)->GetEventHandler()->ProcessEvent(ev);
                      return wxID_OK;
                  }));
    EXPECT_EQ(shown, "1234,50");
    EXPECT_EQ(clipboardText(), "234,56");
    EXPECT_EQ(field(LF_CREDIT_AMOUNT)->GetValue(), "1234,50") << "the field is not changed";
    setClipboard("");
}

// ---- keyboard ---------------------------------------------------------------

namespace {
// Real key strokes into the window that has the focus, each followed by the
// toolkit handling them.
class Keys {
public:
    explicit Keys(wxWindow* over) {
        // Without a window manager the keyboard follows the mouse pointer.
        m_sim.MouseMove(over->GetScreenRect().GetPosition() + wxPoint(5, 5));
        settle();
    }
    // Returns the object itself, so that a whole line can be typed in one chain.
    Keys& text(const char* utf8) {
        m_sim.Text(utf8);
        return settle();
    }
    Keys& key(int code, int modifiers = wxMOD_NONE) {
        m_sim.Char(code, modifiers);
        return settle();
    }
    Keys& tab(int times = 1) {
        for (int i = 0; i < times; ++i)
            key(WXK_TAB);
        return *this;
    }

private:
    // Strokes come back through the window system some time later, so one Yield may run too early.
    // Ten rounds with 5 ms pauses give them at least 50 ms.
    Keys& settle() {
        for (int i = 0; i < 10; ++i) {
            wxTheApp->Yield(true);
            wxMilliSleep(5);
        }
        return *this;
    }
    wxUIActionSimulator m_sim;
};

// Waits at most 100 times 5 ms. The focus is asked for once more at the end, so the answer is
// right however the loop ended.
bool waitForFocus(wxWindow* w) {
    for (int i = 0; i < 100 && wxWindow::FindFocus() != w; ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    }
    return wxWindow::FindFocus() == w;
}
} // namespace

// A line typed with the keyboard alone: the focus starts in "KS Nr", Tab
// goes from field to field past the small buttons, a known number fills its
// name, the placeholder is typed over, Enter takes the line over and brings
// the focus back, Ctrl+S saves and the status bar says so.
TEST_F(EntryTest, KeyboardAloneComposesAndSavesARecord) {
    open();
    frame->CreateStatusBar();
    ASSERT_TRUE(waitForFocus(field(LF_DEBIT_NR))) << "the focus starts in KS Nr";
    Keys keys(field(LF_DEBIT_NR));
    keys.text("2880").tab();
    EXPECT_EQ(field(LF_DEBIT_NAME)->GetValue(), "Kasse") << "leaving a known number fills its name";
    EXPECT_EQ(wxWindow::FindFocus(), field(LF_DEBIT_NAME));
    keys.tab().text("100,00").tab().text("4400").tab(2).text("100,00").tab(2).text("01.03.2024").tab();
    EXPECT_EQ(field(LF_CREDIT_NAME)->GetValue(), U("Erlöse 19%"));
    EXPECT_EQ(wxWindow::FindFocus(), field(LF_VOUCHER));
    keys.text("R-1").tab().text("Miete");
    keys.key(WXK_RETURN);
    ASSERT_EQ(lines()->rowCount(), 1);
    EXPECT_EQ(cellsOf(*lines()), lbCells({{"2880", "Kasse", "100,00", "4400", U("Erlöse 19%"), "100,00",
                                           "01.03.2024", "R-1", "Miete"}}));
    EXPECT_EQ(fieldTexts(), (std::vector<wxString>{"", "", "", "", "", "", "", "...", "..."}));
    EXPECT_EQ(wxWindow::FindFocus(), field(LF_DEBIT_NR)) << "back in KS Nr after the take-over";

    // An unknown number leaves the name alone (and is reported on saving).
    keys.text("9999").tab();
    EXPECT_EQ(field(LF_DEBIT_NAME)->GetValue(), "");
    field(LF_DEBIT_NR)->SetValue("");

    keys.key('S', wxMOD_CONTROL);
    EXPECT_EQ(lines()->rowCount(), 0) << "Ctrl+S saved the record";
    EXPECT_NE(lbSlurp(journalFile()).find("R-1;Miete;"), std::string::npos);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(), "Buchung gespeichert: 03.03.2024 14:05:09");

    // Ctrl+Enter saves as well.
    addLine({"1200", "Bank", "5,00", "2880", "Kasse", "5,00"});
    field(LF_REMARK)->SetFocus();
    ASSERT_TRUE(waitForFocus(field(LF_REMARK)));
    keys.key(WXK_RETURN, wxMOD_CONTROL);
    EXPECT_EQ(lines()->rowCount(), 0);
}

// A line of the record comes back into the fields by a double click and
// leaves the record; Delete removes the selected lines.
TEST_F(EntryTest, LinesCanBeTakenBackAndDeleted) {
    open();
    addLine({"4400", "Erlöse 19%", "100,00", "1200", "Bank", "100,00", "01.03.2024", "A.pdf", "eins"});
    addLine({"6000", "Wareneingang", "50,00", "1200", "Bank", "50,00", "02.03.2024", "B.pdf", "zwei"});
    addLine({"2600", "Vorsteuer 19%", "9,50", "1200", "Bank", "9,50", "03.03.2024", "C.pdf", "drei"});
    ASSERT_EQ(lines()->rowCount(), 3);

    // Double click on the second line: into the fields, out of the record.
    wxRect rect;
    ASSERT_TRUE(lines()->GetItemRect(1, rect));
    wxUIActionSimulator mouse;
    mouse.MouseMove(lines()->ClientToScreen(wxPoint(rect.x + 30, rect.y + rect.height / 2)));
    wxYield();
    mouse.MouseDblClick();
    for (int i = 0; i < 100 && lines()->rowCount() == 3; ++i) {
        wxYield();
        wxMilliSleep(10);
    }
    EXPECT_EQ(fieldTexts(), (std::vector<wxString>{"6000", "Wareneingang", "50,00", "1200", "Bank", "50,00",
                                                   "02.03.2024", "B.pdf", "zwei"}));
    ASSERT_EQ(lines()->rowCount(), 2);
    EXPECT_EQ(lines()->cell(1, LF_REMARK), "drei");
    expectPending(true);

    // With a line in the fields, taking another back asks first.
    wxTEST_DIALOG(EXPECT_FALSE(win->takeBackLine(0)),
                  lbExpectQuestion(U("In den Feldern steht eine Zeile, die nicht übernommen ist.\n"
                                     "Sie wird durch die gewählte Zeile ersetzt. Fortfahren?"),
                                   "Zeile", wxID_NO));
    EXPECT_EQ(lines()->rowCount(), 2);
    EXPECT_EQ(field(LF_REMARK)->GetValue(), "zwei");

    // Delete removes the selected lines; an empty record is no longer pending.
    lbClickRow(lines(), 0);
    wxListEvent del(wxEVT_LIST_KEY_DOWN, lbID_FA_LINES);
    del.SetEventObject(lines());
    del.m_code = WXK_DELETE;
    lines()->GetEventHandler()->ProcessEvent(del);
    EXPECT_EQ(cellsOf(*lines()).size(), 1u);
    EXPECT_EQ(lines()->cell(0, LF_REMARK), "drei");
    lines()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    lines()->GetEventHandler()->ProcessEvent(del);
    EXPECT_EQ(lines()->rowCount(), 0);
    expectPending(false);
}

// The placeholder "..." that date, voucher and remark show when empty is
// never stored: not on the first line after the start (all three show it),
// not on a continuation line (voucher and remark show it again), not in
// the journal.
TEST_F(EntryTest, PlaceholdersAreNeverStored) {
    open();
    ASSERT_EQ(fieldTexts(), (std::vector<wxString>{"", "", "", "", "", "", "...", "...", "..."}));
    for (int i = 0; i < LF_DATE; ++i)
        field(i)->SetValue(U(std::vector<const char*>{"6000", "Wareneingang", "100,00", "", "", ""}[i]));
    click(lbID_FA_ADD);
    ASSERT_EQ(fieldTexts(), (std::vector<wxString>{"", "", "", "", "", "", "", "...", "..."}));
    for (int i = 0; i < LF_DATE; ++i)
        field(i)->SetValue(U(std::vector<const char*>{"", "", "", "1200", "Bank", "100,00"}[i]));
    click(lbID_FA_ADD);
    ASSERT_EQ(lines()->rowCount(), 2);
    for (int row = 0; row < 2; ++row)
        for (int column : {LF_DATE, LF_VOUCHER, LF_REMARK}) {
            SCOPED_TRACE(row * 10 + column);
            EXPECT_EQ(lines()->cell(row, column), "");
        }
    click(lbID_FA_SAVE);
    ASSERT_EQ(lines()->rowCount(), 0);
    const std::string journal = lbSlurp(journalFile());
    EXPECT_NE(journal.find("6000;Wareneingang;100,00;;;;;;;"), std::string::npos) << journal;
    EXPECT_EQ(journal.find("..."), std::string::npos) << journal;
}

// A name the window filled from an account number follows when that number
// is changed (an unknown number empties it); a name the user typed stays.
TEST_F(EntryTest, NameFilledFromTheNumberFollowsAChangedNumber) {
    open();
    Keys keys(field(LF_DEBIT_NR));
    ASSERT_TRUE(waitForFocus(field(LF_DEBIT_NR)));
    keys.text("4400").tab();
    EXPECT_EQ(field(LF_DEBIT_NAME)->GetValue(), U("Erlöse 19%"));

    // Back into the number, another number typed over it.
    const auto retype = [&](int column, const char* number) {
        field(column)->SetFocus();
        ASSERT_TRUE(waitForFocus(field(column)));
        field(column)->SelectAll();
        keys.text(number).tab();
    };
    retype(LF_DEBIT_NR, "2880");
    EXPECT_EQ(field(LF_DEBIT_NAME)->GetValue(), "Kasse");
    retype(LF_DEBIT_NR, "9999");
    EXPECT_EQ(field(LF_DEBIT_NAME)->GetValue(), "");
    retype(LF_DEBIT_NR, "6000");
    EXPECT_EQ(field(LF_DEBIT_NAME)->GetValue(), "Wareneingang");

    // A name of the user's own stays whatever the number; so on the credit side.
    retype(LF_CREDIT_NR, "1200");
    EXPECT_EQ(field(LF_CREDIT_NAME)->GetValue(), "Bank");
    field(LF_CREDIT_NAME)->SetValue("Sparkasse");
    retype(LF_CREDIT_NR, "2600");
    EXPECT_EQ(field(LF_CREDIT_NAME)->GetValue(), "Sparkasse");

    // The line taken over carries the names that go with its numbers.
    field(LF_DEBIT_AMOUNT)->SetValue("5,00");
    field(LF_CREDIT_AMOUNT)->SetValue("5,00");
    click(lbID_FA_ADD);
    ASSERT_EQ(lines()->rowCount(), 1);
    EXPECT_EQ(lines()->cell(0, LF_DEBIT_NAME), "Wareneingang");
}

// ---- booking date -----------------------------------------------------------

// December closed in January, by keyboard alone: the booking date field is
// reached by Tab after the line's fields, the record is saved with Ctrl+S
// into December's journal and the journal below shows December with it.
TEST_F(EntryTest, KeyboardAloneBooksARecordOnADecemberDate) {
    lbSetClock(wxDateTime(3, wxDateTime::Jan, 2025, 14, 5, 9));
    open();
    frame->CreateStatusBar();
    EXPECT_EQ(get<wxTextCtrl>(lbID_FA_BOOKING_DATE)->GetValue(), "03.01.2025");
    ASSERT_TRUE(waitForFocus(field(LF_DEBIT_NR)));
    Keys keys(field(LF_DEBIT_NR));
    keys.text("6000").tab(2).text("40,00").tab().text("2880").tab(2).text("40,00");
    keys.key(WXK_RETURN);
    ASSERT_EQ(lines()->rowCount(), 1);
    // KS Nr, its name, amount, KH Nr, name, amount, tax key, Eingang, Beleg,
    // Bemerkung, "Zeile zu Satz": then the booking date, its text selected.
    keys.tab(11);
    ASSERT_EQ(wxWindow::FindFocus(), get<wxTextCtrl>(lbID_FA_BOOKING_DATE));
    keys.key('A', wxMOD_CONTROL).text("30.12.2024").key(WXK_RETURN);
    EXPECT_EQ(get<wxTextCtrl>(lbID_FA_BOOKING_DATE)->GetValue(), "30.12.2024");
    EXPECT_EQ(wxWindow::FindFocus(), field(LF_DEBIT_NR)) << "Enter goes back to the line";
    EXPECT_EQ(get<wxStaticText>(lbID_FA_JOURNAL_MONTH)->GetLabel(), "Dezember 2024");
    keys.key('S', wxMOD_CONTROL);

    EXPECT_EQ(lines()->rowCount(), 0) << "saved";
    EXPECT_EQ(lbSlurp(journalFile("Dezember_2024.csv")),
              "30.12.2024 14:05:09;6000;Wareneingang;40,00;2880;Kasse;40,00;;;;\r\n");
    EXPECT_FALSE(wxFileName::Exists(journalFile("Januar_2025.csv")));
    EXPECT_EQ(lbSlurp(ledger("Aufwand", "6000", 2024)),
              kHeader + "30.12.2024 14:05:09;6000;40,00;;;2880;40,00;BSA;\r\n");
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(), "Buchung gespeichert: 30.12.2024 14:05:09");
    ASSERT_EQ(win->journalList()->rowCount(), 1);
    EXPECT_EQ(win->journalList()->cell(0, 0), "30.12.2024 14:05:09");
    // The date stays for the next record while the window is open.
    EXPECT_EQ(get<wxTextCtrl>(lbID_FA_BOOKING_DATE)->GetValue(), "30.12.2024");
}

// A date after today is refused, one before the previous month asked about
// once; nothing is written until the date is good.
TEST_F(EntryTest, FutureDateIsRefusedAndAnOldOneAskedOnce) {
    open();
    auto* date = get<wxTextCtrl>(lbID_FA_BOOKING_DATE);
    const auto before = snapshotWithDirs(db);
    addLine({"6000", "Wareneingang", "10,00", "1200", "Bank", "10,00"});
    date->SetValue("04.03.2024");
    wxTEST_DIALOG(click(lbID_FA_SAVE),
                  lbExpectMessage("Das Buchungsdatum liegt in der Zukunft!", "Buchung Fehler"));
    date->SetValue("31.02.2024");
    wxTEST_DIALOG(click(lbID_FA_SAVE),
                  lbExpectMessage(U("Das Buchungsdatum \"31.02.2024\" ist kein gültiges Datum (TT.MM.JJJJ)!"),
                                  "Buchung Fehler"));
    const wxString question =
        U("Buchungsdatum 15.01.2024 liegt mehr als einen Monat zurück. Trotzdem buchen?");
    date->SetValue("15.01.2024");
    wxTEST_DIALOG(click(lbID_FA_SAVE), lbExpectQuestion(question, "Buchungsdatum", wxID_NO));
    EXPECT_EQ(lines()->rowCount(), 1) << "the record stays after each refusal";
    expectPending(true);
    EXPECT_EQ(snapshotWithDirs(db), before);

    wxTEST_DIALOG(click(lbID_FA_SAVE), lbExpectQuestion(question, "Buchungsdatum", wxID_YES));
    EXPECT_EQ(lines()->rowCount(), 0);
    EXPECT_NE(lbSlurp(journalFile("Januar_2024.csv")).find("15.01.2024 14:05:09;6000;"), std::string::npos);
    // Asked once: the next record on that date is saved without the question.
    addLine({"6000", "Wareneingang", "5,00", "1200", "Bank", "5,00"});
    click(lbID_FA_SAVE);
    EXPECT_EQ(lines()->rowCount(), 0);
    EXPECT_EQ(win->journalList()->rowCount(), 2);
}

// ---- tax keys ---------------------------------------------------------------

TEST_F(EntryTest, TaxKeySplitsTheGrossAmountIntoNetAndTax) {
    open();
    auto* taxKey = get<wxChoice>(lbID_FA_TAX_KEY);
    taxKey->SetSelection(1); // "VSt 19 %"
    addLine({"6000", "Wareneingang", "119,00", "1200", "Bank", "119,00", "01.03.2024", "R-5.pdf", "Ware"});
    EXPECT_EQ(cellsOf(*lines()),
              lbCells({{"6000", "Wareneingang", "100,00", "1200", "Bank", "119,00", "01.03.2024", "R-5.pdf",
                        "Ware"},
                       {"2600", "Vorsteuer 19%", "19,00", "", "", "", "01.03.2024", "R-5.pdf", "Ware"}}));
    EXPECT_EQ(taxKey->GetSelection(), 0) << "the next line starts without a key";
    EXPECT_EQ(lbSlurp(db + "/Vorlagen/Steuerschluessel.conf").substr(0, 19), "VSt 19 %;19;2600;\r\n")
        << "the table is made with its defaults";

    // The chart has no 4800: refused before anything is taken over.
    taxKey->SetSelection(3); // "USt 19 %"
    type({"1200", "Bank", "238,00", "4400", "", "238,00"});
    wxTEST_DIALOG(
        click(lbID_FA_ADD),
        lbExpectMessage(U("Das Steuerkonto 4800 des Steuerschlüssels \"USt 19 %\" gibt es nicht!"), "Zeile"));
    EXPECT_EQ(lines()->rowCount(), 2);
    EXPECT_EQ(field(LF_CREDIT_AMOUNT)->GetValue(), "238,00") << "nothing typed is lost";
    EXPECT_EQ(taxKey->GetSelection(), 3);

    click(lbID_FA_SAVE);
    EXPECT_EQ(lbSlurp(journalFile()),
              U("03.03.2024 14:05:09;6000;Wareneingang;100,00;1200;Bank;119,00;01.03.2024;R-5.pdf;Ware;\r\n"
                "-;2600;Vorsteuer 19%;19,00;;;;01.03.2024;R-5.pdf;Ware;\r\n")
                  .utf8_string());
}

// ---- picture for a look by eye ------------------------------------------------

// Run by hand with --gtest_also_run_disabled_tests and LODO_SHOT=/path.png
// (LODO_SHOT_SIZE=1024x768 for another frame size than the main frame's):
// the window with a composed record, a booking date in February, a line
// typed with a tax key and that month's journal.
TEST_F(EntryTest, DISABLED_Screenshot) {
    const char* out = std::getenv("LODO_SHOT");
    ASSERT_NE(out, nullptr) << "set LODO_SHOT to the PNG to write";
    lbSpit(journalFile("Februar_2024.csv"),
           "01.02.2024 10:00:00;4400;Erlöse 19%;10,00;1200;Bank;10,00;01.02.2024;A.pdf;Kasse;\r\n"
           "-;4400;Erlöse 19%;1,90;2600;Vorsteuer 19%;1,90;01.02.2024;A.pdf;Steuer;\r\n"
           "02.02.2024 11:00:00;1200;Bank;5,00;4400;Erlöse 19%;5,00;02.02.2024;B.pdf;Gutschrift;\r\n");
    open();
    int width = 0, height = 0;
    if (const char* size = std::getenv("LODO_SHOT_SIZE");
        size && std::sscanf(size, "%dx%d", &width, &height) == 2) {
        frame->SetSize(width, height);
        frame->SendSizeEvent();
        wxTheApp->Yield(true);
    }
    win->setBookingDate("28.02.2024");
    get<wxChoice>(lbID_FA_TAX_KEY)->SetSelection(1);
    addLine({"6000", "Wareneingang", "119,00", "1200", "Bank", "119,00", "27.02.2024", "Beleg.pdf", "Ware"});
    addLine({"4400", "Erlöse 19%", "1.000,00", "1200", "Bank", "1.000,00"});
    get<wxChoice>(lbID_FA_TAX_KEY)->SetSelection(1);
    type({"1200", "Bank", "12,50", "", "", "", "03.03.2024", "...", "..."});
    EXPECT_TRUE(lbSaveShot(frame, wxString::FromUTF8(out)));
}
