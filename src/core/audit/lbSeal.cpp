/*
 * Closes months and years by committing a transaction that carries a seal note, and answers from
 * the chain which periods are closed. lbSealMonth and lbSealYear run their refusals first and
 * start a transaction when none applies; the year depends on the twelve months being sealed before
 * it. The seals are read anew for each question, while the accounts found in sealed journals stay
 * in memory and back the refusal to change an account's number or type.
 */
#include "core/audit/lbSeal.h"

#include "core/audit/lbAudit.h"
#include "core/audit/lbVerify.h"
#include "core/posting/lbJournal.h"
#include "core/store/lbClock.h"
#include "core/store/lbDbPaths.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbTables.h"
#include "core/store/lbText.h"

#include <wx/filename.h>

#include <map>
#include <sys/stat.h>

namespace {

wxString relOf(int month0, int year) {
    return "Journal/" + lbJournalFileName(month0, year);
}

// True when the month (or the year, month0 -1) is over at lbNow().
bool over(int month0, int year) {
    const wxDateTime now = lbNow();
    const int current = now.GetYear() * 12 + static_cast<int>(now.GetMonth());
    // Months are counted through: December 2025 is 24311 and January 2026 is 24312, so the running
    // month is not over.
    return month0 < 0 ? year < now.GetYear() : year * 12 + month0 < current;
}

lbSealResult refused(const wxString& message) {
    lbSealResult r;
    r.message = message;
    return r;
}

} // namespace

wxString lbMonthText(int month0, int year) {
    if (month0 < 0 || month0 > 11)
        return wxString::Format("%d", year);
    return wxString(stMoNa[month0]) + wxString::Format(" %d", year);
}

// A year's seal covers its months too. Seals that cannot be read give false.
bool lbIsMonthSealed(const wxString& db, int month0, int year) {
    lbSeals seals;
    return lbReadSeals(db, seals) && (seals.months.count(relOf(month0, year)) || seals.years.count(year));
}

bool lbIsYearSealed(const wxString& db, int year) {
    lbSeals seals;
    return lbReadSeals(db, seals) && seals.years.count(year);
}

lbSealResult lbSealMonth(const wxString& db, int month0, int year) {
    const wxString month = lbMonthText(month0, year);
    if (db.empty() || month0 < 0 || month0 > 11)
        return refused(U("Kein Monat gewählt."));
    if (!over(month0, year))
        return refused(U("Der Monat ") + month +
                       U(" ist noch nicht zu Ende und kann nicht abgeschlossen werden."));
    if (lbIsMonthSealed(db, month0, year))
        return refused(U("Der Monat ") + month + U(" ist bereits abgeschlossen."));
    // A seal covers what stands in the journal: it must agree with the chain.
    lbVerifyOptions options;
    // Naming one file keeps the check to this month and leaves out vouchers, record numbers and
    // the log's anchors.
    options.files.push_back(std::string(relOf(month0, year).utf8_str()));
    const lbVerifyReport report = lbVerifyBooks(db, options);
    // Warnings do not stop the seal; the first other finding does and is quoted in the refusal.
    for (const lbFinding& f : report.findings)
        if (!f.warning())
            return refused(U("Der Monat ") + month + U(" kann nicht abgeschlossen werden:\n") + f.code + " " +
                           f.text + U("\nBitte „Bücher prüfen“ ausführen."));
    lbPostingTx tx(db, lbNow().Format("%d.%m.%Y %H:%M:%S"));
    // The note must be added before commit(), whose result alone decides whether the month counts
    // as sealed.
    lbAuditNoteSealMonth(tx, relOf(month0, year), month);
    const lbTxResult done = tx.commit();
    lbSealResult r;
    r.sealed = done.saved();
    r.message = r.sealed ? U("Der Monat ") + month +
                               U(" ist abgeschlossen. Es kann nicht mehr in diesen Monat gebucht werden.")
                         : done.message();
    // A commit that saved can still carry a message; it goes before the success text so that it is
    // not lost.
    if (r.sealed && !done.message().empty())
        r.message = done.message() + "\n\n" + r.message;
    return r;
}

