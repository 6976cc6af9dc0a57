// Column widths the user drags are remembered per list in the settings
// store and come back at the next start; lists nobody touched keep the
// widths the program gives them.
#include "core/entry/lbRecordCheck.h"
#include "core/store/lbTables.h"
#include "gui/accounts/lbConWin.h"
#include "gui/accounts/lbKList.h"
#include "gui/entry/lbFaWin.h"
#include "gui/posting/lbJourLi.h"
#include "gui/posting/lbJourWin.h"

#include "../support/lbGuiTestUtil.h"
#include "../support/lbTestProgram.h"

#include <gtest/gtest.h>

#include <wx/fileconf.h>

TEST(ColumnWidths, DraggedWidthsSurviveARestart) {
    lbTestProgram program;
    program.start();
    ASSERT_NE(program.frame, nullptr);
    auto* accounts = program.window<lbConWin>(WK_ACCOUNTS);
    auto* journal = program.window<lbJourWin>(WK_JOURNAL);
    ASSERT_TRUE(accounts && journal);
    ASSERT_NE(accounts->list()->GetColumnWidth(KN_NAME), 190);

    // A drag stores the widths when it ends: the dragged column's, 0 for the
    // columns left to the program (they go on fitting their content).
    accounts->list()->SetColumnWidth(KN_NAME, 190);
    wxListEvent dragged(wxEVT_LIST_COL_END_DRAG, accounts->list()->GetId());
    dragged.SetEventObject(accounts->list());
    dragged.m_col = KN_NAME;
    accounts->list()->GetEventHandler()->ProcessEvent(dragged);
    wxTheApp->ProcessPendingEvents();
    const wxString settings = program.home / "Lodo.conf";
    EXPECT_TRUE(wxFileConfig("Lodo", "norvex", settings, wxString(), wxCONFIG_USE_LOCAL_FILE)
                    .Read("Spalten/Konten")
                    .StartsWith("0,190,0,"));

    // A width changed without a drag is stored when the program ends.
    journal->list()->SetColumnWidth(LF_REMARK + 1, 444);
    program.close();
    wxFileConfig stored("Lodo", "norvex", settings, wxString(), wxCONFIG_USE_LOCAL_FILE);
    EXPECT_FALSE(stored.HasEntry("Spalten/Eintrag Journal")) << "untouched lists store nothing";

    program.start();
    ASSERT_NE(program.frame, nullptr);
    accounts = program.window<lbConWin>(WK_ACCOUNTS);
    journal = program.window<lbJourWin>(WK_JOURNAL);
    auto* entry = program.window<lbFaWin>(WK_ENTRY);
    ASSERT_TRUE(accounts && journal && entry);
    EXPECT_EQ(accounts->list()->GetColumnWidth(KN_NAME), 190);
    EXPECT_EQ(journal->list()->GetColumnWidth(LF_REMARK + 1), 444);
    EXPECT_EQ(entry->lineList()->GetColumnWidth(LF_REMARK), stGrux[LF_REMARK].width);
}
