// Dialog "Monat abschließen" / "Jahr abschließen": the month (and year) or
// the year to seal, the previous one chosen when it opens. The frame calls
// lbSealPeriod, which shows it, seals through the core and says the outcome.
#pragma once

#include <wx/dialog.h>

class lbDateCmb;

class lbSealDia : public wxDialog {
public:
    enum { ID_NOTE = 960 }; // the line that says what sealing means

    // yearOnly: "Jahr abschließen" (a year selector only).
    lbSealDia(wxWindow* parent, bool yearOnly);

    // The chosen month (0 January .. 11 December; -1 for a year) and year.
    int month() const;
    int year() const;

private:
    lbDateCmb* m_month = nullptr;
    lbDateCmb* m_year = nullptr;
};

// Shows the dialog and, on "Abschließen", seals the period in the open
// database; the outcome (or the refusal) in a message box.
void lbSealPeriod(wxWindow* parent, bool yearOnly);
