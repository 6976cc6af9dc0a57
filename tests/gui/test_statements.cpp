// The statement windows "GuV" (kind 7) and "Bilanz" (kind 8) on a temporary
// database holding the integrated March example (tests/support/
// lbMarchExample.h): controls, showing the statements, editing lines,
// saving structures, the HTML export; and the reference download in the
// running program.
#include "core/app/lbConf.h"
#include "core/app/lbFu.h"
#include "core/statements/lbBiDa.h"
#include "core/statements/lbGHtm.h"
#include "core/store/lbBiFi.h"
#include "core/store/lbClock.h"
#include "gui/app/lbFrame.h"
#include "gui/app/lbNotebook.h"
#include "gui/app/lbPanel.h"
#include "gui/app/lbStartup.h"
#include "gui/entry/lbDateCmb.h"
#include "gui/statements/lbBGInsDia.h"
#include "gui/statements/lbBiLi.h"
#include "gui/statements/lbBiWin.h"
#include "gui/statements/lbFNDia.h"
#include "gui/statements/lbGVALi.h"
#include "gui/statements/lbGVAWin.h"
#include "gui/statements/lbGuvX.h"
#include "gui/statements/lbLineDia.h"

#include "../support/lbGuiTestUtil.h"
#include "../support/lbMarchExample.h"
#include "../support/lbTestDb.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/regex.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

const wxString kRef = wxString::FromUTF8(LODO_REFERENCE_DIR);

// Selects line i of a tree as a click does.
void clickLine(lbStView* view, int i) {
    ASSERT_TRUE(view->itemOf(i).IsOk()) << "no line " << i;
    view->Select(view->itemOf(i));
    wxTreeListEvent ev;
    ev.SetEventType(wxEVT_TREELIST_SELECTION_CHANGED);
    ev.SetId(view->GetId());
    ev.SetEventObject(view);
    view->GetEventHandler()->ProcessEvent(ev);
}

// What the tree shows, line by line: text, "davon", sign, sum.
lbCells shownRows(const lbStView* view) {
    lbCells out;
    for (int i = 0; i < view->shownLines(); ++i)
        out.push_back({view->shownText(i, 0), view->shownText(i, 1), view->shownText(i, 2), view->shownText(i, 3)});
    return out;
}

// The model's rows, as the tree should show them.
lbCells modelRows(const lbStTree& tree) {
    lbMemRows rows(ST_COLUMNS);
    tree.fillRows(rows);
    return cellsOf(rows);
}

// Index of the line shown with text (UTF-8), -1 when none.
int lineOf(const lbStView* view, const char* text) {
    for (int i = 0; i < view->shownLines(); ++i)
        if (view->shownText(i, 0) == U(text))
            return i;
    ADD_FAILURE() << "no line " << text;
    return -1;
}

// The last four cells of every table row of an HTML page after its title
// row: text, "davon", sign, sum.
lbCells htmlRows(const std::string& page) {
    lbCells out;
    wxString text = wxString::FromUTF8(page);
    wxRegEx row("<tr>(.*?)</tr>", wxRE_ADVANCED);
    wxRegEx cell("<td[^>]*>([^<]*)</td>", wxRE_ADVANCED);
    while (row.Matches(text)) {
        size_t start, len;
        row.GetMatch(&start, &len, 1);
        wxString cells = text.Mid(start, len);
        std::vector<wxString> all;
        while (cell.Matches(cells)) {
            size_t s, l;
            cell.GetMatch(&s, &l, 1);
            all.push_back(cells.Mid(s, l));
            cell.GetMatch(&s, &l, 0);
            cells = cells.Mid(s + l);
        }
        if (all.size() >= 4)
            out.emplace_back(all.end() - 4, all.end());
        row.GetMatch(&start, &len, 0);
        text = text.Mid(start + len);
    }
    return out;
}

lbCells escaped(const lbCells& rows) {
    lbCells out = rows;
    for (auto& r : out)
        for (auto& c : r)
            c = lbGHtm::escape(c);
    return out;
}

