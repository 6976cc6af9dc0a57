/*
 * Computes the figures of a German VAT advance return from the account sheets of a year and writes
 * them as table rows, CSV and HTML. The mapping from account to Kennzahl comes from a file or,
 * when that is missing, from defaults checked against the account list. lbComputeUStVA turns it
 * into a list of sheets, has SheetReader sum their lines for the months of the period, adds the
 * sums per Kennzahl and derives tax, check and Kz 83. Both outputs are built from the rows of
 * lbUStVARows. The result points into kKennzahlen, which must therefore stay unchanged.
 */
#include "core/exchange/lbUStVA.h"

#include "core/accounts/lbAccountList.h"
#include "core/accounts/lbKCOb.h"
#include "core/accounts/lbLedgerLine.h"
#include "core/accounts/lbLineScan.h"
#include "core/accounts/lbSheetSum.h"
#include "core/app/lbFu.h"
#include "core/statements/lbGHtm.h"
#include "core/store/lbAmountDisplay.h"
#include "core/store/lbCents.h"
#include "core/store/lbCsvField.h"
#include "core/store/lbDbPaths.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbFsOps.h"
#include "core/store/lbTables.h"
#include "core/store/lbText.h"

#include <wx/filename.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace {

// The form's Kennzahlen that an account can feed (Kz 39, the special
// prepayment of the last return, is no movement of the period's accounts
// and is typed on the form itself).
const std::vector<lbKennzahl> kKennzahlen = {
    {"41", "Innergemeinschaftliche Lieferungen an Abnehmer mit USt-IdNr. (steuerfrei)", lbKzKind::Base, 0, "",
     false},
    {"43", "Weitere steuerfreie Umsätze mit Vorsteuerabzug (z. B. Ausfuhrlieferungen)", lbKzKind::Base, 0, "",
     false},
    {"48", "Steuerfreie Umsätze ohne Vorsteuerabzug (§ 4 Nr. 8 bis 29 UStG)", lbKzKind::Base, 0, "", false},
    {"81", "Steuerpflichtige Umsätze zum Steuersatz von 19 %", lbKzKind::TaxedBase, 19, "", false},
    {"86", "Steuerpflichtige Umsätze zum Steuersatz von 7 %", lbKzKind::TaxedBase, 7, "", false},
    {"35", "Umsätze zu anderen Steuersätzen", lbKzKind::Base, 0, "", false},
    {"36", "Steuer auf Umsätze zu anderen Steuersätzen", lbKzKind::OutputTax, 0, "", false},
    {"89", "Steuerpflichtige innergemeinschaftliche Erwerbe zum Steuersatz von 19 %", lbKzKind::TaxedBase, 19,
     "", true},
    {"93", "Steuerpflichtige innergemeinschaftliche Erwerbe zum Steuersatz von 7 %", lbKzKind::TaxedBase, 7,
     "", true},
    {"21", "Nicht steuerbare sonstige Leistungen im übrigen Gemeinschaftsgebiet", lbKzKind::Base, 0, "",
     false},
    {"45", "Übrige nicht steuerbare Umsätze (Leistungsort nicht im Inland)", lbKzKind::Base, 0, "", false},
    {"46", "Sonstige Leistungen eines im übrigen Gemeinschaftsgebiet ansässigen Unternehmers (§ 13b UStG)",
     lbKzKind::Base, 0, "", false},
    {"47", "Steuer auf sonstige Leistungen eines EU-Unternehmers (§ 13b UStG)", lbKzKind::OutputTax, 0, "",
     true},
    {"84", "Andere Leistungen, für die der Empfänger die Steuer schuldet (§ 13b UStG)", lbKzKind::Base, 0, "",
     false},
    {"85", "Steuer auf andere Leistungen nach § 13b UStG", lbKzKind::OutputTax, 0, "", true},
    {"66", "Vorsteuerbeträge aus Rechnungen von anderen Unternehmern", lbKzKind::InputTax, 0, "", false},
    {"61", "Vorsteuerbeträge aus innergemeinschaftlichen Erwerben", lbKzKind::InputTax, 0, "", true},
    {"62", "Entstandene Einfuhrumsatzsteuer", lbKzKind::InputTax, 0, "", false},
    {"67", "Vorsteuerbeträge aus Leistungen nach § 13b UStG", lbKzKind::InputTax, 0, "", true},
    {"63", "Nach allgemeinen Durchschnittssätzen berechnete Vorsteuerbeträge", lbKzKind::InputTax, 0, "",
     false},
    {"64", "Berichtigung des Vorsteuerabzugs (§ 15a UStG)", lbKzKind::InputTax, 0, "", false},
    {"59", "Vorsteuerabzug für innergemeinschaftliche Lieferungen neuer Fahrzeuge", lbKzKind::InputTax, 0, "",
     false},
    {"69", "In Rechnungen unrichtig oder unberechtigt ausgewiesene Steuerbeträge (§ 14c UStG)",
     lbKzKind::OutputTax, 0, "", false},
    {"USt81", "Gebuchte Umsatzsteuer 19 % (Prüfung von Kz 81)", lbKzKind::BookedTax, 0, "81", false},
    {"USt86", "Gebuchte Umsatzsteuer 7 % (Prüfung von Kz 86)", lbKzKind::BookedTax, 0, "86", false},
    {"USt89", "Gebuchte Umsatzsteuer auf Erwerbe 19 % (Prüfung von Kz 89)", lbKzKind::BookedTax, 0, "89",
     true},
    {"USt93", "Gebuchte Umsatzsteuer auf Erwerbe 7 % (Prüfung von Kz 93)", lbKzKind::BookedTax, 0, "93",
     true},
};

