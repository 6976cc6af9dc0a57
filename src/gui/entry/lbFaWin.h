// Entry window "Eintrag" (work window of kind 0): the user types booking lines
// into nine fields (with a tax key, a gross amount becomes a net and a tax
// line), takes each over into the line list of the record being composed and
// saves the record as a whole, on its booking date, into the journal, the
// ledger sheets and the account list. Below, the journal of the booking
// date's month, newest record first. The window writes no file itself: the record logic
// lives in core/entry/lbRecordCheck, the posting in the engine and journal.
#pragma once

#include "core/exchange/lbEInvoiceBooking.h"
#include "gui/app/lbWorkWin.h"
#include "gui/store/lbRowList.h"

#include <wx/arrstr.h>
#include <wx/colour.h>

class lbJourLi;
class wxButton;
class wxChoice;
class wxStaticText;
class wxFocusEvent;
class wxGridBagSizer;
class wxSizeEvent;
class wxKeyEvent;
class wxListEvent;
class wxTextCtrl;

// The entry window by keyboard: the focus starts in "KS Nr" and comes back
// there after a line was taken over; Tab goes from field to field (the small
// buttons are no tab stops); Enter in a field takes the line over, Ctrl+Enter
// or Ctrl+S saves the record; a field holding "..." is selected when it gets
// the focus; leaving an account number that is in the index fills the empty
// name beside it, and a name so filled follows a changed number. A line of the record comes back into the
// fields by a double click (or Enter) on it; Delete removes the selected lines.

// Fixed identifiers of the entry window's controls.
constexpr int lbID_FA_ADD = 342;           // "Zeile\nzu Satz"
constexpr int lbID_FA_TEMPLATE = 343;      // "Vorlage\noder\n ändern"
constexpr int lbID_FA_SAVE = 346;          // "speichern"
constexpr int lbID_FA_CLEAR = 347;         // "leeren"
constexpr int lbID_FA_STORNO = 348;        // "Storno"
constexpr int lbID_FA_RE_OUT = 350;        // "Re. aus"
constexpr int lbID_FA_RE_IN = 351;         // "Re. ein"
constexpr int lbID_FA_FIELD = 352;         // entry field of column i: 352 + i (352 to 360)
constexpr int lbID_FA_LINES = 380;         // the line list of the record being composed
constexpr int lbID_FA_BUTTON = 450;        // small button of column i: 450 + i (451, 452, 454 to 457)
constexpr int lbID_FA_JOURNAL = 500;       // the journal list
constexpr int lbID_FA_BOOKING_DATE = 362;  // "Buchungsdatum": the record's booking date
constexpr int lbID_FA_BOOKING_CAL = 363;   // the calendar button beside it
constexpr int lbID_FA_TAX_KEY = 364;       // the line's tax key ("ohne", "VSt 19 %", ...)
constexpr int lbID_FA_JOURNAL_MONTH = 365; // the month and year of the journal shown

// The line list: a report list of booking lines that, like a native list
// control, reports every inserted row with a list event (wxEVT_LIST_INSERT_ITEM,
// its own identifier), however the row got there (taken over, set from a
// template or reversal, written by the invoice dialog).
class lbSatzLi : public lbRowList {
public:
    lbSatzLi(wxWindow* parent, wxWindowID id, const wxSize& size);
    int insertRow(int row) override;
};

class lbFaWin : public lbWorkWin {
public:
    // Builds the window and loads the journal list with the current month.
    lbFaWin(wxWindow* notebook, int kind);

    // True when every account number of the record exists in the account
    // index; otherwise false with number set to the first one that does not.
    bool checkKoNr(wxString& number) const;
    // Fills the exchange list from the line list ("XXX", then one
    // tab-terminated line per row); returns the number of lines.
    int getLines();
    // Replaces the line list by the lines of the exchange list; returns the
    // number of elements, 0 (and nothing changed) without a line.
    int setLines();
    // Reloads the journal list with the month of the booking date (the
    // current month while the field holds no date), newest record first.
    void loadList();
    // The booking date field's text; setting it shows that month's journal.
    wxString bookingDate() const;
    void setBookingDate(const wxString& date);
    // Takes row of the line list back into the fields (asking first when the
    // fields hold a line not taken over) and removes it from the list; false
    // when the user said no or there is no such row.
    bool takeBackLine(int row);
    // Removes the selected lines of the record.
    void deleteSelectedLines();
    // An e-invoice into "Re. ein" (menu "Datei", "E-Rechnung laden…"): the
    // dialog is opened and reads path, or asks for the file when path is
    // empty; it stays open when the file was loaded, else it goes again.
    bool loadEInvoice(const wxString& path = wxString());
    // A voucher read with the lines just written (an e-invoice): kept in
    // "Belege" when the record that names it is saved.
    void addPendingVoucher(lbPendingVoucher voucher);
    const std::vector<lbPendingVoucher>& pendingVouchers() const { return m_vouchers; }
    // Fills the empty name field beside an account number field from the
    // account index (column LF_DEBIT_NR or LF_CREDIT_NR); a name filled from
    // the number the field held before follows a changed number.
    void fillAccountName(int numberColumn);

