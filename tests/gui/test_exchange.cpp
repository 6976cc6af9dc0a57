// The menu "Export" in the running program, on a record of December 2026
// with the clock on 3 January 2027: "DATEV-Buchungsstapel…" opens on
// December, exports after the question about the month that is not sealed
// and keeps its options; an account without a DATEV account writes nothing
// until the mapping dialog gives it one; "Datenträgerüberlassung (Z3)…"
// writes the tables, index.xml and the supplied DTD beside it.
#include "core/entry/lbRecordCheck.h"
#include "core/exchange/lbDatev.h"
#include "core/exchange/lbZ3.h"
#include "core/store/lbClock.h"
#include "gui/app/lbFrame.h"
#include "gui/app/lbMenuBar.h"
#include "gui/entry/lbDateCmb.h"
#include "gui/exchange/lbDatevDia.h"
#include "gui/exchange/lbDatevMapDia.h"
#include "gui/exchange/lbZ3Dia.h"
#include "gui/store/lbRowList.h"

#include "../support/lbGuiTestUtil.h"
#include "../support/lbTestDb.h"
#include "../support/lbTestProgram.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdlib>

namespace {

// Four accounts, two marked BSA and two EFA. The mapping tests address list rows by position, and
// the rows follow this order: 0 is 2600, 1 is 2800, 2 is 6645 and 3 is 6800. Neither SKR03 nor
// SKR04 proposes a DATEV account for 6645, which the refusal test depends on.
const std::string kChart = "2600;Vorsteuer;BSA;;;;;;;;;;;;;\r\n"
                           "2800;Guthaben bei Kreditinstituten (Bank);BSA;;;;;;;;;;;;;\r\n"
                           "6645;Bewirtung;EFA;;;;;;;;;;;;;\r\n"
                           "6800;Büromaterial;EFA;;;;;;;;;;;;;\r\n";

// Starts the program for each test on a database with this chart and one saved record: 100,00 on
// 6800 and 19,00 on 2600 against 119,00 on 2800. The tests drive the dialogs by menu command or
// directly, then read the written files back from disk.
class ExchangeGuiTest : public ::testing::Test, protected lbTestProgram {
protected:
    void SetUp() override {
        // Fixed before the start: the time also ends up in the header of the DATEV file, which the
        // first test compares character by character.
        lbSetClock(wxDateTime(3, wxDateTime::Jan, 2027, 10, 0, 0));
        ASSERT_TRUE(wxFileName::Mkdir(db + "/Konten"));
        lbSpit(db + "/Konten/Kontenliste.csv", kChart);
        start();
        // A fatal failure in SetUp keeps the test body from running, so no test works with a null
        // frame; TearDown still runs.
        ASSERT_NE(frame, nullptr);
        frame->Show();
        wxTheApp->Yield(true);
        book({{"6800", "100,00", "2800", "119,00"}, {"2600", "19,00", "", ""}}, "15.12.2026");
    }
    // The clock is shared by the whole test process, so it is set back for the tests that follow.
    void TearDown() override {
        lbResetClock();
        stop();
    }

    // Saves a record through the core, past the entry window. Each line holds debit account, debit
    // amount, credit account and credit amount; an empty pair leaves that side out. ASSERT_EQ
    // leaves this helper alone, so a test that calls it goes on after a failure.
    void book(const std::vector<std::vector<const char*>>& lines, const char* date) {
        lbMemRows journal(10);
        lbMemRows record = lbRecordRows(lines);
        lbSaveOptions options;
        options.bookingDate = date;
        ASSERT_EQ(lbSaveRecord(journal, record, options).state, lbSaveDone);
    }
    // Sends the event a chosen menu item would send. It is handled before the call returns,
    // including the modal dialogs it opens, so the call can stand inside wxTEST_DIALOG.
    void command(int id) {
        wxCommandEvent ev(wxEVT_MENU, id);
        ev.SetEventObject(frame);
        frame->ProcessWindowEvent(ev);
    }
    // Finds a control among all descendants of parent and checks its type as well. EXPECT_NE is
    // used because ASSERT_NE cannot stand in a function that returns a value.
    template <class T> static T* get(wxWindow* parent, int id) {
        T* w = dynamic_cast<T*>(parent->FindWindow(id));
        EXPECT_NE(w, nullptr) << "no window " << id;
        return w;
    }
    // Does something only when LODO_SHOT_DIR is set. The modal test hook answers a dialog without
    // showing it, so it has to be shown for the picture and hidden again.
    static void shot(wxDialog* dlg, const char* name) {
        if (const char* dir = std::getenv("LODO_SHOT_DIR")) {
            dlg->Show();
            EXPECT_TRUE(lbSaveShot(dlg, wxString(dir) + "/" + name));
            dlg->Hide();
        }
    }
    // Fills the DATEV dialog: Beraternummer, Mandantennummer, SKR04, the
    // target directory.
    void fill(lbDatevDia* dlg, const wxString& dir) {
        get<wxTextCtrl>(dlg, lbDatevDia::ID_CONSULTANT)->SetValue("1001");
        get<wxTextCtrl>(dlg, lbDatevDia::ID_CLIENT)->SetValue("1");
        get<wxChoice>(dlg, lbDatevDia::ID_CHART)->SetStringSelection("SKR04");
        get<wxTextCtrl>(dlg, lbExportDia::ID_DIR)->SetValue(dir);
    }

