/*
 * Turns the bytes of an MT940 file into the statements and entries of an lbBankFile. lbReadMt940
 * decodes the text, cuts it into lines and gathers each tag with its continuation lines; a field
 * goes to Reader::apply only when the next tag, the end of a message or the end of the text shows
 * that it is complete. Reader builds one statement at a time in current and moves it into the file
 * in finish, once both balances are there. Entries are accepted only between the opening and the
 * closing balance, and a failure leaves no statements in the file.
 */
#include "core/exchange/lbMt940.h"

#include "core/store/lbFileIO.h"
#include "core/store/lbText.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// A line of an MT940 file longer than this is no MT940 (they have 65 characters).
constexpr size_t kMaxLine = 2000;

// The tag of a line ":61:" -> "61", ":60F:" -> "60F"; empty when the line starts no tag.
wxString tagOf(const wxString& line, size_t& contentAt) {
    // A tag has two digits, at most one letter and a closing colon. For ":60F:" end moves from 3
    // to 4, contentAt becomes 5 and the result is "60F"; for ":61:" contentAt is 4. Without a tag
    // contentAt is left alone, so it may be used only after a result that is not empty.
    if (line.length() < 4 || line[0] != ':' || !lbIsAsciiDigit(line[1]) || !lbIsAsciiDigit(line[2]))
        return wxString();
    size_t end = 3;
    if (end < line.length() && lbIsAsciiLetter(line[end]))
        ++end;
    if (end >= line.length() || line[end] != ':')
        return wxString();
    contentAt = end + 1;
    return line.Mid(1, end - 1);
}

// YYMMDD as "dd.mm.yyyy" (years 2000 to 2099); year receives the year.
bool shortDate(const wxString& text, size_t pos, wxString& out, int& year) {
    // "240306" gives 24, 3 and 6. A negative result means that the digits are missing; whether the
    // day exists in the calendar is left to lbBankDate().
    const int y = lbDigitsAt(text, pos, 2), m = lbDigitsAt(text, pos + 2, 2),
              d = lbDigitsAt(text, pos + 4, 2);
    if (y < 0 || m < 0 || d < 0)
        return false;
    year = 2000 + y;
    return lbBankDate(year, m, d, out);
}

// An MT940 amount: digits, a comma, at most two decimals ("1000,00", "1000,").
bool amountAt(const wxString& text, size_t& pos, int64_t& cents) {
    // pos moves past the digits and commas, even when the amount is then refused: in "1000,00NTRF"
    // it stops on the "N", where entry() reads the booking type. The comma is required, so "1000"
    // alone is no amount.
    const size_t start = pos;
    while (pos < text.length() && (lbIsAsciiDigit(text[pos]) || text[pos] == ','))
        ++pos;
    const wxString amount = text.Mid(start, pos - start);
    return amount.Find(',') != wxNOT_FOUND && lbBankReadAmount(amount, ',', 0, false, cents);
}

struct Reader {
    Reader(lbBankFile& f, wxString& e) : file(f), error(e) {}
    lbBankFile& file;
    wxString& error;
    bool open = false; // a statement is being read
    bool hasOpening = false, hasClosing = false;
    lbBankStatement current;
    // For a further part that begins with a second opening balance this is the line of that
    // balance.
    int openedAt = 0;       // line of the statement's ":20:"
    bool entryOpen = false; // the last tag was ":61:" (its ":86:" may follow)

    bool fail(int line, const wxString& text) {
        error = wxString::Format("Zeile %d: ", line) + text;
        return false;
    }

    // The statement read so far joins the file; it needs both balances.
    bool finish(int line) {
        if (!open)
            return true;
        open = false;
        entryOpen = false;
        if (!hasOpening || !hasClosing)
            return fail(line,
                        wxString::Format(wxString::FromUTF8("Der Kontoauszug ab Zeile %d hat keinen %s; so "
                                                            "lässt er sich nicht prüfen."),
                                         openedAt,
                                         hasOpening ? wxString::FromUTF8("Endsaldo (:62F:)")
                                                    : wxString::FromUTF8("Anfangssaldo (:60F:)")));
        current.hasBalances = true;
        if (current.currency.empty())
            current.currency = "EUR";
        file.statements.push_back(std::move(current));
        current = lbBankStatement();
        return true;
    }

