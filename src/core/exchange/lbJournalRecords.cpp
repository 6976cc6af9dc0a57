/*
 * Reads one month's journal into records and their lines. lbReadJournalMonth brings the bytes to
 * UTF-8, walks them line by line, joins each record with its number through the physical line and
 * turns the amounts into cents. A line whose first field starts with "-" continues the record
 * before it. The first unreadable amount on a side in use stops the reading with a message that
 * lbRecordLabel begins.
 */
#include "core/exchange/lbJournalRecords.h"

#include "core/accounts/lbLineScan.h"
#include "core/audit/lbRecordNumbers.h"
#include "core/store/lbCsvField.h"
#include "core/store/lbDbPaths.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbText.h"
#include "core/store/lbValTest.h"

#include <wx/datetime.h>
#include <wx/filefn.h>

#include <cstdio>
#include <unordered_map>

std::string lbFieldText(const char* p, const lbTextSpan& s) {
    return lbCsvFieldBytes(p, s.begin, s.end);
}

namespace {

std::string trimmed(std::string text) {
    std::size_t b = 0;
    while (b < text.size() && lbIsWhite(text[b]))
        ++b;
    std::size_t e = text.size();
    while (e > b && lbIsWhite(text[e - 1]))
        --e;
    return text.substr(b, e - b);
}

// Cents of an amount as the posting engine reads it (lbValTest::readAmount);
// false for no amount or a negative one. The plain form the entry window
// writes (digits, a comma and one or two decimals) is read here directly.
bool amountCents(const std::string& text, int64_t& cents) {
    // An empty amount is 0 cents and counts as read.
    cents = 0;
    std::size_t i = 0;
    int significant = 0;
    int64_t whole = 0;
    // Leading zeros do not count as significant. The loop stops one digit past the limit, which
    // bounds whole, and the text then goes to readAmount.
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        if (significant > 0 || text[i] != '0')
            ++significant;
        whole = whole * 10 + (text[i] - '0');
        ++i;
        if (significant > lbValTest::maxIntegerDigits)
            break;
    }
    if (i > 0 && significant <= lbValTest::maxIntegerDigits) {
        if (i == text.size()) {
            cents = whole * 100;
            return true;
        }
        // rest counts the comma too: "12,5" has rest 2 and gives 1200 + 50 = 1250, "12,05" has
        // rest 3 and gives 1200 + 0 + 5 = 1205. Other forms, such as "12,", are left to
        // readAmount.
        const std::size_t rest = text.size() - i;
        if (text[i] == ',' && rest >= 2 && rest <= 3 && text[i + 1] >= '0' && text[i + 1] <= '9' &&
            (rest == 2 || (text[i + 2] >= '0' && text[i + 2] <= '9'))) {
            cents = whole * 100 + (text[i + 1] - '0') * 10 + (rest == 3 ? text[i + 2] - '0' : 0);
            return true;
        }
    }
    const lbAmountField field = lbValTest::readAmount(wxString::FromUTF8(text));
    if (field.kind == lbAmountEmpty)
        return true;
    if (field.kind != lbAmountValue)
        return false;
    cents = field.cents;
    return true;
}

} // namespace

bool lbReadDatePrefix(const std::string& text, int& day, int& month, int& year) {
    if (text.size() < 10 || text[2] != '.' || text[5] != '.' || (text.size() > 10 && text[10] != ' '))
        return false;
    int v[8];
    const int at[8] = {0, 1, 3, 4, 6, 7, 8, 9};
    for (int k = 0; k < 8; ++k) {
        const char c = text[static_cast<std::size_t>(at[k])];
        if (c < '0' || c > '9')
            return false;
        v[k] = c - '0';
    }
    // The three results are set before the range check, so they can hold an impossible date when
    // false is returned; a text of the wrong form leaves them untouched.
    day = v[0] * 10 + v[1];
    month = v[2] * 10 + v[3];
    year = v[4] * 1000 + v[5] * 100 + v[6] * 10 + v[7];
    // The month must be checked before it is cast for the day count. With that count "29.02.2023"
    // fails, as that February has 28 days.
    if (month < 1 || month > 12 || day < 1 || year < 1000)
        return false;
    return day <= wxDateTime::GetNumberOfDays(static_cast<wxDateTime::Month>(month - 1), year);
}

std::string lbRecordDateText(const lbJournalRecord& record) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", record.day, record.month, record.year);
    return text;
}

