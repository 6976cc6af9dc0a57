#include "core/accounts/lbAccountList.h"

#include "core/accounts/lbKCOb.h"
#include "core/app/lbFu.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbFold.h"
#include "core/store/lbTables.h"
#include "core/store/lbText.h"
#include "core/store/lbValTest.h"

#include <cerrno>
#include <climits>

bool lbParseAccountKey(const wxString& text, long& value) {
    const size_t len = text.length();
    size_t pos = 0;
    while (pos < len && (text[pos] == ' ' || text[pos] == '\t'))
        ++pos;
    bool negative = false;
    if (pos < len && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    if (pos >= len)
        return false;
    // Accumulated as a negative number so that LONG_MIN fits as well.
    long result = 0;
    for (; pos < len; ++pos) {
        const wxUniChar c = text[pos];
        if (c < '0' || c > '9')
            return false;
        const int digit = static_cast<int>(c.GetValue() - '0');
        // Tests before multiplying, since signed overflow is undefined. With a 64-bit long and
        // result -922337203685477580, the digit 8 passes and gives exactly LONG_MIN, while 9 makes
        // the limit -922337203685477579 and is refused.
        if (result < (LONG_MIN + digit) / 10)
            return false;
        result = result * 10 - digit;
    }
    if (!negative) {
        // LONG_MIN has no positive counterpart, so its digits are accepted only with a minus sign.
        if (result == LONG_MIN)
            return false;
        result = -result;
    }
    value = result;
    return true;
}

// Compares instead of returning a - b, which could overflow for keys far apart.
int stCompareFunction(long a, long b) {
    if (a > b)
        return 1;
    if (a < b)
        return -1;
    return 0;
}

wxString lbAccountNumberRefusal(const wxArrayString& numbers) {
    // Control characters are shown by their code so that the message says
    // what is wrong with a number that looks blank.
    wxString shown;
    for (const wxString& number : numbers) {
        wxString visible;
        for (const wxUniChar c : number) {
            const wxUint32 v = c.GetValue();
            if (v < 0x20 || v == 0x7f || (v >= 0x80 && v < 0xa0))
                visible += wxString::Format("<%02X>", static_cast<unsigned>(v));
            else
                visible += c;
        }
        if (!shown.empty())
            shown += ", ";
        shown += "\"" + visible + "\"";
    }
    const bool one = numbers.size() == 1;
    return wxString::FromUTF8(one ? "Die Kontonummer " : "Die Kontonummern ") + shown +
           wxString::FromUTF8(one ? " ist nicht zulässig" : " sind nicht zulässig") +
           wxString::FromUTF8(
               ".\nEine Kontonummer darf nicht leer, \".\" oder \"..\" sein und keinen "
               "\"/\", \"\\\" und kein Steuerzeichen enthalten.\nSie hat höchstens 64 Zeichen.");
}

bool lbSearchHit(const wxString& cell, const wxString& pattern, bool fromStart) {
    if (cell.empty())
        return false;
    return lbFoldCase(cell).Matches((fromStart ? "" : "*") + lbFoldCase(pattern) + "*");
}

bool lbPickerMatch(const wxString& entry, const wxString& typed) {
    const wxString wanted = lbFoldCase(wxString(typed).Trim(true).Trim(false));
    if (wanted.empty())
        return true;
    // An entry without a TAB counts as a number with an empty name.
    const int tab = entry.Find('\t');
    const wxString number = tab == wxNOT_FOUND ? entry : entry.Left(static_cast<size_t>(tab));
    const wxString name = tab == wxNOT_FOUND ? wxString() : entry.Mid(static_cast<size_t>(tab) + 1);
    // Typing "12" finds number 1200 but not 4120, while "bank" also finds the name Postbank.
    return lbFoldCase(number).StartsWith(wanted) || lbFoldCase(name).Contains(wanted);
}

wxString lbAccountFieldText(int index, const wxString& typed) {
    if (index >= 0 && index <= 3)
        return lbCleanField(typed);
    const wxString text = lbCleanLineText(typed);
    return index >= 4 && index <= 6 ? lbValTest::plainAmount(text) : text;
}

namespace {
const wchar_t* const kOtherLabel = L"sonstiges Konto";
const wchar_t* const kOtherCode = L"DIV";
} // namespace

wxString lbTypeChoiceLabel(int index) {
    // The first five choices come from stKoTypes; the sixth exists only here, as kOtherLabel and
    // kOtherCode.
    if (index >= 0 && index < 5)
        return stKoTypes[index].label;
    if (index == 5)
        return kOtherLabel;
    return wxString();
}

wxString lbTypeChoiceCode(int index) {
    if (index >= 0 && index < 5)
        return stKoTypes[index].code;
    if (index == 5)
        return kOtherCode;
    return wxString();
}

int lbTypeChoiceOf(const wxString& code) {
    // An empty code has to be caught first, or it would fall among the unknown codes and select
    // choice 5.
    if (code.empty())
        return 0;
    return lbTypeNumber(code); // 0..4 for the known codes, 5 for the rest
}

wxString lbImportItem(const wxString& line, wxUniChar separator) {
    const int len = static_cast<int>(line.length());
    const int end0 = lbFu::scanString(line, separator, 0, len);
    // A TAB inside a field would shift the fields of the import line (the
    // type chosen for it would be lost); blanks around a number would make
    // an account no posting can name.
    const wxString first = lbCleanLineText(line.Mid(0, end0)).Trim(true).Trim(false);
    if (first.empty())
        return wxString();
    wxString second;
    if (end0 < len) {
        const int end1 = lbFu::scanString(line, separator, end0 + 1, len);
        second = lbCleanLineText(line.Mid(end0 + 1, end1 - end0 - 1));
    }
    return first + "\t" + second;
}

wxString lbImportLine(const wxString& item, int typeIndex) {
    if (item.empty() || item.Contains("#"))
        return wxString();
    return item + "\t" + lbTypeChoiceCode(typeIndex);
}

long lbSplitImportLine(const wxString& line, wxArrayString& fields) {
    fields.Clear();
    const size_t len = line.length();
    size_t start = 0;
    for (int k = 0; k < 3; ++k) {
        if (start >= len) {
            fields.Add(wxString());
            continue;
        }
        size_t tab = line.find('\t', start);
        if (tab == wxString::npos)
            tab = len;
        wxString field = line.Mid(start, tab - start);
        // The import keeps a quoted field with its quotes; in the account list
        // the cell holds the text alone, as reading the list file gives it back.
        // Kept quotes would be written as ""…"" and break the line on reading.
        if (field.length() > 1 && field[0] == '"' && field.Last() == '"')
            field = field.Mid(1, field.length() - 2);
        field = lbCleanLineText(field);
        if (k == 0)
            field.Trim(true).Trim(false); // the number, also inside quotes
        fields.Add(field);
        start = tab + 1;
    }
    long number = 0;
    if (!lbParseAccountKey(fields[0], number))
        number = 0;
    return number;
}

std::vector<std::pair<wxString, wxString>> lbAccountsOfList(const wxString& accountList) {
    std::vector<std::pair<wxString, wxString>> out;
    wxArrayString fields;
    for (const wxString& line : lbSplitLines(accountList)) {
        if (lbKCOb::getArrayStr(line, fields, -1, ';') < 1)
            continue;
        const wxString nr = lbTrimmed(fields[0]);
        if (!nr.empty())
            out.emplace_back(nr, fields.size() > 1 ? fields[1] : wxString());
    }
    return out;
}
