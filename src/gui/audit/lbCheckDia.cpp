/*
 * Verifies the open database and shows the outcome in a resizable, read-only text dialog. The
 * check on demand runs the audit verification first and then passes the same report on for the
 * ledger's findings, so that one list feeds the text, the counts and the entry in the change log.
 * The check at start uses the quick option instead, opens no dialog of its own and stays silent
 * when its message is empty.
 */
#include "gui/audit/lbCheckDia.h"

#include "core/accounts/lbConsistency.h"
#include "core/app/lbFu.h"
#include "core/audit/lbAudit.h"
#include "core/audit/lbVerify.h"
#include "gui/app/lbDialogs.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

lbCheckDia::lbCheckDia(wxWindow* parent, const wxString& text)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Bücher prüfen"), wxDefaultPosition, wxSize(760, 420),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
    // Long lines scroll sideways instead of wrapping, so a code stays at the start of its line.
    m_text = new wxTextCtrl(this, ID_TEXT, text, wxDefaultPosition, wxDefaultSize,
                            wxTE_MULTILINE | wxTE_READONLY | wxTE_DONTWRAP);
    auto* box = new wxBoxSizer(wxVERTICAL);
    box->Add(m_text, 1, wxEXPAND | wxALL, 8);
    // With the id wxID_CANCEL the Escape key closes the dialog as well, without a handler.
    box->Add(new wxButton(this, wxID_CANCEL, wxString::FromUTF8("Schließen")), 0, wxALL | wxALIGN_RIGHT, 8);
    SetSizer(box);
    Layout();
    lbPlaceDialog(this);
}

wxString lbCheckDia::text() const {
    return m_text->GetValue();
}

void lbCheckBooks(wxWindow* parent) {
    const wxString db = lbDatabasePath();
    if (db.empty())
        return;
    // The chain's findings first (what was changed), then the ledger's.
    lbVerifyReport report;
    lbConsistencyReport books;
    {
        // The block ends the busy cursor before the dialog opens.
        wxBusyCursor busy;
        report = lbVerifyBooks(db);
        books = lbAddConsistencyFindings(report, {}, true);
    }
    int warnings = 0;
    wxString text;
    for (const lbFinding& f : report.findings) {
        text += f.code + " " + f.text + "\n";
        warnings += f.warning() ? 1 : 0;
    }
    // Findings that are no warnings: 5 findings with 2 warnings among them give "3 Befunde, 2
    // Warnungen".
    const int found = static_cast<int>(report.findings.size()) - warnings;
    wxString summary = wxString::Format(wxString::FromUTF8("%d Konten, %d Buchungssätze, %d Hauptbuchzeilen, "
                                                           "%lld Einträge der Prüfkette geprüft: "),
                                        books.accounts, books.records, books.ledgerLines,
                                        static_cast<long long>(report.entries));
    wxString result;
    // Tests the whole list and not found, so a single warning reads "0 Befunde, 1 Warnung" and
    // never "in Ordnung".
    if (report.findings.empty())
        result = "in Ordnung";
    else
        result = wxString::Format(found == 1 ? "%d Befund, " : "%d Befunde, ", found) +
                 wxString::Format(warnings == 1 ? "%d Warnung" : "%d Warnungen", warnings);
    text += summary + result + ".\n";
    if (report.findings.empty())
        text += report.okText() + "\n";
    // The run and its result stay on record, with the first finding.
    lbAuditLogEvent(db, lbEvent::Check, "Bücher", wxString(),
                    report.findings.empty() ? result
                                            : result + ": " + report.findings[0].code + " " +
                                                  report.findings[0].text.BeforeFirst('\n'));
    // Opened after the log entry, so the record does not wait for the user to close the dialog.
    lbCheckDia dlg(parent, text);
    dlg.ShowModal();
}

void lbQuickCheckAtStart(const wxString& db) {
    lbVerifyOptions options;
    options.quick = true;
    const lbVerifyReport report = lbVerifyBooks(db, options);
    const wxString message = lbQuickCheckMessage(report);
    if (!message.empty())
        lbMessage(message, wxString::FromUTF8("Bücher prüfen"));
}
