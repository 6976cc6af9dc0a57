// Column widths of the report lists. The program fits a column to what it
// shows (lbFitColumnWidths); a width the user drags is remembered per list
// in the settings store (lbConf "Spalten/<name>", 0 for a column the user
// left alone), put back when the list is made again and from then on wins
// over the fitting. A list stores its widths as soon as a drag ends, and
// once more when the program ends (lbStoreColumnWidths) for widths changed
// in other ways (a double click on a column's edge).
#pragma once

#include <wx/string.h>

#include <functional>

class wxListCtrl;

// Gives list the stored widths of name (when there are as many as columns)
// and remembers them from now on. Call once the columns are in place.
void lbRememberColumnWidths(wxListCtrl* list, const wxString& name);

// Stores the widths of every remembered list that changed since they were
// put back or stored last (the frame calls it when the program ends).
void lbStoreColumnWidths();

// True when the user gave column col of list its width (dragged now or in
// an earlier run); such a column is never fitted.
bool lbColumnWidthChosen(wxListCtrl* list, int col);

// The text a cell of a list shows (row, column).
using lbShownText = std::function<wxString(long row, int col)>;

// Fits every column of list that the user did not size to what it shows:
// its heading and the widest of the texts shown of rows rows, within
// bounds (a very long remark does not push the other columns away). When
// the columns are wider than the list, its left-aligned text columns give
// up room down to a readable width, so that the amounts stay in view. A
// list without rows only widens a column whose heading is cut. Long lists
// are measured by their longest texts, not cell by cell.
void lbFitColumnWidths(wxListCtrl* list, long rows, const lbShownText& shown);

// Calls fit (the list's lbFitColumnWidths) again whenever the list's width
// changes, once the resizing is handled, so that names narrowed for a small
// window get their room back in a larger one.
void lbRefitWhenResized(wxListCtrl* list, const std::function<void()>& fit);