// The March example in a temporary database, the clock on 15 March 2024
// unless a test sets it; the statement windows in a frame of the main
// frame's size.
class StatementTest : public ::testing::Test, protected lbTestDb {
protected:
    StatementTest()
        : lbTestDb({.accountQueries = true, .now = wxDateTime(15, wxDateTime::Mar, 2024, 9, 30, 0)}) {}

    wxFrame* frame = nullptr;
    lbGVAWin* gva = nullptr;
    lbBiWin* bi = nullptr;

    void SetUp() override {
        ASSERT_TRUE(created);
        if (!glHtmOb)
            glHtmOb = new lbGHtm();
        if (!oBiFi)
            oBiFi = new lbBiFi();
        lbMakeMarchExample(*this);
    }
    void TearDown() override { close(); }

    void close() {
        if (frame)
            frame->Destroy();
        frame = nullptr;
        gva = nullptr;
        bi = nullptr;
        flushPendingDeletes();
    }

    void openFrame() {
        close();
        frame = new wxFrame(nullptr, wxID_ANY, "Lodo", wxDefaultPosition, wxSize(1210, 760));
    }
    void showFrame() {
        frame->Show();
        frame->SendSizeEvent();
        wxTheApp->Yield(true);
    }
    void openGva() {
        openFrame();
        gva = new lbGVAWin(frame, 7);
        showFrame();
    }
    void openBi() {
        openFrame();
        bi = new lbBiWin(frame, 8);
        showFrame();
    }
    lbStWin* win() const { return gva ? static_cast<lbStWin*>(gva) : bi; }

    template <class T> T* get(int id) const {
        wxWindow* w = win()->FindWindow(id);
        EXPECT_NE(w, nullptr) << "no window " << id;
        return dynamic_cast<T*>(w);
    }
    void click(int id) { ASSERT_TRUE(lbClickButton(win(), id)) << "no button " << id; }
    wxString label(int id) const { return get<wxWindow>(id)->GetLabel(); }

    // Chooses a file, a month and shows.
    void show(const char* file, const char* month = "März") {
        ASSERT_TRUE(win()->chooser()->selectName(file)) << file;
        ASSERT_TRUE(win()->months()->SetStringSelection(U(month)));
        click(gva ? lbID_GVA_SHOW : lbID_BI_SHOW);
    }
    wxString expense() const { return get<wxTextCtrl>(lbID_GVA_EXPENSE)->GetValue(); }
    wxString income() const { return get<wxTextCtrl>(lbID_GVA_INCOME)->GetValue(); }

    // "Zeile einfügen" answered with text, type choice and position.
    void insert(const char* text, int type, int position) {
        wxTEST_DIALOG(click(lbID_GVA_INSERT), lbExpectDialog<lbBGInsDia>([&](lbBGInsDia* d) {
                          dynamic_cast<wxTextCtrl*>(d->FindWindow(lbID_INS_NAME))->SetValue(U(text));
                          dynamic_cast<wxChoice*>(d->FindWindow(lbID_INS_TYPE))->SetSelection(type);
                          dynamic_cast<wxRadioBox*>(d->FindWindow(lbID_INS_POSITION))->SetSelection(position);
                          return wxID_OK;
                      }));
    }
    std::vector<wxString> texts() const {
        std::vector<wxString> out;
        for (int i = 0; i < gva->list()->shownLines(); ++i)
            out.push_back(gva->list()->shownText(i, 0));
        return out;
    }
};

} // namespace

// ---- pictures for a look by eye ---------------------------------------------

// Run by hand with --gtest_also_run_disabled_tests and LODO_SHOT=/path (the
// pages go to /path_guv.png and /path_bilanz.png): the March example.
TEST_F(StatementTest, DISABLED_Screenshot) {
    const char* out = std::getenv("LODO_SHOT");
    ASSERT_NE(out, nullptr) << "set LODO_SHOT to the stem of the PNGs to write";
    openGva();
    show("Gesamtkosten.xml");
    clickLine(gva->list(), 3);
    EXPECT_TRUE(lbSaveShot(frame, std::string(out) + "_guv.png"));
    openBi();
    show("BilanzMax.xml");
    EXPECT_TRUE(lbSaveShot(frame, std::string(out) + "_bilanz.png"));
}
