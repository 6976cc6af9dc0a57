#include "core/balances/lbEBK.h"

#include "core/accounts/lbKCOb.h"
#include "core/app/lbFu.h"
#include "core/entry/lbRecordCheck.h"
#include "core/ledger/lbAccountText.h"
#include "core/posting/lbBiPost.h"
#include "core/posting/lbIni.h"
#include "core/posting/lbPosting.h"
#include "core/store/lbBuConf.h"
#include "core/store/lbCents.h"
#include "core/store/lbFile.h"
#include "core/store/lbText.h"

#include <initializer_list>

const wchar_t* const lbEBKMark = L"gb";
const wchar_t* const lbEBKKey = L"EBKNr";
const wchar_t* const lbEBKTitle = L"EBK";

namespace {

bool inIndex(const wxString& number) {
    return lbF && lbF->ini && lbF->ini->getKoTy(number) >= 0;
}

} // namespace

wxString lbEBKDefaultAccount() {
    return wxString::FromUTF8("8000 | Eröffnungsbilanzkonto");
}

wxString lbReadAccountOption(const wxString& key) {
    lbBuConf conf(lbDatabasePath);
    wxString text;
    if (!conf.isIni(lbBuConf::kREAKonten) || !conf.readBuN(key, text, lbBuConf::kREAKonten))
        return wxString();
    return text;
}

bool lbSaveAccountOption(const wxString& key, const wxString& text, wxString* path) {
    lbBuConf conf(lbDatabasePath);
    const bool saved = conf.saveBuN(key, text, lbBuConf::kREAKonten);
    if (!saved && path)
        *path = conf.filePath();
    return saved;
}

wxString lbEBKReadAccount() {
    const wxString text = lbReadAccountOption(lbEBKKey);
    return text.empty() ? lbEBKDefaultAccount() : text;
}

bool lbEBKSaveAccount(const wxString& text, wxString* path) {
    return lbSaveAccountOption(lbEBKKey, text, path);
}

wxString lbEBKAccountName(const wxString& text) {
    // The first bar separates, so a name may contain further ones: "8000 | A | B" gives "A | B".
    const int bar = text.Find('|');
    if (bar == wxNOT_FOUND)
        return wxString();
    wxString name = text.Mid(static_cast<size_t>(bar) + 1);
    name.Trim(true).Trim(false);
    return name;
}

int lbEBKPrepRows(lbRows& rows, const wxArrayString& entries) {
    // Amounts, marks, vouchers and remarks of the old rows are lost here, so read() has to run
    // again afterwards to restore the marks.
    rows.deleteAll();
    for (const wxString& entry : entries) {
        const int bar = entry.Find('|');
        if (bar == 0)
            continue;
        const int r = rows.appendRow();
        // An entry without a bar becomes the number as a whole, with an empty name. Blanks before
        // the bar stay in the cell, and lbEBKCheckLine compares numbers exactly.
        rows.setCell(r, EBK_NR, bar == wxNOT_FOUND ? entry : entry.Left(static_cast<size_t>(bar)));
        rows.setCell(r, EBK_NAME, bar == wxNOT_FOUND ? wxString() : entry.Mid(static_cast<size_t>(bar) + 1));
    }
    rows.refresh();
    return rows.rowCount();
}

bool lbEBKCheckLine(lbRows& rows, const wxString& number, const wxString& amount) {
    for (int r = 0; r < rows.rowCount(); ++r) {
        if (rows.cell(r, EBK_NR) == number) {
            rows.setCell(r, EBK_AMOUNT, amount);
            rows.setCell(r, EBK_MARK, lbEBKMark);
            return true;
        }
    }
    return false;
}

bool lbEBKHasUnbooked(const lbRows& rows) {
    for (int r = 0; r < rows.rowCount(); ++r)
        if (rows.cell(r, EBK_MARK) != lbEBKMark && !rows.cell(r, EBK_AMOUNT).Strip(wxString::both).empty())
            return true;
    return false;
}

bool lbEBKCellCents(const wxString& cell, int64_t& cents) {
    return lbParseCents(cell, cents, true);
}

wxString lbEBKTypedCell(int column, const wxString& typed) {
    wxString text = typed;
    text.Replace(";", " ");
    int64_t cents = 0;
    if (column == EBK_AMOUNT && lbEBKCellCents(text, cents))
        text.Replace(".", "");
    return text;
}

wxString lbEBKSum(const lbRows& rows) {
    if (rows.rowCount() == 0)
        return wxString();
    int64_t sum = 0;
    for (int r = 0; r < rows.rowCount(); ++r) {
        int64_t cents = 0;
        // For example "1.500,50", "abc" and "250" add 150050, nothing and 25000 cents, which gives
        // "1750,50".
        if (lbEBKCellCents(rows.cell(r, EBK_AMOUNT), cents))
            sum += cents;
    }
    return lbFormatCents(sum);
}

