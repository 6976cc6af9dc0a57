/*
 * Reads and edits the account items held in a line record from position 8 on. Lookups compare the
 * type at positions 2 to 4, then split the accounts text and compare whole trimmed numbers;
 * removal uses the same number comparison. Typed percentages go through lbStShareText() before
 * they become part of an item. The two editing functions change one record in place and do not
 * look at its type, so the caller has to pick the right record.
 */
#include "core/statements/lbStItems.h"

#include "core/store/lbFuE.h"

#include <cmath>

wxArrayString lbStItems(const wxString& accounts) {
    wxArrayString items;
    // The '\0' switches off wxSplit's escape character, so a backslash in the text stays an
    // ordinary character.
    for (wxString item : wxSplit(accounts, ';', '\0')) {
        item.Trim(true);
        if (!item.empty())
            items.Add(item);
    }
    return items;
}

wxString lbStItemNumber(const wxString& item) {
    wxString number = item.BeforeFirst(':');
    return number.Trim(true).Trim(false);
}

wxString lbStShareText(const wxString& typed) {
    wxString text = typed;
    const double percent = lbFuE::stDbl(text);
    // Written as a negated range test so that a NaN, for which both comparisons are false, also
    // ends as a full assignment.
    if (!(percent > 0.0 && percent < 100.0))
        return wxString();
    // Hundredths of a percent; a share that rounds to 0 or 100 is no share.
    const long hundredths = std::lround(percent * 100.0);
    // Needed although the range was tested above: 99.996 gives 10000 hundredths and 0.004 gives 0.
    if (hundredths <= 0 || hundredths >= 10000)
        return wxString();
    if (hundredths % 100 == 0)
        return wxString::Format("%ld", hundredths / 100);
    // 33.333 gives 3333 hundredths and so "33,33"; %02ld keeps the zero in "5,05".
    return wxString::Format("%ld,%02ld", hundredths / 100, hundredths % 100);
}

wxString lbStShareItem(const wxString& number, const wxString& typed) {
    const wxString share = lbStShareText(typed);
    return share.empty() ? number : number + ":" + share;
}

namespace {

wxString recordType(const wxString& record) {
    return record.length() > 4 ? record.Mid(2, 3) : wxString();
}

// The item of the account in a record, empty when it holds none.
wxString itemOf(const wxString& record, const wxString& number) {
    if (record.length() <= 8)
        return wxString();
    for (const wxString& item : lbStItems(record.Mid(8)))
        if (lbStItemNumber(item) == number)
            return item;
    return wxString();
}

} // namespace

int lbStFindLine(const wxArrayString& records, const wxString& number, const wxString& type) {
    for (size_t i = 0; i < records.size(); ++i)
        if (recordType(records[i]) == type && !itemOf(records[i], number).empty())
            return static_cast<int>(i);
    return -1;
}

int lbStFindAllOc(const wxArrayString& records, wxArrayString& out, const wxString& number,
                  const wxString& type) {
    out.Clear();
    for (size_t i = 0; i < records.size(); ++i) {
        if (recordType(records[i]) != type)
            continue;
        // An account that stands twice in one record still gives one occurrence, made from its
        // first item.
        const wxString item = itemOf(records[i], number);
        if (!item.empty())
            out.Add(item + wxString::Format("#%d", static_cast<int>(i)));
    }
    return static_cast<int>(out.size());
}

bool lbStRemoveAccount(wxString& record, const wxString& number) {
    if (record.length() <= 8)
        return false;
    // The pieces between the separators, kept exactly; a piece of the
    // account goes together with the ";" after it.
    const wxArrayString pieces = wxSplit(record.Mid(8), ';', '\0');
    // For "14000;4000;" the pieces are "14000", "4000" and an empty one after the final ";". The
    // first is kept with its ";", the second dropped, and the empty last piece adds nothing, which
    // leaves "14000;".
    wxString kept;
    bool removed = false;
    for (size_t k = 0; k < pieces.size(); ++k) {
        const bool last = k + 1 == pieces.size();
        // Blank pieces are kept even when the number searched for is empty.
        if (!wxString(pieces[k]).Trim(true).empty() && lbStItemNumber(pieces[k]) == number) {
            removed = true;
            continue;
        }
        kept += pieces[k];
        if (!last)
            kept += ";";
    }
    if (removed)
        record = record.Left(8) + kept;
    return removed;
}

void lbStAddItem(wxString& record, const wxString& item) {
    // A short record is filled up with tabs so that the accounts text cannot start before position
    // 8, where the readers expect it.
    while (record.length() < 8)
        record += "\t";
    if (!record.EndsWith(";"))
        record += ";";
    record += item + ";";
}
