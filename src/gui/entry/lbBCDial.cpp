/*
 * Edits a posting template of several lines through one set of fields that shows a single line at
 * a time. m_editor holds the name, the lines and the current index, while the controls hold text
 * that may be newer than the editor's copy. Handlers that change or add a line therefore pass the
 * name and fields to the editor first and redraw from it afterwards through refreshLines. Its
 * argument decides whether the typed text is replaced or left alone. saveAktuell hands over the
 * current line's text without switching lines.
 */
#include "gui/entry/lbBCDial.h"

#include "core/app/lbFu.h"
#include "core/entry/lbRecordCheck.h"
#include "core/store/lbTables.h"
#include "gui/app/lbDialogs.h"
#include "gui/entry/lbDateD.h"
#include "gui/entry/lbFieldButtons.h"
#include "gui/entry/lbVorlCmb.h"
#include "gui/posting/lbKoNuD.h"
#include "gui/store/lbFileDialogs.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/gbsizer.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <utility>

namespace {
// The table loaded with lbF has priority, and stGrux serves when there is no lbF or it has no
// table. Headings and field widths both come from the result.
const lbColumn* columns() {
    return (lbF && lbF->grux) ? lbF->grux : stGrux;
}

const wxString kFirstName = "Vorlage1";

// Each of these two columns is directly followed by its companion field at column + 1, which
// OnClearAccount and OnAccount rely on.
bool isAccountNumber(int column) {
    return column == LF_DEBIT_NR || column == LF_CREDIT_NR;
}
bool isAmount(int column) {
    return column == LF_DEBIT_AMOUNT || column == LF_CREDIT_AMOUNT;
}
} // namespace

// Buttons beside a field have the identifier base plus field index, and the handlers subtract the
// base to find the field. A field that gets a new button in the constructor needs its entry here
// too.
wxBEGIN_EVENT_TABLE(lbBCDial, wxDialog)
    EVT_LISTBOX(lbID_BC_LINES, lbBCDial::OnLineSel)
    EVT_BUTTON(lbID_BC_ADD, lbBCDial::OnAdd)
    EVT_BUTTON(lbID_BC_REMOVE, lbBCDial::OnRemove)
    EVT_BUTTON(lbID_BC_DOWN, lbBCDial::OnMove)
    EVT_BUTTON(lbID_BC_UP, lbBCDial::OnMove)
    EVT_BUTTON(lbID_BC_CHOOSE, lbBCDial::OnChoose)
    EVT_BUTTON(lbID_BC_CLEAR + LF_DEBIT_NR, lbBCDial::OnClearAccount)
    EVT_BUTTON(lbID_BC_CLEAR + LF_CREDIT_NR, lbBCDial::OnClearAccount)
    EVT_BUTTON(lbID_BC_PICK + LF_DEBIT_NR, lbBCDial::OnAccount)
    EVT_BUTTON(lbID_BC_PICK + LF_CREDIT_NR, lbBCDial::OnAccount)
    EVT_BUTTON(lbID_BC_PICK + LF_DEBIT_AMOUNT, lbBCDial::OnPercent)
    EVT_BUTTON(lbID_BC_PICK + LF_CREDIT_AMOUNT, lbBCDial::OnPercent)
    EVT_BUTTON(lbID_BC_PICK + LF_DATE, lbBCDial::OnDate)
    EVT_BUTTON(lbID_BC_PICK + LF_VOUCHER, lbBCDial::OnVoucher)
    EVT_CHECKBOX(lbID_BC_SAVE, lbBCDial::OnSaveFlag)
wxEND_EVENT_TABLE()