// The defaults for the shipped standard chart: account, its type code there,
// Kennzahl.
struct DefaultEntry {
    const char* account;
    // Compared with the type in the given account list; a default applies only when both agree.
    const char* type;
    const char* code;
};
const DefaultEntry kDefaults[] = {
    {"2600", "BSA", "66"}, {"2620", "BSA", "61"}, {"4800", "BSP", "USt81"}, {"4810", "BSP", "USt86"},
    {"5000", "EFE", "81"}, {"5001", "EFE", "81"}, {"5010", "EFE", "86"},    {"5050", "EFE", "81"},
    {"5051", "EFE", "81"}, {"5060", "EFE", "41"}, {"5070", "EFE", "43"},    {"5100", "EFE", "81"},
    {"5101", "EFE", "81"},
};

// Which side of the tax a kind stands on, for the settlement rule.
enum class TaxSide { None, Output, Input };
// Base and TaxedBase stand on neither side, so their sheets skip no tax accounts. BookedTax counts
// as output tax: accounts that only check a base are settled against input tax like the others.
TaxSide taxSide(lbKzKind kind) {
    switch (kind) {
    case lbKzKind::OutputTax:
    case lbKzKind::BookedTax:
        return TaxSide::Output;
    case lbKzKind::InputTax:
        return TaxSide::Input;
    default:
        return TaxSide::None;
    }
}

// Credits count for turnovers and owed tax, debits for input tax.
bool countsDebit(lbKzKind kind) {
    // The opposite column is subtracted later, so 119 in debit and 19 in credit count as 100 for
    // input tax and as -100 for a turnover.
    return kind == lbKzKind::InputTax;
}

// An account of the account list: its name and type code.
struct AccountInfo {
    wxString name;
    wxString type;
};

// Keyed by the number with leading blanks removed. Lines of fewer than three fields or without a
// number are passed over, and of two lines with the same number the first counts, as emplace()
// does not overwrite.
std::map<wxString, AccountInfo> accountsOf(const wxString& text) {
    std::map<wxString, AccountInfo> accounts;
    std::vector<lbTextSpan> spans;
    lbEachLine(text, text.length(), [&](std::size_t begin, std::size_t stop) {
        lbCutFields(text, begin, stop, ';', spans, 3);
        if (spans.size() < 3)
            return;
        wxString number = lbSpanText(text, spans[0]);
        number.Trim(false);
        if (number.empty())
            return;
        accounts.emplace(number, AccountInfo{lbSpanText(text, spans[1]), lbSpanText(text, spans[2])});
    });
    return accounts;
}

// ---- the lines of a sheet ------------------------------------------------------

// The sums of one sheet over the lines of the period that count.
struct SheetSums {
    // False marks a sheet that could not be read; its zero sums must then not be taken for an
    // empty sheet.
    bool read = false;
    int64_t debit = 0;
    int64_t credit = 0;
};

