/*
 * Composes a booking record line by line and saves it into the journal of its booking date's
 * month. OnLineAdd moves the entry fields into the line list, takeBackLine moves a line back for
 * correction, and OnSaveRecord hands the whole list to the journal. The template editor and the
 * reversal dialog exchange records with the list through m_exchange, which is cleared after each
 * use, while the invoice dialog is given the list itself. A row inserted into the list raises an
 * event that marks the record as pending and colours the save button; saving or emptying the list
 * takes the mark away. The month shown in the journal follows the booking date.
 */
#include "gui/entry/lbFaWin.h"

#include "core/app/lbFu.h"
#include "core/entry/lbBookingDate.h"
#include "core/entry/lbRecordCheck.h"
#include "core/entry/lbStorno.h"
#include "core/entry/lbTaxKeys.h"
#include "core/entry/lbVorlF.h"
#include "core/exchange/lbEInvoice.h"
#include "core/posting/lbJournal.h"
#include "core/posting/lbPosting.h"
#include "core/store/lbAmountDisplay.h"
#include "core/store/lbClock.h"
#include "core/store/lbFile.h"
#include "core/store/lbTables.h"
#include "gui/app/lbAbW.h"
#include "gui/app/lbDialogs.h"
#include "gui/app/lbLook.h"
#include "gui/entry/lbBCDial.h"
#include "gui/entry/lbDateD.h"
#include "gui/entry/lbDial.h"
#include "gui/entry/lbFieldButtons.h"
#include "gui/entry/lbReDial.h"
#include "gui/entry/lbStDiaD.h"
#include "gui/posting/lbJourLi.h"
#include "gui/posting/lbKoNuD.h"
#include "gui/store/lbAccessible.h"
#include "gui/store/lbColumnWidths.h"
#include "gui/store/lbFileDialogs.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/gbsizer.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <vector>

namespace {
// A small button beside a field ("<>", "%"): reached by the mouse, not by Tab,
// so that Tab goes from field to field.
class lbSmallButton : public wxButton {
public:
    lbSmallButton(wxWindow* parent, wxWindowID id, const wxString& label)
        : wxButton(parent, id, label, wxDefaultPosition, wxSize(20, 20), wxBU_EXACTFIT) {}
    bool AcceptsFocusFromKeyboard() const override { return false; }
};

// Column table of the running program when lbF has one, else the built-in stGrux. The loops over
// it stop at LF_COUNT or at the first empty heading, so a shorter table gives fewer columns.
const lbColumn* columns() {
    return (lbF && lbF->grux) ? lbF->grux : stGrux;
}

// Every message of the window: modal, one OK button, no parent window.
void showMessage(const wxString& text, const wxString& title) {
    lbMessage(text, title);
}

// The colour is a function-local static, built at the first call and not during program start, and
// shared by later calls.
const wxColour& lineListBackground() {
    static const wxColour colour(255, 221, 255);
    return colour;
}
} // namespace

// ---- line list --------------------------------------------------------------

lbSatzLi::lbSatzLi(wxWindow* parent, wxWindowID id, const wxSize& size)
    : lbRowList(parent, id, wxDefaultPosition, size, wxLC_REPORT, "listCtrl") {}

// Announces the new row to the window, which is how OnCalBa learns that the record has changed.
// ProcessEvent runs the handlers at once, so the pending mark is set before this method returns.
// The event carries the index the base class reported, not the one asked for.
int lbSatzLi::insertRow(int row) {
    const int at = lbRowList::insertRow(row);
    wxListEvent event(wxEVT_LIST_INSERT_ITEM, GetId());
    event.SetEventObject(this);
    event.SetIndex(at);
    GetEventHandler()->ProcessEvent(event);
    return at;
}

// ---- window -----------------------------------------------------------------