    // Closes the statement before it first, so a new ":20:" also ends one that no end-of-message
    // line has closed; a balance missing there is then reported at the new line.
    bool start(int line, const wxString& id, const wxString& ownIban) {
        if (!finish(line))
            return false;
        open = true;
        hasOpening = hasClosing = false;
        openedAt = line;
        current = lbBankStatement();
        current.id = id;
        current.ownIban = ownIban;
        return true;
    }

    bool balance(int line, const wxString& tag, const wxString& content, int64_t& out) {
        // C or D, YYMMDD, currency, amount: "C240306EUR1000,00".
        wxString date;
        int year = 0;
        // The parts sit at fixed places: the sign at 0, the date from 1, the currency from 7, the
        // amount from 10. "C240306EUR1000,00" gives 100000 cents, the same with "D" gives -100000.
        // out is written only when everything could be read.
        size_t pos = 10;
        int64_t cents = 0;
        if (content.length() < 11 || (content[0] != 'C' && content[0] != 'D') ||
            !shortDate(content, 1, date, year) || !amountAt(content, pos, cents))
            return fail(line, wxString::FromUTF8("Der Saldo :") + tag + ":" + content.Left(40) +
                                  wxString::FromUTF8(" ist nicht lesbar."));
        const wxString currency = content.Mid(7, 3);
        if (currency != "EUR")
            return fail(line, "Das Konto wird in " + currency +
                                  wxString::FromUTF8(" geführt; gebucht werden nur Beträge in Euro (EUR)."));
        current.currency = currency;
        out = content[0] == 'C' ? cents : -cents;
        return true;
    }

    // Reads the field from left to right with pos on the next part. content is the first line,
    // more the joined lines below it, which serve as info until details() finds a posting text.
    // The entry gets one transaction with its own amount and direction, which details() completes.
    bool entry(int line, const wxString& content, const wxString& more) {
        // YYMMDD [MMDD] C|D|RC|RD [funds code] amount type(4) reference [//bank reference]
        lbBankEntry e;
        e.where = line;
        int year = 0;
        if (!shortDate(content, 0, e.valueDate, year))
            return fail(line,
                        wxString::FromUTF8("Das Valutadatum des Umsatzes ist ungültig: ") + content.Left(40));
        size_t pos = 6;
        // Stands when the booking date is missing, since that part is optional.
        e.bookingDate = e.valueDate;
        const int month = lbDigitsAt(content, 6, 2), day = lbDigitsAt(content, 8, 2);
        if (month >= 0 && day >= 0) {
            // The booking date has no year: the value date's, or the one
            // next to it across the turn of the year.
            const int valueMonth = lbDigitsAt(content, 2, 2);
            // A value date of 240102 with the booking date 1229 belongs to 2023, one of 231229
            // with 0102 to 2024; otherwise both dates share the year.
            int bookYear = year;
            if (month == 12 && valueMonth == 1)
                --bookYear;
            else if (month == 1 && valueMonth == 12)
                ++bookYear;
            if (!lbBankDate(bookYear, month, day, e.bookingDate))
                return fail(line, wxString::FromUTF8("Das Buchungsdatum des Umsatzes ist ungültig: ") +
                                      content.Left(40));
            pos = 10;
        }
        if (lbIsText(content.Mid(pos, 2), "RC") || lbIsText(content.Mid(pos, 2), "RD")) {
            e.reversal = true;
            // The reversal of a credit takes money out, of a debit brings it in.
            e.credit = content[pos + 1] == 'D';
            pos += 2;
        } else if (pos < content.length() && (content[pos] == 'C' || content[pos] == 'D')) {
            e.credit = content[pos] == 'C';
            pos += 1;
        } else {
            return fail(line,
                        wxString::FromUTF8("Soll oder Haben (C/D) des Umsatzes fehlt: ") + content.Left(40));
        }
        // The letter is optional and cannot be mistaken for the amount, which begins with a digit
        // or a comma: "CR1000,00" and "C1000,00" read alike.
        if (pos < content.length() && lbIsAsciiLetter(content[pos]))
            ++pos; // the third letter of the currency
        if (!amountAt(content, pos, e.cents))
            return fail(line,
                        wxString::FromUTF8("Der Betrag des Umsatzes ist nicht lesbar: ") + content.Left(40));
        if (pos + 4 > content.length())
            return fail(line, wxString::FromUTF8("Die Buchungsart des Umsatzes fehlt: ") + content.Left(40));
        e.code = content.Mid(pos, 4);
        pos += 4;
        const wxString refs = content.Mid(pos);
        const int slash = refs.Find("//");
        e.ownRef = lbBankReference(slash == wxNOT_FOUND ? refs : refs.Left(slash));
        e.bankRef = slash == wxNOT_FOUND ? wxString() : lbBankReference(refs.Mid(slash + 2));
        lbBankTx tx;
        tx.cents = e.cents;
        tx.credit = e.credit;
        e.info = lbBankCleanText(more);
        e.txs.push_back(std::move(tx));
        // A zero entry only leaves a note. It returns before entryOpen is set, so an ":86:" after
        // it is passed over instead of landing on the entry before.
        if (e.cents == 0) {
            file.notes.Add(
                wxString::Format(wxString::FromUTF8("Zeile %d: Umsatz über 0,00, nicht übernommen."), line));
            return true;
        }
        // The entries of the open statement are not part of file yet and are added to its count.
        // The test comes before the push, so the limit itself can still be reached.
        if (file.entryCount() + current.entries.size() >= lbBankMaxEntries)
            return fail(line, wxString::Format(wxString::FromUTF8("Die Datei hat mehr als %zu Umsätze."),
                                               lbBankMaxEntries));
        current.entries.push_back(std::move(e));
        entryOpen = true;
        return true;
    }