// Adds the line text[begin, stop) when it counts: longer than 10 characters
// (trailing white space not counted), of one of the months (a bit per month
// 1 to 12; all bits: every line, as the year's queries count), with at least
// three fields, and its counter account (field 5) not one of `skip`.
template <class Text>
void addLine(const Text& text, std::size_t begin, std::size_t stop, unsigned months,
             const std::vector<std::string>& skip, std::vector<lbTextSpan>& fields, SheetSums& sums) {
    // Works on the fields 2 (debit), 4 (credit) and 5 (counter account), counted from 0, for raw
    // bytes as well as for decoded text.
    const std::size_t end = lbTrimmedEnd(text, begin, stop);
    if (end - begin <= 10)
        return;
    // 0x1FFE has the bits 1 to 12 set; the second quarter is bits 4, 5 and 6, or 0x70. For a full
    // year the date is not looked at, so a line without a readable month counts there but in no
    // single month or quarter.
    if (months != 0x1FFE) {
        const int month = lbLedgerLineMonth(text, begin, end);
        if (month < 1 || month > 12 || (months & (1U << month)) == 0)
            return;
    }
    lbCutFields(text, begin, end, ';', fields, 6);
    if (fields.size() < 3)
        return;
    if (fields.size() > 5 && !skip.empty()) {
        const lbTextSpan& c = fields[5];
        for (const std::string& account : skip) {
            // The lengths are compared first, so "480" does not match "4800" and the loop stays
            // within the field. The field is taken as it stands, blanks included.
            if (account.size() != c.end - c.begin)
                continue;
            std::size_t i = 0;
            while (i < account.size() && text[c.begin + i] == account[i])
                ++i;
            if (i == account.size())
                return;
        }
    }
    lbAddCents(sums.debit, lbLedgerAmountCents(text, fields[2]));
    if (fields.size() > 4)
        lbAddCents(sums.credit, lbLedgerAmountCents(text, fields[4]));
}

// Sums sheet files over the lines of the months that count, its buffers
// kept from one sheet to the next. The bytes are read as they are when they
// are plain ASCII (what the posting engine writes), else as decoded text, so
// that every encoding counts alike.
class SheetReader {
public:
    // The buffers are shared between calls, so one reader must not be used by two threads at once.
    // Both branches run the same addLine(); only the splitting into lines and the way characters
    // are read differ.
    SheetSums sum(const wxString& file, unsigned months, const std::vector<std::string>& skip) {
        SheetSums sums;
        if (!read(file))
            return sums;
        sums.read = true;
        const char* data = m_bytes.data();
        if (plainAscii(data, m_size)) {
            const lbByteText text{data};
            eachLine(data, m_size, [&](std::size_t begin, std::size_t stop) {
                addLine(text, begin, stop, months, skip, m_fields, sums);
            });
            return sums;
        }
        wxString text;
        // The buffer may be longer than the file and hold bytes of an earlier sheet behind m_size,
        // so exactly the part read is decoded. Bytes that cannot be decoded make the sheet count
        // as unreadable rather than empty.
        if (!lbDecodeTextChecked(m_bytes.substr(0, m_size), text)) {
            sums.read = false;
            return sums;
        }
        lbEachLine(text, text.length(), [&](std::size_t begin, std::size_t stop) {
            addLine(text, begin, stop, months, skip, m_fields, sums);
        });
        return sums;
    }

private:
    // No byte beyond ASCII and no NUL: eight bytes at a time.
    static bool plainAscii(const char* data, std::size_t n) {
        // Bytes are merged with OR, so a top bit set in any of them remains and one test at the
        // end suffices; 11 bytes give one word and three single bytes. memcpy avoids a misaligned
        // read. A NUL has no top bit and is looked for separately; UTF-16 text has one in each
        // plain Latin letter.
        uint64_t high = 0;
        std::size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            uint64_t word;
            std::memcpy(&word, data + i, 8);
            high |= word;
        }
        for (; i < n; ++i)
            high |= static_cast<unsigned char>(data[i]);
        return (high & 0x8080808080808080ULL) == 0 && std::memchr(data, '\0', n) == nullptr;
    }

    // The whole file into m_bytes[0, m_size).
    bool read(const wxString& file) {
        m_size = 0;
        const int fd = ::open(file.fn_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        struct stat st;
        bool ok = ::fstat(fd, &st) == 0;
        // The buffer only grows. The extra byte leaves room behind the last byte of the file, so
        // the read that reports the end needs no enlargement.
        if (ok && m_bytes.size() < static_cast<std::size_t>(st.st_size) + 1)
            m_bytes.resize(static_cast<std::size_t>(st.st_size) + 1);
        while (ok) {
            // Happens when more bytes come than fstat() announced. The size is at least 1 here, so
            // doubling makes room.
            if (m_size == m_bytes.size())
                m_bytes.resize(2 * m_bytes.size());
            const ssize_t got = ::read(fd, m_bytes.data() + m_size, m_bytes.size() - m_size);
            // A read interrupted by a signal is repeated; another error ends the loop with ok
            // false, and sum() then drops what was read.
            if (got < 0 && errno == EINTR)
                continue;
            ok = got >= 0;
            if (got <= 0)
                break;
            m_size += static_cast<std::size_t>(got);
        }
        ::close(fd);
        return ok;
    }

    // lbEachLine over bytes, the line ends found with memchr: each CR and
    // each LF ends a line.
    template <class Line> static void eachLine(const char* data, std::size_t n, Line&& line) {
        // The bytes a, CR, LF, b give "a", an empty line between CR and LF, and "b". The empty one
        // does no harm, as addLine() drops lines of ten characters or fewer. The last line needs
        // no line end.
        std::size_t begin = 0;
        while (begin < n) {
            const void* lf = std::memchr(data + begin, '\n', n - begin);
            const std::size_t stop =
                lf != nullptr ? static_cast<std::size_t>(static_cast<const char*>(lf) - data) : n;
            std::size_t from = begin;
            while (const void* cr = std::memchr(data + from, '\r', stop - from)) {
                const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(cr) - data);
                line(from, at);
                from = at + 1;
            }
            line(from, stop);
            begin = stop + 1;
        }
    }

    std::string m_bytes;
    std::size_t m_size = 0;
    std::vector<lbTextSpan> m_fields;
};

