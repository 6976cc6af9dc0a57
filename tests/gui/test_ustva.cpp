// The dialog "Umsatzsteuer-Voranmeldung" and its mapping dialog "Kennzahlen
// zuordnen" on a small book of March 2024, with the clock in April: the
// month before today opens, the Kennzahlen are shown with names and amounts,
// the check beside them; another period, the HTML page and the CSV file, and
// a changed mapping that the figures follow.
#include "core/entry/lbRecordCheck.h"
#include "core/exchange/lbUStVA.h"
#include "gui/entry/lbDateCmb.h"
#include "gui/exchange/lbUStVADia.h"
#include "gui/exchange/lbUStVAMapDia.h"
#include "gui/store/lbRowList.h"

#include "../support/lbGuiTestUtil.h"
#include "../support/lbTestDb.h"

#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Only 2600, 2620, 4800, 4810, 5010 and 5100 get a Kennzahl from the default mapping, as the
// mapping file checked below shows. 2400, 4400, 4820 and 6080 are there as the other sides of the
// bookings and stay out of the figures. A further account here can change the row count, the
// mapping file and the sums that the tests expect.
const std::string kChart = "2400;Forderungen;BSA;;;;;;;;;;;;;\r\n"
                           "2600;Vorsteuer;BSA;;;;;;;;;;;;;\r\n"
                           "2620;Vorsteuer aus innergemeinschaftlichem Erwerb;BSA;;;;;;;;;;;;;\r\n"
                           "4400;Verbindlichkeiten;BSP;;;;;;;;;;;;;\r\n"
                           "4800;Umsatzsteuer;BSP;;;;;;;;;;;;;\r\n"
                           "4810;Umsatzsteuer 7%;BSP;;;;;;;;;;;;;\r\n"
                           "4820;Umsatzsteuer aus innergemeinschaftlichem Erwerb;BSP;;;;;;;;;;;;;\r\n"
                           "5010;Umsatzerlöse 7%;EFE;;;;;;;;;;;;;\r\n"
                           "5100;Umsatzerlöse für Waren;EFE;;;;;;;;;;;;;\r\n"
                           "6080;Aufwendungen für Waren;EFA;;;;;;;;;;;;;\r\n";

// Each test gets its own book with four records and the dialog already open on it. The expected
// figures of all tests are worked out from the amounts booked in SetUp, so a changed amount there
// has to be followed through each of them.
class UStVADialogTest : public ::testing::Test, protected lbTestDb {
protected:
    // The clock stands in March while SetUp books, because the lines given to book() carry
    // accounts and amounts but no date.
    UStVADialogTest()
        : lbTestDb({.accountQueries = true, .now = wxDateTime(3, wxDateTime::Mar, 2024, 10, 0, 0)}) {}

    void SetUp() override {
        // A failure here ends SetUp and skips the test body, but TearDown still runs, with frame
        // and dlg null.
        ASSERT_TRUE(created);
        accounts.setColumnCount(KN_COUNT);
        loadChart(kChart, accounts);
        // Each line is debit account, debit amount, credit account, credit amount. 19 % of
        // 1.234,56 is 234,57 rounded, and both together make the 1.469,13 on the debit side.
        book({{"2400", "1469,13", "5100", "1234,56"}, {"", "", "4800", "234,57"}});
        book({{"2400", "107,00", "5010", "100,00"}, {"", "", "4810", "7,00"}});
        book({{"6080", "200,00", "4400", "238,00"}, {"2600", "38,00", "", ""}});
        // Tax and input tax of the same purchase cancel out in the book. Only 2620 is mapped, so
        // the 19,00 on 4820 are missing from the booked tax in the check line.
        book({{"2620", "19,00", "4820", "19,00"}});
        // Must come after the bookings and before the dialog opens: the dialog picks its first
        // period from the clock when it is created.
        lbSetClock(wxDateTime(15, wxDateTime::Apr, 2024, 9, 0, 0));
        frame = new wxFrame(nullptr, wxID_ANY, "Lodo", wxDefaultPosition, wxSize(1210, 760));
        frame->Show();
        dlg = lbShowUStVA(frame);
        wxTheApp->Yield(true);
    }
    void TearDown() override {
        // Asks for the open dialog instead of using dlg, which keeps its old value after the
        // dialog was closed.
        if (lbOpenUStVA())
            lbOpenUStVA()->Destroy();
        if (frame)
            frame->Destroy();
        // Destroy() on a top-level window only queues the deletion. It is carried out here, before
        // the base class lbTestDb is destroyed.
        flushPendingDeletes();
    }

