// Insert dialog "Zeile  einfügen" of the profit-and-loss window: the text of
// the new line, its type (expense, income or sum line, lbKTyCmb) and where
// it goes relative to the selected line.
#pragma once

#include <wx/choice.h>
#include <wx/dialog.h>

class wxRadioBox;
class wxTextCtrl;

constexpr int lbID_INS_TYPE = 366;     // type choice
constexpr int lbID_INS_POSITION = 221; // "Zur aktuellen Zeile"
constexpr int lbID_INS_NAME = 600;     // line text

// Type choice: "EFA|Aufwandskonto ", "EFE|Ertragskonto " (the table chs).
class lbKTyCmb : public wxChoice {
public:
    lbKTyCmb(wxWindow* parent, wxWindowID id, const wxSize& size, int initial);
    int typeCount() const { return m_count; }

private:
    int m_count = 0;
};

class lbBGInsDia : public wxDialog {
public:
    explicit lbBGInsDia(wxWindow* parent);

    // name: the typed text with trailing blanks removed; type "EFA", "EFE"
    // or "Sum". The result is the position (lbInsMode), -1 for an empty text.
    int insData(wxString& name, wxString& type) const;

private:
    lbKTyCmb* m_type = nullptr;
    wxTextCtrl* m_name = nullptr;
    wxRadioBox* m_position = nullptr;
};