// An account of the mapping file: a key that reads back as itself (not
// empty, no "=", no TAB, CR, LF or NUL, and no byte-order mark, which a
// reader takes away at the start of a line), the blanks around it taken away.
bool usableAccount(const wxString& account) {
    // A line of the file is cut at its first "=", so an account with "=" in it would read back as
    // another one.
    return !account.empty() && account.find('=') == wxString::npos &&
           account.find(wxUniChar(0xFEFF)) == wxString::npos && lbCleanLineText(account) == account;
}

// Account numbers in the order of the accounts window: as whole numbers,
// those that are none after them by their text.
bool accountBefore(const wxString& a, const wxString& b) {
    long x = 0;
    long y = 0;
    // Whole numbers go first. Two numbers of equal value but different text fall through to the
    // text comparison, so different keys do not count as equal in the sort.
    const bool na = lbParseAccountKey(a, x);
    const bool nb = lbParseAccountKey(b, y);
    if (na != nb)
        return na;
    if (na && x != y)
        return x < y;
    return a < b;
}

wxString cell(int64_t cents) {
    return lbFormatCents(cents);
}

// dir/name, the directory made when missing (a directory that cannot be
// made is reported by the file's write).
bool fileIn(const wxString& dir, const wxString& name, wxString& path) {
    path.clear();
    if (dir.empty())
        return false;
    lbFsMakeDirs(dir);
    path = dir + wxFileName::GetPathSeparator() + name;
    return true;
}

} // namespace

// ---- the Kennzahlen ---------------------------------------------------------

const char* const lbKz83Code = "83";
const char* const lbUStVAConfName = "UStVA.conf";

const std::vector<lbKennzahl>& lbKennzahlen() {
    return kKennzahlen;
}

// The code must match exactly, upper and lower case included. "83" is not in the table: it is
// computed, and an account mapped to it is refused. The pointer leads into the table and is null
// for an unknown code.
const lbKennzahl* lbFindKennzahl(const wxString& code) {
    for (const lbKennzahl& kz : kKennzahlen)
        if (code == kz.code)
            return &kz;
    return nullptr;
}

wxString lbKennzahlName(const lbKennzahl* kz) {
    return kz != nullptr ? U(kz->name) : wxString();
}

wxString lbKz83Name() {
    return U("Verbleibende Umsatzsteuer-Vorauszahlung bzw. verbleibender Überschuss");
}

// ---- the mapping ------------------------------------------------------------

wxString lbUStVAConfPath(const wxString& db) {
    return lbDbPaths(db).templatesFile(lbUStVAConfName);
}

lbUStVAMap lbUStVADefaults(const wxString& accountList) {
    const std::map<wxString, AccountInfo> accounts = accountsOf(accountList);
    lbUStVAMap map;
    for (const DefaultEntry& d : kDefaults) {
        // The number alone is not enough: a chart may use "2600" for something else, and without
        // the type "BSA" it gets no default.
        const auto it = accounts.find(d.account);
        if (it != accounts.end() && it->second.type == d.type)
            map.push_back({d.account, d.code});
    }
    return map;
}

// Missing and Unreadable are kept apart because only a missing file may be replaced by defaults;
// map is empty after both. ignored may be null and counts the lines that hold text but no usable
// entry.
lbUStVARead lbReadUStVAMap(const wxString& db, lbUStVAMap& map, int* ignored) {
    map.clear();
    if (ignored)
        *ignored = 0;
    const wxString path = lbUStVAConfPath(db);
    if (path.empty() || !wxFileName::FileExists(path))
        return lbUStVARead::Missing;
    wxString text;
    if (!lbReadTextFile(path, text))
        return lbUStVARead::Unreadable;
    std::set<wxString> seen;
    for (wxString line : lbSplitLines(text)) {
        // Byte-order marks glued to a line do not hide its key.
        while (!line.empty() && line[0] == wxUniChar(0xFEFF))
            line.erase(0, 1);
        if (line.Trim().Trim(false).empty())
            continue;
        // The first "=" divides the line: "4800 = USt81" becomes "4800" and "USt81". Without one
        // both parts are empty, and the line is counted as ignored below.
        const int eq = line.Find('=');
        wxString account = eq == wxNOT_FOUND ? wxString() : line.Left(static_cast<size_t>(eq));
        wxString code = eq == wxNOT_FOUND ? wxString() : line.Mid(static_cast<size_t>(eq) + 1);
        account.Trim().Trim(false);
        code.Trim().Trim(false);
        if (!usableAccount(account) || lbFindKennzahl(code) == nullptr) {
            if (ignored)
                ++*ignored;
            continue;
        }
        // The first entry of an account wins, here and in lbWriteUStVAMap(); a repetition is
        // passed over without being counted.
        if (seen.insert(account).second)
            map.push_back({account, code});
    }
    return lbUStVARead::Read;
}