wxBEGIN_EVENT_TABLE(lbFaWin, lbWorkWin)
    EVT_BUTTON(lbID_FA_ADD, lbFaWin::OnLineAdd)
    EVT_BUTTON(lbID_FA_SAVE, lbFaWin::OnSaveRecord)
    EVT_BUTTON(lbID_FA_CLEAR, lbFaWin::OnClear)
    EVT_BUTTON(lbID_FA_TEMPLATE, lbFaWin::OnVorlage)
    EVT_BUTTON(lbID_FA_STORNO, lbFaWin::OnStorn)
    EVT_BUTTON(lbID_FA_BUTTON + LF_DEBIT_NAME, lbFaWin::OnKoSo)
    EVT_BUTTON(lbID_FA_BUTTON + LF_CREDIT_NAME, lbFaWin::OnKoHa)
    EVT_BUTTON(lbID_FA_BUTTON + LF_DEBIT_AMOUNT, lbFaWin::OnMWSt)
    EVT_BUTTON(lbID_FA_BUTTON + LF_CREDIT_AMOUNT, lbFaWin::OnMWSt)
    EVT_BUTTON(lbID_FA_BUTTON + LF_DATE, lbFaWin::OnCalDa)
    EVT_BUTTON(lbID_FA_BUTTON + LF_VOUCHER, lbFaWin::OnBela)
    EVT_BUTTON(lbID_FA_RE_OUT, lbFaWin::OnReBu)
    EVT_BUTTON(lbID_FA_RE_IN, lbFaWin::OnReBu)
    EVT_BUTTON(lbID_FA_BOOKING_CAL, lbFaWin::OnBookingCal)
    EVT_LIST_INSERT_ITEM(lbID_FA_LINES, lbFaWin::OnCalBa)
    EVT_LIST_ITEM_ACTIVATED(lbID_FA_LINES, lbFaWin::OnLineActivated)
    EVT_LIST_KEY_DOWN(lbID_FA_LINES, lbFaWin::OnLineKey)
    EVT_TEXT_ENTER(wxID_ANY, lbFaWin::OnFieldEnter)
    EVT_CHAR_HOOK(lbFaWin::OnCharHook)
wxEND_EVENT_TABLE()

const wxColour& lbFaWin::pendingColour() {
    static const wxColour colour(255, 221, 85);
    return colour;
}

// The order of construction matters. The booking date field, the journal list and the month label
// must exist before loadList reads the date and fills the journal, and the size handler is bound
// after the grid and both lists stand, because fitToWidth uses them without a check.
lbFaWin::lbFaWin(wxWindow* notebook, int kind) : lbWorkWin(notebook, kind), m_notebook(notebook) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->AddSpacer(4);

    // 1. The nine entry fields under their labels.
    buildFieldGrid(top);
    top->AddSpacer(6);

    // 2.-3. The record being composed, with its booking date: buttons at
    // the left, line list.
    top->Add(buildBookingDateRow(), 0, wxLEFT, 4);
    top->AddSpacer(2);
    auto* recordRow = new wxBoxSizer(wxHORIZONTAL);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    auto* templ = new wxButton(this, lbID_FA_TEMPLATE, wxString::FromUTF8("Vorlage\noder\n ändern"),
                               wxDefaultPosition, wxSize(80, 50));
    m_save = new wxButton(this, lbID_FA_SAVE, "speichern", wxDefaultPosition, wxSize(80, 23));
    // The theme's own colour is kept here so that setPending(false) can restore it after the
    // pending colour was shown.
    m_normalSave = m_save->GetBackgroundColour();
    auto* clear = new wxButton(this, lbID_FA_CLEAR, "leeren", wxDefaultPosition, wxSize(80, 23));
    auto* storno = new wxButton(this, lbID_FA_STORNO, "Storno", wxDefaultPosition, wxSize(80, 23));
    // Three lines of the theme's font do not fit into 50 pixels.
    templ->SetFont(templ->GetFont().Smaller());
    buttons->Add(templ);
    buttons->AddSpacer(2);
    buttons->Add(m_save);
    buttons->AddSpacer(2);
    buttons->Add(clear);
    buttons->AddSpacer(2);
    buttons->Add(storno);
    buttons->AddSpacer(4);
    buttons->Add(new wxStaticText(this, wxID_ANY, "   " + lbDisplayDate(lbFu::lbHeute())));
    recordRow->Add(buttons);
    recordRow->AddSpacer(4);

    const lbColumn* table = columns();
    int listWidth = 0;
    for (int i = 0; i < LF_COUNT && table[i].heading[0]; ++i)
        listWidth += table[i].width;
    m_lines = new lbSatzLi(this, lbID_FA_LINES, wxSize(listWidth + 20, 160));
    m_lines->SetBackgroundColour(lineListBackground());
    for (int i = 0; i < LF_COUNT && table[i].heading[0]; ++i)
        if (table[i].code == 5)
            m_lines->addAmountColumn(table[i].heading, table[i].width);
        else
            m_lines->addColumn(table[i].heading, table[i].width);
    // Full width of the list, kept as the upper bound for fitToWidth, which may make the list
    // narrower but not wider than this.
    m_linesWidth = listWidth + 20;
    m_lines->SetMinSize(wxSize(m_linesWidth, 160));
    recordRow->Add(m_lines, 0);
    top->Add(recordRow, 0, wxLEFT, 4);
    top->AddSpacer(6);

    // 4. Special bookings: outgoing and incoming invoices.
    top->Add(new wxStaticText(this, wxID_ANY, "   spezielle Buchungen:"), 0, wxLEFT, 4);
    top->AddSpacer(2);
    auto* special = new wxBoxSizer(wxHORIZONTAL);
    auto* reOut = new wxButton(this, lbID_FA_RE_OUT, "Re. aus", wxDefaultPosition, wxSize(80, -1));
    auto* reIn = new wxButton(this, lbID_FA_RE_IN, "Re. ein", wxDefaultPosition, wxSize(80, -1));
    special->Add(reOut);
    special->AddSpacer(4);
    special->Add(reIn);
    top->Add(special, 0, wxLEFT, 4);
    top->AddSpacer(6);

    // 5. The journal of the booking date's month, newest record first.
    auto* journalHead = new wxBoxSizer(wxHORIZONTAL);
    journalHead->Add(new wxStaticText(this, wxID_ANY, " Journal:"));
    journalHead->AddSpacer(6);
    m_journalMonth = new wxStaticText(this, lbID_FA_JOURNAL_MONTH, wxString());
    journalHead->Add(m_journalMonth);
    top->Add(journalHead, 0, wxLEFT, 4);
    top->AddSpacer(2);
    m_journalWidth = listWidth + 20 + 86;
    const wxSize journalSize(m_journalWidth, 185);
    m_journal = new lbJourLi(this, lbID_FA_JOURNAL, 0, journalSize);
    lbSetAccessibleName(m_lines, "Buchungssatz");
    lbSetAccessibleName(m_journal, "Journal");
    m_journal->SetMinSize(journalSize);
    m_journal->showWholeStamps();
    lbRememberColumnWidths(m_lines, "Eintrag Satz");
    lbRememberColumnWidths(m_journal, "Eintrag Journal");
    top->Add(m_journal, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 4);

    SetSizer(top);
    Bind(wxEVT_SIZE, &lbFaWin::OnSize, this);
    loadList();
    // The focus starts in "KS Nr" once the window is on the screen.
    CallAfter([this] { m_fields[LF_DEBIT_NR]->SetFocus(); });
}

