/*
 * Shows the accounts of one type with their opening amounts and serves the core as its rows at the
 * same time. Amounts are stored as typed and formatted only for drawing, so the core reads the
 * plain cell text. Selecting a row that is not booked opens the editor of its amount, while a
 * booked row is deselected. Code that reads the cells must call finishEditing first, or text in an
 * open editor is missed.
 */
#include "gui/balances/lbEBKList.h"

#include "core/balances/lbEBK.h"
#include "core/store/lbAmountDisplay.h"
#include "gui/accounts/lbKList.h"
#include "gui/store/lbAccessible.h"

#include <wx/dc.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

namespace {

// A text cell whose editor is a text field of the program's own, so that an
// edit still open can be ended (and kept) before the page is booked.
// An amount cell shows the display form ("10.500,00") and is edited as the
// cell holds it.
class TextCell : public wxDataViewCustomRenderer, public lbRendererText {
public:
    TextCell(wxDataViewCellMode mode, int align, bool amount)
        : wxDataViewCustomRenderer("string", mode, align), m_amount(amount) {}

    // Only what is shown gets thousands points; GetValue and the editor work with the stored text.
    wxString shownText() const override { return m_amount ? lbDisplayAmount(m_text) : m_text; }

    bool SetValue(const wxVariant& value) override {
        m_text = value.GetString();
        return true;
    }
    bool GetValue(wxVariant& value) const override {
        value = m_text;
        return true;
    }
    bool Render(wxRect rect, wxDC* dc, int state) override {
        RenderText(shownText(), 0, rect, dc, state);
        return true;
    }
    // An empty cell is measured by an "M", so that it still has the height of a text line.
    wxSize GetSize() const override { return GetTextExtent(m_text.empty() ? wxString("M") : shownText()); }

    bool HasEditorCtrl() const override { return true; }
    wxWindow* CreateEditorCtrl(wxWindow* parent, wxRect rect, const wxVariant& value) override {
        const long align = (GetAlignment() & wxALIGN_RIGHT) ? wxTE_RIGHT : 0;
        // Starts with the cell's own value and not with shownText, so the display form never gets
        // back into the cell by editing.
        auto* field = new wxTextCtrl(parent, wxID_ANY, value.GetString(), rect.GetPosition(), rect.GetSize(),
                                     wxTE_PROCESS_ENTER | align);
        field->SelectAll();
        return field;
    }
    bool GetValueFromEditorCtrl(wxWindow* editor, wxVariant& value) override {
        auto* field = dynamic_cast<wxTextCtrl*>(editor);
        if (!field)
            return false;
        value = field->GetValue();
        return true;
    }

private:
    // The text of the cell handled last: one renderer serves a whole column and gets each cell's
    // value through SetValue before drawing it.
    wxString m_text;
    bool m_amount;
};

struct Column {
    const char* heading;
    int width;
    bool editable;
    int align;
};

// The position in this table is the column index used by cell, setCell and the EBK_ constants;
// moving an entry means changing those too.
const Column kColumns[EBK_COLUMNS] = {
    {"Ko.Nr.", 80, false, wxALIGN_LEFT},
    {"Konto", 540, false, wxALIGN_LEFT},
    {"Geldwert           ", 110, true, wxALIGN_RIGHT},
    {"", 26, false, wxALIGN_LEFT}, // wide enough to show "gb" whole
    {"Beleg", 120, true, wxALIGN_LEFT},
    {"Anmerkung", 200, true, wxALIGN_LEFT},
};

} // namespace

lbEBKList::lbEBKList(wxWindow* parent, wxWindowID id, const wxString& type)
    : wxDataViewListCtrl(parent, id, wxDefaultPosition, wxDefaultSize, wxDV_SINGLE | wxDV_ROW_LINES),
      m_type(type) {
    SetBackgroundColour(wxColour(255, 255, 221));
    for (int c = 0; c < EBK_COLUMNS; ++c) {
        const Column& col = kColumns[c];
        auto* renderer = new TextCell(col.editable ? wxDATAVIEW_CELL_EDITABLE : wxDATAVIEW_CELL_INERT,
                                      col.align, c == EBK_AMOUNT);
        AppendColumn(new wxDataViewColumn(col.heading, renderer, static_cast<unsigned>(c), col.width,
                                          static_cast<wxAlignment>(col.align), 0));
    }
    Bind(wxEVT_DATAVIEW_SELECTION_CHANGED, &lbEBKList::OnSelect, this);
    // The cells are drawn by TextCell: a screen reader learns their texts.
    lbExposeRendererTexts(this);
}

