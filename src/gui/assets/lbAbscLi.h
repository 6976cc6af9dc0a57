// The depreciation list: a report list (several rows selectable) with the
// eleven columns of stAbsLi, and the list operations of the depreciation
// window over the core in core/assets/lbAbsc.
#pragma once

#include "gui/store/lbRowList.h"

#include <wx/arrstr.h>

#include <vector>

class lbAbscLi : public lbRowList {
public:
    lbAbscLi(wxWindow* parent, wxWindowID id);

    // Path of the file (name empty: "Sachanlagen.csv") or of today's archive
    // copy; false without a database directory.
    bool getVerz(const wxString& name, wxString& path, bool archive) const;
    // Reads the file into the list; the number of rows.
    int loadList(const wxString& name = wxString());
    // Writes the list with its header; the rows written, -1 when it could not
    // be written (path names the file; empty without a database).
    int saveList(wxString& path, const wxString& name = wxString());
    // Saves, then copies the file to today's archive path (lbAbscArchiveResult).
    int archiList(wxString& path, const wxString& name = wxString());

    // The cells of the first selected row; false when none is selected.
    bool getLine(wxArrayString& fields) const;
    // Writes the fields, as they can be stored, into a new row at the end
    // (which is then selected) or into the first selected row.
    void setLine(const wxArrayString& fields, bool asNew);
    // Deletes the selected rows and selects the row that took the first one's place.
    void delLine();
    // Exchanges the first selected row with the row step places away; true
    // when it moved.
    bool moveLine(int step);
    // The "Sache" of the first selected row; false when none is selected.
    bool selField(wxString& text) const;

    // The year sum and the residual sum as the fields show them.
    wxString sumYear(int year) const;
    wxString sumLine(int column) const;

    std::vector<int> selectedRows() const;
};