// Lays the fields out in a grid of two rows, headings above and fields below, with "Zeile zu Satz"
// spanning both rows in column 0. Field i stands in grid column 1 + i, and those behind the credit
// amount one further to the right, which leaves a gap for the tax key.
void lbFaWin::buildFieldGrid(wxSizer* top) {
    auto* grid = new wxGridBagSizer(2, 2);
    m_grid = grid;
    auto* add = new wxButton(this, lbID_FA_ADD, "Zeile\nzu Satz", wxDefaultPosition, wxSize(80, 50));
    grid->Add(add, wxGBPosition(0, 0), wxGBSpan(2, 1), wxALIGN_CENTER_VERTICAL);
    const lbColumn* table = columns();
    for (int i = 0; i < LF_COUNT && table[i].heading[0]; ++i) {
        const lbColumn& c = table[i];
        // Upper row: the heading and one blank, the small button at the right.
        auto* head = new wxBoxSizer(wxHORIZONTAL);
        head->Add(new wxStaticText(this, wxID_ANY, wxString(c.heading) + " "), 0, wxALIGN_BOTTOM);
        // An odd code gives the column a small button. Code 5 is odd too and marks an amount, so
        // its button reads "%" and its text is aligned right. The identifier lbID_FA_BUTTON + i is
        // what the event table matches, so it must stay tied to the column index.
        if (c.code & 1) {
            head->AddStretchSpacer();
            head->Add(new lbSmallButton(this, lbID_FA_BUTTON + i, c.code == 5 ? "%" : "<>"), 0,
                      wxALIGN_BOTTOM);
        }
        // The tax key's choice stands between the amounts and "Eingang".
        const int col = 1 + i + (i > LF_CREDIT_AMOUNT ? 1 : 0);
        grid->Add(head, wxGBPosition(0, col), wxGBSpan(1, 1), wxEXPAND | wxALIGN_BOTTOM);
        // Lower row: the field, as wide as its column less one pixel.
        const wxString initial = i >= LF_DATE ? lbFieldPlaceholder : L"";
        m_fields[i] =
            new wxTextCtrl(this, lbID_FA_FIELD + i, initial, wxDefaultPosition, wxSize(c.width - 1, -1),
                           wxTE_PROCESS_ENTER | (c.code == 5 ? wxTE_RIGHT : 0));
        // Focus events do not travel up to the parent window, so an entry in the window's event
        // table would not see them; they are bound on each field instead.
        m_fields[i]->Bind(wxEVT_SET_FOCUS, &lbFaWin::OnFieldFocus, this);
        if (i == LF_DEBIT_NR || i == LF_CREDIT_NR)
            m_fields[i]->Bind(wxEVT_KILL_FOCUS, &lbFaWin::OnFieldLeave, this);
        if (i == LF_DATE) {
            // A date the calendar puts here must be readable whole; the
            // theme's margins may need a few pixels more than the column.
            const int dateWidth =
                m_fields[i]->GetSizeFromTextSize(m_fields[i]->GetTextExtent("00.00.0000")).GetWidth();
            if (dateWidth > c.width - 1)
                m_fields[i]->SetMinSize(wxSize(dateWidth, -1));
        }
        grid->Add(m_fields[i], wxGBPosition(1, col), wxGBSpan(1, 1), wxALIGN_CENTER_VERTICAL);
    }
    // The tax key of the line: with one, the amount on its side is gross.
    wxArrayString keys;
    // "ohne" takes position 0, so position n stands for the tax key with index n - 1; OnLineAdd
    // relies on this shift.
    keys.Add("ohne");
    for (const lbTaxKey& k : lbDefaultTaxKeys())
        keys.Add(k.key);
    m_taxKey = new wxChoice(this, lbID_FA_TAX_KEY, wxDefaultPosition, wxDefaultSize, keys);
    m_taxKey->SetSelection(0);
    // 2 + LF_CREDIT_AMOUNT is the grid column that the shift in the loop above left free.
    grid->Add(new wxStaticText(this, wxID_ANY, "Steuer "), wxGBPosition(0, 2 + LF_CREDIT_AMOUNT),
              wxGBSpan(1, 1), wxALIGN_BOTTOM);
    grid->Add(m_taxKey, wxGBPosition(1, 2 + LF_CREDIT_AMOUNT), wxGBSpan(1, 1), wxALIGN_CENTER_VERTICAL);
    // The choice is created after all the fields, so without this call Tab would reach it behind
    // the last of them and not after the credit amount.
    m_taxKey->MoveAfterInTabOrder(m_fields[LF_CREDIT_AMOUNT]);
    // Tab runs through the nine fields first, then to "Zeile zu Satz".
    add->MoveAfterInTabOrder(m_fields[LF_COUNT - 1]);
    top->Add(grid, 0, wxLEFT, 4);
}

