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
#include "gui/store/lbColumnWidths.h"
#include "gui/store/lbRowList.h"

#include "../support/lbGuiTestUtil.h"
#include "../support/lbTestProgram.h"

#include <gtest/gtest.h>

#include <wx/fileconf.h>
#include <wx/frame.h>

#include <vector>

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

// Fitted columns wider than their list: the long names give up room down to
// a readable width, so that the amount after them stays in view; a wider
// list (resized, not filled again) gives the name its fitted width again, and a width the user chose stays.
TEST(ColumnWidths, LongNamesNarrowedSoThatTheAmountsStayInView) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Spalten");
    auto* list = new lbRowList(frame, wxID_ANY);
    list->addColumn("Konto Nr", 60);
    list->addColumn("Name", 100);
    list->addAmountColumn("Saldo", 60);
    list->addColumn("Seite", 40);
    const wxString longName = wxString::FromUTF8(
        "Rücklage für Anteile an einem herrschenden oder mehrheitlich beteiligten Unternehmen");
    const wxString readable = "Guthaben bei Kreditinstituten (Bank)";
    for (const wxString& name : {longName, readable}) {
        const int r = list->appendRow();
        list->setCell(r, 0, "3220");
        list->setCell(r, 1, name);
        list->setCell(r, 2, "-1234567,89");
        list->setCell(r, 3, "H");
    }
    lbRememberColumnWidths(list, "Test");
    auto rightOfSaldo = [&] {
        return list->GetColumnWidth(0) + list->GetColumnWidth(1) + list->GetColumnWidth(2);
    };

    std::vector<int> nameWidths;
    for (const int width : {500, 1400}) {
        SCOPED_TRACE(width);
        frame->SetClientSize(width, 300);
        list->SetSize(frame->GetClientSize());
        // Filled once; later the list fits itself again when it is resized.
        if (nameWidths.empty())
            list->fitColumns();
        wxTheApp->ProcessPendingEvents();
        EXPECT_GE(list->GetColumnWidth(1), list->GetTextExtent(readable).GetWidth());
        EXPECT_GE(list->GetColumnWidth(2), list->GetTextExtent("-1.234.567,89").GetWidth());
        EXPECT_LE(rightOfSaldo(), list->GetClientSize().GetWidth());
        nameWidths.push_back(list->GetColumnWidth(1));
    }
    EXPECT_LT(nameWidths[0], nameWidths[1]) << "the wide list narrows nothing";

    // The user's width of the name is kept, however narrow the list.
    list->SetColumnWidth(1, 700);
    frame->SetClientSize(500, 300);
    list->SetSize(frame->GetClientSize());
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(list->GetColumnWidth(1), 700);
    frame->Destroy();
}