lbBCDial::lbBCDial(wxWindow* parent, wxArrayString& exchange)
    : wxDialog(parent, wxID_ANY, "Buchungsvorlage", wxDefaultPosition, wxSize(660, 510)), m_editor(exchange) {
    SetBackgroundColour(wxColour(255, 238, 187));
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->AddSpacer(5);

    auto* choose = new wxBoxSizer(wxHORIZONTAL);
    auto* chooseButton = new wxButton(this, lbID_BC_CHOOSE, wxString::FromUTF8("Vorlage wählen"));
    // 100 pixels, or what the theme needs for the label.
    chooseButton->SetMinSize(wxSize(std::max(100, chooseButton->GetBestSize().GetWidth()), -1));
    choose->Add(chooseButton);
    choose->AddSpacer(10);
    m_templates = new lbVorlCmb(this, lbID_BC_TEMPLATES);
    choose->Add(m_templates, 0, wxALIGN_CENTER_VERTICAL);
    top->Add(choose, 0, wxLEFT, 10);
    top->AddSpacer(20);
    top->Add(new wxStaticText(this, wxID_ANY, "   Name der Buchung:"), 0, wxLEFT, 10);
    top->AddSpacer(5);
    m_name = new wxTextCtrl(this, lbID_BC_NAME, kFirstName, wxDefaultPosition, wxSize(520, -1));
    top->Add(m_name, 0, wxLEFT, 10);
    top->AddSpacer(15);

    // Left: the buttons over the list of lines; right: one row per field.
    auto* grid = new wxGridBagSizer(5, 4);
    auto* left = new wxBoxSizer(wxVERTICAL);
    auto* arrows = new wxBoxSizer(wxHORIZONTAL);
    const std::pair<int, const char*> buttons[] = {
        {lbID_BC_DOWN, "v"}, {lbID_BC_UP, "^"}, {lbID_BC_ADD, "+"}, {lbID_BC_REMOVE, "x"}};
    for (const auto& [id, label] : buttons) {
        if (id != lbID_BC_DOWN)
            arrows->AddSpacer(10);
        arrows->Add(new wxButton(this, id, label, wxDefaultPosition, wxSize(20, 20), wxBU_EXACTFIT));
    }
    left->Add(arrows);
    left->AddSpacer(20);
    m_lines = new wxListBox(this, lbID_BC_LINES, wxDefaultPosition, wxSize(100, 150));
    left->Add(m_lines);
    // Spanning all LF_COUNT rows puts the list beside the fields; in a single row its height would
    // push the first field away from the second.
    grid->Add(left, wxGBPosition(0, 0), wxGBSpan(LF_COUNT, 1));

    const lbColumn* table = columns();
    // Stops at an empty heading as well as at LF_COUNT. showLine and clearFields use the fields
    // without a null check, so the table has to supply a heading for each of the LF_COUNT fields.
    for (int i = 0; i < LF_COUNT && table[i].heading[0]; ++i) {
        grid->Add(new wxStaticText(this, wxID_ANY, "   " + wxString(table[i].heading) + " "),
                  wxGBPosition(i, 1), wxGBSpan(1, 1), wxALIGN_CENTER_VERTICAL);
        // Narrow columns and amounts keep their journal width; the rest 320.
        const int width = (table[i].width < 100 || isAmount(i)) ? table[i].width : 320;
        // By the width rule, a text column of 60 stays 60 and one of 150 becomes 320, while an
        // amount column of 150 stays 150.
        m_fields[i] = new wxTextCtrl(this, lbID_BC_FIELD + i, wxString(), wxDefaultPosition,
                                     wxSize(width, -1), isAmount(i) ? wxTE_RIGHT : 0);
        if (i == LF_DATE) {
            // A whole date must be readable; the theme's margins may need
            // a few pixels more than the column.
            const int dateWidth =
                m_fields[i]->GetSizeFromTextSize(m_fields[i]->GetTextExtent("00.00.0000")).GetWidth();
            if (dateWidth > width)
                m_fields[i]->SetMinSize(wxSize(dateWidth, -1));
        }
        // The small buttons stand right beside their field.
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(m_fields[i], 0, wxALIGN_CENTER_VERTICAL);
        // Takes row by reference, so the button lands in the sizer of the field being built in
        // this pass of the loop.
        auto small = [&](int id, const char* label) {
            row->AddSpacer(4);
            row->Add(new wxButton(this, id, label, wxDefaultPosition, wxSize(20, 20), wxBU_EXACTFIT), 0,
                     wxALIGN_CENTER_VERTICAL);
        };
        if (isAccountNumber(i)) {
            small(lbID_BC_CLEAR + i, "x");
            small(lbID_BC_PICK + i, "<>");
        } else if (isAmount(i)) {
            small(lbID_BC_PICK + i, "%");
        } else if (i == LF_DATE || i == LF_VOUCHER) {
            small(lbID_BC_PICK + i, "<>");
        }
        grid->Add(row, wxGBPosition(i, 2));
    }
    top->Add(grid, 0, wxLEFT, 10);
    top->AddSpacer(15);
    top->Add(new wxCheckBox(this, lbID_BC_SAVE, "Vorlage speichern"), 0, wxLEFT, 10);
    top->AddSpacer(10);
    auto* end = new wxBoxSizer(wxHORIZONTAL);
    end->Add(new wxButton(this, wxID_OK, "in Liste schreiben"));
    end->AddSpacer(20);
    end->Add(new wxButton(this, wxID_CANCEL, "Abbruch"));
    top->Add(end, 0, wxLEFT | wxBOTTOM, 10);
    SetSizer(top);
    // At least the given size, more when the theme's controls need it.
    SetMinSize(wxSize(660, 510));
    Fit();

    // Has to follow the creation of all controls, since it writes to the name, the list and the
    // fields.
    prepLines();
    lbPlaceDialog(this);
}

void lbBCDial::saveAktuell() {
    m_editor.saveCurrent(m_name->GetValue(), readFields());
}

// The texts are returned in field order, so the LF_ constants index this array just as they index
// m_fields. They are passed on as typed, without any check.
wxArrayString lbBCDial::readFields() const {
    wxArrayString fields;
    for (wxTextCtrl* f : m_fields)
        fields.Add(f->GetValue());
    return fields;
}