    void book(const std::vector<std::vector<const char*>>& lines) {
        lbMemRows journal(10);
        lbMemRows record = lbRecordRows(lines);
        // A failed assertion leaves only book(); SetUp goes on with the next record.
        ASSERT_EQ(lbSaveRecord(journal, record).state, lbSaveDone);
    }

    // A missing window is reported and gives null. A window of another type gives null without a
    // message, so T has to fit the control.
    template <class T> T* get(wxWindow* parent, int id) const {
        wxWindow* w = parent->FindWindow(id);
        EXPECT_NE(w, nullptr) << "no window " << id;
        return dynamic_cast<T*>(w);
    }
    wxString label(int id) const { return get<wxStaticText>(dlg, id)->GetLabel(); }

    // Chooses a period entry by its text, as a selection by the user does.
    void choosePeriod(const char* text) {
        auto* choice = get<wxChoice>(dlg, lbUStVADia::ID_PERIOD);
        ASSERT_TRUE(choice->SetStringSelection(U(text)));
        // Setting the selection in code sends no event, so it is sent by hand. lbClick puts a
        // value into the event only for check boxes, therefore the selection must already be set
        // in the control.
        ASSERT_TRUE(lbClick(dlg, lbUStVADia::ID_PERIOD, wxEVT_CHOICE));
    }

    // The cells of the row of a Kennzahl in the dialog's list.
    std::vector<wxString> row(const char* kz) const {
        const lbRowList* list = dlg->list();
        for (int r = 0; r < list->rowCount(); ++r)
            if (list->cell(r, UV_KZ) == kz) {
                std::vector<wxString> cells;
                for (int c = 0; c < UV_COLUMNS; ++c)
                    cells.push_back(list->cell(r, c));
                return cells;
            }
        // No such row gives an empty vector. A caller that indexes the result needs the row to be
        // there.
        return {};
    }

    lbMemRows accounts;
    wxFrame* frame = nullptr;
    lbUStVADia* dlg = nullptr;
};

} // namespace

