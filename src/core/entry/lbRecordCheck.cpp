/*
 * Turns typed fields into booking lines, saves a finished record, and packs records into a string
 * list and back. A typed line is normalised, checked and only then appended to a row list; saving
 * later reads those rows, tests account numbers and booking date, and posts them. Ledger changes,
 * journal lines and the caller's appended bytes share one transaction, so they reach the books
 * together or not at all. Account lookups go through the shared lbF->ini and the names list
 * stkoli.
 */
#include "core/entry/lbRecordCheck.h"

#include "core/app/lbFu.h"
#include "core/entry/lbBookingDate.h"
#include "core/posting/lbIni.h"
#include "core/posting/lbJournal.h"
#include "core/posting/lbPosting.h"
#include "core/posting/lbTransaction.h"
#include "core/store/lbFile.h"
#include "core/store/lbTables.h"
#include "core/store/lbText.h"
#include "core/store/lbValTest.h"

const wchar_t* const lbLineTitle = L"Zeile";
const wchar_t* const lbRecordErrorTitle = L"Buchung Fehler";
const wchar_t* const lbExchangeTitle = L"XXX";
const wchar_t* const lbFieldPlaceholder = L"...";

namespace {
bool isAmountField(int field) {
    return field == LF_DEBIT_AMOUNT || field == LF_CREDIT_AMOUNT;
}
} // namespace

namespace {
// The first field longer than a field may be; -1 when there is none.
int tooLongField(const wxArrayString& fields) {
    // The index returned is also the field's lbLineField value, which lets lbLineMessage look up
    // its heading. With several overlong fields the leftmost one is reported.
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].length() > lbMaxFieldLength)
            return static_cast<int>(i);
    return -1;
}
} // namespace

wxString lbLineMessage(int check, const wxArrayString& fields) {
    switch (check) {
    case lbLineTooLong: {
        const int field = tooLongField(fields);
        // Without fields, as with the default argument, tooLongField gives -1, so the general word
        // "Zeile" stands in for a heading.
        return lbFieldTooLongMessage(field >= 0 && field < LF_COUNT ? wxString(stGrux[field].heading)
                                                                    : wxString("Zeile"));
    }
    case lbLineNoDatabase:
        return wxString::FromUTF8("Zuerst im Menu Verzeichnis wählen!");
    case lbLineNoAccount:
        return "keine Kontonummer!";
    case lbLineNoAmount:
        return "kein Geld!";
    // lbLineTaxRefused ends here too and yields an empty text, as lbLineTaken does.
    default:
        return wxString();
    }
}

bool lbIsFieldPlaceholder(const wxString& text) {
    return wxString(text).Trim(true).Trim(false) == lbFieldPlaceholder;
}

void lbNormaliseLine(wxArrayString& fields) {
    // Resizing comes first because the loop, and lbCheckLine after it, index all nine fields
    // whatever the caller passed.
    fields.resize(LF_COUNT);
    for (int i = 0; i < LF_COUNT; ++i) {
        wxString& f = fields[i];
        // The placeholder test starts at LF_DATE, so "..." typed as an account number or name
        // stays as text.
        if (isAmountField(i))
            f = lbValTest::plainAmount(f);
        else if (i >= LF_DATE && lbIsFieldPlaceholder(f))
            f.clear();
        // Cleaning must come before trimming: "Miete;" first becomes "Miete " and then "Miete".
        // Only the right end is trimmed, so leading blanks survive; that is why the account
        // lookups below trim both ends themselves.
        f = lbCleanField(f);
        f.Trim(true);
    }
}

int lbCheckLine(wxArrayString& fields) {
    // Normalising first makes a field of blanks empty, so the empty() tests below catch it.
    lbNormaliseLine(fields);
    if (tooLongField(fields) >= 0)
        return lbLineTooLong;
    // One side is enough here, and number and amount are not matched by side: a debit number with
    // only a credit amount passes.
    if (fields[LF_DEBIT_NR].empty() && fields[LF_CREDIT_NR].empty())
        return lbLineNoAccount;
    if (fields[LF_DEBIT_AMOUNT].empty() && fields[LF_CREDIT_AMOUNT].empty())
        return lbLineNoAmount;
    return lbLineTaken;
}

