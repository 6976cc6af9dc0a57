// Shared set-up of the accounts-window tests: a temporary database with its
// own settings file, a fresh account index and account queries (lbTestDb),
// and the accounts window in a notebook of a frame.
#pragma once

#include "core/accounts/lbKCOb.h"
#include "core/app/lbFu.h"
#include "core/posting/lbIni.h"
#include "core/store/lbFile.h"
#include "gui/accounts/lbConWin.h"
#include "gui/accounts/lbKList.h"

#include "../support/lbGuiTestUtil.h"
#include "../support/lbTestDb.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/notebook.h>

#include <string>
#include <vector>

// The program clock is not fixed here; tests that need a day fix their own.
class AccountsWindowTest : public ::testing::Test, protected lbTestDb {
protected:
    AccountsWindowTest() : lbTestDb({.accountQueries = true, .now = wxDateTime()}) {}

    wxFrame* frame = nullptr;
    wxNotebook* notebook = nullptr;
    lbConWin* win = nullptr;

    void SetUp() override { ASSERT_TRUE(created); }

    void TearDown() override {
        delete frame; // the window forgets itself in the account index
        frame = nullptr;
        win = nullptr;
    }

    // Writes the account list file.
    void writeChart(const std::string& csv) { lbSpit(listFile(), csv); }

    // The accounts window as the notebook builds it.
    lbConWin* open() {
        frame = new wxFrame(nullptr, wxID_ANY, "Lodo", wxDefaultPosition, wxSize(1300, 700));
        notebook = new wxNotebook(frame, wxID_ANY);
        win = new lbConWin(notebook, 2);
        notebook->AddPage(win, "Konten", true);
        frame->Show();
        frame->Layout();
        wxTheApp->ProcessIdle();
        return win;
    }

    lbKList* list() const { return win->list(); }

    void click(int id) {
        wxWindow* w = win->FindWindow(id);
        ASSERT_NE(w, nullptr) << "control " << id;
        wxCommandEvent ev(wxEVT_BUTTON, id);
        ev.SetEventObject(w);
        w->GetEventHandler()->ProcessEvent(ev);
    }

    std::vector<wxString> column(int col) const {
        std::vector<wxString> out;
        for (int r = 0; r < list()->rowCount(); ++r)
            out.push_back(list()->cell(r, col));
        return out;
    }

    std::vector<long> selectedRows() const {
        std::vector<long> out;
        for (long i = list()->firstSelected(); i >= 0;
             i = list()->GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
            out.push_back(i);
        return out;
    }

    // "Save" is red while there are unsaved changes, white otherwise.
    wxColour saveColour() const { return win->FindWindow(lbConWin::ID_SAVE)->GetBackgroundColour(); }
};