// Overwrites whatever is typed, so text worth keeping must be in the editor before this runs. The
// index must be that of an existing line.
void lbBCDial::showLine(int i) {
    const wxArrayString fields = m_editor.lineFields(i);
    for (int c = 0; c < LF_COUNT; ++c)
        m_fields[c]->SetValue(fields[c]);
}

void lbBCDial::clearFields() {
    for (wxTextCtrl* f : m_fields)
        f->Clear();
}

// With showFields false only the list is rebuilt and typed text survives; with true the fields are
// replaced by the current line, or emptied if there is none.
void lbBCDial::refreshLines(bool showFields) {
    wxArrayString labels;
    // Labels come from the position, not from the line itself, so after a removal or a move they
    // still run from "Zeile 1" without gaps.
    for (int i = 0; i < m_editor.lineCount(); ++i)
        labels.Add(wxString::Format("Zeile %d", i + 1));
    m_lines->Set(labels);
    const int current = m_editor.current();
    if (current >= 0)
        m_lines->SetSelection(current);
    if (!showFields)
        return;
    if (current >= 0)
        showLine(current);
    else
        clearFields();
}

void lbBCDial::prepLines() {
    // An editor without name and lines gets the default name, and the fields are left untouched.
    if (m_editor.name().empty() && m_editor.lineCount() == 0) {
        m_name->SetValue(kFirstName);
        refreshLines(false);
        return;
    }
    m_name->SetValue(m_editor.name());
    refreshLines(true);
}

void lbBCDial::OnLineSel(wxCommandEvent&) {
    const int selected = m_lines->GetSelection();
    // A click on the line already being edited ends here, so its typed text stays in the fields.
    if (selected == wxNOT_FOUND || selected == m_editor.current())
        return;
    // The fields still belong to the line being left, so they are read and handed over before
    // refreshLines overwrites them with the newly selected one.
    m_editor.select(selected, m_name->GetValue(), readFields());
    refreshLines(true);
}

void lbBCDial::OnAdd(wxCommandEvent&) {
    // Noted before the call because add can change the count. A list that was empty and still is
    // shows that the typed line was not taken, and the user gets the message for a missing
    // account.
    const bool hadLines = m_editor.lineCount() > 0;
    const bool clear = m_editor.add(m_name->GetValue(), readFields());
    if (!hadLines && m_editor.lineCount() == 0) {
        lbMessage(lbLineMessage(lbLineNoAccount), "Buchungsvorlage");
        return;
    }
    refreshLines(false);
    // The editor decides whether the fields start empty for the next line; otherwise the typed
    // text remains as a starting point.
    if (clear)
        clearFields();
}

void lbBCDial::OnRemove(wxCommandEvent&) {
    const int selected = m_lines->GetSelection();
    // The removed line's text must not stay in the fields, where the next handover would store it
    // under another line. So they are filled from the line now current, or cleared after the last
    // one.
    if (selected != wxNOT_FOUND && m_editor.remove(selected))
        refreshLines(true);
}

// Typed text isn't handed to the editor here; it stays in the fields until a later select, add or
// saveAktuell. "Down" is +1 because the index grows downwards in the list.
void lbBCDial::OnMove(wxCommandEvent& event) {
    // The fields stay as they are: they belong to the line that moves.
    if (m_editor.move(event.GetId() == lbID_BC_DOWN ? +1 : -1))
        refreshLines(false);
}

void lbBCDial::OnChoose(wxCommandEvent&) {
    if (m_templates->GetSelection() == wxNOT_FOUND)
        return;
    // After a successful load, name, list and fields are all rebuilt from the editor, replacing
    // what was typed. On failure the controls stay as they were.
    if (m_editor.load(m_templates->GetStringSelection()))
        prepLines();
}

void lbBCDial::OnClearAccount(wxCommandEvent& event) {
    const int column = event.GetId() - lbID_BC_CLEAR;
    m_fields[column]->Clear();
    // The companion field goes too, so that no text is left beside an emptied account number.
    m_fields[column + 1]->Clear();
}

void lbBCDial::OnAccount(wxCommandEvent& event) {
    const int column = event.GetId() - lbID_BC_PICK;
    // Both fields are passed together, the number and its companion, so that one choice can serve
    // the pair.
    lbPickAccount(this, m_fields[column], m_fields[column + 1]);
}

void lbBCDial::OnPercent(wxCommandEvent& event) {
    lbPercentOrPaste(this, m_fields[event.GetId() - lbID_BC_PICK]);
}

void lbBCDial::OnDate(wxCommandEvent&) {
    lbPickDateInto(this, m_fields[LF_DATE]);
}

void lbBCDial::OnVoucher(wxCommandEvent&) {
    lbPickVoucherInto(this, m_fields[LF_VOUCHER]);
}

void lbBCDial::OnSaveFlag(wxCommandEvent& event) {
    // Only the wish is recorded here; ticking the box writes no template by itself.
    m_saveAsTemplate = event.IsChecked();
}