    // Completes the entry read last. entryOpen is cleared at once, so a second ":86:" in a row
    // changes nothing, and one behind a balance finds the flag already cleared by apply().
    void details(const wxString& content) {
        if (!entryOpen || current.entries.empty())
            return;
        entryOpen = false;
        lbBankEntry& e = current.entries.back();
        lbBankTx& tx = e.txs.front();
        wxString purpose, name, iban, info;
        // Three digits and then a character that is neither digit nor letter mark the structured
        // form; that character is the separator for the rest, whichever it is. Other content is
        // taken as remittance text as a whole.
        const bool structured = content.length() >= 4 && lbIsAsciiDigit(content[0]) &&
                                lbIsAsciiDigit(content[1]) && lbIsAsciiDigit(content[2]) &&
                                !lbIsAsciiDigit(content[3]) && !lbIsAsciiLetter(content[3]);
        if (!structured) {
            purpose = content;
        } else {
            e.code = content.Left(3);
            const wxUniChar sep = content[3];
            size_t pos = 3;
            // "166?00MIETE?20SVWZ+Mai?21 2024" gives the code "166", the info "MIETE" and the
            // purpose "SVWZ+Mai 2024". Parts of the same kind are joined without a blank, and
            // numbers without a branch below, such as 30, are dropped.
            while (pos < content.length()) {
                // A sub-field: the separator, two digits, the text up to the next one.
                const int field = lbDigitsAt(content, pos + 1, 2);
                if (content[pos] != sep || field < 0) {
                    ++pos;
                    continue;
                }
                size_t end = pos + 3;
                // A separator ends the value only when two digits follow it, so a "?" inside the
                // text stays part of it.
                while (end < content.length() &&
                       !(content[end] == sep && lbDigitsAt(content, end + 1, 2) >= 0))
                    ++end;
                const wxString value = content.Mid(pos + 3, end - pos - 3);
                if (field == 0)
                    info += value;
                else if ((field >= 20 && field <= 29) || (field >= 60 && field <= 63))
                    purpose += value;
                else if (field == 31)
                    iban += value;
                else if (field == 32 || field == 33)
                    name += value;
                pos = end;
            }
        }
        wxString text, endToEnd;
        lbSplitSepaText(purpose, text, endToEnd);
        // An account given as its own sub-field goes before the "IBAN+" tag of the remittance
        // text, which is read up to the next blank or the end.
        if (iban.empty()) {
            const int at = purpose.Find("IBAN+");
            if (at != wxNOT_FOUND)
                iban = purpose.Mid(at + 5).BeforeFirst(' ');
        }
        if (!info.empty())
            e.info = lbBankCleanText(info);
        tx.text = lbBankCleanText(text);
        tx.counterparty = lbBankCleanText(name);
        tx.counterIban = lbNormaliseIban(lbBankCleanText(iban));
        tx.endToEnd = endToEnd;
    }