TEST_F(UStVADialogTest, ShowsTheKennzahlenOfTheMonthBeforeToday) {
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->GetTitle(), "Umsatzsteuer-Voranmeldung");
    EXPECT_FALSE(dlg->IsModal());
    EXPECT_TRUE(dlg->IsShown());
    EXPECT_EQ(lbShowUStVA(frame), dlg); // one at a time
    EXPECT_EQ(get<lbDateCmb>(dlg, lbID_YEAR_CMB)->GetStringSelection(), "2024");
    auto* period = get<wxChoice>(dlg, lbUStVADia::ID_PERIOD);
    EXPECT_EQ(period->GetStringSelection(), U("März"));
    // Twelve months, four quarters and the whole year.
    EXPECT_EQ(period->GetCount(), 17u);
    EXPECT_EQ(period->GetString(lbUStVADia::kFirstQuarter), "1. Quartal");
    EXPECT_EQ(period->GetString(lbUStVADia::kWholeYear), "Gesamtjahr");
    const std::pair<int, const char*> buttons[] = {{lbUStVADia::ID_REFRESH, "Aktualisieren"},
                                                   {lbUStVADia::ID_MAP, "Kennzahlen zuordnen…"},
                                                   {lbUStVADia::ID_HTML, "Html speichern"},
                                                   {lbUStVADia::ID_CSV, "CSV speichern"},
                                                   {wxID_CLOSE, "Schließen"}};
    for (const auto& [id, text] : buttons)
        EXPECT_EQ(get<wxWindow>(dlg, id)->GetLabel(), U(text));

    EXPECT_EQ(label(lbUStVADia::ID_TITLE), U("Umsatzsteuer-Voranmeldung März 2024 (Zeitraum 03)"));
    lbRowList* list = dlg->list();
    ASSERT_EQ(list, get<lbRowList>(dlg, lbUStVADia::ID_LIST));
    ASSERT_EQ(list->GetColumnCount(), UV_COLUMNS);
    wxListItem heading;
    heading.SetMask(wxLIST_MASK_TEXT);
    list->GetColumn(UV_BASE, heading);
    EXPECT_EQ(heading.GetText(), "Bemessungsgrundlage");
    // The defaults of the chart: 81, 86, 66 and 61 (41 and 43 have no
    // account in this chart), and 83.
    ASSERT_EQ(list->rowCount(), 5);
    // The base 1.234,56 is cut to whole euros, 19 % of 1234 is 234,46, and against the booked
    // 234,57 this leaves 0,11.
    EXPECT_EQ(row("81"), (std::vector<wxString>{"81", U("Steuerpflichtige Umsätze zum Steuersatz von 19 %"),
                                                "1234", "234,46", "234,57", "0,11"}));
    EXPECT_EQ(row("86"), (std::vector<wxString>{"86", U("Steuerpflichtige Umsätze zum Steuersatz von 7 %"),
                                                "100", "7,00", "7,00", "0,00"}));
    EXPECT_EQ(row("66")[UV_TAX], "38,00");
    EXPECT_EQ(row("61")[UV_TAX], "19,00");
    EXPECT_EQ(list->cell(4, UV_KZ), "83");
    // The sum takes the tax computed from the cut base; with the booked 234,57 it would be 184,57.
    EXPECT_EQ(list->cell(4, UV_TAX), "184,46"); // 234,46 + 7,00 - 38,00 - 19,00
    // On screen the amounts have their thousands points, right-aligned.
    for (int c = UV_BASE; c < UV_COLUMNS; ++c)
        EXPECT_TRUE(list->isAmountColumn(c)) << c;
    int row81 = 0;
    while (row81 < list->rowCount() && list->cell(row81, UV_KZ) != "81")
        ++row81;
    // cell() gives the stored text "1234", shownText() the same amount as formatted for the
    // screen.
    EXPECT_EQ(list->shownText(row81, UV_BASE), "1.234,00");
    EXPECT_EQ(list->shownText(row81, UV_TAX), "234,46");
    // Booked are 234,57 + 7,00 = 241,57, computed are 234,46 + 7,00 = 241,46. Input tax has no
    // part in this check.
    EXPECT_EQ(label(lbUStVADia::ID_CHECK), U("Prüfung: gebuchte Umsatzsteuer 241,57 €, aus den "
                                             "Bemessungsgrundlagen 241,46 €, Differenz 0,11 €"));
    EXPECT_EQ(label(lbUStVADia::ID_HINTS), "");
    // The mapping file was made with the defaults.
    EXPECT_EQ(lbSlurp(lbUStVAConfPath(db)),
              "2600=66\r\n2620=61\r\n4800=USt81\r\n4810=USt86\r\n5010=86\r\n5100=81\r\n");

    // April: nothing booked.
    choosePeriod("April");
    EXPECT_EQ(label(lbUStVADia::ID_TITLE), U("Umsatzsteuer-Voranmeldung April 2024 (Zeitraum 04)"));
    // A period without bookings keeps its rows and shows zeros.
    EXPECT_EQ(row("81")[UV_BASE], "0");
    EXPECT_EQ(row("83")[UV_TAX], "0,00");

    // "Schließen": the next call opens a new dialog, on the month before today.
    ASSERT_TRUE(lbClickButton(dlg, wxID_CLOSE));
    EXPECT_EQ(lbOpenUStVA(), nullptr);
    dlg = lbShowUStVA(frame);
    EXPECT_EQ(get<wxChoice>(dlg, lbUStVADia::ID_PERIOD)->GetStringSelection(), U("März"));
    // The closed dialog is deleted only now, after the new one was opened. Its end must not make
    // the program forget the new dialog.
    flushPendingDeletes();
    EXPECT_EQ(lbOpenUStVA(), dlg);
}

