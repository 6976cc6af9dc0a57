// Depreciation notes window (work window of kind 9): the list of fixed
// assets with the depreciation data the user notes down, a form to add and
// change rows, deleting and moving rows, the sums of a year and of the
// residual values, saving and dated archive copies. Nothing is booked.
#pragma once

#include "gui/app/lbWorkWin.h"

#include <wx/arrstr.h>
#include <wx/colour.h>

class lbAbscLi;
class lbDateCmb;
class wxButton;
class wxTextCtrl;

// Fixed identifiers of the window's controls.
constexpr int lbID_ABSC_NEW = 327;     // "neue Zeile"
constexpr int lbID_ABSC_CHANGE = 328;  // "ändern"
constexpr int lbID_ABSC_DELETE = 329;  // "löschen"
constexpr int lbID_ABSC_SAVE = 330;    // "speichern"
constexpr int lbID_ABSC_ARCHIVE = 331; // "archivieren"
constexpr int lbID_ABSC_UP = 332;      // "^"
constexpr int lbID_ABSC_DOWN = 333;    // "v"
constexpr int lbID_ABSC_YEAR_SUM = 334;
constexpr int lbID_ABSC_REST_SUM = 335;
constexpr int lbID_ABSC_LIST = 336; // the list

class lbAbscWin : public lbWorkWin {
public:
    // Builds the window, loads the list and computes the sums.
    lbAbscWin(wxWindow* notebook, int kind);

    lbAbscLi* list() const { return m_list; }
    bool changed() const { return m_changed; }
    bool hasUnsavedChanges() const override { return m_changed; }
    const wxColour& normalSaveColour() const { return m_normalSave; }
    // Background of "speichern" while there are unsaved changes.
    static const wxColour& changedColour();

private:
    void setChanged(bool changed);
    // The form over fields; on "Ok" its texts go into a new row (asNew) or
    // into the selected row.
    void editRow(wxArrayString fields, bool asNew);
    // Recomputes the year sum (for the selected year) and the residual sum.
    void sums();

    void OnNew(wxCommandEvent& event);
    void OnChange(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnSave(wxCommandEvent& event);
    void OnArchive(wxCommandEvent& event);
    void OnUp(wxCommandEvent& event);
    void OnDown(wxCommandEvent& event);
    void OnYear(wxCommandEvent& event);

    lbAbscLi* m_list = nullptr;
    lbDateCmb* m_year = nullptr;
    wxTextCtrl* m_yearSum = nullptr;
    wxTextCtrl* m_restSum = nullptr;
    wxButton* m_save = nullptr;
    wxColour m_normalSave;
    int m_summedYear = 0;
    bool m_changed = false;

    wxDECLARE_EVENT_TABLE();
};