wxSizer* lbFaWin::buildBookingDateRow() {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, "Buchungssatz,  in Journal speichern:"), 0,
             wxALIGN_CENTER_VERTICAL);
    row->AddSpacer(24);
    row->Add(new wxStaticText(this, wxID_ANY, "Buchungsdatum "), 0, wxALIGN_CENTER_VERTICAL);
    // Today at every start; kept while the window is open.
    m_bookingDate = new wxTextCtrl(this, lbID_FA_BOOKING_DATE, lbNow().Format("%d.%m.%Y"), wxDefaultPosition,
                                   wxDefaultSize, wxTE_PROCESS_ENTER);
    // Measured with one digit more than a date has, so that a full date fits with a little room to
    // spare.
    m_bookingDate->SetMinSize(wxSize(
        m_bookingDate->GetSizeFromTextSize(m_bookingDate->GetTextExtent("00.00.00000")).GetWidth(), -1));
    m_bookingDate->Bind(wxEVT_KILL_FOCUS, &lbFaWin::OnBookingDateLeave, this);
    // Bound on the control itself, this runs before the window's table entry for Enter, and as it
    // does not skip the event, OnFieldEnter is not reached. Moving the focus also triggers
    // OnBookingDateLeave, which then finds the month already shown.
    m_bookingDate->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) {
        showJournalOf(bookingDate());
        m_fields[LF_DEBIT_NR]->SetFocus();
    });
    row->Add(m_bookingDate, 0, wxALIGN_CENTER_VERTICAL);
    row->AddSpacer(2);
    // A button the keyboard reaches too, unlike the small ones of the fields.
    row->Add(new wxButton(this, lbID_FA_BOOKING_CAL, "<>", wxDefaultPosition, wxSize(24, -1), wxBU_EXACTFIT),
             0, wxALIGN_CENTER_VERTICAL);
    return row;
}

wxString lbFaWin::bookingDate() const {
    return m_bookingDate->GetValue();
}

// Used when the date comes from a dialog and not from typing. The field is not left in that case,
// so the journal has to be switched here.
void lbFaWin::setBookingDate(const wxString& date) {
    m_bookingDate->ChangeValue(date);
    showJournalOf(date);
}

// Switches the journal to the month of date, and loads it only when month or year differ from
// those shown. Going from 03.03.2024 to 28.03.2024 does nothing, while 01.04.2024 loads April,
// month0 being 3. An unreadable date, such as one half typed, leaves the journal as it is.
void lbFaWin::showJournalOf(const wxString& date) {
    const lbBookingDay day = lbReadBookingDate(date);
    if (day.check == lbDateInvalid)
        return;
    const int month0 = static_cast<int>(day.day.GetMonth());
    if (month0 != m_shownMonth || day.day.GetYear() != m_shownYear)
        showJournalMonth(month0, day.day.GetYear());
}