    const wxString datevTitle = "DATEV-Buchungsstapel";
    const wxString december = U("Der Monat Dezember 2026 ist nicht abgeschlossen; es können noch Buchungen "
                                "hinzukommen. Trotzdem exportieren?");
    // The tests export into subdirectories of this one that do not exist yet, so a missing
    // subdirectory proves that nothing was written.
    lbTempDir out;
};

} // namespace

TEST_F(ExchangeGuiTest, DatevBatchFromTheMenu) {
    const wxString dir = out / "datev";
    // The record has two debit accounts against one credit account and so becomes two lines,
    // 100,00 and 19,00. The same text is expected in the message and in the dialog's result label.
    const wxString written = U("1 Datei nach \"") + dir + U("\" geschrieben.\n1 Buchungssatz in 2 Zeilen.");
    // The expectations are used up in the order the dialogs open. The callback presses
    // "Exportieren" while its own dialog is still open, so the question and the message come
    // second and third.
    wxTEST_DIALOG(command(ID_DATEV_EXPORT), lbExpectDialog<lbDatevDia>([&](lbDatevDia* dlg) {
                      EXPECT_EQ(dlg->GetTitle(), datevTitle);
                      EXPECT_EQ(get<lbDateCmb>(dlg, lbID_YEAR_CMB)->GetStringSelection(), "2026");
                      auto* month = get<wxChoice>(dlg, lbDatevDia::ID_MONTH);
                      EXPECT_EQ(month->GetStringSelection(), "Dezember");
                      EXPECT_EQ(month->GetString(lbDatevDia::kWholeYear), "Gesamtjahr");
                      EXPECT_EQ(get<wxTextCtrl>(dlg, lbDatevDia::ID_TRANSIT)->GetValue(), "9090");
                      EXPECT_EQ(get<wxCheckBox>(dlg, lbDatevDia::ID_LOCK)->GetLabel(),
                                "Festschreibung im DATEV-Stapel");
                      EXPECT_EQ(get<wxButton>(dlg, lbDatevDia::ID_MAP)->GetLabel(), U("Zuordnung…"));
                      EXPECT_EQ(get<wxButton>(dlg, lbExportDia::ID_EXPORT)->GetLabel(), "Exportieren");
                      fill(dlg, dir);
                      shot(dlg, "datev-export.png");
                      EXPECT_TRUE(lbClick(dlg, lbExportDia::ID_EXPORT));
                      EXPECT_EQ(get<wxStaticText>(dlg, lbExportDia::ID_RESULT)->GetLabel(), written);
                      shot(dlg, "datev-exported.png");
                      // This becomes the result of ShowModal. The export has already run by then,
                      // and its options must be kept even though the dialog ends with a cancel.
                      return wxID_CANCEL;
                  }),
                  lbExpectQuestion(december, datevTitle, wxID_YES), lbExpectMessage(written, datevTitle));
    const std::string batch = lbSlurp(dir + "/EXTF_Buchungsstapel_2026_12.csv");
    // Finding the text at position 0 means that the file starts with it. The long number is the
    // fixed clock, 3 January 2027 10:00:00.000, and 1001;1 are the two numbers that fill() typed.
    EXPECT_EQ(batch.rfind(
                  "\"EXTF\";700;21;\"Buchungsstapel\";13;20270103100000000;;\"RE\";\"Lodo\";\"\";1001;1;", 0),
              0u)
        << batch.substr(0, 120);
    // 6800 has become 6815 and 2800 has become 1800 through the SKR04 mapping; 1512 is the booking
    // day 15.12. without its year.
    EXPECT_NE(batch.find("100,00;\"S\";\"EUR\";;;;6815;1800;\"\";1512;\"LD2026-000001\""), std::string::npos);
    // The options stay for the next time, the mapping was made with SKR04.
    lbDatevOptions kept;
    ASSERT_TRUE(lbReadDatevOptions(db, kept));
    EXPECT_EQ(kept.consultant + "/" + kept.client + "/" + kept.target, "1001/1/" + dir);
    EXPECT_EQ(kept.chart, 4);
    EXPECT_TRUE(wxFileName::FileExists(lbDatevMapPath(db)));
}

