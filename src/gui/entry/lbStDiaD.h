// Reversal dialog "Storno": shows a month's journal, lets the user pick a
// booking record and builds its reversal (debit and credit of every line
// exchanged) into the entry window's exchange list, with the booking date it
// is to be saved on (today unless the user chooses another). The reversal is
// booked only when the user saves it in the entry window. The rules are in
// core/entry/lbStorno.
#pragma once

#include <wx/arrstr.h>
#include <wx/dialog.h>

#include <cstdint>

class lbDateCmb;
class lbJourLi;
class wxListEvent;
class wxTextCtrl;

// Fixed identifiers of the dialog's controls.
constexpr int lbID_ST_LIST = 380; // journal list
constexpr int lbID_ST_SHOW = 382; // "Journal wählen"
constexpr int lbID_ST_KEY = 383;  // time stamp of the selected record (read-only)
constexpr int lbID_ST_DATE = 384; // "Buchungsdatum" of the reversal (today at the start)
constexpr int lbID_ST_CAL = 385;  // the calendar button beside it

class lbStDiaD : public wxDialog {
public:
    // Builds the dialog with the current month's journal, newest record
    // first, its first record selected.
    explicit lbStDiaD(wxWindow* parent);

    // Selects row and shows its "Datum" in the key field; -1 selects none.
    void setSel(int row);
    // The first row of the record of a continuation row (selected when it is
    // not already); -1 when it has none.
    int getNext(int row);
    // One reversed booking line from row; false when the row does not exist.
    bool getLine(wxString& text, int row) const;
    // Fills exchange with the reversal of the selected record; true when it
    // holds a line.
    bool getLines(wxArrayString& exchange) const;

    wxString key() const;
    // The record number of the selected record; 0 when it has none.
    int64_t recordNumber() const;
    // The booking date the reversal is to be saved on.
    wxString bookingDate() const;
    int selectedRow() const { return m_selected; }
    lbJourLi* journalList() const { return m_list; }

private:
    void OnShow(wxCommandEvent& event);
    void OnSelVItem(wxListEvent& event);
    void OnOk(wxCommandEvent& event);
    void OnCal(wxCommandEvent& event);

    lbJourLi* m_list = nullptr;
    wxTextCtrl* m_key = nullptr;
    wxTextCtrl* m_date = nullptr;
    lbDateCmb* m_years = nullptr;
    lbDateCmb* m_months = nullptr;
    int m_selected = -1;
    bool m_selecting = false;

    wxDECLARE_EVENT_TABLE();
};
