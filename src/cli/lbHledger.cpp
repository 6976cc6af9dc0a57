/*
 * Builds one hledger text from the month journal files of the open database and returns it through
 * its arguments, writing no file. lbHledgerJournal takes the files in month order, loads each into
 * a row buffer and walks the rows: a first cell other than "-" starts a record, "-" continues the
 * one above. Account names come from the account list, with the name in the journal row as
 * fallback. Amounts pass through bwAdd and the shared posting buffer arBuS, which is emptied on
 * the way, so an export must not run while entries wait there to be posted.
 */
#include "cli/lbHledger.h"

#include "core/accounts/lbKCOb.h"
#include "core/app/lbFu.h"
#include "core/entry/lbRecordCheck.h"
#include "core/posting/lbJournal.h"
#include "core/posting/lbPosting.h"
#include "core/store/lbFile.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbRows.h"
#include "core/store/lbTables.h"

#include <wx/dir.h>

#include <algorithm>
#include <map>
#include <vector>

namespace {

// A month journal file: its name, year and month (0 .. 11).
struct JournalFile {
    wxString name;
    int year;
    int month;
};

// The journal files of the database ("<Monat>_<Jahr>.csv"), oldest first.
std::vector<JournalFile> journalFiles(const wxString& db) {
    std::vector<JournalFile> files;
    wxDir dir(lbDbPaths(db).journalDir());
    if (!dir.IsOpened())
        return files;
    wxString name;
    for (bool more = dir.GetFirst(&name, "*.csv", wxDIR_FILES); more; more = dir.GetNext(&name)) {
        for (int m = 0; m < 12; ++m) {
            long year = 0;
            // Prefix and number only propose a month and a year; the name rebuilt by
            // lbJournalFileName must equal the file's own, so other spellings that happen to parse
            // are left out.
            const wxString prefix = wxString(stMoNa[m]) + "_";
            if (name.StartsWith(prefix) && name.Mid(prefix.length()).BeforeLast('.').ToLong(&year) &&
                lbJournalFileName(m, static_cast<int>(year)) == name)
                files.push_back({name, static_cast<int>(year), m});
        }
    }
    // wxDir promises no order, and sorting by name would put the months in alphabetical order.
    std::sort(files.begin(), files.end(), [](const JournalFile& a, const JournalFile& b) {
        return a.year != b.year ? a.year < b.year : a.month < b.month;
    });
    return files;
}

// Account number -> name from the account list file.
std::map<wxString, wxString> accountNames() {
    std::map<wxString, wxString> names;
    wxString text;
    if (!lbReadTextFile(lbAccountListPath(), text))
        return names;
    wxArrayString fields;
    // Lines with fewer than two fields name no account. emplace keeps the first entry when a
    // number occurs twice.
    for (const wxString& line : lbSplitLines(text))
        if (lbKCOb::getArrayStr(line, fields, -1, ';') >= 2)
            names.emplace(wxString(fields[0]).Trim(true).Trim(false), fields[1]);
    return names;
}

// Cents of a booking amount, read by the posting engine's own rule.
int64_t postedCents(const wxString& amount) {
    // bwAdd hands its result over only through arBuS, so the buffer must be empty before the call
    // for front() to be this amount, and is emptied again so that the trial entry is not left
    // behind. If bwAdd adds nothing, the amount counts as 0.
    arBuS.clear();
    bwAdd("0", amount, lbSideDebit);
    const int64_t cents = arBuS.empty() ? 0 : arBuS.front().cents;
    arBuS.clear();
    return cents;
}

// The sign is split off first because integer division drops it for small amounts: -5 / 100 is 0,
// yet -5 cents must give "-0.05 EUR".
wxString hledgerAmount(int64_t cents) {
    const int64_t magnitude = cents < 0 ? -cents : cents;
    return wxString::Format("%s%lld.%02lld EUR", cents < 0 ? "-" : "",
                            static_cast<long long>(magnitude / 100), static_cast<long long>(magnitude % 100));
}

// Text for a description or a tag value: one line, no comment sign.
wxString plain(const wxString& text) {
    wxString out = text;
    out.Replace(";", ",");
    out.Replace("\t", " ");
    return out.Trim(true).Trim(false);
}

// "yyyy-mm-dd" from a stamp that begins with "dd.mm.yyyy"; empty otherwise.
wxString isoDate(const wxString& stamp) {
    int month0 = 0;
    int year = 0;
    long day = 0;
    if (!lbStampMonthYear(stamp, month0, year) || !stamp.Left(2).ToLong(&day))
        return wxString();
    // lbStampMonthYear counts months from 0, hence the + 1: a stamp beginning "05.03.2024" gives
    // "2024-03-05".
    return wxString::Format("%04d-%02d-%02ld", year, month0 + 1, day);
}

} // namespace