int lbEBKList::prepList() {
    wxArrayString entries;
    // Without the accounts window's list the entries stay empty, and the core prepares the rows
    // from an empty list.
    if (glKList)
        glKList->getTyp(entries, m_type);
    return lbEBKPrepRows(*this, entries);
}

void lbEBKList::sumList(wxString& text) const {
    text = lbEBKSum(*this);
}

bool lbEBKList::isBooked(int row) const {
    // Any text in the mark column counts as booked, not just "gb".
    return !cell(row, EBK_MARK).empty();
}

int lbEBKList::readSelItemData(wxArrayString& fields) const {
    fields.clear();
    const int row = GetSelectedRow();
    if (row == wxNOT_FOUND)
        return -1;
    // A booked row is refused before any cell is copied, so fields stays empty in that case.
    if (isBooked(row))
        return -2;
    for (int c = 0; c < EBK_COLUMNS; ++c)
        fields.Add(cell(row, c));
    return row;
}

int lbEBKList::setSelItemData(const wxArrayString& fields) {
    const int row = GetSelectedRow();
    if (row == wxNOT_FOUND)
        return -1;
    // Starts at 1 to keep the account number. A shorter array leaves the remaining cells alone:
    // three fields write only the cells 1 and 2.
    for (int c = 1; c < EBK_COLUMNS && c < static_cast<int>(fields.size()); ++c)
        setCell(row, c, fields[static_cast<size_t>(c)]);
    return row;
}

bool lbEBKList::showFirstUnbooked() {
    for (int r = 0; r < rowCount(); ++r)
        if (!isBooked(r) && !cell(r, EBK_AMOUNT).empty()) {
            EnsureVisible(RowToItem(r));
            return true;
        }
    return false;
}

void lbEBKList::finishEditing() {
    // An open editor belongs to the renderer of its column, so every column is asked.
    for (unsigned c = 0; c < GetColumnCount(); ++c) {
        wxDataViewRenderer* renderer = GetColumn(c)->GetRenderer();
        if (renderer && renderer->GetEditorCtrl())
            renderer->FinishEditing();
    }
}

wxString lbEBKList::cell(int row, int col) const {
    // The core may ask for cells outside the list; they read as empty, and setCell ignores them.
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount())
        return wxString();
    return GetTextValue(static_cast<unsigned>(row), static_cast<unsigned>(col));
}

void lbEBKList::setCell(int row, int col, const wxString& text) {
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount())
        return;
    SetTextValue(text, static_cast<unsigned>(row), static_cast<unsigned>(col));
}

int lbEBKList::insertRow(int row) {
    wxVector<wxVariant> values(GetColumnCount(), wxVariant(wxString()));
    // Any position outside the list appends: with 5 rows, both -1 and 5 give the new row 5. The
    // caller must use the returned index.
    if (row < 0 || row >= rowCount()) {
        AppendItem(values);
        return rowCount() - 1;
    }
    InsertItem(static_cast<unsigned>(row), values);
    return row;
}

void lbEBKList::deleteRow(int row) {
    if (row >= 0 && row < rowCount())
        DeleteItem(static_cast<unsigned>(row));
}

void lbEBKList::OnSelect(wxDataViewEvent& event) {
    event.Skip();
    const int row = GetSelectedRow();
    if (row == wxNOT_FOUND)
        return;
    if (isBooked(row)) {
        UnselectRow(static_cast<unsigned>(row));
        return;
    }
    // After the click that selected the row is done with.
    const wxWeakRef<lbEBKList> self(this);
    // The weak reference turns null if the list is destroyed before this runs. The second test
    // drops the edit when another row has been selected meanwhile.
    CallAfter([self, row]() {
        if (self && self->GetSelectedRow() == row)
            self->EditItem(self->RowToItem(row), self->GetColumn(EBK_AMOUNT));
    });
}
