// The main frame: start-up, title, menus, optional work windows and the
// commands of the menus, on a temporary database and settings file.
#include "core/app/lbFu.h"
#include "core/balances/lbEBK.h"
#include "core/entry/lbRecordCheck.h"
#include "core/store/lbClock.h"
#include "core/store/lbConf.h"
#include "core/store/lbDbLock.h"
#include "core/store/lbFile.h"
#include "core/store/lbFsOps.h"
#include "core/store/lbText.h"
#include "gui/accounts/lbConWin.h"
#include "gui/app/lbFrame.h"
#include "gui/app/lbMenuBar.h"
#include "gui/app/lbNotebook.h"
#include "gui/app/lbPanel.h"
#include "gui/app/lbProcess.h"
#include "gui/app/lbStartup.h"
#include "gui/balances/lbEBKList.h"
#include "gui/balances/lbEBKWin.h"
#include "gui/entry/lbFaWin.h"
#include "gui/entry/lbReDial.h"
#include "gui/entry/lbStSchlD.h"
#include "gui/exchange/lbUStVADia.h"
#include "gui/store/lbRowList.h"

#include "../support/lbGuiTestUtil.h"
#include "../support/lbTestUtil.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dir.h>
#include <wx/fileconf.h>
#include <wx/filedlg.h>
#include <wx/generic/aboutdlgg.h>
#include <wx/image.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>

#include <cerrno>
#include <functional>
#include <vector>

namespace {
// Runs the whole program inside the test. A test first prepares the disk with makeDatabase() or
// writeSetting(), then calls start(), sends menu commands and checks the windows, the settings
// file and the launched processes. The frame pointer, the launcher, the clock and the program's
// globals are shared state; TearDown puts them back, and a test that needs a second run ends the
// first one itself with delete, a null pointer and lbEndProgram().
class FrameTest : public ::testing::Test {
protected:
    lbTempDir home;   // settings file
    lbTempDir parent; // holds the database directory
    // Just a path until makeDatabase() creates the directory. It is built from parent, so parent
    // has to be declared before it; the same holds for cmdDir.
    wxString db = parent / "Firma";
    wxString cmdDir = parent / "Andere Firma"; // given on the command line
    lbFrame* frame = nullptr;
    // The argument lists the fake launcher was given, in order, with the program itself as the
    // first element of each.
    std::vector<wxArrayString> launched;
    int launchStatus = 0; // exit status the processes of the fake launcher end with

    wxString confFile() const { return home / "Lodo.conf"; }

    // Opens the file anew and closes it on return; the destructor of wxFileConfig writes the
    // change out, so a program started afterwards finds it.
    void writeSetting(const wxString& key, const wxString& value) {
        wxFileConfig cfg("Lodo", "norvex", confFile(), wxString(), wxCONFIG_USE_LOCAL_FILE);
        cfg.Write(key, value);
    }
    // Reads what is on disk and not what the running program holds in memory. A missing key gives
    // an empty string, the same as a key with an empty value.
    wxString readSetting(const wxString& key) {
        wxFileConfig cfg("Lodo", "norvex", confFile(), wxString(), wxCONFIG_USE_LOCAL_FILE);
        return cfg.Read(key, wxString());
    }

    // A database with the given "ShoWin.conf" (none when empty).
    void makeDatabase(const std::string& showWin = "") {
        // Fails if the directory is already there, so a test that makes the database twice has to
        // remove it in between.
        ASSERT_TRUE(wxFileName::Mkdir(db));
        ASSERT_TRUE(wxFileName::Mkdir(db + "/Vorlagen"));
        if (!showWin.empty())
            lbSpit(db + "/Vorlagen/ShoWin.conf", showWin);
        // With this entry the next start() opens the database; a program already running is not
        // told about it.
        writeSetting("dbpath", db);
    }

    // dbDir: a database directory given on the command line.
    void start(const wxString& dbDir = wxString()) {
        // ASSERT_NE leaves start() alone and not the test that called it. Messages of the start-up
        // come up during this call, so tests that expect one wrap start() in wxTEST_DIALOG.
        frame = lbStartProgram("lodo", confFile(), dbDir);
        ASSERT_NE(frame, nullptr);
    }

    void SetUp() override {
        // Takes the place of the real launcher, so that restarts and the file manager are recorded
        // and no process is started. The function holds this, which is why TearDown removes it
        // before the fixture goes away.
        lbSetLauncher([this](const wxArrayString& argv, const lbLaunchFailed& failed) {
            // Plays a process that starts well and ends with an error later: the launch returns
            // true at once, and the failure arrives through the event queue. The status is copied,
            // so a later change of launchStatus does not alter a report already queued.
            if (launchStatus != 0 && failed)
                wxTheApp->CallAfter([failed, status = launchStatus] { failed(status); });
            launched.push_back(argv);
            return true;
        });
    }

    // Also called by hand in the middle of a test that runs through several databases. The frame
    // pointer is not cleared here, so such a caller has to do it.
    void TearDown() override {
        lbSetLauncher({});
        lbResetClock();
        if (frame) {
            // A frame that was closed waits in wxPendingDelete and is destroyed by the idle
            // handling. Deleting it here as well would destroy it twice, so the direct delete is
            // left to frames that are still open.
            if (wxPendingDelete.Member(frame))
                wxTheApp->ProcessIdle();
            else
                delete frame;
        }
        // The global must not point to the destroyed frame while lbEndProgram() runs.
        glFrame = nullptr;
        lbEndProgram();
    }

    // Handles the menu event within the call. It does not flip the tick of a checkable item as a
    // real click does, so tests of such items call Check() first.
    void command(int id) {
        wxCommandEvent ev(wxEVT_MENU, id);
        ev.SetEventObject(frame);
        frame->ProcessWindowEvent(ev);
    }

    // Fetched anew on each call, because the frame is replaced when a test starts the program a
    // second time.
    lbNotebook* notebook() { return frame->panel()->notebook(); }

    std::vector<wxString> pageLabels() {
        std::vector<wxString> labels;
        for (size_t i = 0; i < notebook()->GetPageCount(); ++i)
            labels.push_back(notebook()->GetPageText(i));
        return labels;
    }
};

// One option file and what it should lead to: the page labels in their order, and the window
// numbers for which getNWin() gives null.
struct PageCase {
    const char* showWin;
    std::vector<const char*> labels;
    std::vector<int> missingKinds;
};

} // namespace