// Loads the month without comparing it to the one shown, so loadList can use it to read the
// current month again. month0 counts from 0 for January and must stay within 0 to 11, as it
// indexes the month names. The shown month and year are recorded here, which is what showJournalOf
// compares against.
void lbFaWin::showJournalMonth(int month0, int year) {
    m_shownMonth = month0;
    m_shownYear = year;
    // A month without a journal file shows an empty list.
    m_journal->deleteAll();
    m_journal->refresh();
    m_journal->loadList(lbJournalFileName(month0, year), true);
    m_journalMonth->SetLabel(wxString(stMoNa[month0]) + wxString::Format(" %d", year));
}

void lbFaWin::OnBookingCal(wxCommandEvent&) {
    if (lbPickDateInto(this, m_bookingDate))
        showJournalOf(bookingDate());
}

void lbFaWin::OnBookingDateLeave(wxFocusEvent& event) {
    // Skipping lets the text control do its own work on losing the focus; wxWidgets expects this
    // of focus handlers.
    event.Skip();
    showJournalOf(bookingDate());
}

// Sets only the minimum size, which the sizer honours at its next layout, and leaves an unchanged
// width alone. The height is taken from the debit number field, so that the fields keep one common
// height.
void lbFaWin::setFieldWidth(int column, int width) {
    wxTextCtrl* f = m_fields[column];
    if (f->GetMinSize().GetWidth() != width)
        f->SetMinSize(wxSize(width, m_fields[LF_DEBIT_NR]->GetSize().GetHeight()));
}

// Adapts the window's minimum sizes to the given client width. The four flexible fields first get
// their full width back, so a window made wider regains what it lost before; only then is the
// missing room measured and taken from them in the order of the table.
void lbFaWin::fitToWidth(int width) {
    // Which fields give way first, and how narrow each may become.
    struct Give {
        int column;
        int floor;
    };
    static const Give gives[] = {
        {LF_REMARK, 120}, {LF_VOUCHER, 100}, {LF_DEBIT_NAME, 80}, {LF_CREDIT_NAME, 80}};
    const lbColumn* table = columns();
    for (const Give& g : gives)
        setFieldWidth(g.column, table[g.column].width - 1);
    // The grid and its margins (4 pixels each side).
    int excess = m_grid->CalcMin().GetWidth() + 8 - width;
    for (const Give& g : gives) {
        const int nominal = table[g.column].width - 1;
        // A field gives what is missing, but not more than it has above its floor. With a full
        // width of 200, a floor of 120 and 100 pixels missing, it gives 80 and the next field is
        // asked for the remaining 20.
        const int cut = std::min(excess, nominal - g.floor);
        if (cut <= 0)
            break;
        setFieldWidth(g.column, nominal - cut);
        excess -= cut;
    }
    // The lists scroll their columns; beside the lines stand the buttons.
    m_lines->SetMinSize(wxSize(std::min(m_linesWidth, std::max(200, width - 96)), 160));
    m_journal->SetMinSize(wxSize(std::min(m_journalWidth, std::max(200, width - 8)), 185));
}

void lbFaWin::OnSize(wxSizeEvent& event) {
    fitToWidth(GetClientSize().GetWidth());
    event.Skip(); // the layout follows with the new sizes
}

bool lbFaWin::checkKoNr(wxString& number) const {
    return lbAccountsExist(*m_lines, lbF ? lbF->ini : nullptr, number);
}

// getLines and setLines carry the record between the line list and m_exchange. OnVorlage needs
// both, around the editor; OnStorn needs only setLines, because its dialog fills m_exchange
// itself.
int lbFaWin::getLines() {
    return lbRecordToExchange(*m_lines, m_exchange);
}

int lbFaWin::setLines() {
    return lbExchangeToRecord(m_exchange, *m_lines);
}

// Reads the journal again for the month of the booking date. When that field holds no readable
// date, today's month is shown instead, so the list has a month in any case.
void lbFaWin::loadList() {
    const lbBookingDay day = lbReadBookingDate(m_bookingDate->GetValue());
    const wxDateTime month = day.check == lbDateInvalid ? lbNow() : day.day;
    showJournalMonth(static_cast<int>(month.GetMonth()), month.GetYear());
}

// Three places can hold unsaved work: the line list, the entry fields and an open invoice dialog.
// These dialogs are not modal and have this window as parent, so they are found among its
// children. The pending mark is not consulted.
bool lbFaWin::hasUnsavedChanges() const {
    if (m_lines->rowCount() > 0 || fieldsHoldALine())
        return true;
    for (const wxWindow* child : GetChildren())
        if (auto* invoice = dynamic_cast<const lbReDial*>(child); invoice && invoice->hasTypedAmounts())
            return true;
    return false;
}

void lbFaWin::resetFields() {
    for (int i = 0; i < LF_COUNT; ++i)
        m_fields[i]->SetValue(i >= LF_VOUCHER ? lbFieldPlaceholder : L"");
}

