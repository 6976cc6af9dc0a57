// What the windows tell assistive technologies (screen readers through
// AT-SPI under GTK). The toolkit draws its report lists itself, so that a
// screen reader finds nothing in them; a data view's cells drawn by a
// renderer of the program's own read as empty; text fields and choices have
// no name of their own. These functions give lists and trees their cell
// texts (a table of cells, with the column headings and the selected row)
// and every control a name: its label.
#pragma once

#include <wx/string.h>

class wxDataViewCtrl;
class wxListCtrl;
class wxWindow;

// Makes the cells of a report list readable: the list is a table whose
// cells are the texts it shows (amounts in the display form), read when
// asked, so that rows loaded later are read as well; the focused row is
// announced. Every lbRowList and ledger list does it when it is made.
void lbExposeListCells(wxListCtrl* list);

// Makes the cells of a data view (or tree list) whose columns are drawn by
// renderers of the program's own readable: their text is taken from the
// value each cell shows, or from the renderer's own text where it is an
// lbRendererText. Call once the columns are in place.
void lbExposeRendererTexts(wxDataViewCtrl* view);

// A renderer of the program's own that shows its value in another form (an
// amount with thousands points): the text it shows for the value it holds.
class lbRendererText {
public:
    virtual ~lbRendererText() = default;
    virtual wxString shownText() const = 0;
};

// The name a control is announced with.
void lbSetAccessibleName(wxWindow* control, const wxString& name);
wxString lbAccessibleName(const wxWindow* control);

// Gives every control below root without a name of its own the text of
// the label before it ("KS Nr", "Filter"), buttons without a word in their
// label ("<>", "%", "X") their tool tip or "Auswahl" with that label, and
// lists the label above them. Labels keep their texts; blanks and a
// closing ":" are left out of names. Work windows and dialogs call it once
// their controls are built.
void lbNameControls(wxWindow* root);