wxString lbHledgerAccount(const wxString& number, const wxString& name) {
    wxString text = wxString(number).Trim(true).Trim(false) + " " + name;
    text.Replace(";", ",");
    text.Replace(":", ".");
    wxString out;
    // A blank is dropped at the start or after another blank, so "1200" with the name "Bank:
    // Giro" becomes "1200 Bank. Giro". An empty name leaves one blank at the end, which the last
    // Trim removes.
    for (wxUniChar c : text) {
        const bool blank = c == ' ' || c == '\t';
        if (blank && (out.empty() || out.Last() == ' '))
            continue;
        out += blank ? wxUniChar(' ') : c;
    }
    return out.Trim(true);
}

int lbHledgerJournal(wxString& journal, wxArrayString& problems) {
    journal.clear();
    problems.clear();
    const wxString db = lbDatabasePath();
    if (db.empty())
        return 0;
    const std::map<wxString, wxString> names = accountNames();
    // The number is trimmed like the keys of names, otherwise a padded cell would miss its entry.
    auto account = [&names](const wxString& number, const wxString& journalName) {
        const wxString nr = wxString(number).Trim(true).Trim(false);
        const auto it = names.find(nr);
        return lbHledgerAccount(nr, it != names.end() ? it->second : journalName);
    };

    journal = wxString::FromUTF8("; Journal der Lodo-Datenbank ") + db + "\n\ncommodity 1000.00 EUR\n";
    int transactions = 0;
    // Column 0 holds the stamp or "-", and the LF_ fields follow from column 1, which is why
    // cell() adds 1.
    lbMemRows rows(1 + LF_COUNT);
    for (const JournalFile& file : journalFiles(db)) {
        rows.deleteAll();
        lbJournalLoad(rows, file.name, false);
        // Starts anew with each file, so a "-" row at the top of a month cannot join the last
        // record of the month before.
        bool open = false; // the postings of a record are being written
        for (int r = 0; r < rows.rowCount(); ++r) {
            auto cell = [&](int field) { return rows.cell(r, 1 + field); };
            // A stamp row also carries postings of its own, so after the head is written it runs
            // on to the two sides below.
            if (rows.cell(r, 0) != "-") {
                const wxString date = isoDate(rows.cell(r, 0));
                open = !date.empty();
                if (!open) {
                    // With open now false, the "-" rows that follow are dropped too, without a
                    // message of their own; half a record would not balance.
                    problems.Add(wxString::Format(wxString::FromUTF8("%s, Zeile %d: kein Datum, Buchungssatz "
                                                                     "nicht übernommen"),
                                                  file.name, r + 1));
                    continue;
                }
                ++transactions;
                const wxString remark = plain(cell(LF_REMARK));
                journal += "\n" + date + (remark.empty() ? wxString() : " " + remark) + "\n";
                journal += "    ; stempel: " + plain(rows.cell(r, 0)) + "\n";
                if (!plain(cell(LF_VOUCHER)).empty())
                    journal += "    ; beleg: " + plain(cell(LF_VOUCHER)) + "\n";
            }
            if (!open)
                continue;
            // The sides are tested separately because a row may fill just one of them. The two
            // blanks before the amount mark the end of the account name for hledger.
            if (!wxString(cell(LF_DEBIT_NR)).Trim(true).Trim(false).empty())
                journal += "    " + account(cell(LF_DEBIT_NR), cell(LF_DEBIT_NAME)) + "  " +
                           hledgerAmount(postedCents(cell(LF_DEBIT_AMOUNT))) + "\n";
            // Credits are negated so that a balanced record adds up to zero: 119.00 debit against
            // credits of 100.00 and 19.00 gives 119 - 100 - 19 = 0.
            if (!wxString(cell(LF_CREDIT_NR)).Trim(true).Trim(false).empty())
                journal += "    " + account(cell(LF_CREDIT_NR), cell(LF_CREDIT_NAME)) + "  " +
                           hledgerAmount(-postedCents(cell(LF_CREDIT_AMOUNT))) + "\n";
        }
    }
    return transactions;
}