    bool apply(int line, const wxString& tag, const wxArrayString& lines) {
        wxString content;
        // Lines are joined without a separator, so a word or reference broken at the line end
        // becomes whole again.
        for (const wxString& l : lines)
            content += l;
        const wxString first = lines.empty() ? wxString() : lines[0];
        // Only the ":86:" right after an entry belongs to it.
        if (!lbIsText(tag, "86"))
            entryOpen = false;
        if (lbIsText(tag, "20"))
            return start(line, lbBankCleanText(content), wxString());
        if (!open)
            return fail(line, ":" + tag + wxString::FromUTF8(": vor dem Beginn eines Kontoauszugs (:20:)."));
        if (lbIsText(tag, "25")) {
            current.ownIban = lbNormaliseIban(lbBankCleanText(content));
        } else if (lbIsText(tag, "28C")) {
            current.id += "/" + lbBankCleanText(content);
        } else if (lbIsText(tag, "60F") || lbIsText(tag, "60M")) {
            if (hasOpening) {
                // A further part of the statement: a statement of its own.
                if (!hasClosing)
                    return fail(line, wxString::FromUTF8("Ein zweiter Anfangssaldo ohne Endsaldo davor."));
                // Copies, because start() takes references and empties current before it reads
                // them; the new part keeps the id and the account of the statement.
                const wxString id = current.id, own = current.ownIban;
                if (!start(line, id, own))
                    return false;
            }
            hasOpening = balance(line, tag, content, current.opening);
            return hasOpening;
        } else if (lbIsText(tag, "61")) {
            if (!hasOpening || hasClosing)
                return fail(line, wxString::FromUTF8(
                                      "Ein Umsatz (:61:) steht nicht zwischen Anfangs- und Endsaldo."));
            wxString more;
            for (size_t i = 1; i < lines.size(); ++i)
                more += lines[i];
            return entry(line, first, more);
        } else if (lbIsText(tag, "86")) {
            details(content);
        } else if (lbIsText(tag, "62F") || lbIsText(tag, "62M")) {
            if (!hasOpening)
                return fail(line, wxString::FromUTF8("Ein Endsaldo ohne Anfangssaldo (:60F:)."));
            hasClosing = balance(line, tag, content, current.closing);
            return hasClosing;
        }
        // Within an open statement a tag without a branch above is accepted and has no effect.
        return true;
    }
};

// Tags whose value is not used are listed too, because a tag ends the value of the one before it.
// The order here does not matter, as the hits are sorted by position.
const char* const kSepaTags[] = {"EREF+", "KREF+", "MREF+", "CRED+", "DEBT+", "COAM+", "OAMT+",
                                 "SVWZ+", "ABWA+", "ABWE+", "IBAN+", "BIC+",  "SQTP+", "PURP+"};

} // namespace

// Both results are emptied before purpose is read, so neither may be the same string as purpose.
void lbSplitSepaText(const wxString& purpose, wxString& text, wxString& endToEnd) {
    text.clear();
    endToEnd.clear();
    struct Tag {
        size_t at;
        wxString name;
    };
    std::vector<Tag> tags;
    for (const char* name : kSepaTags) {
        const wxString t(name);
        for (size_t at = purpose.find(t); at != wxString::npos; at = purpose.find(t, at + t.length()))
            tags.push_back({at, t});
    }
    if (tags.empty()) {
        text = lbBankCleanText(purpose);
        return;
    }
    std::sort(tags.begin(), tags.end(), [](const Tag& a, const Tag& b) { return a.at < b.at; });
    for (size_t i = 0; i < tags.size(); ++i) {
        // For "EREF+R-17 SVWZ+Miete" the tags stand at 0 and 10: the first value is cut from 5 to
        // 10, the second from 15 to the end. Two tags side by side give an empty value.
        const size_t from = tags[i].at + tags[i].name.length();
        const size_t to = i + 1 < tags.size() ? tags[i + 1].at : purpose.length();
        const wxString value = lbBankCleanText(purpose.Mid(from, to > from ? to - from : 0));
        // Several "SVWZ+" parts are joined with a blank, while a later "EREF+" replaces an earlier
        // one. "NOTPROVIDED" is the SEPA filler for a missing id and leaves endToEnd as it was.
        if (tags[i].name == "SVWZ+")
            text = lbBankCleanText(text + " " + value);
        else if (tags[i].name == "EREF+" && value != "NOTPROVIDED")
            endToEnd = value;
    }
    // Without a "SVWZ+" text the words in front of the first tag serve as the text.
    if (text.empty())
        text = lbBankCleanText(purpose.Left(tags.front().at));
}