TEST_F(ExchangeGuiTest, UnmappedAccountWritesNothingUntilTheMappingGivesItOne) {
    // Also in December, so the same export covers both records and the unmapped 6645 holds up the
    // first one too.
    book({{"6645", "80,00", "2800", "80,00"}}, "20.12.2026");
    const wxString dir = out / "datev";
    lbDatevDia dlg(frame);
    dlg.Show();
    fill(&dlg, dir);
    // Refused options, and "Nein" to the question: nothing written either.
    get<wxTextCtrl>(&dlg, lbDatevDia::ID_CLIENT)->SetValue("0");
    // Options are checked before the question: 0 lies below the allowed 1 to 99999, and the
    // message is the one dialog expected here.
    wxTEST_DIALOG(EXPECT_FALSE(dlg.exportNow()),
                  lbExpectMessage(U("Die Mandantennummer muss eine Zahl von 1 bis 99999 sein."), datevTitle));
    get<wxTextCtrl>(&dlg, lbDatevDia::ID_CLIENT)->SetValue("1");
    wxTEST_DIALOG(EXPECT_FALSE(dlg.exportNow()), lbExpectQuestion(december, datevTitle, wxID_NO));
    wxTEST_DIALOG(
        EXPECT_FALSE(dlg.exportNow()), lbExpectQuestion(december, datevTitle, wxID_YES),
        lbExpectMessage(U("Für Konto 6645 (Bewirtung) ist kein DATEV-Konto zugeordnet."), datevTitle));
    // Not even the target directory may have been made by the three refused attempts.
    EXPECT_FALSE(wxFileName::DirExists(dir));

    // "Zuordnung…": the account gets its DATEV account; one that cannot be
    // one is refused first.
    wxTEST_DIALOG(
        lbClick(&dlg, lbDatevDia::ID_MAP), lbExpectDialog<lbDatevMapDia>([&](lbDatevMapDia* map) {
            EXPECT_EQ(map->GetTitle(), "DATEV-Zuordnung");
            lbRowList* list = map->list();
            EXPECT_EQ(list->rowCount(), 4);
            // EXPECT_EQ does not leave the callback, so this return keeps the cell reads below
            // within the list.
            if (list->rowCount() != 4)
                return wxID_CANCEL;
            EXPECT_EQ(list->cell(3, lbDatevMapDia::COL_DATEV), "6815");
            EXPECT_EQ(list->cell(3, lbDatevMapDia::COL_REMARK), "Vorgabe SKR04");
            // Joining both cells checks two things at once: the account is 6645 and its DATEV cell
            // is empty.
            EXPECT_EQ(list->cell(2, lbDatevMapDia::COL_ACCOUNT) + list->cell(2, lbDatevMapDia::COL_DATEV),
                      "6645");
            lbClickRow(list, 2);
            EXPECT_EQ(get<wxTextCtrl>(map, lbDatevMapDia::ID_ACCOUNT)->GetValue(), "6645");
            get<wxTextCtrl>(map, lbDatevMapDia::ID_DATEV)->SetValue("6640x");
            EXPECT_TRUE(lbClick(map, lbDatevMapDia::ID_TAKE));
            EXPECT_EQ(list->cell(2, lbDatevMapDia::COL_DATEV), "") << "refused";
            EXPECT_EQ(get<wxTextCtrl>(map, lbDatevMapDia::ID_DATEV)->GetValue(), "6640x") << "kept as typed";
            get<wxTextCtrl>(map, lbDatevMapDia::ID_DATEV)->SetValue("6640");
            get<wxTextCtrl>(map, lbDatevMapDia::ID_REMARK)->SetValue("Bewirtungskosten");
            EXPECT_TRUE(lbClick(map, lbDatevMapDia::ID_TAKE));
            EXPECT_EQ(list->cell(2, lbDatevMapDia::COL_DATEV), "6640");
            shot(map, "datev-mapping.png");
            // Writes the mapping file, which is read back below; the returned wxID_OK merely ends
            // the modal dialog.
            EXPECT_TRUE(map->save());
            return wxID_OK;
        }),
        lbExpectMessage(
            U("Das DATEV-Konto \"6640x\" muss eine Nummer aus höchstens fünf Ziffern sein (Sachkonto vier, "
              "Personenkonto fünf)."),
            "DATEV-Zuordnung"));
    EXPECT_NE(lbSlurp(lbDatevMapPath(db)).find("6645;6640;;Bewirtungskosten;\r\n"), std::string::npos);

    // The export dialog stayed open all along and must pick up the saved mapping. Two lines from
    // the first record and one from the second make three.
    wxTEST_DIALOG(
        EXPECT_TRUE(dlg.exportNow()), lbExpectQuestion(december, datevTitle, wxID_YES),
        lbExpectMessage(U("1 Datei nach \"") + dir + U("\" geschrieben.\n2 Buchungssätze in 3 Zeilen."),
                        datevTitle));
    EXPECT_NE(lbSlurp(dir + "/EXTF_Buchungsstapel_2026_12.csv").find("80,00;\"S\";\"EUR\";;;;6640;1800;"),
              std::string::npos);
}

