// Posting the lines of one opening-balance page as one transaction: the
// ledger sheets and the account list through the engine (lbIni::updateBiLi),
// then the journal lines of the posted lines. Either every line that passes
// the engine's checks ends up in ledger sheets, account list and journal, or
// - when a write fails, also after a crash - none of them does.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

struct lbBiPostResult {
    // Lines posted and journalised; 0 when none passed the checks or a
    // write failed.
    int posted = 0;
    // One code per input line: > 0 posted; 0 refused by the amount check;
    // a negative lbPostResult otherwise (lbPostWriteError for every line
    // that was taken back or not tried after a failed write).
    std::vector<int> lineResults;
    // The file whose write failed when the page was not booked; empty
    // otherwise.
    wxString failedPath;
    // The German message to show: why the page was not booked, or a notice
    // (an interrupted posting recovered first, a fault after which the page
    // is completed by recovery); empty when there is nothing to tell.
    wxString message;
};

// Posts tab-separated booking lines (nine fields, each followed by a tab)
// under stamp, the ledger lines into the sheets of year; the posted lines
// go to the journal file of the stamp's month as "stamp;" + their fields.
// A failed write of a ledger sheet, the account list or the journal leaves
// the whole call out. Needs the registry's account index (lbF->ini); without
// it or without a database nothing is posted.
lbBiPostResult lbPostBiLines(const wxArrayString& lines, const wxString& stamp, int year);
