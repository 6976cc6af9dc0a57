/*
 * Carries a bank file from its bytes to booked records. Reading picks a reader by content, checks
 * the balances and sorts the entries by date; prepare then flattens the statements into entries
 * and items (one item per transaction), marks what was booked before and proposes accounts. The
 * setters change single items, and each change runs through updateStatus, which decides whether an
 * entry can be booked. book turns each chosen entry into one record and hands it to the save
 * together with a line holding the entry's key. The next import reads those lines back to
 * recognise duplicates, so keys must stay stable. prepare has to succeed before the other methods
 * of lbBankImport are of use.
 */
#include "core/exchange/lbBankImport.h"

#include "core/app/lbFu.h"
#include "core/entry/lbBookingDate.h"
#include "core/entry/lbRecordCheck.h"
#include "core/entry/lbTaxKeys.h"
#include "core/entry/lbVorlF.h"
#include "core/exchange/lbBankCsv.h"
#include "core/exchange/lbCamt.h"
#include "core/exchange/lbMt940.h"
#include "core/posting/lbIni.h"
#include "core/store/lbCents.h"
#include "core/store/lbClock.h"
#include "core/store/lbDbPaths.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbFold.h"
#include "core/store/lbFsOps.h"
#include "core/store/lbSha256.h"
#include "core/store/lbText.h"
#include "core/store/lbValTest.h"

#include <wx/filename.h>

#include <algorithm>
#include <cerrno>
#include <unordered_map>