bool lbLooksLikeMt940(const std::string& bytes) {
    // Only the first 4096 bytes are searched. ":20:" has to stand at the very start or right after
    // a line feed, while "{1:" counts anywhere in that range.
    const size_t head = std::min<size_t>(bytes.size(), 4096);
    const std::string start = bytes.substr(0, head);
    return start.find("{1:") != std::string::npos || start.rfind(":20:", 0) == 0 ||
           start.find("\n:20:") != std::string::npos;
}

bool lbReadMt940(const std::string& bytes, lbBankFile& file, wxString& error) {
    file = lbBankFile();
    file.format = "MT940";
    wxString text;
    switch (lbDecodeOutsideText(bytes, text)) {
    case lbTextDecoding::Ok:
        break;
    case lbTextDecoding::BomMismatch:
        error = wxString::FromUTF8("Die Bytes der Datei passen nicht zu ihrer Byte-Order-Markierung (BOM).");
        return false;
    case lbTextDecoding::Unknown:
        error = wxString::FromUTF8("Die Kodierung der Datei wird nicht erkannt (UTF-16 ohne "
                                   "Byte-Order-Markierung?).");
        return false;
    }
    const wxArrayString lines = lbSplitLines(text);
    Reader reader(file, error);
    wxString tag;
    wxArrayString content;
    int tagLine = 0;
    // Applies the field gathered so far and forgets it; without one it succeeds. Errors name
    // tagLine, where the field began, not the line that completed it.
    auto flush = [&]() {
        if (tag.empty())
            return true;
        const bool ok = reader.apply(tagLine, tag, content);
        tag.clear();
        content.clear();
        return ok;
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        wxString line = lines[i];
        if (line.length() > kMaxLine) {
            error = wxString::Format(
                wxString::FromUTF8("Zeile %d ist länger als %zu Zeichen; das ist kein MT940."), number,
                kMaxLine);
            file = lbBankFile();
            return false;
        }
        // SWIFT blocks: the text of block 4 is the statement.
        if (line.StartsWith("{")) {
            // A header line without "{4:" is passed over; otherwise only what follows "{4:" is
            // read on, which may be empty or already the first tag.
            const int body = line.Find("{4:");
            if (body == wxNOT_FOUND)
                continue;
            line = line.Mid(body + 3);
        }
        // Trimmed for the tests only; the content keeps its blanks, since they may separate words
        // across a line break.
        const wxString bare = wxString(line).Trim(true).Trim(false);
        // flush() has to come before finish(), as the field still waiting may be the closing
        // balance. Afterwards tag is empty and no statement is open, so what follows needs a new
        // ":20:".
        if (bare == "-" || bare.StartsWith("-}")) {
            // The end of a message.
            if (!flush() || !reader.finish(number)) {
                file = lbBankFile();
                return false;
            }
            continue;
        }
        size_t contentAt = 0;
        const wxString lineTag = tagOf(line, contentAt);
        if (!lineTag.empty()) {
            if (!flush()) {
                file = lbBankFile();
                return false;
            }
            tag = lineTag;
            tagLine = number;
            content.Add(line.Mid(contentAt));
        } else if (!tag.empty()) {
            content.Add(line);
        } else if (!bare.empty()) {
            error =
                wxString::Format(wxString::FromUTF8("Zeile %d: kein MT940-Feld („:20:“, „:61:“ …)."), number);
            file = lbBankFile();
            return false;
        }
    }
    // The last message may end without a "-" line, so its last field and statement are completed
    // here.
    if (!flush() || !reader.finish(static_cast<int>(lines.size()))) {
        file = lbBankFile();
        return false;
    }
    if (file.statements.empty()) {
        error = wxString::FromUTF8("Die Datei enthält keinen Kontoauszug (:20:).");
        return false;
    }
    return true;
}