int lbTakeOverLine(const wxString& db, wxArrayString& fields, lbRows& lines) {
    if (db.empty())
        return lbLineNoDatabase;
    const int check = lbCheckLine(fields);
    if (check != lbLineTaken)
        return check;
    // The row is added only after the check has passed, so a refused line leaves no partial row
    // behind.
    const int row = lines.appendRow();
    for (int i = 0; i < LF_COUNT; ++i)
        lines.setCell(row, i, fields[i]);
    lines.refresh();
    return lbLineTaken;
}

bool lbAccountsExist(const lbRows& record, const lbIni* ini, wxString& unknown) {
    for (int r = 0; r < record.rowCount(); ++r) {
        for (int field : {LF_DEBIT_NR, LF_CREDIT_NR}) {
            const wxString number = record.cell(r, field);
            // The trimmed copy serves the lookup, while number keeps the text as it stands for the
            // message. A blank number is skipped, which lets rows with only one side filled pass.
            wxString key = number;
            key.Trim(true).Trim(false);
            if (key.empty())
                continue;
            if (!ini || ini->getKoTy(key) < 0) {
                unknown = number;
                return false;
            }
        }
    }
    return true;
}

wxString lbAccountNameOf(const wxString& number) {
    const wxString wanted = wxString(number).Trim(true).Trim(false);
    if (wanted.empty() || !stkoli)
        return wxString();
    // Entries have the form number, tab, name. Including the tab in the prefix keeps "120" from
    // matching the entry of "1200".
    const wxString prefix = wanted + "\t";
    for (const wxString& entry : *stkoli)
        if (entry.StartsWith(prefix))
            return entry.Mid(prefix.length());
    return wxString();
}

wxString lbNameForNumber(const wxString& before, const wxString& number, const wxString& name) {
    if (wxString(name).Trim(true).Trim(false).empty()) {
        const wxString found = lbAccountNameOf(number);
        return found.empty() ? name : found;
    }
    const auto key = [](const wxString& n) { return wxString(n).Trim(true).Trim(false); };
    // Numbers are compared trimmed, so adding a blank to the number does not count as a change.
    // The name is replaced only if the number changed and the name equals the index's name for the
    // old one.
    if (key(before) == key(number) || lbAccountNameOf(before).empty() || name != lbAccountNameOf(before))
        return name;
    return lbAccountNameOf(number);
}

wxString lbUnknownAccountMessage(const wxString& number) {
    return "Konto:" + number + "gibt es nicht!";
}

wxString lbUnsavedAccountNote(const wxString& number) {
    const wxString wanted = wxString(number).Trim(true).Trim(false);
    const lbIni* ini = lbF ? lbF->ini : nullptr;
    const lbRows* list = ini ? ini->accountList() : nullptr;
    // The order matters: without an index list is null too, so the condition is true before ini is
    // dereferenced.
    if (wanted.empty() || !list || ini->getKoTy(wanted) >= 0)
        return wxString();
    for (int r = 0; r < list->rowCount(); ++r)
        if (wxString(list->cell(r, KN_NR)).Trim(true).Trim(false) == wanted)
            return wxString::FromUTF8("Das Konto ") + wanted +
                   wxString::FromUTF8(" steht in der Kontenliste, ist aber noch nicht gespeichert.\n"
                                      "Bitte im Fenster \"Konten\" auf \"Save\" klicken.");
    return wxString();
}