TEST_F(FrameTest, PagesFollowTheOptionFile) {
    // Window numbers do not follow the order of the pages: "EBK" is the ninth page but has number
    // 3, and "GuV" is the seventh with number 7. Hiding these two therefore expects 3 and 7 to be
    // missing.
    const std::vector<PageCase> cases = {
        {"",
         {"Eintrag", "Journal", "Konten", "Hauptbuch", "Bestand", "Gewinn/Verlust", "GuV", "Bilanz", "EBK",
          "Abschreibungen"},
         {}},
        {"GuVWi=false\r\nEBKWi=false\r\n",
         {"Eintrag", "Journal", "Konten", "Hauptbuch", "Bestand", "Gewinn/Verlust", "Bilanz",
          "Abschreibungen"},
         {3, 7}},
        {"SaBestWi=false\r\nSaGuVWi=false\r\nGuVWi=false\r\nBilaWi=false\r\nEBKWi=false\r\n",
         {"Eintrag", "Journal", "Konten", "Hauptbuch", "Abschreibungen"},
         {3, 5, 6, 7, 8}},
        {"GuVWi=False\r\n", // only "false" hides a window
         {"Eintrag", "Journal", "Konten", "Hauptbuch", "Bestand", "Gewinn/Verlust", "GuV", "Bilanz", "EBK",
          "Abschreibungen"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.showWin);
        // From the second round on the database of the round before is still there, and
        // makeDatabase() insists on creating it.
        if (wxFileName::DirExists(db))
            wxFileName::Rmdir(db, wxPATH_RMDIR_RECURSIVE);
        makeDatabase(c.showWin);
        start();
        std::vector<wxString> expected;
        for (auto* l : c.labels)
            expected.push_back(l);
        EXPECT_EQ(pageLabels(), expected);
        EXPECT_EQ(notebook()->GetSelection(), 0); // "Eintrag" is selected
        // Goes through all ten window numbers, not just the hidden ones, so a window that is
        // missing by mistake is noticed too. A window that exists has the identifier 500 plus its
        // number.
        for (int kind = 0; kind < 10; ++kind) {
            bool missing =
                std::find(c.missingKinds.begin(), c.missingKinds.end(), kind) != c.missingKinds.end();
            wxWindow* w = notebook()->getNWin(kind);
            EXPECT_EQ(w == nullptr, missing) << "kind " << kind;
            if (w) {
                EXPECT_EQ(w->GetId(), 500 + kind);
            }
        }
        // Numbers just outside 0 to 9 must give null and not read past the table.
        EXPECT_EQ(notebook()->getNWin(-1), nullptr);
        EXPECT_EQ(notebook()->getNWin(10), nullptr);
        // Ends this round's program as at the end of a test. The pointer is cleared because
        // TearDown leaves it set and Google Test calls TearDown once more after the last round;
        // SetUp installs the launcher again.
        TearDown();
        frame = nullptr;
        SetUp();
    }
}

TEST_F(FrameTest, WindowTicksFollowTheOptionFile) {
    // Covers each kind of value: 907 and 909 have no line at all, 908 has "False" with a capital,
    // 910 has an empty value, and 911 has the exact "false", the one that removes the tick.
    makeDatabase("SaGuVWi=False\r\nEBKWi=false\r\nBilaWi=\r\n");
    start();
    lbMenuBar* mb = frame->menuBar();
    EXPECT_TRUE(mb->IsChecked(907));
    EXPECT_TRUE(mb->IsChecked(908)); // "False" still counts as shown
    EXPECT_TRUE(mb->IsChecked(909));
    EXPECT_TRUE(mb->IsChecked(910)); // an empty value too
    EXPECT_FALSE(mb->IsChecked(911));
}

TEST_F(FrameTest, TitleAndDatabaseItemsWithoutDatabase) {
    start();
    EXPECT_EQ(frame->GetTitle(), U("norvex Lodo [Zuerst im Menu Verzeichnis wählen!]"));
    // Without a database a directory can be chosen but no entry deleted; with one it is the other
    // way round. The two items are never enabled together in these checks.
    EXPECT_TRUE(frame->menuBar()->IsEnabled(897));
    EXPECT_FALSE(frame->menuBar()->IsEnabled(898));
    EXPECT_EQ(frame->GetSize().GetWidth(), 1210);
}

// The frame opens 1210 by at least 760 pixels, but never larger than the
// screen's free area.
TEST(FrameSize, OpensWithinTheScreen) {
    struct Case {
        int defaultHeight;
        wxSize display;
        wxSize opened;
    };
    // The height is the larger of 760 and the default, then cut to the screen; the width is 1210,
    // cut likewise. A default of 400 gives 760 and 900 stays 900, while a screen of 1280 by 800
    // cuts 900 to 800 and one of 1024 by 740 cuts both measures.
    const Case cases[] = {
        {400, {1600, 1000}, {1210, 760}},
        {900, {1600, 1000}, {1210, 900}},
        {400, {1024, 740}, {1024, 740}},
        {900, {1280, 800}, {1210, 800}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lbOpeningSize(c.defaultHeight, c.display), c.opened)
            << c.display.GetWidth() << "x" << c.display.GetHeight();
}

TEST_F(FrameTest, TitleAndDatabaseItemsWithDatabase) {
    makeDatabase();
    start();
    EXPECT_EQ(frame->GetTitle(), "norvex Lodo [" + db + "]");
    EXPECT_FALSE(frame->menuBar()->IsEnabled(897));
    EXPECT_TRUE(frame->menuBar()->IsEnabled(898));
    // A second name replaces the first in the title and is not added to it; an empty name takes
    // the brackets away as well.
    frame->setFileName("/a/b");
    frame->setFileName("/c/d");
    EXPECT_EQ(frame->GetTitle(), "norvex Lodo [/c/d]");
    frame->setFileName("");
    EXPECT_EQ(frame->GetTitle(), "norvex Lodo");
}

TEST_F(FrameTest, MissingDatabaseDirectoryIsReportedAtStart) {
    const wxString gone = parent / "Weg";
    writeSetting("dbpath", gone);
    // The message is modal and appears before start() returns, so the call itself has to stand
    // inside the macro.
    wxTEST_DIALOG(start(), lbExpectMessage("Verzeichnis \"" + gone + "\"\nexistiert nicht mehr!", "Lodo"));
    EXPECT_EQ(frame->GetTitle(), U("norvex Lodo [Zuerst im Menu Verzeichnis wählen!]"));
    EXPECT_EQ(lbF->file->getDB(), "");
    EXPECT_EQ(readSetting("dbpath"), gone); // the stored setting is kept
}

TEST_F(FrameTest, ActiveWhileRunningFalseAfterEnd) {
    start();
    EXPECT_EQ(readSetting("active"), "1");
    // The frame goes before the program ends, as in TearDown. With the pointer cleared TearDown
    // deletes nothing, but it does call lbEndProgram() a second time, which must do no harm.
    delete frame;
    frame = nullptr;
    lbEndProgram();
    EXPECT_EQ(readSetting("active"), "0");
}

TEST_F(FrameTest, MenusHaveTheirLabelsAndIdentifiers) {
    start();
    struct Item {
        int menu;
        int id;
        const char* label;
        bool check;
    };
    // Each entry names the position of the menu, so an item that moved to another menu is noticed.
    // The labels are compared with their "&" and with the key after the tab, since GetItemLabel()
    // returns the full text.
    const Item items[] = {
        {0, 897, "&Verzeichnis wählen…", false},
        {0, 898, "&Verzeichnis-Eintrag löschen", false},
        {0, 899, "&Vorlagen..", false},
        {0, 914, "S&teuerschlüssel..", false},
        {0, 960, "E-Rechnung laden…", false},
        {0, 961, "&Kontoauszug importieren…", false},
        {0, 900, "&Daten sichern", false},
        {0, 901, "&Sicherungs Verzeichnis ändern…", false},
        {0, 902, "Sicherung einspielen…", false},
        {0, wxID_EXIT, "&Beenden", false},
        {1, 904, "&Kopieren \tCTRL+Y", false},
        {1, 905, "&Einfügen\tCTRL+V", false},
        {1, 906, "Konten aktualisieren", false},
        {1, 930, "Nicht zugeordnete Konten zuordnen…", false},
        {1, 931, "Jahresübersicht speichern…", false},
        {2, 907, "Salden Best. Konten", true},
        {2, 908, "Salden GuV Konten", true},
        {2, 909, "GuV", true},
        {2, 910, "Monats Bilanz", true},
        {2, 911, "EBK Konto", true},
        {3, 940, "Umsatzsteuer-Voranmeldung…", false},
        {4, 950, "Monat abschließen…", false},
        {4, 951, "Jahr abschließen…", false},
        {4, 952, "Bücher prüfen", false},
        {4, 953, "Protokoll…", false},
        {4, 954, "Verfahrensdokumentation", false},
        {5, 970, "DATEV-Buchungsstapel…", false},
        {5, 971, "Datenträgerüberlassung (Z3)…", false},
        {6, 912, "Verzeichnis anzeigen", false},
        {6, 913, "Gebrauchsanweisung", false},
        {6, wxID_ABOUT, "&Über...", false},
    };
    wxMenuBar* mb = frame->GetMenuBar();
    ASSERT_EQ(mb->GetMenuCount(), 7u);
    EXPECT_EQ(mb->GetMenuLabel(0), "&Datei");
    EXPECT_EQ(mb->GetMenuLabel(1), "&Bearbeiten");
    EXPECT_EQ(mb->GetMenuLabel(2), "Fenster anzeigen");
    EXPECT_EQ(mb->GetMenuLabel(3), "&Steuer");
    EXPECT_EQ(mb->GetMenuLabel(4), U("B&ücher"));
    EXPECT_EQ(mb->GetMenuLabel(5), "&Export");
    EXPECT_EQ(mb->GetMenuLabel(6), "&Info");
    for (const auto& it : items) {
        SCOPED_TRACE(it.id);
        wxMenu* menu = mb->GetMenu(it.menu);
        // Asks this one menu and not the menu bar, which would find the item in whichever menu it
        // stands.
        wxMenuItem* item = menu->FindItem(it.id);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetItemLabel(), U(it.label));
        EXPECT_EQ(item->IsCheckable(), it.check);
    }
    // Order within "Datei": two separators at the documented places, the
    // restore after the two backup items.
    const wxMenuItemList& datei = mb->GetMenu(0)->GetMenuItems();
    // Ten items and two separators. The indexes below count the separators: 0 and 1 are the
    // directory items, 2 a separator, 3 the templates, 7 and 8 the backup items, 10 the second
    // separator and 11 the exit.
    ASSERT_EQ(datei.size(), 12u);
    EXPECT_TRUE(datei[2]->IsSeparator());
    EXPECT_EQ(datei[4]->GetId(), 914) << "the tax keys after the templates";
    EXPECT_EQ(datei[5]->GetId(), 960) << "then the e-invoices";
    EXPECT_EQ(datei[6]->GetId(), 961) << "then the bank statements";
    EXPECT_EQ(datei[9]->GetId(), 902);
    EXPECT_TRUE(datei[10]->IsSeparator());
    EXPECT_EQ(datei[11]->GetId(), wxID_EXIT);
}

// "Kontoauszug importieren…" without a database says what to do first; with
// one it asks for the file (cancelled: nothing happens).
TEST_F(FrameTest, BankImportMenuAsksForTheFile) {
    start();
    wxTEST_DIALOG(command(ID_BANK_IMPORT),
                  lbExpectMessage(U("Zuerst im Menu Verzeichnis wählen!"), "Kontoauszug importieren"));
    // Ends the first run completely before the database is made. The new "dbpath" is then written
    // to a settings file that no running program still holds, and the second start reads it.
    delete frame;
    frame = nullptr;
    lbEndProgram();
    makeDatabase();
    start();
    wxTEST_DIALOG(command(ID_BANK_IMPORT), lbExpectDialog<wxFileDialog>([](wxFileDialog* dlg) {
                      EXPECT_EQ(dlg->GetMessage(), U("Kontoauszug wählen"));
                      return wxID_CANCEL;
                  }));
    // Cancelling must leave no trace in the database, not even an empty directory for the bank
    // data.
    EXPECT_FALSE(wxFileName::Exists(db + "/Bank"));
}

// "Steuerschlüssel.." opens the tax key dialog on the open database; without
// one it says what to do first.
TEST_F(FrameTest, TaxKeyMenuOpensItsDialog) {
    start();
    wxTEST_DIALOG(command(ID_STEUER),
                  lbExpectMessage(U("Zuerst im Menu Verzeichnis wählen!"), U("Steuerschlüssel")));
    delete frame;
    frame = nullptr;
    lbEndProgram();
    makeDatabase();
    start();
    // The new database has no tax key file, so the 2600 in the account field has to come from the
    // program's own defaults.
    wxTEST_DIALOG(command(ID_STEUER), lbExpectDialog<lbStSchlD>([](lbStSchlD* dlg) {
                      EXPECT_EQ(dynamic_cast<wxTextCtrl*>(dlg->FindWindow(lbID_TAXD_ACCOUNT))->GetValue(),
                                "2600");
                      return wxID_CANCEL;
                  }));
}

// "E-Rechnung laden…" brings the entry window to the front and asks for the
// file in its "Re. ein"; cancelled, the dialog goes again. Without a
// database it says what to do first.
TEST_F(FrameTest, EInvoiceMenuAsksForTheFileInReEin) {
    start();
    wxTEST_DIALOG(command(ID_EINVOICE),
                  lbExpectMessage(U("Zuerst im Menu Verzeichnis wählen!"), U("E-Rechnung")));
    delete frame;
    frame = nullptr;
    lbEndProgram();
    makeDatabase();
    start();
    // Leaves the entry page first; otherwise the check below, that the command brings it to the
    // front, would hold without the command doing anything.
    notebook()->SetSelection(1);
    wxString title;
    wxTEST_DIALOG(command(ID_EINVOICE), lbExpectDialog<wxFileDialog>([&](wxFileDialog* dlg) {
                      title = dlg->GetMessage();
                      // The parent shows where the chooser was opened from: it has to be the
                      // invoice dialog and not the frame.
                      EXPECT_NE(dynamic_cast<lbReDial*>(dlg->GetParent()), nullptr) << "asked from Re. ein";
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(title, "E-Rechnung laden");
    EXPECT_EQ(notebook()->GetCurrentPage(), notebook()->getNWin(0));
    // A closed dialog is destroyed later from the pending list. Without this flush it could still
    // stand among the top-level windows and fail the loop below.
    flushPendingDeletes();
    for (wxWindow* w : wxTopLevelWindows)
        EXPECT_EQ(dynamic_cast<lbReDial*>(w), nullptr) << "the dialog went again";
}

TEST_F(FrameTest, CheckWindowItemWritesTheOptionAndTellsAboutRestart) {
    makeDatabase("SaBestWi=true\r\nGuVWi=true\r\n");
    start();
    // A real click changes the tick before the event is sent. The handler reads the new state from
    // the item, so the test sets it by hand and then sends the command.
    frame->menuBar()->Check(909, false);
    wxTEST_DIALOG(command(909), lbExpectMessage(U("Änderung erst nach Neustart wirksam"), "Lodo"));
    // The changed line is rewritten in its place and the other one is untouched.
    EXPECT_EQ(lbSlurp(db + "/Vorlagen/ShoWin.conf"), "SaBestWi=true\r\nGuVWi=false\r\n");
    // The notebook stays as it is until the next start.
    EXPECT_NE(notebook()->getNWin(7), nullptr);
    frame->menuBar()->Check(911, true);
    wxTEST_DIALOG(command(911), lbExpectMessage(U("Änderung erst nach Neustart wirksam"), "Lodo"));
    // "EBKWi" had no line before, so it is added at the end and the existing lines keep their
    // order.
    EXPECT_EQ(lbSlurp(db + "/Vorlagen/ShoWin.conf"), "SaBestWi=true\r\nGuVWi=false\r\nEBKWi=true\r\n");
}

// A click whose option cannot be stored: the message says so and the tick
// shows what the option file says.
TEST_F(FrameTest, WindowTickFollowsTheFileWhenTheOptionCannotBeStored) {
    makeDatabase("GuVWi=false\r\nEBKWi=true\r\n");
    start();
    ASSERT_FALSE(frame->menuBar()->IsChecked(909));
    const wxString option = db + "/Vorlagen/ShoWin.conf";
    // Lets a rename whose path begins with the option file's path fail with an input/output error
    // and lets other file operations through. The comparison by beginning also catches names that
    // merely add something to that path.
    lbSetFsHook([option](lbFsOp op, const wxString& path) {
        lbFsFault fault;
        if (op == lbFsOp::Rename && path.StartsWith(option))
            fault.error = EIO;
        return fault;
    });
    // One item that is off and one that is on, so the tick has to return to its old state in both
    // directions.
    for (int id : {909, 911}) {
        SCOPED_TRACE(id);
        const bool before = frame->menuBar()->IsChecked(id);
        frame->menuBar()->Check(id, !before); // the click
        wxTEST_DIALOG(command(id),
                      lbExpectMessage(U("Die Einstellung konnte nicht gespeichert werden."), "Lodo"));
        EXPECT_EQ(frame->menuBar()->IsChecked(id), before);
    }
    // The hook acts on the whole process, so it is removed before the file is read back and the
    // program ended.
    lbSetFsHook({});
    EXPECT_EQ(lbSlurp(option), "GuVWi=false\r\nEBKWi=true\r\n");
}

TEST_F(FrameTest, DeleteDatabaseEntryNeedsThePassword) {
    makeDatabase();
    start();
    ASSERT_TRUE(lbF->file->conf()->lbWritePW("geheim"));

    // A wrong password ends the command without a message: the macro expects the one text dialog,
    // and a further one would fail the test.
    wxTEST_DIALOG(command(898), lbExpectText(U("Datenbank löschen"), "Passwort eingeben:", "falsch"));
    EXPECT_EQ(readSetting("dbpath"), db);
    EXPECT_TRUE(frame->menuBar()->IsEnabled(898));

    // The right password is in the field, but the dialog is cancelled; the result of the dialog
    // counts and not the text.
    wxTEST_DIALOG(command(898),
                  lbExpectText(U("Datenbank löschen"), "Passwort eingeben:", "geheim", wxID_CANCEL));
    EXPECT_EQ(readSetting("dbpath"), db);

    // Now the entry is gone from the settings and the two menu items change places. The directory
    // itself stays on disk, as the last check shows.
    wxTEST_DIALOG(command(898), lbExpectText(U("Datenbank löschen"), "Passwort eingeben:", "geheim"));
    EXPECT_EQ(readSetting("dbpath"), "");
    EXPECT_TRUE(frame->menuBar()->IsEnabled(897));
    EXPECT_FALSE(frame->menuBar()->IsEnabled(898));
    // The program keeps working on the open directory until it is restarted.
    EXPECT_EQ(lbF->file->getDB(), db);
    EXPECT_EQ(frame->GetTitle(), "norvex Lodo [" + db + "]");
    EXPECT_TRUE(wxFileName::DirExists(db));
}

TEST_F(FrameTest, NewDatabaseStoresPasswordCreatesDirectoryAndRestarts) {
    start();
    // Does not exist yet; choosing it has to create the directory together with its
    // subdirectories.
    const wxString fresh = parent / "Neu";
    wxTEST_DIALOG(command(897), lbExpectText("Neue Datenbank", "Passwort erstellen:", "pw1"),
                  lbExpectDir(U("Datenverzeichnis wählen"), fresh));
    EXPECT_TRUE(wxFileName::DirExists(fresh + "/Journal"));
    EXPECT_TRUE(wxFileName::DirExists(fresh + "/Sicherungen"));
    EXPECT_EQ(readSetting("dbpath"), fresh);
    EXPECT_TRUE(lbF->file->conf()->lbCheckPW("pw1"));
    ASSERT_EQ(launched.size(), 1u);
    // The new process gets no directory as an argument. It finds the database through "dbpath",
    // which therefore has to be stored before the launch.
    ASSERT_EQ(launched[0].size(), 1u);
    EXPECT_EQ(launched[0][0], lbOwnExecutable());
    EXPECT_TRUE(wxIsAbsolutePath(launched[0][0]));
    EXPECT_TRUE(wxPendingDelete.Member(frame)); // the frame closes after the restart
}

TEST_F(FrameTest, NewDatabaseCancelledOrRestartFailing) {
    start();
    // First cancelled at the password, then at the directory. The second time the password has
    // already been accepted, and it stays in effect although no database was made.
    wxTEST_DIALOG(command(897), lbExpectText("Neue Datenbank", "Passwort erstellen:", "x", wxID_CANCEL));
    wxTEST_DIALOG(command(897), lbExpectText("Neue Datenbank", "Passwort erstellen:", "x"),
                  lbExpectDir(U("Datenverzeichnis wählen"), "", wxID_CANCEL));
    EXPECT_TRUE(launched.empty());
    EXPECT_EQ(readSetting("dbpath"), "");
    EXPECT_TRUE(lbF->file->conf()->lbCheckPW("x")); // the password stays stored

    // Replaces the recording launcher with one that cannot start anything, so launched stays empty
    // from here on.
    lbSetLauncher([](const wxArrayString&, const lbLaunchFailed&) { return false; });
    const wxString fresh = parent / "Neu";
    // The empty password is accepted too, and the command goes on to the directory.
    wxTEST_DIALOG(
        command(897), lbExpectText("Neue Datenbank", "Passwort erstellen:", ""),
        lbExpectDir(U("Datenverzeichnis wählen"), fresh),
        lbExpectMessage("Lodo konnte nicht neu gestartet werden.\nBitte das Programm von Hand neu starten.",
                        "Lodo"));
    EXPECT_FALSE(wxPendingDelete.Member(frame)); // nothing started: the frame stays open
}

// A restart that fails leaves the program as it was: its database, the
// stored "dbpath", the lock, the menu; a restart that works keeps the old
// lock until the new process has started.
TEST_F(FrameTest, FailedRestartKeepsTheOpenDatabaseAndItsLock) {
    makeDatabase();
    start();
    // Makes sure the lock is held to begin with; otherwise the checks after the failed restarts
    // would prove nothing.
    ASSERT_TRUE(lbHoldsDatabaseLock(db));
    const wxString fresh = parent / "Neu";
    const wxString failed =
        "Lodo konnte nicht neu gestartet werden.\nBitte das Programm von Hand neu starten.";
    lbSetLauncher([](const wxArrayString&, const lbLaunchFailed&) { return false; });
    // With another directory the program has to go back to the old "dbpath" and keep the old lock.
    // With the open directory itself it must not lose the lock it already holds.
    for (const wxString& chosen : {fresh, db}) { // another directory, the open one
        SCOPED_TRACE(chosen);
        wxTEST_DIALOG(command(897), lbExpectText("Neue Datenbank", "Passwort erstellen:", ""),
                      lbExpectDir(U("Datenverzeichnis wählen"), chosen), lbExpectMessage(failed, "Lodo"));
        EXPECT_EQ(lbF->file->getDB(), db);
        EXPECT_EQ(readSetting("dbpath"), db);
        EXPECT_TRUE(lbHoldsDatabaseLock(db));
        EXPECT_EQ(frame->GetTitle(), "norvex Lodo [" + db + "]");
        EXPECT_TRUE(frame->menuBar()->IsEnabled(898));
        EXPECT_FALSE(wxPendingDelete.Member(frame));
    }

    bool heldAtStart = false;
    // Looks at the lock at the moment of the launch, which cannot be seen from outside the
    // command. It must be held then and be given up after the launcher has returned true.
    lbSetLauncher([&](const wxArrayString&, const lbLaunchFailed&) {
        heldAtStart = lbHoldsDatabaseLock(db);
        return true;
    });
    wxTEST_DIALOG(command(897), lbExpectText("Neue Datenbank", "Passwort erstellen:", ""),
                  lbExpectDir(U("Datenverzeichnis wählen"), fresh));
    EXPECT_TRUE(heldAtStart);
    EXPECT_FALSE(lbHoldsDatabaseLock(db)) << "given up once the new process has started";
    EXPECT_EQ(readSetting("dbpath"), fresh);
    EXPECT_TRUE(wxPendingDelete.Member(frame));
}

// A settings file that cannot be written any more (a directory stands where
// it was): creating a database stops before it asks for a directory, and
// forgetting the database leaves everything as it was.
TEST_F(FrameTest, FailedSettingsWritesAreReportedAndChangeNothingElse) {
    const wxString failed = U("Die Einstellung konnte nicht gespeichert werden.");
    // Puts a directory under the file's name, so that opening the file for writing fails. This
    // also works for a user whom file permissions do not stop.
    auto breakSettings = [this] {
        ASSERT_TRUE(wxRemoveFile(confFile()));
        ASSERT_TRUE(wxFileName::Mkdir(confFile()));
    };

    start();
    breakSettings();
    // The message takes the place of the directory chooser: the command stops at the password it
    // could not store and starts nothing.
    wxTEST_DIALOG(command(897), lbExpectText("Neue Datenbank", "Passwort erstellen:", "pw1"),
                  lbExpectMessage(failed, "Lodo"));
    EXPECT_TRUE(launched.empty());
    EXPECT_TRUE(lbF->file->conf()->lbCheckPW("")) << "the password that was not stored is not in effect";
    EXPECT_TRUE(frame->menuBar()->IsEnabled(897));
    delete frame;
    frame = nullptr;
    lbEndProgram();
    // Has to go before makeDatabase() can write settings again. Rmdir without flags removes an
    // empty directory only, so this also shows that nothing was written into it.
    ASSERT_TRUE(wxFileName::Rmdir(confFile()));

    makeDatabase();
    start();
    ASSERT_TRUE(lbF->file->conf()->lbWritePW("geheim"));
    breakSettings();
    wxTEST_DIALOG(command(898), lbExpectText(U("Datenbank löschen"), "Passwort eingeben:", "geheim"),
                  lbExpectMessage(failed, "Lodo"));
    EXPECT_TRUE(frame->menuBar()->IsEnabled(898));
    EXPECT_FALSE(frame->menuBar()->IsEnabled(897));
    // Asks the running program, because readSetting() would find a directory where the settings
    // file was.
    wxString stored;
    lbF->file->conf()->lbReadPath(stored);
    EXPECT_EQ(stored, db);
}

TEST_F(FrameTest, ShowDirectoryOpensFileManagerWithThePassword) {
    makeDatabase();
    start();
    ASSERT_TRUE(lbF->file->conf()->lbWritePW("pw"));
    // With the wrong password nothing is started and no message appears; the text dialog is the
    // one dialog expected.
    wxTEST_DIALOG(command(912), lbExpectText("Verzeichnis", "Passwort eingeben:", "nein"));
    EXPECT_TRUE(launched.empty());
    wxTEST_DIALOG(command(912), lbExpectText("Verzeichnis", "Passwort eingeben:", "pw"));
    ASSERT_EQ(launched.size(), 1u);
    // The path is an argument of its own and not part of a command line, so blanks in it would
    // need no quotes.
    ASSERT_EQ(launched[0].size(), 2u);
    EXPECT_EQ(launched[0][0], "xdg-open");
    EXPECT_EQ(launched[0][1], db);

    // No file manager: xdg-open missing, or ending with a failure status.
    const wxString failed = U("Der Dateimanager konnte nicht gestartet werden.");
    // The fake launcher now reports success and queues a failure with status 3, as when xdg-open
    // starts but finds no program to open the directory with.
    launchStatus = 3;
    // The queued failure has to be delivered inside the macro, while its expectations are in
    // force; hence the call to ProcessPendingEvents() right after the command.
    wxTEST_DIALOG(
        {
            command(912);
            wxTheApp->ProcessPendingEvents();
        },
        lbExpectText("Verzeichnis", "Passwort eingeben:", "pw"), lbExpectMessage(failed, "Lodo"));
    // The other way to fail: the launch itself is refused, so the message comes during the command
    // and no event has to be waited for.
    lbSetLauncher([](const wxArrayString&, const lbLaunchFailed&) { return false; });
    wxTEST_DIALOG(command(912), lbExpectText("Verzeichnis", "Passwort eingeben:", "pw"),
                  lbExpectMessage(failed, "Lodo"));
}

TEST_F(FrameTest, InstructionAndAboutBox) {
    start();
    wxTEST_DIALOG(command(913),
                  lbExpectMessage("Zuerst Verzeichnis erstellen.\nIKR aus dem Internet im Fenster "
                                  "Konten holen.\nEBK eintragen und buchen.",
                                  "Anleitung"));
    // The About box shows the program icon's drawing.
    const wxImage expected =
        wxBitmap(lbProgramIcons().GetIconOfExactSize(wxSize(lbAboutIconSize, lbAboutIconSize)))
            .ConvertToImage();
    wxTEST_DIALOG(command(wxID_ABOUT), lbExpectDialog<wxGenericAboutDialog>([&](wxGenericAboutDialog* dlg) {
                      EXPECT_TRUE(dlg->GetTitle().Contains("Lodo"));
                      EXPECT_LT(dlg->GetSize().GetWidth(), 800) << "fits a small screen";
                      // Searches the dialog's windows depth first and returns the first bitmap
                      // found. The type is written out as std::function because the lambda calls
                      // itself, which it could not do under auto.
                      std::function<wxStaticBitmap*(wxWindow*)> find = [&](wxWindow* w) -> wxStaticBitmap* {
                          for (wxWindow* child : w->GetChildren()) {
                              if (auto* bitmap = dynamic_cast<wxStaticBitmap*>(child))
                                  return bitmap;
                              if (auto* bitmap = find(child))
                                  return bitmap;
                          }
                          return nullptr;
                      };
                      wxStaticBitmap* shown = find(dlg);
                      EXPECT_NE(shown, nullptr);
                      if (shown) {
                          const wxImage image = shown->GetBitmap().ConvertToImage();
                          EXPECT_EQ(image.GetSize(), expected.GetSize());
                          // wxImage holds three bytes per pixel for red, green and blue, hence the
                          // factor 3. Transparency is kept in a separate array and is not
                          // compared.
                          EXPECT_EQ(
                              0, memcmp(image.GetData(), expected.GetData(),
                                        static_cast<size_t>(expected.GetWidth() * expected.GetHeight() * 3)));
                      }
                      return wxID_OK;
                  }));
}

TEST_F(FrameTest, QuitClosesTheFrame) {
    start();
    command(wxID_EXIT); // nothing unsaved: no question
    // The frame has been closed but not destroyed, so the pointer may still be used here; TearDown
    // lets the idle handling finish the job.
    EXPECT_TRUE(wxPendingDelete.Member(frame));
}

// Nothing typed is lost without a question: pending booking lines of the
// entry window or unsaved rows of the accounts window, whether the program
// is left by the menu or by the close box.
TEST_F(FrameTest, ClosingWithUnsavedChangesAsksFirst) {
    makeDatabase();
    start();
    const wxString question = U("Es gibt ungespeicherte Änderungen.\nTrotzdem beenden?");
    auto* entry = dynamic_cast<lbFaWin*>(notebook()->getNWin(0));
    auto* accounts = dynamic_cast<lbConWin*>(notebook()->getNWin(2));
    ASSERT_TRUE(entry && accounts);

    // A line typed and taken over, not yet saved.
    dynamic_cast<wxTextCtrl*>(entry->FindWindow(lbID_FA_FIELD + 0))->SetValue("4400");
    dynamic_cast<wxTextCtrl*>(entry->FindWindow(lbID_FA_FIELD + 2))->SetValue("100,00");
    wxCommandEvent add(wxEVT_BUTTON, lbID_FA_ADD);
    add.SetEventObject(entry->FindWindow(lbID_FA_ADD));
    entry->FindWindow(lbID_FA_ADD)->GetEventHandler()->ProcessEvent(add);
    lbRowList* lines = entry->lineList();
    ASSERT_EQ(lines->rowCount(), 1);
    // Answering "Nein" must keep both the frame and the line that was taken over, with its amount.
    wxTEST_DIALOG(command(wxID_EXIT), lbExpectQuestion(question, "Lodo", wxID_NO));
    EXPECT_FALSE(wxPendingDelete.Member(frame));
    EXPECT_EQ(lines->rowCount(), 1);
    EXPECT_EQ(lines->cell(0, 2), "100,00");
    // Close() returns false when the closing was refused, the same path the window's close box
    // takes.
    wxTEST_DIALOG(EXPECT_FALSE(frame->Close()), lbExpectQuestion(question, "Lodo", wxID_NO)); // the close box
    EXPECT_FALSE(wxPendingDelete.Member(frame));

    // Empties the entry window, so that the next question can come from the accounts window alone.
    lines->deleteAll();
    accounts->clSort(true); // red "Save"
    wxTEST_DIALOG(EXPECT_FALSE(frame->Close()), lbExpectQuestion(question, "Lodo", wxID_NO));
    EXPECT_FALSE(wxPendingDelete.Member(frame));
    wxTEST_DIALOG(command(wxID_EXIT), lbExpectQuestion(question, "Lodo", wxID_YES));
    EXPECT_TRUE(wxPendingDelete.Member(frame));
}

// Every work window answers for what it holds unsaved; the notebook asks
// them all.
TEST_F(FrameTest, EveryWindowWithSomethingTypedKeepsTheProgramOpen) {
    makeDatabase();
    start();
    auto* entry = dynamic_cast<lbFaWin*>(notebook()->getNWin(WK_ENTRY));
    auto* ebk = dynamic_cast<lbEBKWin*>(notebook()->getNWin(WK_EBK));
    ASSERT_TRUE(entry && ebk);
    // Looks the field up on each call and saves the cases below from repeating the cast.
    auto field = [&](int column) {
        return dynamic_cast<wxTextCtrl*>(entry->FindWindow(lbID_FA_FIELD + column));
    };
    // The invoice dialog is a child of the entry window and exists only while it is open, so it is
    // searched for each time; null means that it is closed.
    auto invoice = [&]() -> lbReDial* {
        for (wxWindow* child : entry->GetChildren())
            if (auto* dlg = dynamic_cast<lbReDial*>(child))
                return dlg;
        return nullptr;
    };
    // An account number without an amount does not yet count as unsaved, as the first check in the
    // loop confirms. The row is there for the last case.
    const int row = ebk->aktiva()->appendRow();
    ebk->aktiva()->setCell(row, EBK_NR, "1200");

    struct Case {
        const char* what;
        std::function<void()> change, undo;
    };
    // Each undo has to bring the window back to a state with nothing unsaved, because the next
    // case starts from there. For the remark this is "...", the text that stands for an empty one.
    const std::vector<Case> cases = {
        {"a remark typed, not taken over", [&] { field(LF_REMARK)->SetValue("Miete"); },
         [&] { field(LF_REMARK)->SetValue("..."); }},
        {"an account number typed", [&] { field(LF_CREDIT_NR)->SetValue("1200"); },
         [&] { field(LF_CREDIT_NR)->SetValue(""); }},
        {"an amount in the open invoice dialog",
         [&] {
             lbClickButton(entry, lbID_FA_RE_IN);
             ASSERT_NE(invoice(), nullptr);
             dynamic_cast<wxTextCtrl*>(invoice()->FindWindow(lbID_RE_NET19))->SetValue("100,00");
         },
         [&] {
             lbClickButton(invoice(), lbID_RE_END);
             // The closed dialog is destroyed later from the pending list; without the flush it
             // would still be a child of the entry window when the loop asks again.
             flushPendingDeletes();
         }},
        {"an opening amount not booked", [&] { ebk->aktiva()->setCell(row, EBK_AMOUNT, "500,00"); },
         [&] { ebk->aktiva()->setCell(row, EBK_MARK, "gb"); }},
    };
    const wxString question = U("Es gibt ungespeicherte Änderungen.\nTrotzdem beenden?");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // If the state is not clean before the change, the question below could come from an
        // earlier case, so the test stops here.
        ASSERT_FALSE(notebook()->hasUnsavedChanges());
        c.change();
        EXPECT_TRUE(notebook()->hasUnsavedChanges());
        wxTEST_DIALOG(EXPECT_FALSE(frame->Close()), lbExpectQuestion(question, "Lodo", wxID_NO));
        c.undo();
        EXPECT_FALSE(notebook()->hasUnsavedChanges());
    }
    command(wxID_EXIT); // nothing unsaved: no question
    EXPECT_TRUE(wxPendingDelete.Member(frame));
}

TEST_F(FrameTest, BackupAsksForDirectoryOnceAndNumbersTheDay) {
    makeDatabase();
    lbSpit(db + "/Vorlagen/x.txt", "x");
    start();
    // The archive is named after this day, 5 March 2024, which gives 2024-03-05.zip. A further
    // backup on the same day gets _1, the next one _2, and no archive is overwritten.
    lbSetClock(wxDateTime(5, wxDateTime::Mar, 2024, 10, 0, 0));
    lbTempDir backups;
    // DirName() takes the whole path as a directory, so that RemoveLastDir() drops "Firma" and
    // leaves the directory above it.
    wxFileName dbParent = wxFileName::DirName(db);
    dbParent.RemoveLastDir();
    // First backup: the chooser starts in the directory that holds the database.
    // The confirmation names the archive written.
    const wxString done = U("Sicherung betätigt\n");
    wxTEST_DIALOG(command(900), lbExpectDir("Datensicherung", backups.path(), wxID_OK, dbParent.GetPath()),
                  lbExpectMessage(done + (backups / "2024-03-05.zip"), "OK"));
    EXPECT_EQ(readSetting("sipath"), backups.path());
    // The directory was stored by the first backup, so the chooser does not come again and the
    // message is the one dialog.
    wxTEST_DIALOG(command(900), lbExpectMessage(done + (backups / "2024-03-05_1.zip"), "OK"));
    wxTEST_DIALOG(command(900), lbExpectMessage(done + (backups / "2024-03-05_2.zip"), "OK"));
    EXPECT_TRUE(wxFileExists(backups / "2024-03-05.zip"));
    EXPECT_TRUE(wxFileExists(backups / "2024-03-05_1.zip"));
    EXPECT_TRUE(wxFileExists(backups / "2024-03-05_2.zip"));

    // Changing the directory: the chooser starts in the current backup directory;
    // the database directory itself is refused without a word.
    wxTEST_DIALOG(command(901), lbExpectDir("Datensicherung", db, wxID_OK, backups.path()));
    EXPECT_EQ(readSetting("sipath"), backups.path());
    wxArrayString zips;
    // Searches the subdirectories too, so an archive anywhere below the database would be found.
    wxDir::GetAllFiles(db, &zips, "*.zip");
    EXPECT_TRUE(zips.empty());
}

TEST_F(FrameTest, BackupOfAnUnreadableDatabaseIsRefusedWithAMessage) {
    makeDatabase();
    lbTempDir backups;
    // With the directory stored beforehand no chooser appears, and the error message is the one
    // dialog expected.
    writeSetting("sipath", backups.path());
    start();
    // The database directory vanished while the program runs: no archive
    // that only pretends to hold the data.
    ASSERT_TRUE(wxFileName::Rmdir(db, wxPATH_RMDIR_RECURSIVE));
    wxTEST_DIALOG(command(900),
                  lbExpectMessage(U("Sicherung nicht möglich:\nNicht alle Verzeichnisse in \"") + db +
                                      U("\" sind lesbar."),
                                  "Fehler"));
    wxArrayString zips;
    wxDir::GetAllFiles(backups.path(), &zips);
    EXPECT_TRUE(zips.empty());
}

std::vector<wxString> cellsOfArgs(const wxArrayString& argv) {
    return std::vector<wxString>(argv.begin(), argv.end());
}

// A file chooser that is answered with path (checked to start in startDir).
lbExpectDialog<wxFileDialog> chooseFile(const wxString& title, const wxString& startDir, const wxString& path,
                                        int id = wxID_OK) {
    // The values are captured by copy, because the callback runs when the dialog opens, after this
    // function has returned and its parameters are gone.
    return lbExpectDialog<wxFileDialog>([=](wxFileDialog* dlg) {
        EXPECT_EQ(dlg->GetMessage(), title);
        EXPECT_EQ(dlg->GetDirectory(), startDir);
        // A cancelled chooser gets no path, so there is nothing to wait for.
        if (id != wxID_OK)
            return id;
        dlg->SetPath(path);
        // The GTK chooser takes the path asynchronously.
        for (int i = 0; i < 200 && dlg->GetPath().empty(); ++i) {
            // Waits at most 200 times 5 ms, about a second, and lets GTK handle its events in
            // between. The wait ends as soon as the path can be read back.
            wxMilliSleep(5);
            wxYield();
        }
        return id;
    });
}

TEST_F(FrameTest, RestoreUnpacksABackupIntoANewDirectoryAndOffersToOpenIt) {
    makeDatabase();
    // An empty directory and names with umlauts are what an archive loses most easily; the
    // comparison of the two trees below would show it.
    ASSERT_TRUE(wxFileName::Mkdir(db + U("/Belege/Büro/leer"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    lbSpit(db + U("/Belege/Büro/Quittung März.txt"), "Quittung");
    lbSpit(db + "/Vorlagen/ShoWin.conf", "GuVWi=true\r\n");
    lbTempDir backups;
    writeSetting("sipath", backups.path());
    start();
    lbSetClock(wxDateTime(5, wxDateTime::Mar, 2024, 10, 0, 0));
    wxTEST_DIALOG(command(900),
                  lbExpectMessage(U("Sicherung betätigt\n") + (backups / "2024-03-05.zip"), "OK"));
    const wxString zip = backups / "2024-03-05.zip";

    // Into a new (empty) directory; then opened in a window of its own.
    const wxString title = "Sicherung einspielen";
    const wxString chooseDir = U("Neues oder leeres Verzeichnis für die Sicherung wählen");
    const wxString target = parent / U("Firma März");
    // Exists already but is empty, which the restore accepts just like a new directory.
    ASSERT_TRUE(wxFileName::Mkdir(target));
    // Kept for the checks after the dialog. The message carries counts in the middle, so its
    // beginning and its end are compared and the numbers left open.
    wxString asked;
    wxTEST_DIALOG(command(902), chooseFile(title, backups.path(), zip), lbExpectDir(chooseDir, target),
                  lbExpectDialog<wxMessageDialog>([&](wxMessageDialog* dlg) {
                      asked = dlg->GetMessage();
                      EXPECT_EQ(dlg->GetTitle(), title);
                      EXPECT_EQ(dlg->GetYesLabel(), "Ja");
                      EXPECT_EQ(dlg->GetNoLabel(), "Nein");
                      return wxID_YES;
                  }));
    EXPECT_TRUE(asked.StartsWith(U("Die Sicherung wurde in \"") + target + U("\" eingespielt ("))) << asked;
    EXPECT_TRUE(asked.EndsWith(U(" Verzeichnisse).\n\nDie eingespielte Datenbank jetzt in einem neuen "
                                 "Lodo-Fenster öffnen?")))
        << asked;
    // The books as they were at the backup: since then only the change log
    // and the chain grew, by the backup's own event.
    EXPECT_EQ(std::system(("cd / && diff -r -x Pruefkette.csv -x Protokoll.csv '" + db.utf8_string() + "' '" +
                           target.utf8_string() + "'")
                              .c_str()),
              0);
    // The restored copy has to be a true beginning of the present file: everything in it
    // unchanged, with more added after it. The event that records the backup is written once the
    // archive exists, so the archive cannot contain it.
    for (const char* audit : {"/Journal/Pruefkette.csv", "/Journal/Protokoll.csv"}) {
        const std::string now = lbSlurp(db + audit), then = lbSlurp(target + audit);
        EXPECT_EQ(now.substr(0, then.size()), then) << audit;
        EXPECT_GT(now.size(), then.size()) << audit;
    }
    EXPECT_NE(lbSlurp(db + "/Journal/Protokoll.csv").find(";SICHERUNG;" + zip.utf8_string() + ";;SHA-256 "),
              std::string::npos);
    ASSERT_FALSE(launched.empty());
    // The new window gets the restored directory as an argument, so the stored "dbpath" of this
    // program is not needed for it.
    EXPECT_EQ(cellsOfArgs(launched.back()), (std::vector<wxString>{lbOwnExecutable(), target}));

    // Not over books that are there; the message says why, nothing changes.
    const size_t starts = launched.size();
    wxTEST_DIALOG(command(902), chooseFile(title, backups.path(), zip), lbExpectDir(chooseDir, db),
                  lbExpectMessage(U("Das Verzeichnis \"") + db +
                                      U("\" ist nicht leer; eine Sicherung wird nur in ein neues oder leeres "
                                        "Verzeichnis eingespielt."),
                                  title));
    // A damaged archive is named as such; the target stays empty.
    std::string bytes = lbSlurp(zip);
    // A zip file has its table of contents at the end, so the first half of the bytes lacks it and
    // the file is recognised as cut off.
    bytes.resize(bytes.size() / 2);
    const wxString cut = backups / "kaputt.zip";
    lbSpit(cut, bytes);
    const wxString empty = parent / "Leer";
    ASSERT_TRUE(wxFileName::Mkdir(empty));
    wxTEST_DIALOG(
        command(902), chooseFile(title, backups.path(), cut), lbExpectDir(chooseDir, empty),
        lbExpectMessage(U("Die Sicherung \"") + cut +
                            U("\" ist beschädigt: Die Datei ist unvollständig (abgeschnitten).\nEs wurde "
                              "nichts eingespielt."),
                        title));
    wxArrayString none;
    // Looks for directories and hidden files too, so that a half unpacked tree or a leftover
    // temporary file would be noticed.
    wxDir::GetAllFiles(empty, &none, wxString(), wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    EXPECT_TRUE(none.empty());
    // Cancelled at the first chooser: nothing else is asked.
    wxTEST_DIALOG(command(902), chooseFile(title, backups.path(), zip, wxID_CANCEL));
    EXPECT_EQ(launched.size(), starts);
}

TEST_F(FrameTest, BackupWithoutDatabaseDoesNothing) {
    start();
    command(900); // no dialog may appear
    EXPECT_EQ(readSetting("sipath"), "");
}

TEST_F(FrameTest, CopyAndPasteWorkOnTheFocusedTextField) {
    start();
    // Belongs to the entry window, which destroys it with the frame; the test does not delete it.
    auto* field = new wxTextCtrl(notebook()->getNWin(0), wxID_ANY, "Betrag 12,50");
    frame->Raise();
    field->SetFocus();
    // The window system grants the focus some time after SetFocus(), so events are handled for up
    // to 50 rounds until it has arrived. Copy and paste act on the focused control and would
    // otherwise miss the field.
    for (int i = 0; i < 50 && wxWindow::FindFocus() != field; ++i)
        wxYield();
    ASSERT_EQ(wxWindow::FindFocus(), field) << "the text field did not get the focus";
    command(904);
    // Emptied so that the text after the paste can have come from the clipboard alone.
    field->SetValue("");
    command(905);
    EXPECT_EQ(field->GetValue(), "Betrag 12,50");

    // A button with the focus: copy puts the empty text on the clipboard.
    auto* button = new wxButton(notebook()->getNWin(0), wxID_ANY, "b");
    button->SetFocus();
    for (int i = 0; i < 50 && wxWindow::FindFocus() != button; ++i)
        wxYield();
    ASSERT_EQ(wxWindow::FindFocus(), button);
    // Replaces "Betrag 12,50" on the clipboard with an empty text. If the old text were still
    // there, the paste below would change the field.
    command(904);
    field->SetFocus();
    for (int i = 0; i < 50 && wxWindow::FindFocus() != field; ++i)
        wxYield();
    field->SetValue("bleibt");
    command(905); // empty clipboard text: the field keeps its content
    EXPECT_EQ(field->GetValue(), "bleibt");
}

// ---- a database directory given on the command line --------------------------

TEST_F(FrameTest, CommandLineDirectoryOpensForThisRunOnly) {
    makeDatabase(); // the stored one
    ASSERT_TRUE(wxFileName::Mkdir(cmdDir));
    start(cmdDir);
    EXPECT_EQ(frame->GetTitle(), "norvex Lodo [" + cmdDir + "]");
    EXPECT_EQ(lbF->file->getDB(), cmdDir);
    // Ends the run before the setting is read, since the directory from the command line could
    // still be stored at that point.
    delete frame;
    frame = nullptr;
    lbEndProgram(); // the end of the run writes the settings
    EXPECT_EQ(readSetting("dbpath"), db);
}

TEST_F(FrameTest, CommandLineDirectoryWinsOverAStoredOneThatIsGone) {
    ASSERT_TRUE(wxFileName::Mkdir(cmdDir));
    // Both directories are named, but just the one from the command line exists. start() runs
    // outside the macro, because no message is expected.
    writeSetting("dbpath", db); // never made: no complaint, it is not used
    start(cmdDir);
    EXPECT_EQ(lbF->file->getDB(), cmdDir);
    EXPECT_EQ(readSetting("dbpath"), db);
}

TEST_F(FrameTest, MissingCommandLineDirectoryIsReportedAndTheStoredOneOpens) {
    makeDatabase();
    // The last sentence of the message depends on whether a stored directory can take over; the
    // next test covers the case without one.
    wxTEST_DIALOG(start(cmdDir), lbExpectMessage(U("Das Verzeichnis \"") + cmdDir +
                                                     U("\"\nvon der Befehlszeile existiert nicht.\n"
                                                       "Lodo startet mit dem gespeicherten Verzeichnis."),
                                                 "Lodo"));
    EXPECT_EQ(frame->GetTitle(), "norvex Lodo [" + db + "]");
    EXPECT_EQ(lbF->file->getDB(), db);
    EXPECT_EQ(readSetting("dbpath"), db);
}

TEST_F(FrameTest, MissingCommandLineDirectoryWithoutStoredOneStartsWithout) {
    // A plain file is no database directory either.
    lbSpit(cmdDir, "x");
    wxTEST_DIALOG(start(cmdDir), lbExpectMessage(U("Das Verzeichnis \"") + cmdDir +
                                                     U("\"\nvon der Befehlszeile existiert nicht.\n"
                                                       "Lodo startet ohne Datenbankverzeichnis."),
                                                 "Lodo"));
    EXPECT_EQ(frame->GetTitle(), U("norvex Lodo [Zuerst im Menu Verzeichnis wählen!]"));
    EXPECT_EQ(lbF->file->getDB(), "");
    EXPECT_EQ(readSetting("dbpath"), "");
}

// The window carries the program icon's drawing in the usual sizes: the
// green cover and the white letter where the drawing has them.
TEST_F(FrameTest, WindowIconIsTheProgramIcon) {
    start();
    const wxIconBundle icons = frame->GetIcons();
    for (int size : {16, 32, 48, 256}) {
        SCOPED_TRACE(size);
        // Asks for the exact size. A bundle without it gives an invalid icon and not a scaled one,
        // which is what IsOk() checks for.
        const wxIcon icon = icons.GetIconOfExactSize(wxSize(size, size));
        ASSERT_TRUE(icon.IsOk());
        EXPECT_EQ(icon.GetWidth(), size);
    }
    const wxImage image = wxBitmap(icons.GetIconOfExactSize(wxSize(256, 256))).ConvertToImage();
    // Combines the three colour values of a pixel into one number and leaves transparency out. The
    // sample points below belong to the drawing at 256 by 256 and would miss their spots at
    // another size.
    const auto rgb = [&](int x, int y) {
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)).GetRGB();
    };
    EXPECT_EQ(rgb(140, 120), wxColour(0x2E, 0x7D, 0x32).GetRGB()); // cover
    EXPECT_EQ(rgb(108, 120), wxColour(0xFF, 0xFF, 0xFF).GetRGB()); // the "L"
    EXPECT_EQ(rgb(175, 40), wxColour(0xFF, 0xD5, 0x4F).GetRGB());  // ribbon
    // Has to come first, because the transparency of a pixel can be read only from an image that
    // has an alpha channel.
    ASSERT_TRUE(image.HasAlpha());
    EXPECT_EQ(image.GetAlpha(4, 4), 0); // transparent corner
}

TEST_F(FrameTest, TaxMenuOpensTheVatReturnDialog) {
    makeDatabase();
    start();
    // Stands outside wxTEST_DIALOG, because this dialog is not modal: the command returns while
    // the dialog stays open, and lbOpenUStVA() then hands it out.
    command(ID_USTVA);
    lbUStVADia* dlg = lbOpenUStVA();
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->GetParent(), frame);
    EXPECT_TRUE(dlg->IsShown());
    // Without an account list: no figures, and no mapping file yet.
    EXPECT_EQ(dlg->list()->rowCount(), 1);
    EXPECT_FALSE(wxFileName::FileExists(db + "/Vorlagen/UStVA.conf"));
    // No modal loop ends this dialog, so the test closes it itself before the frame is taken down.
    dlg->Destroy();
}
