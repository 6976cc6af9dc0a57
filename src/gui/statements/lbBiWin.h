// Balance-sheet window "Bilanz" (kind 8): both sides of the balance sheet of
// a chosen structure file, for a month, the whole year or as the opening
// balance sheet, side by side; changing lines, saving the structure, the
// reference download and the HTML export of one side.
#pragma once

#include "core/statements/lbBiTree.h"
#include "gui/statements/lbStWin.h"

class lbBiLi;
class wxButton;
class wxCheckBox;
class wxRadioButton;
class wxTreeListEvent;

// Identifiers inside the balance-sheet window.
constexpr int lbID_BI_CHOOSER = 708;
constexpr int lbID_BI_OPENING = 709;       // "Eröffnungs-Bilanz\noder Monats-Bilanz"
constexpr int lbID_BI_SHOW = 710;          // "zeige"
constexpr int lbID_BI_PROVE = 711;         // "prüfen"
constexpr int lbID_BI_PASSIVA_RADIO = 712; // "Passiva"
constexpr int lbID_BI_BRING = 713;         // "XML neu laden"
constexpr int lbID_BI_CHANGE = 715;        // "ändern"
constexpr int lbID_BI_SAVE = 717;          // " speichern"
constexpr int lbID_BI_HTML = 718;          // " als Html"
constexpr int lbID_BI_AKTIVA_RADIO = 719;  // "Aktiva"
constexpr int lbID_BI_AKTIVA = 720;        // Aktiva tree
constexpr int lbID_BI_PASSIVA = 721;       // Passiva tree

class lbBiWin : public lbStWin {
public:
    lbBiWin(wxWindow* notebook, int kind);

    void showList() override;
    lbBiSheet& sheet() { return m_sheet; }
    lbBiLi* aktiva() const { return m_aktiva; }
    lbBiLi* passiva() const { return m_passiva; }
    // The side the radio buttons choose: 0 Aktiva, 1 Passiva.
    int chosenSide() const;

private:
    void OnShow(wxCommandEvent& event);
    void OnChan(wxCommandEvent& event);
    void OnHTM(wxCommandEvent& event);
    void OnSel(wxTreeListEvent& event);

    bool isLoaded() const override;
    const wxString& currentFile() const override;
    void setCurrentFile(const wxString& name) override;
    int droppedLines() const override;
    lbStSave saveModel(wxString& name) override;
    void recompute() override;
    void showText(bool changed) override;
    lbZeiNrDia* createAssignDialog() override;
    void enableShowing(bool enable) override;

    lbBiSheet m_sheet;
    lbBiLi* m_aktiva = nullptr;
    lbBiLi* m_passiva = nullptr;
    wxCheckBox* m_opening = nullptr;
    wxRadioButton* m_aktivaRadio = nullptr;
    wxButton* m_save = nullptr;
    wxColour m_saveColour; // the save button's own colour (bcl)
    int m_lastTree = 0;    // identifier of the tree whose selection changed last
};
