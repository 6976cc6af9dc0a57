// Column widths the user drags in a report list, remembered per list in the
// settings store (lbConf "Spalten/<name>") and put back when the list is made
// again; the widths the program gives a list are its defaults. A list stores
// its widths as soon as a drag ends, and once more when the program ends
// (lbStoreColumnWidths) for widths changed in other ways (a double click on
// a column's edge).
#pragma once

#include <wx/string.h>

class wxListCtrl;

// Gives list the stored widths of name (when there are as many as columns)
// and remembers them from now on. Call once the columns are in place.
void lbRememberColumnWidths(wxListCtrl* list, const wxString& name);

// Stores the widths of every remembered list that changed since they were
// put back or stored last (the frame calls it when the program ends).
void lbStoreColumnWidths();
