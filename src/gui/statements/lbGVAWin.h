// Profit-and-loss window "GuV" (kind 7): the profit-and-loss statement of a
// chosen structure file for a month or the whole year, the expense and
// income totals, and the editing of the structure (insert, change, delete
// lines, save), the reference download and the HTML export.
#pragma once

#include "gui/statements/lbStWin.h"

class lbGVALi;
class wxButton;
class wxStaticText;
class wxTextCtrl;

// Identifiers inside the profit-and-loss window.
constexpr int lbID_GVA_CHOOSER = 567;
constexpr int lbID_GVA_SHOW = 568;    // "zeigen"
constexpr int lbID_GVA_PROVE = 569;   // "prüfen"
constexpr int lbID_GVA_BRING = 570;   // "XML neu laden"
constexpr int lbID_GVA_HTML = 571;    // "als HTML\nspeichern"
constexpr int lbID_GVA_INSERT = 572;  // "Zeile einfügen"
constexpr int lbID_GVA_CHANGE = 573;  // "Zeile ändern"
constexpr int lbID_GVA_DELETE = 574;  // "Zeile löschen"
constexpr int lbID_GVA_SAVE = 575;    // "Text speichern"
constexpr int lbID_GVA_NOTE = 576;    // changed-structure note
constexpr int lbID_GVA_EXPENSE = 577; // expense total
constexpr int lbID_GVA_INCOME = 578;  // income total
constexpr int lbID_GVA_TREE = 579;    // the statement tree

class lbGVAWin : public lbStWin {
public:
    lbGVAWin(wxWindow* notebook, int kind);

    void showList() override;
    lbGVALi* list() const { return m_list; }

private:
    void OnShow(wxCommandEvent& event);
    void OnChan(wxCommandEvent& event);
    void OnInsL(wxCommandEvent& event);
    void OnDel(wxCommandEvent& event);
    void OnHTM(wxCommandEvent& event);
    // The two totals into their fields.
    void showSums();

    bool isLoaded() const override;
    const wxString& currentFile() const override;
    void setCurrentFile(const wxString& name) override;
    int droppedLines() const override;
    lbStSave saveModel(wxString& name) override;
    void recompute() override;
    void showText(bool changed) override;
    lbZeiNrDia* createAssignDialog() override;
    void enableShowing(bool enable) override;

    lbGVALi* m_list = nullptr;
    wxTextCtrl* m_expense = nullptr;
    wxTextCtrl* m_income = nullptr;
    wxStaticText* m_note = nullptr;
};