TEST_F(ExchangeGuiTest, TheChartsProposalsReplaceTheOtherChartsInTheMapping) {
    // Made for SKR03, then SKR04 chosen: "Vorgaben SKR04" puts SKR04's
    // accounts where SKR03's proposals stand, and keeps what was confirmed.
    lbDatevMap made = lbDatevDefaults(3, U(kChart.c_str()));
    // The number stays SKR03's 4930 and the remark alone changes. That is enough for the entry to
    // count as confirmed and no longer as a proposal.
    for (lbDatevMapEntry& e : made)
        if (e.account == "6800")
            e.remark = "vom Berater bestätigt";
    ASSERT_TRUE(lbWriteDatevMap(db, made));
    lbDatevMapDia map(frame, 4);
    lbRowList* list = map.list();
    ASSERT_EQ(list->rowCount(), 4);
    EXPECT_TRUE(lbClick(&map, lbDatevMapDia::ID_DEFAULTS));
    std::vector<wxString> got;
    for (int r = 0; r < list->rowCount(); ++r)
        got.push_back(list->cell(r, lbDatevMapDia::COL_ACCOUNT) + " " +
                      list->cell(r, lbDatevMapDia::COL_DATEV) + " " +
                      list->cell(r, lbDatevMapDia::COL_REMARK));
    // 6645 has neither a DATEV account nor a remark, which leaves the two joining blanks after its
    // number.
    EXPECT_EQ(got, (std::vector<wxString>{"2600 1406 Vorgabe SKR04", "2800 1800 Vorgabe SKR04", "6645  ",
                                          U("6800 4930 vom Berater bestätigt")}));
}

TEST_F(ExchangeGuiTest, Z3DataFromTheMenu) {
    // The grammar is copied under another name, because the export must take over the name of the
    // supplied file, both for the copy and in the DOCTYPE of index.xml.
    const wxString dtd = out / "gdpdu-01-03-2019.dtd";
    lbSpit(dtd, lbSlurp(LODO_TEST_DATA "/z3/gdpdu-grammar.dtd"));
    const wxString dir = out / "z3";
    const wxString title = U("Datenträgerüberlassung (Z3)");
    // Seven files are five tables, index.xml and the DTD. The three sides are 100,00 and 19,00 in
    // debit and 119,00 in credit.
    const wxString written =
        U("7 Dateien nach \"") + dir + U("\" geschrieben.\n1 Buchungssatz mit 3 Buchungsseiten.");
    wxTEST_DIALOG(command(ID_Z3_EXPORT), lbExpectDialog<lbZ3Dia>([&](lbZ3Dia* dlg) {
                      EXPECT_EQ(dlg->GetTitle(), title);
                      EXPECT_EQ(dlg->year(), 2026);
                      get<wxTextCtrl>(dlg, lbZ3Dia::ID_DTD)->SetValue(dtd);
                      get<wxTextCtrl>(dlg, lbExportDia::ID_DIR)->SetValue(dir);
                      shot(dlg, "z3-export.png");
                      EXPECT_TRUE(lbClick(dlg, lbExportDia::ID_EXPORT));
                      return wxID_CANCEL;
                  }),
                  lbExpectQuestion(december, title, wxID_YES), lbExpectMessage(written, title));
    for (const char* file : {"index.xml", "gdpdu-01-03-2019.dtd", "buchungsjournal.csv", "kontenplan.csv",
                             "summen_salden.csv", "protokoll.csv", "pruefkette.csv"})
        EXPECT_TRUE(wxFileName::FileExists(dir + "/" + file)) << file;
    EXPECT_NE(lbSlurp(dir + "/index.xml").find("<!DOCTYPE DataSet SYSTEM \"gdpdu-01-03-2019.dtd\">"),
              std::string::npos);
    // 2800 was booked in credit alone: debit 0,00, credit 119,00, and so a balance of 119,00 on
    // the side "H".
    EXPECT_NE(lbSlurp(dir + "/summen_salden.csv")
                  .find("\"2800\";\"Guthaben bei Kreditinstituten (Bank)\";\"BSA\";"
                        "0,00;119,00;119,00;\"H\""),
              std::string::npos);
    // The dialog remembers directory and DTD.
    lbZ3Options kept;
    ASSERT_TRUE(lbReadZ3Options(db, kept));
    EXPECT_EQ(kept.target + "|" + kept.dtd, dir + "|" + dtd);
}
