// Opening-balance window "EBK" (work window of kind 3): the asset accounts on
// the page "Aktiva", the liability accounts on "Passiva", an opening amount,
// voucher and remark per account, and one button per page that books its
// typed lines against the opening-balance account. The bookkeeping lives in
// core/balances/lbEBK; the window reads its controls and shows the result.
#pragma once

#include "core/balances/lbEBK.h"
#include "gui/app/lbWorkWin.h"

class lbDateCmb;
class lbEBKList;
class wxBookCtrlEvent;
class wxDataViewEvent;
class wxNotebook;
class wxTextCtrl;

// Fixed identifiers of the window's controls.
constexpr int lbID_EBK_PICK = 723;    // "<>": choose the opening-balance account
constexpr int lbID_EBK_ACCOUNT = 724; // the opening-balance account "number | name"
constexpr int lbID_EBK_SHOW = 725;    // "Liste lesen"
constexpr int lbID_EBK_BOOK_AK = 726; // "Ak. buchen"
constexpr int lbID_EBK_BOOK_PS = 727; // "Ps. buchen"
constexpr int lbID_EBK_EDIT = 728;    // "Eingabe"
constexpr int lbID_EBK_PAGES = 729;   // the notebook with the two pages
constexpr int lbID_EBK_AKTIVA = 730;  // list of the page "Aktiva"
constexpr int lbID_EBK_PASSIVA = 731; // list of the page "Passiva"
constexpr int lbID_EBK_SUM_AK = 732;  // sum of "Aktiva"
constexpr int lbID_EBK_SUM_PS = 733;  // sum of "Passiva"
constexpr int lbID_EBK_CARRY = 734;   // "Saldenvortrag aus Vorjahr"

class lbEBKWin : public lbWorkWin {
public:
    lbEBKWin(wxWindow* notebook, int kind);

    // "<>": the account picker; the choice goes into the field and "EBKNr".
    void OnKoNo(wxCommandEvent& event);
    // "Liste lesen": both pages from the account list, booked rows marked.
    void OnShow(wxCommandEvent& event);
    // "Eingabe": the selected row of the active page in the line dialog.
    void OnEing(wxCommandEvent& event);
    // "Ak. buchen" / "Ps. buchen": books the page of the button.
    void OnSave(wxCommandEvent& event);
    // "Saldenvortrag aus Vorjahr": the closing balances of the year before
    // the selected one on the pages, booked after a question; then "Jahr
    // abschließen" offered.
    void OnCarry(wxCommandEvent& event);
    // The page changed: it becomes the active list.
    void OnAktive(wxBookCtrlEvent& event);
    // The editing of a cell ended: both sums once the value is in the cell.
    void OnDon(wxDataViewEvent& event);
    // Both sum fields from their lists.
    void sums();

    lbEBKList* aktiva() const { return m_aktiva; }
    lbEBKList* passiva() const { return m_passiva; }
    // Identifier of the list "Eingabe" works on (730 or 731).
    int lastID() const { return m_lastID; }
    const lbEBK& state() const { return m_ebk; }
    // An amount typed on a row of either page that is not booked yet.
    bool hasUnsavedChanges() const override;

private:
    // "Liste lesen" for the year and opening-balance account shown.
    void readPages();
    // The account picker for the result account; false when cancelled.
    bool pickResultAccount(wxString& account);

    lbDateCmb* m_years = nullptr;
    wxTextCtrl* m_account = nullptr;
    wxNotebook* m_pages = nullptr;
    lbEBKList* m_aktiva = nullptr;
    lbEBKList* m_passiva = nullptr;
    wxTextCtrl* m_sumAk = nullptr;
    wxTextCtrl* m_sumPs = nullptr;
    int m_lastID = lbID_EBK_AKTIVA;
    lbEBK m_ebk;

    wxDECLARE_EVENT_TABLE();
};
