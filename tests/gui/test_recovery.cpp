// The program around the posting transaction: a record that a failing disk
// leaves to recovery is saved from the entry window with its message, the
// next start completes it and says so once, and a database that another Lodo
// process holds is refused at the start.
#include "core/entry/lbRecordCheck.h"
#include "core/posting/lbTransaction.h"
#include "core/store/lbClock.h"
#include "core/store/lbFsOps.h"
#include "core/store/lbTables.h"
#include "gui/accounts/lbConWin.h"
#include "gui/accounts/lbKList.h"
#include "gui/entry/lbFaWin.h"

#include "../support/lbGuiTestUtil.h"
#include "../support/lbTestDb.h"
#include "../support/lbTestProgram.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/textctrl.h>

#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <unistd.h>

namespace {

class RecoveryProgramTest : public ::testing::Test, protected lbTestProgram {
protected:
    void SetUp() override {
        lbSetClock(wxDateTime(3, wxDateTime::Mar, 2024, 14, 5, 9));
        ASSERT_TRUE(wxFileName::Mkdir(db + "/Konten"));
        lbSpit(db + "/Konten/Kontenliste.csv", "1200;Bank;BSA;;;;;;;;;;;;;\r\n"
                                               "4400;Wareneingang;EFA;;;;;;;;;;;;;\r\n");
    }
    void TearDown() override {
        lbSetFsHook({});
        stop();
        lbResetClock();
    }

    void click(wxWindow* parent, int id) {
        auto* b = dynamic_cast<wxButton*>(parent->FindWindow(id));
        ASSERT_NE(b, nullptr) << id;
        wxCommandEvent ev(wxEVT_BUTTON, id);
        ev.SetEventObject(b);
        b->GetEventHandler()->ProcessEvent(ev);
    }
    // Types one line into the entry window and takes it over.
    void addLine(lbFaWin* win, const char* debit, const char* credit, const char* amount) {
        const char* texts[LF_COUNT] = {debit, "", amount, credit, "", amount, "01.03.2024", "", "Test"};
        for (int i = 0; i < LF_COUNT; ++i)
            dynamic_cast<wxTextCtrl*>(win->FindWindow(lbID_FA_FIELD + i))->SetValue(texts[i]);
        click(win, lbID_FA_ADD);
    }
    wxString listRow(const char* number) {
        lbKList* list = window<lbConWin>(2)->list();
        for (int r = 0; r < list->rowCount(); ++r)
            if (list->cell(r, KN_NR) == number)
                return list->cell(r, KN_SUM_S) + "|" + list->cell(r, KN_SALDO);
        return wxString();
    }
};

} // namespace

TEST_F(RecoveryProgramTest, RecordLeftToRecoveryIsCompletedAtTheNextStart) {
    start();
    ASSERT_NE(frame, nullptr);
    lbFaWin* win = window<lbFaWin>(0);
    ASSERT_NE(win, nullptr);
    addLine(win, "4400", "1200", "10,00");

    // The disk fails right after the commit point and stays failing.
    auto failing = std::make_shared<bool>(false);
    lbSetFsHook([failing](lbFsOp op, const wxString&) {
        *failing = *failing || op == lbFsOp::Link;
        return *failing ? lbFsFault{EIO, false} : lbFsFault();
    });
    wxTEST_DIALOG(click(win, lbID_FA_SAVE),
                  lbExpectMessage("Schreibfehler: " + db + "/Konten/Kontenliste.csv" +
                                      U("\nDie Buchung wird beim nächsten Buchen oder Öffnen der Datenbank "
                                        "vervollständigt."),
                                  "Buchung Fehler"));
    lbSetFsHook({});
    EXPECT_EQ(win->lineList()->rowCount(), 0) << "the record counts as saved";
    EXPECT_FALSE(wxFileName::FileExists(db + U("/Journal/März_2024.csv")));

    stop();
    wxTEST_DIALOG(start(), lbExpectMessage(U("Eine unterbrochene Buchung vom 03.03.2024 14:05:09 wurde "
                                             "vervollständigt."),
                                           "Lodo"));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(lbSlurp(db + U("/Journal/März_2024.csv")),
              "03.03.2024 14:05:09;4400;;10,00;1200;;10,00;01.03.2024;;Test;\r\n");
    EXPECT_EQ(listRow("4400"), "10,00|-10,00");

    // Told once: the next start has nothing to say.
    stop();
    start();
    EXPECT_NE(frame, nullptr);
}

TEST_F(RecoveryProgramTest, DatabaseHeldByAnotherProgramIsRefused) {
    // Another Lodo process: its lock on the database directory.
    const int other = ::open(db.fn_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    wxTEST_DIALOG(
        start(),
        lbExpectMessage(U("Die Datenbank ist bereits in einem anderen Lodo-Fenster geöffnet."), "Lodo"));
    EXPECT_EQ(frame, nullptr);
    ::close(other);

    start();
    EXPECT_NE(frame, nullptr) << "free once the other program has ended";
}
