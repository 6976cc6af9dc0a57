#include "core/accounts/lbKCOb.h"

#include "core/accounts/lbLedgerLine.h"
#include "core/app/lbFu.h"
#include "core/posting/lbIni.h"
#include "core/store/lbBiFi.h"
#include "core/store/lbDbPaths.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbFsOps.h"
#include "core/store/lbFuE.h"
#include "core/store/lbRows.h"
#include "core/store/lbTables.h"

#include <wx/dir.h>
#include <wx/filename.h>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

lbKCOb* lbKO = nullptr;

namespace {

const wxUniChar kSep = ';';

// The stored text of a field (its quotes and doubled quotes read).
wxString spanText(const wxString& text, const lbTextSpan& s) {
    return lbCsvFieldText(text, s.begin, s.end);
}

// Plain cuts at ";" without quote handling, each field trimmed of trailing
// white space; no empty field after a final separator.
void cutPlain(const wxString& line, wxArrayString& fields) {
    fields.Clear();
    const std::size_t end = line.length();
    std::size_t pos = 0;
    while (pos < end) {
        std::size_t cut = line.find(kSep, pos);
        if (cut == wxString::npos)
            cut = end;
        fields.Add(line.substr(pos, lbTrimmedEnd(line, pos, cut) - pos));
        pos = cut + 1;
    }
}

// A field with every ";" replaced by ".", so that a balance line keeps its
// five fields.
wxString noSeparator(const wxString& field) {
    wxString text = field;
    text.Replace(wxS(";"), wxS("."));
    return text;
}

// Calls account(fields) with the first three fields (number, name, type
// code) of every line of the account list's text that has them; the lines
// are cut in place, only as far as the type code.
template <class Account> void eachAccountLine(const wxString& text, Account&& account) {
    std::vector<lbTextSpan> spans;
    lbEachLine(text, text.length(), [&](std::size_t begin, std::size_t stop) {
        lbCutFields(text, begin, stop, kSep, spans, 3);
        if (spans.size() == 3)
            account(spans);
    });
}

std::string lowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The names of the files in dir that are plain ASCII, in lower case (a
// file system that ignores case opens "konto_1200.csv" as "Konto_1200.csv"),
// sorted. A directory that does not exist lists as empty (no sheet in it
// could be opened); false when it cannot be listed.
bool listAsciiNames(const wxString& dir, std::vector<std::string>& names) {
    names.clear();
    const wxCharBuffer path = dir.fn_str();
    DIR* d = ::opendir(path);
    if (d == nullptr) {
        const int error = errno;
        return error == ENOENT || error == ENOTDIR;
    }
    errno = 0;
    while (const dirent* entry = ::readdir(d)) {
        std::string name = entry->d_name;
        if (std::all_of(name.begin(), name.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
            names.push_back(lowerAscii(std::move(name)));
        errno = 0;
    }
    const bool complete = errno == 0;
    ::closedir(d);
    std::sort(names.begin(), names.end());
    return complete;
}

} // namespace

lbKCOb::lbKCOb() = default;

lbKCOb::lbKCOb(TypeLookup typeLookup) : m_typeOf(std::move(typeLookup)) {}

int lbKCOb::typeOf(const wxString& number) const {
    if (m_typeOf)
        return m_typeOf(number);
    const lbIni* ini = lbF != nullptr ? lbF->ini : nullptr;
    return ini != nullptr ? ini->getKoTy(number) : -1;
}

bool lbKCOb::getKFile(wxString& path) const {
    path = lbPaths().accountList();
    return !path.empty() && wxFileName::FileExists(path);
}

bool lbKCOb::getKoMain(wxString& dir, int year) const {
    return yearDir(dir, year, m_makeDirs);
}

bool lbKCOb::yearDir(wxString& dir, int year, bool create) const {
    dir = lbPaths().ledgerYearDir(year);
    // A reader's directory: one that cannot be made holds no sheet either.
    if (create)
        lbFsMakeDirs(dir);
    return !dir.empty();
}

bool lbKCOb::datName(wxString& fileName, const wxString& type, const wxString& number, int year) const {
    return sheetPath(fileName, type, number, year, m_makeDirs);
}

bool lbKCOb::sheetPath(wxString& fileName, const wxString& type, const wxString& number, int year,
                       bool create) const {
    fileName.clear();
    const lbDbPaths paths = lbPaths();
    const int typeNumber = typeNumberOf(number, type);
    if (paths.ledgerSheet(fileName, number, typeNumber, year) != lbSheetPlace::ok)
        return false;
    if (create)
        lbFsMakeDirs(paths.ledgerTypeDir(year, typeNumber));
    return true;
}

int lbKCOb::getArrayStr(const wxString& line, wxArrayString& fields, int index, wxUniChar separator) {
    fields.Clear();
    std::vector<lbTextSpan> spans;
    lbCutFields(line, 0, line.length(), separator, spans);
    if (index < 0) {
        fields.Alloc(spans.size());
        for (const lbTextSpan& s : spans)
            fields.Add(spanText(line, s));
        return static_cast<int>(spans.size());
    }
    if (static_cast<std::size_t>(index) >= spans.size())
        return 0;
    fields.Add(spanText(line, spans[static_cast<std::size_t>(index)]));
    return 1;
}

int lbKCOb::typeNumberOf(const wxString& number, const wxString& type) const {
    if (!type.empty())
        return lbTypeNumber(type);
    const int n = typeOf(number);
    return n < 0 ? -1 : std::min(n, lbOtherTypeNumber);
}

bool lbKCOb::getData(const wxString& number, const wxString& type, int year, int month) {
    return sumSheet(number, type, year, month, m_makeDirs);
}

bool lbKCOb::sumSheet(const wxString& number, const wxString& type, int year, int month, bool makeDirs) {
    m_debitSum = 0;
    m_creditSum = 0;
    m_lastLine.Clear();
    m_earlierLastLines.clear();

    // The sheet is tried first; only when it cannot be read are its
    // directories made (as datName makes them), so that summing the sheets
    // of many accounts costs no directory calls.
    wxString file;
    if (!sheetPath(file, type, number, year, false))
        return false;
    if (sumFile(file, month))
        return true;
    if (makeDirs)
        datName(file, type, number, year);
    return false;
}

std::vector<int> lbKCOb::ledgerYears() const {
    std::vector<int> years;
    const wxString root = lbPaths().ledgerRoot();
    if (root.empty() || !wxFileName::DirExists(root))
        return years;
    wxDir dir(root);
    if (!dir.IsOpened())
        return years;
    wxString name;
    for (bool more = dir.GetFirst(&name, wxS("HB*"), wxDIR_DIRS); more; more = dir.GetNext(&name))
        if (const int year = lbDbPaths::ledgerYearOf(name); year > 0)
            years.push_back(year);
    std::sort(years.begin(), years.end());
    return years;
}

bool lbKCOb::getDataAllYears(const wxString& number, const wxString& type) {
    m_debitSum = 0;
    m_creditSum = 0;
    m_lastLine.Clear();
    m_earlierLastLines.clear();
    const lbDbPaths paths = lbPaths();
    const int typeNumber = typeNumberOf(number, type);
    wxString file;
    if (paths.ledgerSheet(file, number, typeNumber, 0) != lbSheetPlace::ok)
        return false;

    int64_t debit = 0;
    int64_t credit = 0;
    std::vector<wxArrayString> lasts;
    for (int year : ledgerYears()) {
        if (paths.ledgerSheet(file, number, typeNumber, year) != lbSheetPlace::ok || !sumFile(file, -1))
            continue;
        lbAddCents(debit, m_debitSum);
        lbAddCents(credit, m_creditSum);
        lasts.push_back(m_lastLine);
    }
    m_debitSum = debit;
    m_creditSum = credit;
    if (lasts.empty())
        return false;
    m_lastLine = lasts.back();
    lasts.pop_back();
    m_earlierLastLines = std::move(lasts);
    return true;
}

bool lbKCOb::sumFile(const wxString& file, int month) {
    m_debitSum = 0;
    m_creditSum = 0;
    m_lastLine.Clear();
    if (!m_sheet.sum(file, month) || !m_sheet.counted())
        return false;
    m_debitSum = m_sheet.debit();
    m_creditSum = m_sheet.credit();
    getArrayStr(m_sheet.lastLine(), m_lastLine, -1, kSep);
    return true;
}

int lbKCOb::readTyLi(lbRows* list, const wxString& type, int year, int month) {
    wxString path;
    wxString text;
    if (!getKFile(path) || !lbReadTextFile(path, text)) {
        m_salSum = 0;
        m_creditMinusDebit = 0;
        if (list == nullptr)
            m_lines.Clear();
        return 0;
    }
    return readTyLi(list, type, year, month, text);
}

int lbKCOb::readTyLi(lbRows* list, const wxString& type, int year, int month, const wxString& text) {
    const std::vector<int> counts = readTyLists({list}, {type}, year, month, text);
    return counts.empty() ? 0 : counts.front();
}

std::vector<int> lbKCOb::readTyLists(const std::vector<lbRows*>& lists, const std::vector<wxString>& types,
                                     int year, int month, const wxString& text) {
    m_salSum = 0;
    m_creditMinusDebit = 0;
    if (lists.size() < types.size() || std::find(lists.begin(), lists.end(), nullptr) != lists.end())
        m_lines.Clear();
    std::vector<int> counts(types.size(), 0);
    if (lbDatabasePath().empty())
        return counts;

    // The accounts of every type first, then all their sheets summed in one
    // go (on several cores when the books are large), then the rows.
    std::vector<std::vector<BalanceAccount>> accounts(types.size());
    std::vector<wxString> files;
    collectAccounts(types, year, text, accounts, files);
    const std::vector<lbSheetTotal> totals = lbSumSheets(files, month);

    for (std::size_t t = 0; t < types.size(); ++t) {
        lbRows* list = t < lists.size() ? lists[t] : nullptr;
        m_salSum = 0;
        m_creditMinusDebit = 0;
        if (list != nullptr)
            list->deleteAll();
        for (const BalanceAccount& account : accounts[t]) {
            wxString amount;
            wxString side;
            if (account.sheet >= 0 && totals[static_cast<std::size_t>(account.sheet)].counted) {
                const lbSheetTotal& sum = totals[static_cast<std::size_t>(account.sheet)];
                // Wrapping arithmetic (lbAddCents): a sheet edited by hand
                // may hold absurd amounts, and they must not make the sums
                // undefined.
                int64_t magnitude = 0;
                if (sum.credit > sum.debit) {
                    side = wxS("H");
                    magnitude = lbCentsDifference(sum.credit, sum.debit);
                } else if (sum.debit > sum.credit) {
                    side = wxS("S");
                    magnitude = lbCentsDifference(sum.debit, sum.credit);
                } else {
                    side = wxS("N");
                }
                amount = magnitude != 0 ? lbBiFi::forVal(magnitude) : wxString(wxS("0,00"));
                lbAddCents(m_salSum, magnitude);
                lbAddCents(m_creditMinusDebit, lbCentsDifference(sum.credit, sum.debit));
            }

            if (list != nullptr) {
                const int row = list->appendRow();
                for (int c = 0; c < 3; ++c)
                    list->setCell(row, c, account.cells[c]);
                list->setCell(row, 3, amount);
                list->setCell(row, 4, side);
            } else {
                m_lines.Add(account.cells[0] + ';' + account.cells[1] + ';' + account.cells[2] + ';' +
                            amount + ';' + side + ';');
            }
        }
        if (list != nullptr)
            list->refresh();
        counts[t] = static_cast<int>(accounts[t].size());
    }
    return counts;
}

std::vector<wxString> lbKCOb::typeCodes(const wxString& text) {
    std::vector<wxString> others;
    bool known[5] = {};
    eachAccountLine(text, [&](const std::vector<lbTextSpan>& spans) {
        const wxString code = spanText(text, spans[2]);
        const int type = lbTypeNumber(code);
        if (type < lbOtherTypeNumber)
            known[type] = true;
        else if (std::find(others.begin(), others.end(), code) == others.end())
            others.push_back(code);
    });
    std::vector<wxString> types;
    for (int t = 0; t < 5; ++t)
        if (known[t])
            types.push_back(stKoTypes[t].code);
    types.insert(types.end(), others.begin(), others.end());
    return types;
}

void lbKCOb::collectAccounts(const std::vector<wxString>& types, int year, const wxString& text,
                             std::vector<std::vector<BalanceAccount>>& accounts,
                             std::vector<wxString>& files) {
    // Most accounts of a chart have no sheet in a year: a type's sheet
    // directory is listed once, at its first account, and an account whose
    // sheet is not in it is not opened (listed stays false when the listing
    // failed). The type's directories are made once too, as getData would
    // make them for each account.
    struct TypeState {
        bool seen = false;
        bool dirsMade = false;
        bool listed = false;
        std::vector<std::string> sheets;
    };
    std::vector<TypeState> state(types.size());

    // The account list is walked once.
    eachAccountLine(text, [&](const std::vector<lbTextSpan>& spans) {
        const std::size_t codeLength = spans[2].end - spans[2].begin;
        for (std::size_t t = 0; t < types.size(); ++t) {
            const wxString& type = types[t];
            if (codeLength != type.length() || text.compare(spans[2].begin, codeLength, type) != 0)
                continue;
            const wxString number = spanText(text, spans[0]);
            BalanceAccount account;
            account.cells[0] = noSeparator(number);
            account.cells[1] = noSeparator(spanText(text, spans[1]));
            account.cells[2] = noSeparator(spanText(text, spans[2]));

            TypeState& typeState = state[t];
            if (!typeState.dirsMade && m_makeDirs) {
                wxString sheet;
                typeState.dirsMade = datName(sheet, type, number, year);
            }
            if (!typeState.seen) {
                typeState.seen = true;
                const wxString dir = lbPaths().ledgerTypeDir(year, lbTypeNumber(type));
                typeState.listed = !type.empty() && !dir.empty() && listAsciiNames(dir, typeState.sheets);
            }
            const bool noSheet =
                typeState.listed && number.IsAscii() &&
                !std::binary_search(typeState.sheets.begin(), typeState.sheets.end(),
                                    lowerAscii(std::string(lbDbPaths::sheetFileName(number).ToAscii())));
            wxString file;
            if (!noSheet && sheetPath(file, type, number, year, false)) {
                account.sheet = static_cast<int>(files.size());
                files.push_back(file);
            }
            accounts[t].push_back(std::move(account));
        }
    });
}

int64_t lbKCOb::getSalSum(int year, int month) {
    readTyLi(nullptr, "EFE", year, month);
    const int64_t revenue = m_creditMinusDebit;
    readTyLi(nullptr, "EFA", year, month);
    int64_t result = revenue;
    lbAddCents(result, m_creditMinusDebit);
    return result;
}

int lbKCOb::readEBKData(const wxString& number, int year, bool reverse) {
    m_lines.Clear();
    wxString file;
    if (!datName(file, wxString(), number, year) || !wxFileName::FileExists(file))
        return 0;
    wxString text;
    if (!lbReadTextFile(file, text))
        return 0;

    std::vector<lbEBKPair> pairs;
    wxArrayString fields;
    for (const wxString& raw : lbSplitLines(text)) {
        const std::size_t end = lbTrimmedEnd(raw, 0, raw.length());
        if (end <= 10)
            continue;
        cutPlain(raw.substr(0, end), fields);
        lbEBKPair pair;
        if (fields.size() > 5)
            pair.account = fields[5];
        if (fields.size() > 6)
            pair.amount = fields[6];
        // An opening entry in the usual direction counts positive: a "BSP"
        // account credited against the opening-balance account (this sheet's
        // debit field filled), any other account debited against it (this
        // sheet's debit field empty). The opposite direction is a reversal.
        if (fields.size() > 7 && fields[7].length() == 3) {
            const bool debitEmpty = fields[2].empty();
            pair.negated = fields[7] == "BSP" ? debitEmpty : !debitEmpty;
        }
        if (reverse)
            pair.negated = !pair.negated;
        pairs.push_back(std::move(pair));
    }
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const lbEBKPair& a, const lbEBKPair& b) { return a.account < b.account; });
    return calEBKSal(pairs);
}

int lbKCOb::calEBKSal(const std::vector<lbEBKPair>& pairs) {
    m_lines.Clear();
    std::size_t i = 0;
    while (i < pairs.size()) {
        const wxString& account = pairs[i].account;
        // The running sum is kept as an amount text, so every step is rounded
        // to cents and the small nudge of each parsed amount cannot add up.
        wxString sum;
        for (; i < pairs.size() && pairs[i].account == account; ++i) {
            const double value = lbBiFi::stDbl(pairs[i].amount);
            lbFuE::stformatE(sum, lbBiFi::stDbl(sum) + (pairs[i].negated ? 0.0 - value : value), false);
        }
        // Zero test on the magnitude: getLW of "-0,01" would truncate to 0.
        wxString magnitude = sum;
        if (magnitude.StartsWith("-"))
            magnitude.erase(0, 1);
        if (lbBiFi::getLW(magnitude, 100) != 0)
            m_lines.Add(account + "\t" + sum);
    }
    return static_cast<int>(m_lines.size());
}

bool lbKCOb::checkLine(const wxArrayString& fields, int year) {
    if (fields.empty() || !getData(fields[0], wxString(), year, -1))
        return false;
    return fillCmpData(fields);
}

bool lbKCOb::checkLineAllYears(const wxArrayString& fields) {
    if (fields.empty() || !getDataAllYears(fields[0], wxString()))
        return false;
    return fillCmpData(fields);
}

bool lbKCOb::fillCmpData(const wxArrayString& fields) {
    auto stored = [&fields](std::size_t i) { return i < fields.size() ? fields[i] : wxString(); };
    // The date and amount of a ledger line as the account list keeps them.
    auto lastPosting = [](const wxArrayString& ledgerLine) {
        auto at = [&ledgerLine](std::size_t i) { return i < ledgerLine.size() ? ledgerLine[i] : wxString(); };
        const wxString amount = at(2).empty() ? at(4) : at(2);
        return std::make_pair(at(0), amount);
    };
    // The last posting the account list names is the last line of the sheet
    // of its booking date's year, which need not be the latest year: a record
    // booked on a date of an earlier year after one of a later year is
    // written last. Such a stored last posting is right as it is.
    const wxArrayString* lastLine = &m_lastLine;
    const auto storedLast = std::make_pair(stored(KN_DATE_LB), stored(KN_LAST));
    if (lastPosting(m_lastLine) != storedLast)
        for (const wxArrayString& earlier : m_earlierLastLines)
            if (lastPosting(earlier) == storedLast)
                lastLine = &earlier;

    // Built aside first: fields may be the recomputed line of a previous call.
    wxArrayString line;
    for (std::size_t i = 0; i < KN_SUM_S; ++i)
        line.Add(stored(i));
    line.Add(lbBiFi::forVal(m_debitSum));
    line.Add(lbBiFi::forVal(m_creditSum));
    line.Add(m_debitSum == m_creditSum ? wxString("0,00")
                                       : lbBiFi::forVal(lbCentsDifference(m_creditSum, m_debitSum)));
    const auto [lastDate, lastAmount] = lastPosting(*lastLine);
    line.Add(lastDate);
    line.Add(lastAmount);
    for (std::size_t i = KN_LAST + 1; i < fields.size(); ++i)
        line.Add(fields[i]);

    m_debitSum = 0;
    m_creditSum = 0;
    bool differs = false;
    for (std::size_t i = KN_SUM_S; i <= KN_LAST && !differs; ++i)
        differs = line[i] != stored(i);
    m_cmpLine = std::move(line);
    return differs;
}