lbSaveResult lbSaveRecord(lbRows& journal, lbRows& record, const lbSaveOptions& options) {
    lbSaveResult result;
    // The untouched result means lbSaveNothing with no message.
    if (record.rowCount() < 1 || lbDatabasePath().empty())
        return result;

    wxString unknown;
    if (!lbAccountsExist(record, lbF->ini, unknown)) {
        result.state = lbSaveUnknownAccount;
        result.message = lbUnknownAccountMessage(unknown);
        const wxString unsaved = lbUnsavedAccountNote(unknown);
        if (!unsaved.empty())
            result.message += "\n" + unsaved;
        result.title = lbRecordErrorTitle;
        return result;
    }

    const lbBookingDay date = lbReadBookingDate(options.bookingDate);
    // Account and date refusals return before the transaction is opened, so they have nothing to
    // undo.
    if (date.check == lbDateInvalid || date.check == lbDateFuture ||
        (date.check == lbDateOld && !options.oldDateConfirmed)) {
        result.state = date.check == lbDateOld ? lbSaveDateQuestion : lbSaveDateRefused;
        result.message = lbBookingDateMessage(date, options.bookingDate);
        result.title = date.check == lbDateOld ? lbBookingDateTitle : lbRecordErrorTitle;
        return result;
    }

    // Account list, ledger sheets and journal lines: one transaction.
    lbPostingTx tx(lbDatabasePath(), wxString());
    // From here every way out must close the transaction on ini: abandonTransaction when posting
    // gives no lines, endTransaction after a commit, whether it succeeded or not.
    lbF->ini->beginTransaction(tx);
    result.stamp = lbBookingStamp(date);
    int shownAt = -1;
    const int n = lbJournalAddLines(journal, record, result.stamp, result.lines, &shownAt);
    result.code = n;
    if (n <= 0) {
        lbF->ini->abandonTransaction();
        // A negative code: refused or a ledger directory that cannot be made;
        // 0: nothing was posted (no index to post with). The lines stay.
        result.state = lbSavePostError;
        result.message =
            lbPostMessage(n, n == lbPostWriteError ? lbF->ini->failedPath() : lbF->ini->refusal());
        result.title = lbRecordErrorTitle;
        // A refused record must not hand its journal lines to the caller.
        result.lines.clear();
        return result;
    }

    tx.setStamp(result.stamp);
    // The path is kept to tell a failed journal file from any other failed file once the commit is
    // over.
    const wxString journalPath = lbJournalQueueLines(tx, result.lines);
    // These must be queued before the commit to share the record's fate.
    for (const lbSaveOptions::Append& a : options.appends)
        tx.append(a.path, a.bytes, a.header);
    const lbTxResult committed = tx.commit();
    lbF->ini->endTransaction(committed);
    result.message = committed.message();
    if (!committed.saved()) {
        // Nothing of the record is in the books: the lines stay (nothing
        // typed is lost) and the rows just inserted into journal are taken
        // out again (the list shows what the file holds).
        result.state = committed.path == journalPath ? lbSaveJournalError : lbSavePostError;
        result.code = lbPostWriteError;
        result.title = lbRecordErrorTitle;
        if (shownAt >= 0) {
            // Rows below move up after each deletion, so the index stays the same: with shownAt 2
            // and n 3, the rows first at 2, 3 and 4 go. The row count guards against running past
            // the end.
            for (int i = 0; i < n && journal.rowCount() > shownAt; ++i)
                journal.deleteRow(shownAt);
            journal.refresh();
        }
        return result;
    }
    // Saved, or to be completed by the next recovery: the record is in the
    // books either way and must not be saved a second time.
    result.title = committed.state == lbTxResult::Done && committed.path.empty()
                       ? wxString("Lodo")
                       : wxString(lbRecordErrorTitle);
    record.deleteAll();
    record.refresh();
    result.state = lbSaveDone;
    return result;
}

int lbRecordToExchange(const lbRows& record, wxArrayString& exchange) {
    exchange.clear();
    const int rows = record.rowCount();
    if (rows < 1)
        return 0;
    exchange.Add(lbExchangeTitle);
    for (int r = 0; r < rows; ++r) {
        wxString line;
        for (int c = 0; c < record.columnCount(); ++c) {
            wxString cell = record.cell(r, c);
            cell.Trim(true);
            // The last cell gets a tab as well, because lbExchangeToRecord stores only pieces that
            // end in one.
            line += cell + '\t';
        }
        exchange.Add(line);
    }
    return rows;
}

int lbExchangeToRecord(const wxArrayString& exchange, lbRows& record) {
    // One element would be the title alone, so there is no row to take over.
    if (exchange.size() < 2)
        return 0;
    record.deleteAll();
    const int columns = record.columnCount();
    for (size_t i = 1; i < exchange.size(); ++i) {
        const int row = record.appendRow();
        const wxString& element = exchange[i];
        size_t start = 0;
        for (int col = 0; col < columns; ++col) {
            // For "1200", tab, "Bank", tab, the pieces end at positions 4 and 9; the third search
            // starts at 10, finds nothing and ends the row, leaving its other columns unset.
            const size_t tab = element.find('\t', start);
            if (tab == wxString::npos)
                break; // text after the last tab is ignored
            wxString piece = element.substr(start, tab - start);
            if (isAmountField(col))
                piece = lbValTest::plainAmount(piece);
            record.setCell(row, col, piece);
            start = tab + 1;
        }
    }
    record.refresh();
    // The title counts here but not in lbRecordToExchange: a record of three rows gives 3 on the
    // way out and 4 on the way back.
    return static_cast<int>(exchange.size());
}