bool lbWriteUStVAMap(const wxString& db, const lbUStVAMap& map) {
    const wxString path = lbUStVAConfPath(db);
    if (path.empty())
        return false;
    // The entries pass the same tests as in lbReadUStVAMap(), so that what is written is accepted
    // when it is read again.
    lbUStVAMap sorted;
    std::set<wxString> seen;
    for (const lbUStVAEntry& e : map) {
        wxString account = e.account;
        account.Trim().Trim(false);
        // seen is asked last: an entry refused for its code does not mark the account, and a later
        // valid entry for it still counts.
        if (!usableAccount(account) || lbFindKennzahl(e.code) == nullptr || !seen.insert(account).second)
            continue;
        sorted.push_back({account, e.code});
    }
    std::stable_sort(sorted.begin(), sorted.end(), [](const lbUStVAEntry& a, const lbUStVAEntry& b) {
        return accountBefore(a.account, b.account);
    });
    std::string bytes;
    for (const lbUStVAEntry& e : sorted)
        bytes += lbToUtf8(e.account + "=" + e.code) + "\r\n";
    if (!lbFsMakeDirs(lbDbPaths(db).templatesDir()))
        return false;
    return lbReplaceFile(path, bytes);
}

lbUStVARead lbLoadUStVAMap(const wxString& db, const wxString& accountList, lbUStVAMap& map, bool& created,
                           bool& writeFailed) {
    created = false;
    writeFailed = false;
    const lbUStVARead read = lbReadUStVAMap(db, map);
    // A file that exists is final, even without a single entry, so defaults do not return to a
    // mapping that was emptied. Missing is still returned after the defaults were written; created
    // tells whether they are on disk, and map holds them even when the writing failed.
    if (read != lbUStVARead::Missing || db.empty())
        return read;
    map = lbUStVADefaults(accountList);
    // Without any account of the defaults (no account list yet) nothing is
    // written, so that the defaults still come once the chart is there.
    if (map.empty())
        return read;
    created = lbWriteUStVAMap(db, map);
    writeFailed = !created;
    return read;
}

// ---- the period -----------------------------------------------------------