namespace {

// readImported does not skip this line. It is counted under its first field, which matches no
// entry, since lbBankEntryKey starts its keys with "R:" or "H:".
const char* const kImportedHeading = "Schlüssel;Buchungstag;Betrag;Gebucht;\r\n";

wxString quoted(const wxString& text) {
    return wxString::FromUTF8("„") + text + wxString::FromUTF8("“");
}

// The keys of the entries booked by imports before, with their counts.
bool readImported(const wxString& db, std::unordered_map<std::string, int>& counts, wxString& error) {
    const wxString path = lbDbPaths(db).bankFile(lbBankImportedFile);
    // No file yet means nothing was imported, which is no error.
    if (path.empty() || !wxFileName::FileExists(path))
        return true;
    lbTextLines lines;
    if (!lines.open(path)) {
        error = path + wxString::FromUTF8(" ist nicht lesbar.");
        return false;
    }
    wxString line;
    while (lines.next(line)) {
        const wxString key = line.BeforeFirst(';');
        // Counted, not just noted: equal entries share one key, and prepare needs to know how many
        // of them were booked.
        if (!key.empty())
            ++counts[key.utf8_string()];
    }
    // The loop also ends on a read error. Going on with half a list would offer entries already
    // booked as new ones.
    if (lines.failed()) {
        error = path + wxString::FromUTF8(" ist nicht lesbar.");
        return false;
    }
    return true;
}

// The separator appears only between two non-empty parts, so no text starts or ends with a stray
// ", ".
wxString joinText(const wxString& a, const wxString& b, const char* between) {
    if (a.empty())
        return b;
    if (b.empty())
        return a;
    return a + between + b;
}

// The result points into keys and is valid only while that vector is unchanged; nullptr when the
// name is unknown.
const lbTaxKey* findTaxKey(const std::vector<lbTaxKey>& keys, const wxString& name) {
    for (const lbTaxKey& k : keys)
        if (k.key == name)
            return &k;
    return nullptr;
}

// What a file that is no statement at all is, by its first bytes: the kinds
// users pick instead of the statement (the bank's ZIP download, a
// spreadsheet, the PDF statement, a web page saved in place of the
// download). Empty for anything else: the readers say what is wrong.
wxString notAStatement(const std::string& bytes) {
    // The length is compared first, so a file shorter than the signature simply does not match.
    const auto starts = [&](const char* head, size_t at = 0) {
        const size_t n = std::char_traits<char>::length(head);
        return bytes.size() >= at + n && bytes.compare(at, n, head) == 0;
    };
    const wxString spreadsheet =
        wxString::FromUTF8("Die Datei ist eine Tabelle (Excel oder LibreOffice), kein Kontoauszug. Bitte als "
                           "CSV-Datei speichern oder im Online-Banking als CSV, camt.053 oder MT940 "
                           "herunterladen.");
    // In a ZIP file the name of the first member starts at byte 30, after the fixed part of its
    // header. The search through all bytes catches office files that store that member later.
    if (starts("PK\x03\x04") || starts("PK\x05\x06")) {
        // An office document is a ZIP archive whose first member names it.
        if (starts("[Content_Types].xml", 30) || starts("mimetype", 30) ||
            bytes.find("[Content_Types].xml") != std::string::npos)
            return spreadsheet;
        return wxString::FromUTF8("Die Datei ist ein ZIP-Archiv. Bitte die Kontoauszüge darin "
                                  "(camt.053-Dateien) entpacken und einzeln importieren.");
    }
    if (starts("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return spreadsheet;
    if (starts("%PDF-"))
        return wxString::FromUTF8("Die Datei ist ein PDF-Dokument, kein Kontoauszug zum Einlesen. Bitte im "
                                  "Online-Banking den Auszug als camt.053, MT940 oder CSV herunterladen.");
    // A byte-order mark and white space may stand before the first tag.
    size_t i = starts("\xEF\xBB\xBF") ? 3 : 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    // 14 is the length of "<!doctype html", the longer of the two texts. i is at most the size,
    // for which substr gives an empty string.
    std::string head = bytes.substr(i, 14);
    for (char& c : head)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    if (head.rfind("<!doctype html", 0) == 0 || head.rfind("<html", 0) == 0)
        return wxString::FromUTF8(
            "Die Datei ist eine HTML-Seite, kein Kontoauszug (camt.053, MT940 oder CSV).");
    return wxString();
}

} // namespace

// ---- reading ------------------------------------------------------------------

bool lbReadBankBytes(const std::string& bytes, const wxString& db, lbBankFile& file, wxString& error,
                     bool shown) {
    // Cleared first, so that a refusal below does not leave the entries of an earlier file.
    file = lbBankFile();
    if (bytes.size() > lbBankMaxBytes) {
        error = wxString::Format(wxString::FromUTF8("Die Datei ist größer als %zu MiB."),
                                 lbBankMaxBytes / (1024 * 1024));
        return false;
    }
    if (bytes.find_first_not_of(" \t\r\n") == std::string::npos) {
        error = "Die Datei ist leer.";
        return false;
    }
    // Also empties error when the bytes look like none of the known wrong kinds.
    error = notAStatement(bytes);
    if (!error.empty())
        return false;
    bool read = false;
    // CSV comes last because it has no signature of its own: whatever is neither XML nor MT940 is
    // tried with the profiles.
    if (lbLooksLikeXml(bytes)) {
        read = lbReadCamt(bytes, file, error);
    } else if (lbLooksLikeMt940(bytes)) {
        read = lbReadMt940(bytes, file, error);
    } else {
        // Profiles that could not be read do not stop the import; they are handed on for the CSV
        // reader's messages.
        wxArrayString problems;
        const std::vector<lbBankProfile> profiles = lbBankProfiles(db, &problems);
        read = lbReadBankCsv(bytes, profiles, file, error, problems, shown);
    }
    if (!read)
        return false;
    // Entries that do not add up to the closing balance must not reach the review, so the file is
    // emptied again.
    if (!lbCheckBankBalances(file, error, shown)) {
        file = lbBankFile();
        return false;
    }
    // In order of booking dates (a CSV file may give the newest first, an
    // MT940 file its statements' parts in any order); equal dates keep
    // their order.
    for (lbBankStatement& s : file.statements) {
        // Pairs of sortable date and old position. The position grows, so is_sorted on whole pairs
        // accepts equal dates in file order and the usual file is left alone.
        std::vector<std::pair<wxString, size_t>> order;
        order.reserve(s.entries.size());
        for (size_t i = 0; i < s.entries.size(); ++i)
            order.emplace_back(lbBankDateKey(s.entries[i].bookingDate), i);
        if (std::is_sorted(order.begin(), order.end()))
            continue;
        // Compares only the date and relies on the stable sort for equal ones: the keys 20240305,
        // 20240301, 20240305 end in the order 1, 0, 2.
        std::stable_sort(order.begin(), order.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<lbBankEntry> sorted;
        sorted.reserve(s.entries.size());
        // Each index occurs once, so each entry is moved out once; the emptied vector is replaced
        // right after.
        for (const auto& [key, index] : order)
            sorted.push_back(std::move(s.entries[index]));
        s.entries = std::move(sorted);
    }
    return true;
}

bool lbReadBankStatement(const wxString& path, const wxString& db, lbBankFile& file, wxString& error,
                         bool shown) {
    file = lbBankFile();
    // The size is asked before loading, so a huge file never fills memory. lbReadBankBytes repeats
    // the test because it can also be called with bytes directly.
    const wxULongLong size = wxFileName::GetSize(path);
    if (!wxFileName::FileExists(path) || size == wxInvalidSize) {
        error = wxString::FromUTF8("Die Datei ") + quoted(path) + wxString::FromUTF8(" ist nicht lesbar.");
        return false;
    }
    if (size > wxULongLong(lbBankMaxBytes)) {
        error = wxString::Format(wxString::FromUTF8("Die Datei ist größer als %zu MiB."),
                                 lbBankMaxBytes / (1024 * 1024));
        return false;
    }
    std::string bytes;
    if (!lbReadFileBytes(path, bytes)) {
        error = wxString::FromUTF8("Die Datei ") + quoted(path) + wxString::FromUTF8(" ist nicht lesbar.");
        return false;
    }
    return lbReadBankBytes(bytes, db, file, error, shown);
}

// ---- keys -----------------------------------------------------------------------

std::string lbBankEntryKey(const wxString& ownKey, const lbBankEntry& entry) {
    // With a bank reference the key is the account plus that reference; date and amount play no
    // part. Both branches must keep their form: keys already stored would no longer match and
    // booked entries would come up as new.
    if (!entry.bankRef.empty())
        return lbToUtf8("R:" + lbCleanField(ownKey) + ":" + lbCleanField(entry.bankRef));
    lbSha256 hash;
    // The byte after each field keeps the borders apart: "ab" and "c" hash differently from "a"
    // and "bc".
    const auto add = [&hash](const wxString& text) {
        hash.add(lbToUtf8(text));
        hash.add("\x1f", 1);
    };
    // Without a reference the content identifies the entry. Neither the other party's name nor the
    // value date goes in, so entries differing only there share a key.
    add(ownKey);
    add(entry.bookingDate);
    add(wxString::Format("%lld", static_cast<long long>(entry.cents)));
    add(entry.credit ? "C" : "D");
    for (const lbBankTx& tx : entry.txs) {
        add(tx.counterIban);
        add(tx.endToEnd);
        add(tx.text);
        // Closes a transaction, so the fields of a batch cannot slide from one into the next.
        hash.add("\x1e", 1);
    }
    // 40 hex digits are 160 bits of the SHA-256, enough to rule out chance matches while keeping
    // the stored line short.
    return "H:" + hash.hex().substr(0, 40);
}

wxString lbBankStatusText(lbBankStatus status) {
    switch (status) {
    case lbBankStatus::New:
        return "neu";
    case lbBankStatus::Duplicate:
        return "doppelt";
    case lbBankStatus::NoAccount:
        return "kein Konto";
    case lbBankStatus::Booked:
        return "gebucht";
    case lbBankStatus::Refused:
        return "abgelehnt";
    }
    // Reached only by a value outside the enumeration. Having no default lets the compiler warn
    // when a status is added and not named here.
    return wxString();
}

// ---- the review -------------------------------------------------------------------

bool lbBankImport::prepare(lbBankFile file, wxString& error) {
    // The old review is dropped before anything can fail. After false there are no entries or
    // items, though m_file already holds the new file.
    m_file = std::move(file);
    m_entries.clear();
    m_items.clear();
    m_foldedTexts.clear();
    const wxString db = lbDatabasePath();
    std::unordered_map<std::string, int> stored;
    if (!readImported(db, stored, error) || !lbReadBankRules(db, m_ruleTable, error) ||
        !lbReadBankChoices(db, lbBankAccountsFile, m_bankAccounts, error) ||
        !lbReadBankChoices(db, lbBankChoicesFile, m_lastChoices, error))
        return false;
    // Two copies in the same order: m_ruleTable stays as written and is what makeRule saves,
    // m_rules has its text patterns prepared for matching. Equal positions let a hit in one name
    // the rule in the other.
    m_rules = m_ruleTable;
    for (lbBankRule& r : m_rules)
        if (r.kind == lbBankRule::Text)
            r.pattern = lbPreparePattern(r.pattern);

    std::unordered_map<std::string, int> seen;
    for (size_t s = 0; s < m_file.statements.size(); ++s) {
        const lbBankStatement& st = m_file.statements[s];
        const wxString own = ownKey(s);
        for (size_t e = 0; e < st.entries.size(); ++e) {
            lbBankEntryState state;
            state.statement = s;
            state.index = e;
            state.key = lbBankEntryKey(own, st.entries[e]);
            const auto it = stored.find(state.key);
            // The nth entry with a key is a duplicate only if at least n were booked before. With
            // one stored and two equal entries in the file, the first is a duplicate and the
            // second is new.
            state.duplicate = ++seen[state.key] <= (it == stored.end() ? 0 : it->second);
            // The items of an entry lie side by side in m_items; firstItem and itemCount are the
            // only link from entry to items.
            state.firstItem = m_items.size();
            state.itemCount = st.entries[e].txs.size();
            for (size_t t = 0; t < st.entries[e].txs.size(); ++t) {
                lbBankItem item;
                // The position the entry will get when it is pushed after this loop.
                item.entry = m_entries.size();
                item.tx = t;
                const lbBankTx& tx = st.entries[e].txs[t];
                // Must grow in step with m_items, because propose looks up the text by the item's
                // position. Folding once here saves doing it for each search.
                m_foldedTexts.push_back(lbFoldCase(tx.counterparty + " " + tx.text));
                m_items.push_back(item);
            }
            m_entries.push_back(state);
        }
    }
    // Only after all items are in place: propose works out the position from the item's address,
    // and txOf needs the entry to be pushed already.
    for (size_t i = 0; i < m_items.size(); ++i)
        propose(m_items[i]);
    for (size_t e = 0; e < m_entries.size(); ++e) {
        updateStatus(e);
        // updateStatus ticks an entry only when it leaves NoAccount or Refused, so the first ticks
        // are set here.
        m_entries[e].chosen = m_entries[e].status == lbBankStatus::New;
    }
    return true;
}

// Neither this nor txOf and statementOf checks its index. The references point into m_file and end
// with the next prepare.
const lbBankEntry& lbBankImport::entryOf(size_t entry) const {
    const lbBankEntryState& s = m_entries[entry];
    return m_file.statements[s.statement].entries[s.index];
}

const lbBankTx& lbBankImport::txOf(const lbBankItem& item) const {
    return entryOf(item.entry).txs[item.tx];
}

const lbBankStatement& lbBankImport::statementOf(size_t entry) const {
    return m_file.statements[m_entries[entry].statement];
}

wxString lbBankImport::ownKey(size_t statement) const {
    const wxString& iban = m_file.statements[statement].ownIban;
    // A statement without an own IBAN is known by its format instead. All such statements of one
    // format share one bank account choice and the first part of their entry keys.
    return iban.empty() ? lbCleanField(m_file.format) : iban;
}

wxString lbBankImport::bankAccount(size_t statement) const {
    const auto it = m_bankAccounts.find(ownKey(statement));
    // Empty means not chosen yet; recordOf refuses to build a record then.
    return it == m_bankAccounts.end() ? wxString() : it->second.account;
}

bool lbBankImport::setBankAccount(size_t statement, const wxString& account, bool remember, wxString& error) {
    const wxString number = wxString(account).Trim(true).Trim(false);
    // A negative type stands for an account the chart does not have.
    if (number.empty() || !lbF->ini || lbF->ini->getKoTy(number) < 0) {
        error = lbUnknownAccountMessage(number);
        return false;
    }
    // The change is made in a copy and written before the member takes it, so a failed write
    // leaves the earlier choice in force.
    std::map<wxString, lbBankChoice> accounts = m_bankAccounts;
    accounts[ownKey(statement)] = lbBankChoice{number, wxString()};
    if (remember && !lbWriteBankChoices(lbDatabasePath(), lbBankAccountsFile, accounts, error))
        return false;
    m_bankAccounts = accounts;
    return true;
}

void lbBankImport::propose(lbBankItem& item) const {
    // What the user typed outranks rules and earlier choices, also when makeRule runs the
    // proposals again.
    if (item.typed)
        return;
    item.account.clear();
    item.templ.clear();
    item.taxKey.clear();
    item.source.clear();
    const lbBankTx& tx = txOf(item);
    // item must be an element of m_items itself. For a copy this subtraction would give a
    // meaningless index.
    const size_t index = static_cast<size_t>(&item - m_items.data());
    const int rule = lbFindBankRule(m_rules, tx.counterIban, m_foldedTexts[index]);
    if (rule >= 0) {
        const lbBankRule& r = m_rules[static_cast<size_t>(rule)];
        item.account = r.account;
        item.templ = r.templ;
        // recordOf applies a tax key only beside an account, so a rule with just a template
        // carries none over.
        item.taxKey = r.account.empty() ? wxString() : r.taxKey;
        // Rules are shown counted from 1: index 0 reads "Regel 1".
        item.source = wxString::Format("Regel %d", rule + 1);
        return;
    }
    // Earlier choices are kept by IBAN alone, so without one there is nothing to look up.
    if (tx.counterIban.empty())
        return;
    const auto it = m_lastChoices.find(tx.counterIban);
    if (it != m_lastChoices.end()) {
        item.account = it->second.account;
        item.taxKey = it->second.taxKey;
        item.source = "zuletzt";
    }
}

void lbBankImport::updateStatus(size_t entry) {
    lbBankEntryState& s = m_entries[entry];
    // Booked is final; no later change may offer the entry for booking again.
    if (s.status == lbBankStatus::Booked)
        return;
    const lbBankStatus before = s.status;
    s.message.clear();
    // Tested before the accounts, so a duplicate stays one whatever accounts its items have.
    if (s.duplicate) {
        s.status = lbBankStatus::Duplicate;
    } else {
        s.status = lbBankStatus::New;
        // An entry is booked as one record, so a single item with neither account nor template
        // holds back the whole batch.
        for (size_t i = s.firstItem; i < s.firstItem + s.itemCount; ++i)
            if (m_items[i].account.empty() && m_items[i].templ.empty())
                s.status = lbBankStatus::NoAccount;
    }
    // An entry that becomes bookable is ticked by itself. One that was New before keeps the user's
    // tick or its absence, so typing another account does not undo a deselection.
    if (s.status != lbBankStatus::New)
        s.chosen = false;
    else if (before == lbBankStatus::NoAccount || before == lbBankStatus::Refused)
        s.chosen = true;
}

void lbBankImport::setAccount(size_t item, const wxString& account) {
    lbBankItem& it = m_items[item];
    if (m_entries[it.entry].status == lbBankStatus::Booked)
        return;
    it.account = wxString(account).Trim(true).Trim(false);
    // Account and template exclude each other; recordOf would take the account first anyway.
    it.templ.clear();
    it.source.clear();
    // Clearing the account also gives up the protection of typed input, so the next run of propose
    // may fill the item again.
    it.typed = !it.account.empty();
    if (it.account.empty())
        it.taxKey.clear();
    updateStatus(it.entry);
}

void lbBankImport::setTaxKey(size_t item, const wxString& key) {
    lbBankItem& it = m_items[item];
    if (m_entries[it.entry].status == lbBankStatus::Booked)
        return;
    it.taxKey = key;
    // A changed key beside an account counts as typed, otherwise the next rule made would
    // overwrite it. Without an account the item stays open to proposals.
    it.typed = it.typed || !it.account.empty();
    updateStatus(it.entry);
}

void lbBankImport::setChosen(size_t entry, bool chosen) {
    lbBankEntryState& s = m_entries[entry];
    // Unticking works in any state. Ticking needs New or Refused, so a refused entry can be tried
    // again, while a duplicate, an entry without account or a booked one cannot.
    s.chosen = chosen && (s.status == lbBankStatus::New || s.status == lbBankStatus::Refused);
}

bool lbBankImport::makeRule(size_t item, lbBankRule& rule, wxString& error) {
    const lbBankItem& it = m_items[item];
    if (it.account.empty() && it.templ.empty()) {
        error = wxString::FromUTF8("Zuerst ein Konto wählen, dann wird daraus eine Regel.");
        return false;
    }
    const lbBankTx& tx = txOf(it);
    rule = lbBankRule();
    // The IBAN comes first because it names the other party exactly; a text pattern has to rely on
    // wording.
    if (!tx.counterIban.empty()) {
        rule.kind = lbBankRule::Iban;
        rule.pattern = tx.counterIban;
    } else {
        rule.kind = lbBankRule::Text;
        // Without a name, the first 40 characters of the remittance text serve as the pattern.
        wxString pattern = !tx.counterparty.empty() ? tx.counterparty : tx.text.Left(40);
        // "*" and "?" of a name would be wildcards.
        pattern.Replace("*", "?");
        // The cut comes after the cleaning, so blanks that are dropped do not use up the length.
        rule.pattern = lbBankCleanText(pattern).Left(lbBankMaxPattern);
        if (rule.pattern.empty()) {
            error =
                wxString::FromUTF8("Der Umsatz hat weder IBAN noch Name noch Text, aus dem sich eine Regel "
                                   "machen ließe.");
            return false;
        }
    }
    rule.account = it.account;
    rule.templ = it.templ;
    rule.taxKey = it.account.empty() ? wxString() : it.taxKey;
    std::vector<lbBankRule> table = m_ruleTable;
    // Text patterns are compared in prepared form, so two spellings that search alike count as the
    // same rule.
    const auto same = std::find_if(table.begin(), table.end(), [&](const lbBankRule& r) {
        return r.kind == rule.kind && (rule.kind == lbBankRule::Iban
                                           ? r.pattern == rule.pattern
                                           : lbPreparePattern(r.pattern) == lbPreparePattern(rule.pattern));
    });
    // Replaced in place, so the rule keeps its number; a new one goes to the end.
    if (same != table.end())
        *same = rule;
    else
        table.push_back(rule);
    // Saved before the members change: after a failed write the review goes on with the old rules.
    if (!lbWriteBankRules(lbDatabasePath(), table, error))
        return false;
    m_ruleTable = table;
    m_rules = table;
    for (lbBankRule& r : m_rules)
        if (r.kind == lbBankRule::Text)
            r.pattern = lbPreparePattern(r.pattern);
    // The new rule may fit other entries too, so proposals are renewed for all unbooked items. The
    // statuses follow in a second loop because they depend on every item of an entry.
    for (lbBankItem& other : m_items)
        if (m_entries[other.entry].status != lbBankStatus::Booked)
            propose(other);
    for (size_t e = 0; e < m_entries.size(); ++e)
        updateStatus(e);
    return true;
}

wxString lbBankImport::remarkOf(const lbBankItem& item) const {
    const lbBankEntry& e = entryOf(item.entry);
    const lbBankTx& tx = txOf(item);
    wxString remark = joinText(tx.counterparty, tx.text, ", ");
    // The bank's short text stands in only when the transaction has neither name nor text.
    if (remark.empty())
        remark = e.info;
    // A returned payment with a name and a text reads "Rückbuchung: Name, Text".
    if (e.reversal)
        remark = joinText(wxString::FromUTF8("Rückbuchung"), remark, ": ");
    return lbCleanField(remark).Left(lbMaxFieldLength);
}

wxString lbBankImport::voucherOf(size_t entry) const {
    const lbBankEntry& e = entryOf(entry);
    wxString voucher = !e.bankRef.empty() ? e.bankRef : !e.ownRef.empty() ? e.ownRef : wxString();
    // The end-to-end id belongs to a single payment; in a batch the first one would wrongly stand
    // for all. The voucher may stay empty.
    if (voucher.empty() && e.txs.size() == 1)
        voucher = e.txs.front().endToEnd;
    return lbCleanField(voucher).Left(lbMaxFieldLength);
}

bool lbBankImport::recordOf(size_t entry, lbRows& record, wxString& error) const {
    const lbBankEntryState& s = m_entries[entry];
    const lbBankEntry& e = entryOf(entry);
    const wxString bank = bankAccount(s.statement);
    if (bank.empty()) {
        error = wxString::FromUTF8("Für das Konto ") + lbShowIban(ownKey(s.statement)) +
                wxString::FromUTF8(" ist kein Bankkonto gewählt.");
        return false;
    }
    const wxString db = lbDatabasePath();
    const lbIni* ini = lbF ? lbF->ini : nullptr;
    std::vector<lbTaxKey> keys;
    // The record is filled line by line, so after false it may hold the first lines of the entry.
    // Use it only after true, as book does.
    record.deleteAll();
    for (size_t i = s.firstItem; i < s.firstItem + s.itemCount; ++i) {
        const lbBankItem& item = m_items[i];
        const lbBankTx& tx = txOf(item);
        // The counter sides: the account with the whole amount, or a
        // template's accounts with the amount shared as its amounts are.
        std::vector<std::pair<wxString, int64_t>> sides;
        if (!item.account.empty()) {
            sides.emplace_back(item.account, tx.cents);
        } else if (!item.templ.empty()) {
            wxArrayString lines;
            // The first line of a template is not a booking line, as the loop below starts at 1;
            // fewer than two lines means there is nothing to share by.
            if (lbVorlF::readSatz(lines, item.templ) < 2) {
                error = wxString::FromUTF8("Die Vorlage ") + quoted(item.templ) +
                        wxString::FromUTF8(" gibt es nicht.");
                return false;
            }
            // For money that came in the bank stands in debit, so the counter accounts are taken
            // from the template's credit side, and the other way round.
            const int nrField = tx.credit ? LF_CREDIT_NR : LF_DEBIT_NR;
            const int amountField = tx.credit ? LF_CREDIT_AMOUNT : LF_DEBIT_AMOUNT;
            std::vector<std::pair<wxString, int64_t>> weights;
            int64_t total = 0;
            for (size_t l = 1; l < lines.size(); ++l) {
                const wxArrayString f = lbVorlF::splitLine(lines[l]);
                if (static_cast<int>(f.size()) <= amountField)
                    continue;
                const wxString nr = wxString(f[nrField]).Trim(true).Trim(false);
                // The bank's own account in the template is skipped, as it is already the other
                // side of each line.
                if (nr.empty() || nr == bank)
                    continue;
                int64_t cents = 0;
                // An amount that is missing, unreadable or negative weighs nothing, but its
                // account stays in the list.
                if (!lbParseCents(lbValTest::plainAmount(f[amountField]), cents) || cents < 0)
                    cents = 0;
                weights.emplace_back(nr, cents);
                total += cents;
            }
            if (weights.empty()) {
                error = wxString::FromUTF8("Die Vorlage ") + quoted(item.templ) +
                        wxString::FromUTF8(" hat kein Konto im ") + (tx.credit ? "Haben" : "Soll") +
                        wxString::FromUTF8(", auf das der Betrag gehen könnte.");
                return false;
            }
            int64_t given = 0;
            for (size_t w = 0; w < weights.size(); ++w) {
                int64_t share;
                // The last account takes what is left, so the shares add up to the exact amount.
                // 10000 cents on three equal weights give 3333, 3333 and 3334; weights 10000 and
                // 1900 split 5950 into 5000 and 950. With no weights at all the amount is split
                // evenly. long double is used because the product of two large amounts can exceed
                // 64 bits.
                if (w + 1 == weights.size())
                    share = tx.cents - given;
                else if (total == 0)
                    share = tx.cents / static_cast<int64_t>(weights.size());
                else
                    share =
                        static_cast<int64_t>(static_cast<long double>(tx.cents) * weights[w].second / total);
                given += share;
                // Small amounts can leave empty shares: 1 cent over three accounts without weights
                // gives 0, 0, 1, and only the last becomes a line.
                if (share > 0)
                    sides.emplace_back(weights[w].first, share);
            }
        } else {
            error = wxString::FromUTF8("Für den Umsatz ist kein Konto gewählt.");
            return false;
        }
        for (const auto& [account, cents] : sides) {
            wxArrayString fields;
            // Sized to all fields up front, so the assignments by index below are valid and unset
            // fields stay empty.
            fields.resize(LF_COUNT);
            const wxString amount = lbFormatCents(cents);
            // Money that came in is debited to the bank, money that went out credited.
            const wxString debit = tx.credit ? bank : account;
            const wxString credit = tx.credit ? account : bank;
            fields[LF_DEBIT_NR] = debit;
            fields[LF_DEBIT_NAME] = lbAccountNameOf(debit);
            fields[LF_DEBIT_AMOUNT] = amount;
            fields[LF_CREDIT_NR] = credit;
            fields[LF_CREDIT_NAME] = lbAccountNameOf(credit);
            fields[LF_CREDIT_AMOUNT] = amount;
            fields[LF_DATE] = e.bookingDate;
            fields[LF_VOUCHER] = voucherOf(entry);
            fields[LF_REMARK] = remarkOf(item);
            int taken;
            wxString message;
            // Lines from a template go in without a tax key, even if the item still has one.
            if (!item.taxKey.empty() && !item.account.empty()) {
                // Read when the first key is needed and then kept for the other lines of this
                // record.
                if (keys.empty())
                    keys = lbReadTaxKeys();
                const lbTaxKey* key = findTaxKey(keys, item.taxKey);
                if (!key) {
                    error = wxString::FromUTF8("Den Steuerschlüssel ") + quoted(item.taxKey) +
                            wxString::FromUTF8(" gibt es nicht.");
                    return false;
                }
                // An input tax key belongs to money going out, the other keys to money coming in.
                // Equal values therefore mean a mismatch: input tax with an incoming amount, or
                // neither.
                if (key->inputTax() == tx.credit) {
                    error =
                        wxString::FromUTF8("Der Steuerschlüssel ") + quoted(key->key) +
                        (key->inputTax()
                             ? wxString::FromUTF8(" passt zu einer Ausgabe, der Umsatz ist eine Einnahme.")
                             : wxString::FromUTF8(" passt zu einer Einnahme, der Umsatz ist eine Ausgabe."));
                    return false;
                }
                taken = lbTakeOverTaxLine(db, fields, record, *key, ini, message);
            } else {
                taken = lbTakeOverLine(db, fields, record);
            }
            // One refused line refuses the whole entry, so a batch is never booked in part. Only
            // the tax function supplies its own message; other results are worded from their code.
            if (taken != lbLineTaken) {
                error = taken == lbLineTaxRefused ? message : lbLineMessage(taken, fields);
                return false;
            }
        }
    }
    return true;
}

int lbBankImport::oldChosen(wxString* oldest) const {
    int n = 0;
    for (size_t e = 0; e < m_entries.size(); ++e) {
        const wxString& date = entryOf(e).bookingDate;
        if (!m_entries[e].chosen || lbReadBookingDate(date).check != lbDateOld)
            continue;
        // Compared by the sortable key, because as text "05.03.2024" would come before
        // "10.01.2024". oldest is set by the first hit and left untouched when the count is 0.
        if (oldest && (n == 0 || lbBankDateKey(date) < lbBankDateKey(*oldest)))
            *oldest = date;
        ++n;
    }
    return n;
}

lbBankBookResult lbBankImport::book(bool oldDateConfirmed,
                                    const std::function<void(size_t, size_t)>& progress) {
    lbBankBookResult result;
    const wxString db = lbDatabasePath();
    const lbDbPaths paths(db);
    size_t total = 0;
    // Counted before the loop, because the ticks are removed as it runs and progress needs a fixed
    // total.
    for (const lbBankEntryState& s : m_entries)
        total += s.chosen ? 1 : 0;
    if (total == 0)
        return result;
    wxString failed;
    // The folder must exist before the first save appends to the list in it. errno is read
    // straight after the failure, before other calls can change it.
    if (!paths.isOpen() || !lbFsMakeDirs(paths.bankDir(), &failed)) {
        result.message = paths.isOpen() ? lbWriteErrorText(failed, errno)
                                        : wxString::FromUTF8("Zuerst im Menu Verzeichnis wählen!");
        return result;
    }
    const wxString importedPath = paths.bankFile(lbBankImportedFile);
    size_t done = 0;
    for (size_t e = 0; e < m_entries.size(); ++e) {
        lbBankEntryState& s = m_entries[e];
        if (!s.chosen)
            continue;
        const lbBankEntry& entry = entryOf(e);
        // A fresh record for each entry, so a refused one leaves no lines behind for the next.
        lbMemRows record(LF_COUNT);
        wxString error;
        bool booked = false;
        if (recordOf(e, record, error)) {
            lbSaveOptions options;
            options.bookingDate = entry.bookingDate;
            options.oldDateConfirmed = oldDateConfirmed;
            // Key, date, signed amount and time of booking. readImported takes back only the part
            // before the first ";", the rest is for people reading the file.
            const wxString line = lbCleanField(wxString::FromUTF8(s.key.c_str())) + ";" + entry.bookingDate +
                                  ";" + lbFormatCents(entry.signedCents()) + ";" +
                                  lbNow().Format("%d.%m.%Y %H:%M:%S") + ";\r\n";
            // The key line is handed over with the record instead of being written separately
            // afterwards, so that booking and duplicate mark belong to the same save.
            options.appends.push_back({importedPath, lbToUtf8(line), kImportedHeading});
            lbMemRows journal(1); // the journal window reads its file afresh
            const lbSaveResult saved = lbSaveRecord(journal, record, options);
            booked = saved.state == lbSaveDone;
            // No question can be put in the middle of the run. An old date that was not confirmed
            // becomes a refusal with this reason, and the entry can be ticked and booked again.
            if (saved.state == lbSaveDateQuestion)
                error = wxString::FromUTF8("Das Buchungsdatum ") + entry.bookingDate +
                        wxString::FromUTF8(" liegt mehr als einen Monat zurück.");
            else if (!booked)
                error = saved.message.empty() ? wxString::FromUTF8("nicht gebucht") : saved.message;
            else if (!saved.message.empty() && result.message.empty())
                result.message = saved.message;
        }
        // Unticked whatever the outcome, so calling book again does not repeat the entry by
        // itself. A refusal does not stop the entries after it.
        s.chosen = false;
        if (booked) {
            s.status = lbBankStatus::Booked;
            s.message.clear();
            ++result.booked;
            // Only entries really booked teach the next proposals, and only items with an account;
            // a choice has no place for a template. If an IBAN occurs several times, the last one
            // counts.
            for (size_t i = s.firstItem; i < s.firstItem + s.itemCount; ++i) {
                const lbBankItem& item = m_items[i];
                const wxString& iban = txOf(item).counterIban;
                if (!iban.empty() && !item.account.empty())
                    m_lastChoices[iban] = lbBankChoice{item.account, item.taxKey};
            }
        } else {
            s.status = lbBankStatus::Refused;
            s.message = error;
            ++result.refused;
        }
        // Refused entries count as well, so the progress ends at total.
        if (progress)
            progress(++done, total);
    }
    // Written once after the loop. The bookings already stand at this point, so a failure here is
    // only added to the message and changes no count.
    if (result.booked > 0) {
        wxString error;
        if (!lbWriteBankChoices(db, lbBankChoicesFile, m_lastChoices, error))
            result.message = joinText(result.message, error, "\n");
    }
    return result;
}