lbSealResult lbSealYear(const wxString& db, int year) {
    if (db.empty())
        return refused(U("Kein Jahr gewählt."));
    if (!over(-1, year))
        return refused(wxString::Format(
            U("Das Jahr %d ist noch nicht zu Ende und kann nicht abgeschlossen werden."), year));
    if (lbIsYearSealed(db, year))
        return refused(wxString::Format(U("Das Jahr %d ist bereits abgeschlossen."), year));
    // Runs from January on and names the first open month.
    for (int m = 0; m < 12; ++m)
        if (!lbIsMonthSealed(db, m, year))
            return refused(
                wxString::Format(U("Das Jahr %d kann nicht abgeschlossen werden: der Monat %s ist noch "
                                   "offen."),
                                 year, lbMonthText(m, year)));
    lbPostingTx tx(db, lbNow().Format("%d.%m.%Y %H:%M:%S"));
    lbAuditNoteSealYear(tx, year);
    const lbTxResult done = tx.commit();
    lbSealResult r;
    r.sealed = done.saved();
    r.message = r.sealed ? wxString::Format(U("Das Jahr %d ist abgeschlossen."), year) : done.message();
    return r;
}

bool lbAccountPostedInSealedMonth(const wxString& db, const wxString& number) {
    const wxString wanted = wxString(number).Trim(true).Trim(false);
    lbSeals seals;
    if (wanted.empty() || !lbReadSeals(db, seals))
        return false;
    // The accounts of a sealed journal, read once per file as it is.
    struct Known {
        int64_t size = -1;
        int64_t mtime = 0;
        std::set<wxString> accounts;
    };
    // Kept between calls by path; a file is parsed again when its size or modification time
    // differs.
    static std::map<wxString, Known> known;
    for (const wxString& rel : seals.months) {
        wxString path = rel;
        path.Replace("/", wxFileName::GetPathSeparator());
        path = db + wxFileName::GetPathSeparator() + path;
        struct stat st;
        // A sealed month without a file has no accounts to offer.
        if (::stat(path.fn_str(), &st) != 0)
            continue;
        Known& k = known[path];
        if (k.size != st.st_size || k.mtime != st.st_mtim.tv_nsec + st.st_mtim.tv_sec * 1000000000LL) {
            // Starts from an empty set, or accounts of the earlier content would remain.
            k = Known();
            k.size = st.st_size;
            k.mtime = st.st_mtim.tv_nsec + st.st_mtim.tv_sec * 1000000000LL;
            wxString text;
            lbReadTextFile(path, text);
            for (const wxString& line : lbSplitLines(text)) {
                // The escape character '\0' turns escaping off, so a backslash stays plain text.
                // Fields 1 and 4 hold the accounts of the two sides.
                const wxArrayString fields = wxSplit(line, ';', '\0');
                for (size_t f : {size_t(1), size_t(4)})
                    if (fields.size() > f) {
                        wxString nr = fields[f];
                        nr.Trim(true).Trim(false);
                        if (!nr.empty())
                            k.accounts.insert(nr);
                    }
            }
        }
        if (k.accounts.count(wanted))
            return true;
    }
    return false;
}

wxString lbSealedAccountChange(const wxString& db, const wxString& oldNumber, const wxString& oldType,
                               const wxString& newNumber, const wxString& newType) {
    // Equal values are settled first, without reading a journal. The lookup is by the old number,
    // under which the postings stand.
    if ((oldNumber == newNumber && oldType == newType) || !lbAccountPostedInSealedMonth(db, oldNumber))
        return wxString();
    return "Konto " + oldNumber +
           U(" hat Buchungen in einem abgeschlossenen Monat; seine Nummer und sein Schlüssel können nicht "
             "mehr "
             "geändert werden.");
}