// Keeps the flag and the colour of the save button in step. It is called when the first line
// arrives and when the record is saved or emptied.
void lbFaWin::setPending(bool pending) {
    m_pending = pending;
    lbSetButtonColour(m_save, pending ? pendingColour() : m_normalSave);
    m_save->Refresh();
}

// Takes the fields over as a new line of the record. When the line is refused, the fields and the
// tax key stay as typed so that the user can correct them; they are reset only after success, with
// the focus back at the debit number for the next line.
void lbFaWin::OnLineAdd(wxCommandEvent&) {
    wxArrayString fields;
    for (int i = 0; i < LF_COUNT; ++i)
        fields.Add(m_fields[i]->GetValue());
    const int key = m_taxKey->GetSelection();
    wxString message;
    // The table is made with its defaults the first time a key is used.
    if (key > 0)
        lbEnsureTaxKeyFile();
    // The table is read again at each use, so a key changed meanwhile counts from the next line
    // on. The second choice after "ohne" has position 2 and takes keys[1].
    const std::vector<lbTaxKey> keys = key > 0 ? lbReadTaxKeys() : std::vector<lbTaxKey>();
    const int check = key > 0 && key <= static_cast<int>(keys.size())
                          ? lbTakeOverTaxLine(lbDatabasePath(), fields, *m_lines, keys[key - 1],
                                              lbF ? lbF->ini : nullptr, message)
                          : lbTakeOverLine(lbDatabasePath(), fields, *m_lines);
    if (check != lbLineTaken) {
        // Only a tax refusal brings its own text; for the other results the text is made from the
        // code and the fields.
        showMessage(check == lbLineTaxRefused ? message : lbLineMessage(check, fields), lbLineTitle);
        return;
    }
    resetFields();
    m_taxKey->SetSelection(0);
    m_fields[LF_DEBIT_NR]->SetFocus();
}

// Saves what stands in the line list; a line still in the entry fields is not part of it. An old
// booking date needs the user's consent, which leads to a second attempt.
void lbFaWin::OnSaveRecord(wxCommandEvent&) {
    const wxString date = bookingDate();
    const lbBookingDay day = lbReadBookingDate(date);
    lbSaveOptions options;
    options.bookingDate = date;
    // Consent is remembered for one date: the same old date is not asked about again, but a
    // different old date is.
    options.oldDateConfirmed = day.check == lbDateOld && day.dateText == m_confirmedOldDate;
    // The record goes into the journal of its month: that month is shown.
    if (m_lines->rowCount() > 0)
        showJournalOf(date);
    // The journal list is handed to the save, so the month must have been switched before this
    // call. If the answer is lbSaveDateQuestion, the user is asked and the call is repeated with
    // the consent set.
    lbSaveResult result = lbSaveWithVouchers(*m_journal, *m_lines, options, m_vouchers);
    if (result.state == lbSaveDateQuestion) {
        if (!lbAskYes(result.message, result.title))
            return; // the lines and the date stay as they are
        m_confirmedOldDate = day.dateText;
        options.oldDateConfirmed = true;
        result = lbSaveWithVouchers(*m_journal, *m_lines, options, m_vouchers);
    }
    switch (result.state) {
    case lbSaveNothing:
        return;
    case lbSaveUnknownAccount:
    case lbSaveDateRefused:
        // The lines, the pending marker and the button colour stay.
        showMessage(result.message, result.title);
        // The focus goes to the field that caused the refusal, so that the date can be corrected
        // at once.
        if (result.state == lbSaveDateRefused)
            m_bookingDate->SetFocus();
        return;
    default:
        // The flag falls before a message is opened, the colour of the button only after the
        // message is closed.
        m_pending = false;
        if (!result.message.empty())
            showMessage(result.message, result.title);
        setPending(false);
        if (result.state == lbSaveDone) {
            m_vouchers.clear(); // their record is saved
            showStatus("Buchung gespeichert: " + result.stamp);
        }
        return;
    }
}

// Discards the record together with the vouchers waiting for it; left behind, they would be handed
// over with the next record saved. The entry fields, the tax key and the booking date are not
// touched.
void lbFaWin::OnClear(wxCommandEvent&) {
    m_lines->deleteAll();
    m_vouchers.clear();
    setPending(false);
}

// The editor works on m_exchange, a copy of the lines, so leaving it with another answer than
// wxID_OK keeps the line list as it was. saveAktuell must come before setLines, because the line
// being edited is still in the editor's fields until then.
void lbFaWin::OnVorlage(wxCommandEvent&) {
    getLines();
    lbBCDial dlg(this, m_exchange);
    if (dlg.ShowModal() == wxID_OK) {
        dlg.saveAktuell();
        setLines();
        if (dlg.saveAsTemplate()) {
            // The result 0 is reported only when no database is open, and a negative result is an
            // error with its own message. Any other result passes silently.
            const int saved = lbVorlF().saveSatz(m_exchange);
            if (saved == 0 && lbDatabasePath().empty())
                showMessage(lbLineMessage(lbLineNoDatabase), lbVorlTitle);
            else if (saved < 0)
                showMessage(lbVorlMessage(saved), lbVorlTitle);
        }
    }
    m_exchange.clear();
}