std::vector<int> lbUStVAPeriod::months() const {
    // month counts from 0 and quarter from 1, the result from 1: month 2 gives 3, quarter 2 gives
    // 4, 5 and 6.
    if (isMonth())
        return {month + 1};
    if (isQuarter())
        return {3 * quarter - 2, 3 * quarter - 1, 3 * quarter};
    return {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
}

// Months give "01" to "12", quarters "41" to "44", so quarter 2 is "42". A whole year has no such
// code and gives an empty text, on which lbUStVATitle() relies.
wxString lbUStVAZeitraum(const lbUStVAPeriod& period) {
    if (period.isMonth())
        return wxString::Format("%02d", period.month + 1);
    if (period.isQuarter())
        return wxString::Format("%d", 40 + period.quarter);
    return wxString();
}

wxString lbUStVAPeriodText(const lbUStVAPeriod& period) {
    if (period.isMonth())
        return wxString(stMoNa[period.month]) + wxString::Format(" %d", period.year);
    if (period.isQuarter())
        return wxString::Format("%d. Quartal %d", period.quarter, period.year);
    return wxString::Format("Jahr %d", period.year);
}

wxString lbUStVAFileName(const lbUStVAPeriod& period) {
    // The second quarter of 2024 gives "UStVA_Q2_2024"; the saving functions add the extension.
    wxString part = period.isMonth()     ? wxString(stMoNa[period.month])
                    : period.isQuarter() ? wxString::Format("Q%d", period.quarter)
                                         : wxString("Jahr");
    return "UStVA_" + part + wxString::Format("_%d", period.year);
}

// ---- the computation --------------------------------------------------------

lbUStVAResult lbComputeUStVA(const wxString& accountList, const lbUStVAMap& map, const lbUStVAPeriod& period,
                             const wxString& openingAccount) {
    lbUStVAResult result;
    result.period = period;
    const std::map<wxString, AccountInfo> accounts = accountsOf(accountList);

    // The Kennzahl of every account of the mapping (the first entry counts).
    std::map<wxString, const lbKennzahl*> kzOf;
    for (const lbUStVAEntry& e : map)
        if (const lbKennzahl* kz = lbFindKennzahl(e.code))
            kzOf.emplace(e.account, kz);

    unsigned months = 0;
    for (int m : period.months())
        months |= 1U << m;

    lbKCOb queries;
    queries.setMakeDirectories(false); // figures are read, nothing is made
    const std::string opening = openingAccount.utf8_string();
    // The sheet of every account with the counter accounts whose lines do
    // not count on it.
    struct Sheet {
        const lbKennzahl* kz;
        wxString file;
        std::vector<std::string> skip;
    };
    std::vector<Sheet> sheets;
    std::map<std::string, wxArrayString> accountsOfCode;
    for (const auto& [account, kz] : kzOf) {
        // Filled before the tests below, so a Kennzahl whose accounts are unknown or have no sheet
        // still appears in the result, with zero.
        accountsOfCode[kz->code].Add(account);
        const auto info = accounts.find(account);
        if (info == accounts.end()) {
            result.unknownAccounts.Add(account);
            continue;
        }
        Sheet sheet{kz, wxString(), {}};
        if (!queries.datName(sheet.file, info->second.type, account, period.year) ||
            !wxFileName::FileExists(sheet.file))
            continue; // no sheet: nothing booked in the year
        // Lines against the opening account are left out, so balances brought forward do not
        // appear as movement. The test for empty is needed because an empty entry in skip would
        // match the lines whose counter account is empty.
        if (!opening.empty())
            sheet.skip.push_back(opening);
        const TaxSide side = taxSide(kz->kind);
        if (side != TaxSide::None) {
            // A transfer between an output and an input tax account only settles balances, so it
            // counts on neither: with "4800" as output and "2600" as input tax, each is in the
            // other's list. Two reverse-charge accounts are exempt, because for them a line of
            // owed tax against input tax is the booking of the tax itself.
            for (const auto& [other, otherKz] : kzOf) {
                const TaxSide otherSide = taxSide(otherKz->kind);
                if (otherSide != TaxSide::None && otherSide != side &&
                    !(kz->reverseCharge && otherKz->reverseCharge))
                    sheet.skip.push_back(other.utf8_string());
            }
        }
        sheets.push_back(std::move(sheet));
    }

    // The sheets summed at once, on several cores when they are large.
    std::vector<wxString> files;
    for (const Sheet& sheet : sheets)
        files.push_back(sheet.file);
    // Sized before the work starts; a call for i writes only element i, so no lock is needed.
    // files, sheets and sheetSums share the index and must not change meanwhile.
    std::vector<SheetSums> sheetSums(sheets.size());
    lbShareFiles(files, [&]() -> lbFileWork {
        // Each work function holds a reader of its own through the shared pointer, so two of them
        // do not share buffers.
        auto reader = std::make_shared<SheetReader>();
        return [&, reader](std::size_t i) { sheetSums[i] = reader->sum(files[i], months, sheets[i].skip); };
    });

    // Sums per Kennzahl code.
    std::map<std::string, int64_t> sums;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        // The other sheets still count; the figures are then incomplete, which lbUStVAHints()
        // says.
        if (!sheetSums[i].read) {
            result.unreadable.Add(files[i]);
            continue;
        }
        const lbKennzahl* kz = sheets[i].kz;
        // Wrapping sums (lbAddCents): a sheet edited by hand may hold
        // absurd amounts, and they must not make the sums undefined.
        const SheetSums& t = sheetSums[i];
        // Accounts with the same Kennzahl add up here. The order of the difference makes the usual
        // side of the account give a positive figure.
        lbAddCents(sums[kz->code], countsDebit(kz->kind) ? lbCentsDifference(t.debit, t.credit)
                                                         : lbCentsDifference(t.credit, t.debit));
    }

    for (const lbKennzahl& kz : kKennzahlen) {
        // Booked-tax entries get no line of their own; they appear in the check columns of the
        // Kennzahl named in checks.
        if (kz.kind == lbKzKind::BookedTax)
            continue;
        const std::string code = kz.code;
        // The booked-tax entries that check this Kennzahl.
        wxArrayString checkAccounts;
        int64_t booked = 0;
        for (const lbKennzahl& b : kKennzahlen)
            if (b.kind == lbKzKind::BookedTax && code == b.checks && accountsOfCode.count(b.code) != 0) {
                for (const wxString& a : accountsOfCode[b.code])
                    checkAccounts.Add(a);
                lbAddCents(booked, sums[b.code]);
            }
        // Left out when nothing is mapped to it. With check accounts alone the figure stays, with
        // a base of 0, so the tax booked there shows up as a difference.
        if (accountsOfCode.count(code) == 0 && checkAccounts.empty())
            continue;
        lbUStVAFigure f;
        f.kz = &kz;
        if (accountsOfCode.count(code) != 0)
            f.accounts = accountsOfCode[code];
        f.cents = sums[code];
        switch (kz.kind) {
        case lbKzKind::Base:
        case lbKzKind::TaxedBase:
            // One percent of a euro is a cent, so euros times rate gives cents: 123456 cents at 19
            // % become 1234 euros and 23446 cents of tax, and -199 cents become -1 euro. For a
            // plain Base the rate is 0 and so is the tax.
            f.euros = f.cents / 100;   // the cents dropped, toward zero
            f.tax = f.euros * kz.rate; // at most 19 times a hundredth of the sum: no overflow
            break;
        default:
            f.tax = f.cents;
        }
        if (!checkAccounts.empty()) {
            f.checked = true;
            f.checkAccounts = checkAccounts;
            f.booked = booked;
            // Booked minus computed: 23457 booked against 23446 gives 11. Dropping the cents of
            // the base is enough to cause such small differences.
            f.difference = lbCentsDifference(booked, f.tax);
            result.checked = true;
            lbAddCents(result.booked, f.booked);
            lbAddCents(result.computed, f.tax);
            lbAddCents(result.difference, f.difference);
        }
        // The computed tax enters Kz 83, not the booked one. 23446 of output tax less 10000 of
        // input tax leaves 13446 to pay; a negative result is a surplus. A plain Base changes
        // nothing.
        if (kz.kind == lbKzKind::TaxedBase || kz.kind == lbKzKind::OutputTax)
            lbAddCents(result.kz83, f.tax);
        else if (kz.kind == lbKzKind::InputTax)
            result.kz83 = lbCentsDifference(result.kz83, f.tax);
        result.figures.push_back(std::move(f));
    }
    return result;
}