TEST_F(UStVADialogTest, SavesThePageAndTheCsvFileOfThePeriodShown) {
    choosePeriod("1. Quartal");
    EXPECT_EQ(label(lbUStVADia::ID_TITLE), U("Umsatzsteuer-Voranmeldung 1. Quartal 2024 (Zeitraum 41)"));
    // All bookings lie in March, so the quarter has the same figures as the month.
    EXPECT_EQ(row("81")[UV_BASE], "1234");
    const wxString page = db + "/Html/UStVA_Q1_2024.htm";
    // The macro catches the message box that the click opens and fails if none appears, so the
    // test never waits for a user.
    wxTEST_DIALOG(lbClickButton(dlg, lbUStVADia::ID_HTML),
                  lbExpectMessage("Gespeichert:\n" + page, "Umsatzsteuer-Voranmeldung"));
    EXPECT_EQ(lbSlurp(page), lbUStVAPage(dlg->result()).utf8_string());
    EXPECT_NE(lbSlurp(page).find("<title>Umsatzsteuer-Voranmeldung 1. Quartal 2024 (Zeitraum 41)</title>"),
              std::string::npos);
    const wxString csv = db + "/Steuer/UStVA_Q1_2024.csv";
    wxTEST_DIALOG(lbClickButton(dlg, lbUStVADia::ID_CSV),
                  lbExpectMessage("Gespeichert:\n" + csv, "Umsatzsteuer-Voranmeldung"));
    EXPECT_EQ(lbSlurp(csv), lbUStVACsv(dlg->result()).utf8_string());
    // The leading line break makes sure that the record starts a line of its own, with year,
    // period and Kennzahl in this order.
    EXPECT_NE(lbSlurp(csv).find("\r\n2024;41;81;"), std::string::npos);

    // A file where the directory "Steuer" belongs: the write fails and says
    // where; the figures stay shown.
    ASSERT_TRUE(wxFileName::Rmdir(db + "/Steuer", wxPATH_RMDIR_RECURSIVE));
    lbSpit(db + "/Steuer", "kein Verzeichnis");
    wxTEST_DIALOG(lbClickButton(dlg, lbUStVADia::ID_CSV),
                  lbExpectMessage("Schreibfehler: " + csv, "Umsatzsteuer-Voranmeldung"));
    EXPECT_EQ(row("81")[UV_BASE], "1234");
}