// Only prepares a reversal: the lines and the booking date go into the window, and the user still
// has to save them. When the question about a repeated reversal is declined, the record being
// composed stays unchanged.
void lbFaWin::OnStorn(wxCommandEvent&) {
    lbStDiaD dlg(this);
    if (dlg.ShowModal() == wxID_OK && dlg.getLines(m_exchange)) {
        // A record reversed before is reversed again only when the user says so.
        bool reverse = !lbWasReversed(dlg.key(), dlg.recordNumber());
        if (!reverse) {
            reverse = lbAskYes(lbReversedAgainQuestion(), lbStornoText);
        }
        if (reverse) {
            setLines();
            setBookingDate(dlg.bookingDate());
        }
    }
    m_exchange.clear();
}

void lbFaWin::OnKoSo(wxCommandEvent&) {
    lbPickAccount(this, field(LF_DEBIT_NR), field(LF_DEBIT_NAME));
}

void lbFaWin::OnKoHa(wxCommandEvent&) {
    lbPickAccount(this, field(LF_CREDIT_NR), field(LF_CREDIT_NAME));
}

// Serves both amount buttons; the identifier of the pressed one tells the debit amount from the
// credit amount.
void lbFaWin::OnMWSt(wxCommandEvent& event) {
    const bool debit = event.GetId() == lbID_FA_BUTTON + LF_DEBIT_AMOUNT;
    lbPercentOrPaste(this, field(debit ? LF_DEBIT_AMOUNT : LF_CREDIT_AMOUNT));
}

void lbFaWin::OnCalDa(wxCommandEvent&) {
    lbPickDateInto(this, field(LF_DATE));
}

void lbFaWin::OnBela(wxCommandEvent&) {
    lbPickVoucherInto(this, field(LF_VOUCHER));
}

void lbFaWin::OnReBu(wxCommandEvent& event) {
    // Not modal: the dialog writes its lines into the line list and goes.
    (new lbReDial(this, m_lines, event.GetId() == lbID_FA_RE_IN))->Show();
}

// Loads an electronic invoice into a new dialog for incoming invoices, and lets the user choose
// the file when path is empty. On success the dialog stays open for the user to go on with; on
// failure it is destroyed and false is returned.
bool lbFaWin::loadEInvoice(const wxString& path) {
    if (lbDatabasePath().empty()) {
        showMessage(lbLineMessage(lbLineNoDatabase), lbEInvoiceTitle);
        return false;
    }
    auto* dialog = new lbReDial(this, m_lines, true);
    dialog->Show();
    const bool loaded = path.empty() ? dialog->chooseEInvoice() : dialog->loadEInvoice(path);
    if (!loaded)
        dialog->Destroy();
    return loaded;
}

// The voucher waits in m_vouchers until OnSaveRecord has saved the record or OnClear drops it.
void lbFaWin::addPendingVoucher(lbPendingVoucher voucher) {
    m_vouchers.push_back(std::move(voucher));
}

// The first line of a record sets the mark; further lines find it set and do not colour the button
// again.
void lbFaWin::OnCalBa(wxListEvent&) {
    if (!m_pending)
        setPending(true);
}

// Blanks and placeholders count as empty, so fields that were only reset do not count as a line.
bool lbFaWin::fieldsHoldALine() const {
    for (const wxTextCtrl* f : m_fields) {
        const wxString typed = f->GetValue().Strip(wxString::both);
        if (!typed.empty() && !lbIsFieldPlaceholder(typed))
            return true;
    }
    return false;
}

// Expects LF_DEBIT_NR or LF_CREDIT_NR: the name field is the column right after the number, and
// slot 0 or 1 of m_numberBefore belongs to that side.
void lbFaWin::fillAccountName(int numberColumn) {
    wxTextCtrl* name = m_fields[numberColumn + 1];
    wxString& before = m_numberBefore[numberColumn == LF_CREDIT_NR ? 1 : 0];
    const wxString number = m_fields[numberColumn]->GetValue();
    // The name depends on the previous number as well as on the new one, so before may only be
    // overwritten after this call. On leaving the field again without typing, both numbers are
    // equal.
    const wxString next = lbNameForNumber(before, number, name->GetValue());
    before = number;
    if (next != name->GetValue())
        name->ChangeValue(next);
    // An account typed in the accounts window and not saved cannot be
    // booked yet: said at once, not only when the record is saved.
    const wxString unsaved = lbUnsavedAccountNote(number);
    // The note has two lines, while the status text is to be one; the line break is replaced by a
    // blank.
    if (!unsaved.empty())
        showStatus(unsaved.BeforeFirst('\n') + " " + unsaved.AfterFirst('\n'));
}