// ---- rows, CSV and HTML -------------------------------------------------------

wxString lbUStVAHeading(int column) {
    static const char* const headings[UV_COLUMNS] = {"Kz",     "Bezeichnung",    "Bemessungsgrundlage",
                                                     "Steuer", "Steuer gebucht", "Differenz"};
    return column >= 0 && column < UV_COLUMNS ? wxString(headings[column]) : wxString();
}

wxString lbUStVAEuros(int64_t euros) {
    return wxString::Format("%lld", static_cast<long long>(euros));
}

void lbUStVARows(const lbUStVAResult& result, lbRows& rows) {
    // A plain Base fills the base column only, a tax kind the tax column only, a TaxedBase both.
    // The other cells are not set, which keeps them apart from a zero amount.
    rows.deleteAll();
    for (const lbUStVAFigure& f : result.figures) {
        const int r = rows.appendRow();
        rows.setCell(r, UV_KZ, f.kz->code);
        rows.setCell(r, UV_NAME, lbKennzahlName(f.kz));
        if (f.kz->kind == lbKzKind::Base || f.kz->kind == lbKzKind::TaxedBase)
            rows.setCell(r, UV_BASE, lbUStVAEuros(f.euros));
        if (f.kz->kind != lbKzKind::Base)
            rows.setCell(r, UV_TAX, cell(f.tax));
        if (f.checked) {
            rows.setCell(r, UV_BOOKED, cell(f.booked));
            rows.setCell(r, UV_DIFFERENCE, cell(f.difference));
        }
    }
    // Kz 83 is added without condition as the last row; lbUStVAPage() sets the last row in bold.
    const int r = rows.appendRow();
    rows.setCell(r, UV_KZ, lbKz83Code);
    rows.setCell(r, UV_NAME, lbKz83Name());
    rows.setCell(r, UV_TAX, cell(result.kz83));
    rows.refresh();
}

wxString lbUStVATitle(const lbUStVAPeriod& period) {
    wxString title = "Umsatzsteuer-Voranmeldung " + lbUStVAPeriodText(period);
    const wxString zeitraum = lbUStVAZeitraum(period);
    if (!zeitraum.empty())
        title += " (Zeitraum " + zeitraum + ")";
    return title;
}

wxString lbUStVACheckText(const lbUStVAResult& result, bool shown) {
    if (!result.checked)
        return wxString();
    const auto amount = [shown](int64_t cents) { return shown ? lbDisplayCents(cents) : cell(cents); };
    return U("Prüfung: gebuchte Umsatzsteuer ") + amount(result.booked) +
           U(" €, aus den Bemessungsgrundlagen ") + amount(result.computed) + U(" €, Differenz ") +
           amount(result.difference) + U(" €");
}

