// Accounts window: the chart of accounts of the open database as an editable
// list, with entering, changing and deleting accounts, search and marking,
// import of account lists, the standard chart from the download server, the
// account-list check and saving. Reached from other windows through gConWi.
#pragma once

#include "gui/accounts/lbPruD.h"
#include "gui/app/lbWorkWin.h"

#include <wx/arrstr.h>
#include <wx/weakref.h>

class lbKColCmb;
class lbKList;
class lbNotebook;
class wxButton;
class wxTextCtrl;

class lbConWin : public lbWorkWin {
public:
    enum {
        ID_INSERT = 201,  // "Eingabe"
        ID_SAVE = 202,    // "Save"
        ID_PATTERN = 203, // search pattern
        ID_IKR = 204,     // "IKR vom Internet"
        ID_SEARCH = 205,  // "finde"
        ID_CHECK = 206,   // " Konsistenz prüfen "
        ID_MARK = 207,    // "X"
        ID_DELETE = 208,  // "löschen"
        ID_IMPORT = 209,  // "Import"
        ID_CHANGE = 210,  // "ändern"
        ID_COLUMN = 211,  // column chooser
        ID_LIST = 212,    // the account list
    };

    // notebook is the lbNotebook that owns the page.
    lbConWin(wxWindow* notebook, int kind);
    ~lbConWin() override;

    // Reloads the list from the account list file (after the standard chart
    // was downloaded); the row count. The account-list check writes its
    // corrections into this list and saves it with saveList.
    int loadList();
    // Sorts, writes the list, rebuilds the account index and clears the
    // changed flag; true when at least one row was written. False with no
    // database directory, or when the write failed (a message says so and the
    // changed flag stays).
    bool saveList();
    // Appends an account of number, name and type (the other cells empty);
    // false with no database directory, when the number is in the list
    // already, or when it cannot name a ledger sheet (a message says so).
    bool insertKN(const wxString& number, const wxString& name, const wxString& type);
    // Colours "Save" red (changed) or white and stores the flag.
    void clSort(bool changed);
    // The password gate before the account list is changed.
    bool testBenab();

    bool changed() const { return m_changed; }
    bool hasUnsavedChanges() const override { return m_changed; }
    bool authorised() const { return m_authorised; }
    lbKList* list() const { return m_list; }
    wxArrayString& lineBuffer() { return m_line; }
    // The check dialog opened last, while it exists.
    lbPruD* checkDialog() const { return m_check.get(); }

    void OnInsertKo(wxCommandEvent& event);
    void OnChan(wxCommandEvent& event);
    // "löschen": after the password gate, the selected rows - refused when
    // one of their accounts has postings or sums, else after a question.
    void OnDel(wxCommandEvent& event);
    // "finde" and Enter in the pattern; the status bar says how many rows
    // were found, or "Nichts gefunden".
    void OnSearch(wxCommandEvent& event);
    // "X": the ticks off and nothing selected.
    void OnMark(wxCommandEvent& event);
    void OnIKR(wxCommandEvent& event);
    void OnImport(wxCommandEvent& event);
    void OnSaveList(wxCommandEvent& event);
    void OnCheck(wxCommandEvent& event);

    // The import of a chosen file: the import dialog, then the rows.
    void importFile(const wxString& path);

private:
    bool hasDatabase() const;
    // Writes the list, rebuilds the account index and clears the changed
    // flag; the rows written, or -1 (with a message, flag kept) on failure.
    int writeList();
    void updateIkrButton();
    void deleteSelected();
    // Tells the user when the account list file was left unread (a line too long).
    void showReadProblem() const;

    lbNotebook* m_notebook;
    wxArrayString m_line; // line buffer shared by list, account dialog and import
    lbKColCmb* m_column = nullptr;
    wxTextCtrl* m_pattern = nullptr;
    lbKList* m_list = nullptr;
    wxButton* m_save = nullptr;
    wxButton* m_ikr = nullptr;
    bool m_changed = false;
    bool m_authorised = false;
    wxWeakRef<lbPruD> m_check;

    wxDECLARE_EVENT_TABLE();
};

extern lbConWin* gConWi;