// Moves a line out of the record and back into the fields for correction; it has to be added again
// to count. Returns false, with nothing changed, when the row does not exist or the user wants to
// keep what is in the fields.
bool lbFaWin::takeBackLine(int row) {
    if (row < 0 || row >= m_lines->rowCount())
        return false;
    if (fieldsHoldALine()) {
        if (!lbAskYes(wxString::FromUTF8("In den Feldern steht eine Zeile, die nicht übernommen ist.\n"
                                         "Sie wird durch die gewählte Zeile ersetzt. Fortfahren?"),
                      lbLineTitle))
            return false;
    }
    for (int i = 0; i < LF_COUNT; ++i)
        m_fields[i]->ChangeValue(m_lines->cell(row, i));
    // The row may go only after all its cells were copied. If it was the last one, nothing is left
    // to save and the pending mark goes too.
    m_lines->deleteRow(row);
    if (m_lines->rowCount() == 0)
        setPending(false);
    m_fields[LF_DEBIT_NR]->SetFocus();
    return true;
}

// Collects the selected rows before deleting, because each deletion shifts the rows behind it.
void lbFaWin::deleteSelectedLines() {
    std::vector<long> selected;
    for (long i = m_lines->firstSelected(); i >= 0;
         i = m_lines->GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        selected.push_back(i);
    if (selected.empty())
        return;
    m_lines->selectOnly(-1);
    // Deletes from the bottom up so that the collected indices stay valid. For rows 1 and 3, row 3
    // goes first; the other way round, index 3 would by then mean the former row 4.
    for (auto it = selected.rbegin(); it != selected.rend(); ++it)
        m_lines->deleteRow(static_cast<int>(*it));
    // Selects the row that moved into the first gap, or the last one left. Deleting rows 1 and 3
    // of five selects row 1; deleting row 4 of five selects row 3.
    if (m_lines->rowCount() == 0)
        setPending(false);
    else
        m_lines->selectOnly(std::min<long>(selected.front(), m_lines->rowCount() - 1));
}

// The event table sends Enter from any text control here, so the identifier must be checked:
// within the entry fields Enter acts like "Zeile zu Satz", elsewhere the event is passed on.
void lbFaWin::OnFieldEnter(wxCommandEvent& event) {
    const int column = event.GetId() - lbID_FA_FIELD;
    if (column < 0 || column >= LF_COUNT) {
        event.Skip();
        return;
    }
    wxCommandEvent add(wxEVT_BUTTON, lbID_FA_ADD);
    OnLineAdd(add);
}

void lbFaWin::OnLineActivated(wxListEvent& event) {
    takeBackLine(static_cast<int>(event.GetIndex()));
}

void lbFaWin::OnLineKey(wxListEvent& event) {
    if (event.GetKeyCode() == WXK_DELETE || event.GetKeyCode() == WXK_NUMPAD_DELETE)
        deleteSelectedLines();
    else
        event.Skip();
}

// This hook sees a key before the focused control does, so Ctrl+Enter inside a field saves the
// record and does not add a line. The modifiers are compared exactly: Ctrl+Shift+S is passed on.
void lbFaWin::OnCharHook(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    const bool enter = key == WXK_RETURN || key == WXK_NUMPAD_ENTER;
    if (event.GetModifiers() == wxMOD_CONTROL && (enter || key == 'S')) {
        wxCommandEvent save(wxEVT_BUTTON, lbID_FA_SAVE);
        OnSaveRecord(save);
        return;
    }
    event.Skip();
}

// Remembers the number before it is edited, for fillAccountName to compare with. Selecting the
// placeholder is put off until the current event is done, since a mouse click that brings the
// focus would still set the caret and drop the selection.
void lbFaWin::OnFieldFocus(wxFocusEvent& event) {
    event.Skip();
    // The number a name beside it may have been filled from.
    const int column = event.GetId() - lbID_FA_FIELD;
    if (column == LF_DEBIT_NR || column == LF_CREDIT_NR)
        m_numberBefore[column == LF_CREDIT_NR ? 1 : 0] = m_fields[column]->GetValue();
    // Typing replaces the placeholder.
    if (auto* f = dynamic_cast<wxTextCtrl*>(event.GetEventObject()); f && lbIsFieldPlaceholder(f->GetValue()))
        CallAfter([f] { f->SelectAll(); });
}

void lbFaWin::OnFieldLeave(wxFocusEvent& event) {
    event.Skip();
    // Bound to the two number fields only, so the difference is one of the two columns
    // fillAccountName accepts.
    fillAccountName(event.GetId() - lbID_FA_FIELD);
}