int lbEBKGetLines(const lbRows& rows, const wxString& accountText, bool aktiva, wxArrayString& lines,
                  std::vector<int>& rowOfLine, int* badRow) {
    lines.clear();
    rowOfLine.clear();
    const wxString ebkNr = lbCleanField(lbAccountTextNumber(accountText));
    const wxString ebkName = lbCleanField(lbEBKAccountName(accountText));
    for (int r = 0; r < rows.rowCount(); ++r) {
        if (!rows.cell(r, EBK_MARK).empty())
            continue;
        const wxString cell = rows.cell(r, EBK_AMOUNT);
        int64_t cents = 0;
        if (!lbEBKCellCents(cell, cents)) {
            if (cell.Strip(wxString::both).empty())
                continue;
            if (badRow)
                *badRow = r;
            lines.clear();
            rowOfLine.clear();
            return -1;
        }
        if (cents == 0)
            continue;
        const wxString amount = lbFormatCents(cents);
        const wxString nr = lbCleanField(rows.cell(r, EBK_NR));
        const wxString name = lbCleanField(rows.cell(r, EBK_NAME));
        const wxString row = nr + '\t' + name + '\t' + amount + '\t';
        const wxString ebk = ebkNr + '\t' + ebkName + '\t' + amount + '\t';
        // Entry date empty; voucher; remark.
        const wxString line = (aktiva ? row + ebk : ebk + row) + '\t' +
                              lbCleanField(rows.cell(r, EBK_VOUCHER)) + '\t' +
                              lbCleanField(rows.cell(r, EBK_REMARK)) + '\t';
        lines.Add(line);
        rowOfLine.push_back(r);
    }
    return static_cast<int>(lines.size());
}

// ---- the window's state -------------------------------------------------------

int lbEBK::read(lbRows& aktiva, lbRows& passiva, const wxString& accountText, int year, lbKCOb& queries) {
    if (aktiva.rowCount() + passiva.rowCount() < 1)
        return 0;
    // Set before the query, so a year without opening bookings also counts as read and can be
    // booked.
    m_read = true;
    m_year = year;
    m_account = lbAccountTextNumber(accountText);

    // One read of the opening-balance account's sheet serves both pages; an
    // account of the other page simply finds no row.
    int marked = 0;
    const int n = queries.readEBKData(m_account, year, false);
    for (int i = 0; i < n; ++i) {
        const wxString& line = queries.resultLines()[static_cast<size_t>(i)];
        const wxString number = line.BeforeFirst('\t');
        const wxString amount = line.AfterFirst('\t');
        for (lbRows* page : {&aktiva, &passiva})
            if (lbEBKCheckLine(*page, number, amount))
                ++marked;
    }
    aktiva.refresh();
    passiva.refresh();
    return marked;
}

wxString lbEBK::editBeforeReadingMessage() {
    return wxString::FromUTF8(
        "Keine Konten gelesen!\nZuerst \"Liste lesen\" drücken, dann eine Zeile wählen.");
}

lbEBKBookResult lbEBK::book(lbRows& page, bool aktiva, const wxString& accountText, int year) {
    lbEBKBookResult result;
    if (lbDatabasePath().empty())
        return result;
    auto refuse = [&result](const wxString& message, const wxString& title) {
        result.message = message;
        result.title = title;
        return result;
    };

    // Booking needs the marks of the very year and account it books into.
    const wxString account = lbAccountTextNumber(accountText);
    if (!m_read || year != m_year || account != m_account)
        return refuse("Keine Konten gelesen!", "Konten");
    if (!inIndex(account))
        return refuse(lbUnknownAccountMessage(account), lbEBKTitle);

    wxArrayString lines;
    std::vector<int> rowOfLine;
    int badRow = -1;
    if (lbEBKGetLines(page, accountText, aktiva, lines, rowOfLine, &badRow) < 0)
        return refuse(wxString::FromUTF8("Kein gültiger Betrag bei Konto ") + page.cell(badRow, EBK_NR) + "!",
                      lbEBKTitle);
    for (int row : rowOfLine) {
        wxString number = page.cell(row, EBK_NR);
        number.Trim(true).Trim(false);
        if (!inIndex(number))
            return refuse(lbUnknownAccountMessage(page.cell(row, EBK_NR)), lbEBKTitle);
    }

    wxString notice;
    if (!lines.empty()) {
        const lbBiPostResult posted =
            lbPostBiLines(lines, lbJetzt(wxDateTime(1, wxDateTime::Jan, year)), year);
        notice = posted.message;
        if (!posted.failedPath.empty())
            return refuse(posted.message, lbEBKTitle);
        for (size_t i = 0; i < posted.lineResults.size(); ++i) {
            if (posted.lineResults[i] <= 0)
                continue;
            const int row = rowOfLine[i];
            int64_t cents = 0;
            lbEBKCellCents(page.cell(row, EBK_AMOUNT), cents);
            page.setCell(row, EBK_AMOUNT, lbFormatCents(cents));
            page.setCell(row, EBK_MARK, lbEBKMark);
            result.postedRows.push_back(row);
        }
        result.posted = posted.posted;
        page.refresh();
    }
    result.message = wxString::Format("%d Zeilen gebucht!", result.posted);
    if (!notice.empty())
        result.message = notice + "\n\n" + result.message;
    result.title = lbEBKTitle;
    return result;
}