wxString lbRecordLabel(const lbJournalMonth& month, const lbJournalRecord& record) {
    wxString label = "Buchungssatz";
    // A record without a known number has nr 0 and is labelled by its date alone; without a date
    // the raw first field stands in.
    if (record.nr > 0)
        label += wxString::Format(" %lld", static_cast<long long>(record.nr));
    label += " vom " + wxString::FromUTF8(record.day > 0 ? lbRecordDateText(record) : record.stamp);
    return label +
           wxString::Format(" (%s, Zeile %lld)", month.fileName, static_cast<long long>(record.line()));
}

bool lbReadJournalMonth(const wxString& db, int month0, int year, lbJournalMonth& month, wxString& error) {
    month = lbJournalMonth();
    month.month0 = month0;
    month.year = year;
    month.fileName = lbDbPaths::journalFileName(month0, year);
    const wxString path = lbDbPaths(db).journal(month0, year);
    if (path.empty() || !wxFileExists(path))
        return true;
    month.exists = true;
    std::string bytes;
    if (!lbReadFileBytes(path, bytes)) {
        error = U("Das Journal \"") + path + U("\" kann nicht gelesen werden.");
        return false;
    }
    // Converted before any position is taken, because the spans below are offsets into bytes;
    // bytes must not change after this.
    if (!lbIsUtf8Text(bytes))
        bytes = lbToUtf8(lbDecodeText(bytes));
    std::size_t start = 0;
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        start = 3;

    std::unordered_map<int64_t, int64_t> numbers; // physical line -> record number
    // Keyed by the physical line on which a record starts; the first entry for a line wins.
    for (const lbRecordNumber& n : lbRecordNumbersOfFile(db, month.fileName))
        numbers.emplace(n.line, n.nr);

    const lbByteText text{bytes.data()};
    std::vector<lbTextSpan> fields;
    int64_t physical = 0;
    for (std::size_t begin = start; begin < bytes.size();) {
        std::size_t end = bytes.find('\n', begin);
        const std::size_t next = end == std::string::npos ? bytes.size() : end + 1;
        if (end == std::string::npos)
            end = bytes.size();
        // Counted before empty lines are skipped, since the record numbers refer to lines of the
        // file as it stands.
        ++physical;
        const std::size_t lineBegin = begin;
        // Moved on before the checks below, so that a continue goes to the next line.
        begin = next;
        if (end > lineBegin && bytes[end - 1] == '\r')
            --end;
        if (lbTrimmedEnd(text, lineBegin, end) == lineBegin)
            continue; // an empty line belongs to no record
        lbCutFields(text, lineBegin, end, ';', fields, 10);
        auto field = [&](std::size_t i) {
            return i < fields.size() ? lbFieldText(bytes.data(), fields[i]) : std::string();
        };
        const std::string first = field(0);
        // An empty first field also starts a new record, only without a date.
        if (first.empty() || first[0] != '-') {
            lbJournalRecord record;
            record.stamp = first;
            const auto nr = numbers.find(physical);
            record.nr = nr == numbers.end() ? 0 : nr->second;
            // "05.03.2024 14:30:15" has 19 characters, and the 8 from position 11 are the time; a
            // date alone leaves it empty.
            if (lbReadDatePrefix(first, record.day, record.month, record.year) && first.size() >= 19)
                record.time = first.substr(11, 8);
            month.records.push_back(std::move(record));
        } else if (month.records.empty()) {
            continue; // continuation lines before any record belong to none
        }
        // Taken anew for each line, because adding a record can move the others in memory.
        lbJournalRecord& record = month.records.back();
        lbJournalLine line;
        line.line = physical;
        line.debit.account = trimmed(field(1));
        line.debit.name = field(2);
        line.credit.account = trimmed(field(4));
        line.credit.name = field(5);
        line.receipt = trimmed(field(7));
        line.voucher = trimmed(field(8));
        line.remark = field(9);
        // Fields 1 to 3 are the debit's account, name and amount, 4 to 6 the credit's. The
        // pointers lead into line, so the cents must be set before line is moved into the record.
        const std::pair<lbJournalSide*, std::string> sides[] = {{&line.debit, trimmed(field(3))},
                                                                {&line.credit, trimmed(field(6))}};
        for (const auto& [side, amount] : sides) {
            // The amount of a side not in use is not read, so odd text there is no error.
            if (!side->used())
                continue;
            if (!amountCents(amount, side->cents)) {
                // The faulty line is added first, so that the record already holds it when the
                // label asks for its line number.
                record.lines.push_back(line);
                error = lbRecordLabel(month, record) + ": \"" + wxString::FromUTF8(amount) +
                        U("\" ist kein Betrag.");
                return false;
            }
        }
        record.lines.push_back(std::move(line));
    }
    return true;
}