wxArrayString lbUStVAHints(const lbUStVAResult& result) {
    wxArrayString hints;
    for (const wxString& a : result.unknownAccounts)
        hints.Add("Das Konto " + a + " der Zuordnung steht nicht in der Kontenliste.");
    for (const wxString& f : result.unreadable)
        hints.Add("Das Hauptbuchblatt \"" + f +
                  "\" konnte nicht gelesen werden; die Werte sind unvollständig.");
    return hints;
}

wxString lbUStVACsv(const lbUStVAResult& result) {
    lbMemRows rows(UV_COLUMNS);
    lbUStVARows(result, rows);
    // The separator follows each cell, so the lines end with ";" and the header and the data rows
    // have the same number of fields.
    const auto field = [](const wxString& text) { return lbCsvCell(text) + ";"; };
    wxString text = "Jahr;Zeitraum;";
    for (int c = 0; c < UV_COLUMNS; ++c)
        text += field(lbUStVAHeading(c));
    text += "\r\n";
    const wxString year = wxString::Format("%d", result.period.year);
    const wxString zeitraum = lbUStVAZeitraum(result.period);
    for (int r = 0; r < rows.rowCount(); ++r) {
        text += year + ";" + zeitraum + ";";
        for (int c = 0; c < UV_COLUMNS; ++c)
            text += field(rows.cell(r, c));
        text += "\r\n";
    }
    return text;
}

wxString lbUStVAPage(const lbUStVAResult& result) {
    lbMemRows rows(UV_COLUMNS);
    lbUStVARows(result, rows);
    const wxString title = lbUStVATitle(result.period);
    wxString page = lbGHtm::pageHead(title);
    page += "<table align=\"center\" style=\"width:90%\">\n";
    page += "<col width=\"40px\"/><col/><col width=\"150px\"/><col width=\"110px\"/><col width=\"120px\"/>"
            "<col width=\"90px\"/>\n";
    page += wxString::Format("<tr><th colspan=\"%d\">", UV_COLUMNS) + lbGHtm::escape(title) + "</th></tr>\n";
    page += "<tr>";
    // The columns from UV_BASE on hold amounts and are set to the right, which relies on the order
    // of the column constants.
    for (int c = 0; c < UV_COLUMNS; ++c)
        page += (c >= UV_BASE ? "<th style=\"text-align:right\">" : "<th style=\"text-align:left\">") +
                lbGHtm::escape(lbUStVAHeading(c)) + "</th>";
    page += "</tr>\n";
    for (int r = 0; r < rows.rowCount(); ++r) {
        const bool last = r + 1 == rows.rowCount();
        page += last ? "<tr style=\"font-weight:bold\">" : "<tr>";
        for (int c = 0; c < UV_COLUMNS; ++c)
            page += (c >= UV_BASE ? "<td class=\"r\" >" : "<td>") + lbGHtm::escape(rows.cell(r, c)) + "</td>";
        page += "</tr>\n";
    }
    wxArrayString notes = lbUStVAHints(result);
    const wxString check = lbUStVACheckText(result);
    // The check goes ahead of the hints, and the note on the method follows them.
    if (!check.empty())
        notes.Insert(check, 0);
    notes.Add(
        U("Berechnet aus den gebuchten Sätzen nach Buchungsdatum (Soll-Versteuerung): Bemessungsgrundlagen "
          "in vollen Euro, Steuerbeträge in Euro und Cent. Die Werte werden nicht übermittelt."));
    // The notes pass escape() because hints contain account numbers and file names, which may hold
    // "&" or "<".
    for (const wxString& n : notes)
        page += wxString::Format("<tr><td colspan=\"%d\">", UV_COLUMNS) + lbGHtm::escape(n) + "</td></tr>\n";
    page += lbGHtm::pageEnd();
    return page;
}

namespace {
lbUStVASave saveText(const wxString& dir, const wxString& name, const wxString& text, wxString& path) {
    // NoDatabase stands for an empty directory name. path is set before the writing, so the caller
    // can name the file after WriteFailed too.
    if (!fileIn(dir, name, path))
        return lbUStVASave::NoDatabase;
    return lbReplaceFile(path, lbToUtf8(text), true) ? lbUStVASave::Written : lbUStVASave::WriteFailed;
}
} // namespace

lbUStVASave lbSaveUStVAPage(const lbUStVAResult& result, wxString& path) {
    return saveText(lbPaths().htmlDir(false), lbUStVAFileName(result.period) + ".htm", lbUStVAPage(result),
                    path);
}

lbUStVASave lbSaveUStVACsv(const lbUStVAResult& result, wxString& path) {
    return saveText(lbPaths().taxDir(), lbUStVAFileName(result.period) + ".csv", lbUStVACsv(result), path);
}