TEST_F(UStVADialogTest, ChangedMappingIsSavedAndCounted) {
    wxTEST_DIALOG(
        lbClickButton(dlg, lbUStVADia::ID_MAP), lbExpectDialog<lbUStVAMapDia>([&](lbUStVAMapDia* map) {
            EXPECT_EQ(map->GetTitle(), "Kennzahlen zuordnen");
            lbRowList* list = map->list();
            EXPECT_EQ(list->rowCount(), 6);
            EXPECT_EQ(list->cell(0, lbUStVAMapDia::COL_ACCOUNT), "2600");
            EXPECT_EQ(list->cell(0, lbUStVAMapDia::COL_NAME), "Vorsteuer");
            EXPECT_EQ(list->cell(0, lbUStVAMapDia::COL_KZ_NAME),
                      U("Vorsteuerbeträge aus Rechnungen von anderen Unternehmern"));
            auto* account = get<wxTextCtrl>(map, lbUStVAMapDia::ID_ACCOUNT);
            auto* kz = get<wxChoice>(map, lbUStVAMapDia::ID_KZ);
            EXPECT_EQ(kz->GetCount(), lbKennzahlen().size());
            // 5010 to 81 instead of 86: its line is replaced.
            account->SetValue("5010");
            // SetValue() sends a text event as typing does, and the name field follows it.
            EXPECT_EQ(get<wxTextCtrl>(map, lbUStVAMapDia::ID_NAME)->GetValue(), U("Umsatzerlöse 7%"));
            EXPECT_TRUE(kz->SetStringSelection(U("81 – Steuerpflichtige Umsätze zum Steuersatz von 19 %")));
            EXPECT_TRUE(lbClickButton(map, lbUStVAMapDia::ID_TAKE));
            // Still six lines: an account has one Kennzahl at most, so taking it again does not
            // add a line.
            EXPECT_EQ(list->rowCount(), 6);
            // 2620 removed.
            for (int r = 0; r < list->rowCount(); ++r)
                if (list->cell(r, lbUStVAMapDia::COL_ACCOUNT) == "2620")
                    lbClickRow(list, r);
            // The click on the row has loaded its account into the entry field.
            EXPECT_EQ(account->GetValue(), "2620");
            EXPECT_TRUE(lbClickButton(map, lbUStVAMapDia::ID_REMOVE));
            EXPECT_EQ(list->rowCount(), 5);
            // An account not in the account list is refused; it stays typed.
            account->SetValue("9999");
            wxTEST_DIALOG(
                lbClickButton(map, lbUStVAMapDia::ID_TAKE),
                lbExpectMessage("Das Konto \"9999\" steht nicht in der Kontenliste.", "Kennzahlen zuordnen"));
            EXPECT_EQ(account->GetValue(), "9999");
            EXPECT_EQ(list->rowCount(), 5);
            // The dialog's own modal loop does not run in the test, so the callback saves directly
            // and returns the id that ShowModal() gives to the caller.
            return map->save() ? wxID_OK : wxID_CANCEL;
        }));
    EXPECT_EQ(lbSlurp(lbUStVAConfPath(db)), "2600=66\r\n4800=USt81\r\n4810=USt86\r\n5010=81\r\n5100=81\r\n");
    // The figures follow: 1.234,56 + 100,00 at 19 %; 86 keeps its check.
    EXPECT_EQ(row("81")[UV_BASE], "1334");
    // 5010 no longer feeds the base of 86, but 4810 is still mapped to USt86. Its 7,00 of booked
    // tax therefore stand against a computed 0,00.
    EXPECT_EQ(row("86"), (std::vector<wxString>{"86", U("Steuerpflichtige Umsätze zum Steuersatz von 7 %"),
                                                "0", "0,00", "7,00", "7,00"}));
    // 2620 was the only account mapped to 61, so the whole row is gone.
    EXPECT_TRUE(row("61").empty());
}

// Run by hand with --gtest_also_run_disabled_tests and LODO_SHOT=/path.png
// (the mapping dialog goes to /path_map.png).
TEST_F(UStVADialogTest, DISABLED_Screenshot) {
    const char* out = std::getenv("LODO_SHOT");
    ASSERT_NE(out, nullptr) << "set LODO_SHOT to the PNG to write";
    // The picture is taken from the screen, so a window lying over the dialog would be in it.
    EXPECT_TRUE(lbSaveShot(dlg, out));
    // The mapping dialog beside it (shown, not modal, for the picture).
    auto* map = new lbUStVAMapDia(frame);
    map->Show();
    // The ending is cut at the last point: /tmp/a.png gives /tmp/a_map.png.
    EXPECT_TRUE(lbSaveShot(map, wxString(out).BeforeLast('.') + "_map.png"));
    map->Destroy();
}