    // The list through which records travel to and from the template and
    // reversal dialogs; empty between operations.
    wxArrayString& exchangeList() { return m_exchange; }
    lbSatzLi* lineList() const { return m_lines; }
    lbJourLi* journalList() const { return m_journal; }
    wxWindow* notebook() const { return m_notebook; }
    bool isPending() const { return m_pending; }
    // Lines in the record, text typed into the fields and not taken over,
    // or an open invoice dialog with typed amounts.
    bool hasUnsavedChanges() const override;
    const wxColour& normalSaveColour() const { return m_normalSave; }

    // Background of "speichern" while the record holds unsaved lines.
    static const wxColour& pendingColour();

    // Fits the fields and lists into width pixels: at the usual width every
    // field is as wide as its column; in a narrower window (a small screen)
    // the remark, voucher and name fields and the two lists give way, down
    // to a floor each, so that nothing is cut off at the right.
    void fitToWidth(int width);

private:
    void buildFieldGrid(wxSizer* top);
    wxSizer* buildBookingDateRow();
    // Shows the journal of the month of date when it is a date of another
    // month than the one shown.
    void showJournalOf(const wxString& date);
    // Loads the journal of a month into the list (an empty list for a month
    // without a file) and names it beside " Journal:".
    void showJournalMonth(int month0, int year);
    void setFieldWidth(int column, int width);
    void OnSize(wxSizeEvent& event);
    void resetFields();
    void setPending(bool pending);
    wxTextCtrl* field(int column) const { return m_fields[column]; }

    void OnLineAdd(wxCommandEvent& event);
    void OnSaveRecord(wxCommandEvent& event);
    void OnClear(wxCommandEvent& event);
    void OnVorlage(wxCommandEvent& event);
    void OnStorn(wxCommandEvent& event);
    void OnKoSo(wxCommandEvent& event);
    void OnKoHa(wxCommandEvent& event);
    void OnMWSt(wxCommandEvent& event);
    void OnCalDa(wxCommandEvent& event);
    void OnBela(wxCommandEvent& event);
    void OnReBu(wxCommandEvent& event);
    void OnCalBa(wxListEvent& event);
    void OnFieldEnter(wxCommandEvent& event);
    void OnLineActivated(wxListEvent& event);
    void OnLineKey(wxListEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnFieldFocus(wxFocusEvent& event);
    void OnFieldLeave(wxFocusEvent& event);
    void OnBookingCal(wxCommandEvent& event);
    void OnBookingDateLeave(wxFocusEvent& event);
    // Whether a field holds text typed but not taken over.
    bool fieldsHoldALine() const;

    wxArrayString m_exchange;
    wxWindow* m_notebook = nullptr;
    lbSatzLi* m_lines = nullptr;
    lbJourLi* m_journal = nullptr;
    bool m_pending = false;
    wxColour m_normalSave;
    wxButton* m_save = nullptr;
    wxTextCtrl* m_fields[9] = {};
    wxTextCtrl* m_bookingDate = nullptr;
    wxChoice* m_taxKey = nullptr;
    wxStaticText* m_journalMonth = nullptr;
    int m_shownMonth = -1, m_shownYear = 0; // the journal month on show
    // A date before the previous month the user said yes to, "dd.mm.yyyy":
    // not asked again while the window is open.
    wxString m_confirmedOldDate;
    std::vector<lbPendingVoucher> m_vouchers; // vouchers of the record being composed
    // What the debit and the credit number field held when it got the focus.
    wxString m_numberBefore[2];
    wxGridBagSizer* m_grid = nullptr;
    int m_linesWidth = 0;   // the line list's width at the usual window width
    int m_journalWidth = 0; // the journal list's

    wxDECLARE_EVENT_TABLE();
};
