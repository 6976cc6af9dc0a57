// The journal list: a report list of journal lines (time stamp, then the
// booking-line columns). The journal window shows a chosen month oldest
// record first; the entry window and the reversal dialog show a month newest
// record first. Records are in time-stamp order, however they were saved.
#pragma once

#include "gui/store/lbRowList.h"

#include <wx/arrstr.h>

class lbJourLi : public lbRowList {
public:
    // Columns: "Datum" (82 pixels), then the journal column table with its
    // widths: all of it, or only its first count + 1 columns when count >= 1.
    // The list is 1150 pixels wide unless size says otherwise.
    lbJourLi(wxWindow* parent, wxWindowID id, int count = 0,
             const wxSize& size = wxSize(1150, wxDefaultCoord));

    // Replaces the rows with the journal file fileName of the database's
    // "Journal" directory (the current month's file when fileName is empty),
    // sorted by time stamp: newest booking record first when reverse is
    // set, else oldest first (lbJournalLoad).
    // Returns the number of rows read; 0 without a database. A missing file
    // leaves the list as it was.
    int loadList(const wxString& fileName, bool reverse);

    // Widens the "Datum" column, when needed, so that a whole time stamp
    // ("00.00.0000 00:00:00") is readable, not only its date.
    void showWholeStamps();

    // Adds the column "Nr." (shown first, held last: numberColumn()) with
    // the record number of every record's first row, filled by loadList.
    void showRecordNumbers();
    // The column of the record numbers; -1 without them.
    int numberColumn() const { return m_numbers; }

    // Posts the booking record held in bookingList (the nine booking-line
    // columns) under the time stamp of now, shows its journal lines at the
    // top of this list (where the stamp belongs, newest first) and returns
    // them in lines (emptied first); stamp, when given, receives the time
    // stamp of the record. Result: the number of booking lines, 0 for an
    // empty record, or the posting engine's negative code (nothing is shown
    // then and lines is left as it was). The caller appends lines to the
    // journal file (lbJournalSaveLines).
    int AddLines(lbRows& bookingList, wxArrayString& lines, wxString* stamp = nullptr);

private:
    int m_numbers = -1;
};
