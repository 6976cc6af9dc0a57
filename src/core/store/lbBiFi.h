// Statement and balance helper: amount texts to cents and back, arithmetic
// on amount texts, and the opening-balance account. Created once by the work
// panel and reached through oBiFi. (Journal appends live with the journal:
// lbJournalSaveLines and lbJournalSaveBiLines in core/posting/lbJournal.h.)
#pragma once

#include <wx/string.h>

#include <cstdint>

class lbBiFi {
public:
    lbBiFi();

    // Amount text to value with the rule of lbFuE::stDbl, on a copy: text is
    // not changed.
    static double stDbl(const wxString& text);
    // Forwards to lbFuE::stformatE.
    static void stformatE(wxString& text, double value, bool dropZeroCents);

    // Amount text of a cents value; the empty text for 0. A thousandth of a
    // cent is added before dividing by 100 so that 29 cents print as 0,29.
    static wxString forVal(int64_t cents);
    // (stDbl(text) + 0.001) * factor, truncated toward zero; 0 for an empty
    // text. Callers pass 100 to get cents, or a percentage to get cents
    // scaled by percentage / 100.
    static int64_t getLW(const wxString& text, int factor);
    // Amount text of a + b, or of a - b when subtract is set.
    static wxString addStr(const wxString& a, const wxString& b, bool subtract);

    // Opening-balance account into text: the whole text (number, " | ",
    // name) when full is set, otherwise the account number alone.
    void getEBK(wxString& text, bool full) const;

private:
    wxString m_ebk; // account number + " | " + account name
};

extern lbBiFi* oBiFi;
