/*
 * Reads and rewrites the bank import's small tables and finds the rule that fits a transaction.
 * Reading goes from linesOf through fieldsOf to the checks of the caller; writing builds the whole
 * file as bytes and hands them to writeFile. For matching, the caller first passes the patterns
 * through lbPreparePattern and folds the text, then lbFindBankRule tries the rules in order. No
 * state is kept between calls, so the caller holds the tables and writes them back itself.
 */
#include "core/exchange/lbBankRules.h"

#include "core/exchange/lbBankData.h"
#include "core/store/lbDbPaths.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbFold.h"
#include "core/store/lbFsOps.h"
#include "core/store/lbText.h"

#include <wx/filename.h>

#include <cerrno>

// The header's extern declarations give these constants external linkage; without them a const at
// namespace scope would be private to this file.
const wchar_t* const lbBankRulesFile = L"Regeln.csv";
const wchar_t* const lbBankAccountsFile = L"Bankkonten.csv";
const wchar_t* const lbBankChoicesFile = L"Gegenkonten.csv";
const wchar_t* const lbBankImportedFile = L"Importiert.csv";

namespace {

// The readers know a heading by its first field ("Art" or "IBAN"), so that word must stay the same
// here and there.
const char* const kRulesHeading = "Art;Muster;Konto;Vorlage;Steuerschlüssel;";
const char* const kAccountsHeading = "IBAN;Konto;";
const char* const kChoicesHeading = "IBAN;Konto;Steuerschlüssel;";

// The fields of a line of one of these files (each followed by ";").
wxArrayString fieldsOf(const wxString& line) {
    // '\0' turns off wxSplit's escape character, so a backslash in a field stays an ordinary
    // character.
    wxArrayString fields = wxSplit(line, ';', '\0');
    // The closing ";" yields one empty field too many. Only that one goes: "Text;Miete;;Vorlage;;"
    // keeps five fields, the last an empty tax key.
    if (!fields.empty() && fields.Last().empty())
        fields.RemoveAt(fields.size() - 1);
    for (wxString& f : fields)
        f.Trim(true).Trim(false);
    return fields;
}

// The lines of a file of db's "Bank" directory; false when it exists and
// cannot be read. A missing file has no lines.
bool linesOf(const wxString& db, const wxString& name, wxArrayString& lines) {
    lines.clear();
    const wxString path = lbDbPaths(db).bankFile(name);
    if (path.empty() || !wxFileName::FileExists(path))
        return true;
    wxString text;
    if (!lbReadTextFile(path, text))
        return false;
    lines = lbSplitLines(text);
    return true;
}

bool writeFile(const wxString& db, const wxString& name, const std::string& bytes, wxString& error) {
    const lbDbPaths paths(db);
    if (!paths.isOpen()) {
        error = wxString::FromUTF8("Zuerst im Menu Verzeichnis wählen!");
        return false;
    }
    wxString failed;
    if (!lbFsMakeDirs(paths.bankDir(), &failed)) {
        // errno is read straight after the failed call, before another call can change it.
        error = lbWriteErrorText(failed, errno);
        return false;
    }
    const wxString path = paths.bankFile(name);
    if (!lbReplaceFile(path, bytes, true)) {
        error = lbWriteErrorText(path, errno);
        return false;
    }
    return true;
}

// The ";" after each field, the last included, is what fieldsOf expects.
std::string field(const wxString& text) {
    return lbToUtf8(lbCleanField(text)) + ";";
}

} // namespace

wxString lbPreparePattern(const wxString& pattern) {
    const wxString folded = lbFoldCase(lbBankCleanText(pattern));
    wxString out;
    for (wxUniChar c : folded) {
        // The limit counts what is kept, after folding and merging: "a***b" uses three characters
        // of it.
        if (out.length() >= lbBankMaxPattern)
            break;
        if (c == '*' && !out.empty() && out.Last() == '*')
            continue;
        out += c;
    }
    return out;
}

bool lbPatternMatches(const wxString& prepared, const wxString& text) {
    const size_t k = prepared.length(), n = text.length();
    // An empty pattern would be found in every text, and its rule would take every transaction.
    if (k == 0)
        return false;
    bool wild = false;
    for (size_t i = 0; i < k && !wild; ++i)
        wild = prepared[i] == '*' || prepared[i] == '?';
    // Without wildcards a plain search gives the same answer.
    if (!wild)
        return text.find(prepared) != wxString::npos;
    // Found anywhere: as if the pattern began and ended with "*" (positions
    // 0 and k + 1 of the pattern looked at). One point to go back to (the
    // last "*"), so at most length times length steps.
    const size_t m = k + 2;
    // Reads the pattern with its two added stars without building a new string: for "a?c", m is 5
    // and positions 0 and 4 are "*".
    auto at = [&](size_t p) { return p == 0 || p == m - 1 ? wxUniChar('*') : prepared[p - 1]; };
    size_t p = 0, t = 0, mark = 0;
    size_t star = wxString::npos;
    while (t < n) {
        const wxUniChar c = p < m ? at(p) : wxUniChar(0);
        if (p < m && c != '*' && (c == '?' || c == text[t])) {
            ++p;
            ++t;
        } else if (p < m && c == '*') {
            // The star first stands for no characters; mark remembers where its run began in the
            // text.
            star = p++;
            mark = t;
        } else if (star != wxString::npos) {
            // On a mismatch the last star takes one more character and the rest is tried again.
            // With "a?c" in "xabcx", "x" is no "a", so mark becomes 1 and "abc" then fits.
            p = star + 1;
            t = ++mark;
        } else {
            return false;
        }
    }
    // Stars left over at the end of the text stand for nothing. So "*" matches an empty text,
    // while "?" does not.
    while (p < m && at(p) == '*')
        ++p;
    return p == m;
}

int lbFindBankRule(const std::vector<lbBankRule>& rules, const wxString& iban, const wxString& foldedText) {
    for (size_t i = 0; i < rules.size(); ++i) {
        const lbBankRule& r = rules[i];
        // IBANs are compared exactly, so both sides need the same normalised form. A transaction
        // without an IBAN can only meet text rules.
        if (r.kind == lbBankRule::Iban ? (!iban.empty() && r.pattern == iban)
                                       : lbPatternMatches(r.pattern, foldedText))
            return static_cast<int>(i);
    }
    return -1;
}

bool lbReadBankRules(const wxString& db, std::vector<lbBankRule>& rules, wxString& error) {
    rules.clear();
    wxArrayString lines;
    if (!linesOf(db, lbBankRulesFile, lines)) {
        error = lbDbPaths(db).bankFile(lbBankRulesFile) + wxString::FromUTF8(" ist nicht lesbar.");
        return false;
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        // Trim changes the string in place, hence the copy.
        if (wxString(lines[i]).Trim().empty())
            continue;
        const wxArrayString f = fieldsOf(lines[i]);
        if (i == 0 && !f.empty() && f[0] == "Art")
            continue; // the heading
        auto fail = [&](const char* why) {
            error = wxString::Format(wxString::FromUTF8("Bank/Regeln.csv, Zeile %zu: "), i + 1) +
                    wxString::FromUTF8(why);
            return false;
        };
        // A table over the limit is refused, not cut short, since rewriting a shortened table
        // would lose the remaining rules.
        if (rules.size() >= lbBankMaxRules)
            return fail("zu viele Regeln.");
        if (f.size() < 3 || (f[0] != "IBAN" && f[0] != "Text"))
            return fail("Die Art einer Regel ist „IBAN“ oder „Text“.");
        lbBankRule r;
        r.kind = f[0] == "IBAN" ? lbBankRule::Iban : lbBankRule::Text;
        r.pattern = r.kind == lbBankRule::Iban ? lbNormaliseIban(f[1]) : f[1];
        r.account = f[2];
        // The last two columns may be missing; they then count as empty.
        r.templ = f.size() > 3 ? f[3] : wxString();
        r.taxKey = f.size() > 4 ? f[4] : wxString();
        if (r.pattern.empty())
            return fail("Das Muster ist leer.");
        if (r.pattern.length() > lbBankMaxPattern)
            return fail("Das Muster ist länger als 200 Zeichen.");
        // Equal means both empty or both filled; exactly one of the two must be given.
        if (r.account.empty() == r.templ.empty())
            return fail("Eine Regel nennt ein Konto oder eine Vorlage.");
        rules.push_back(r);
    }
    return true;
}

// Columns are in the order lbReadBankRules indexes them. Patterns are written as handed over, so
// pass the table as read, not prepared patterns, or the user's spelling is lost.
std::string lbBankRuleBytes(const std::vector<lbBankRule>& rules) {
    std::string bytes = std::string(kRulesHeading) + "\r\n";
    for (const lbBankRule& r : rules)
        bytes += field(r.kind == lbBankRule::Iban ? "IBAN" : "Text") + field(r.pattern) + field(r.account) +
                 field(r.templ) + field(r.taxKey) + "\r\n";
    return bytes;
}

bool lbWriteBankRules(const wxString& db, const std::vector<lbBankRule>& rules, wxString& error) {
    return writeFile(db, lbBankRulesFile, lbBankRuleBytes(rules), error);
}

bool lbReadBankChoices(const wxString& db, const wxString& fileName, std::map<wxString, lbBankChoice>& out,
                       wxString& error) {
    out.clear();
    wxArrayString lines;
    if (!linesOf(db, fileName, lines)) {
        error = lbDbPaths(db).bankFile(fileName) + wxString::FromUTF8(" ist nicht lesbar.");
        return false;
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        const wxArrayString f = fieldsOf(lines[i]);
        if (f.size() < 2 || f[0].empty() || f[1].empty() || (i == 0 && f[0] == "IBAN"))
            continue;
        // When an IBAN occurs twice, the later line wins.
        out[f[0]] = lbBankChoice{f[1], f.size() > 2 ? f[2] : wxString()};
    }
    return true;
}

bool lbWriteBankChoices(const wxString& db, const wxString& fileName,
                        const std::map<wxString, lbBankChoice>& choices, wxString& error) {
    // Only the choices file has the tax key column; for another name a choice's tax key is not
    // written.
    const bool withKey = fileName == lbBankChoicesFile;
    std::string bytes = std::string(withKey ? kChoicesHeading : kAccountsHeading) + "\r\n";
    // The map is sorted by key, so the same choices always give the same bytes.
    for (const auto& [iban, choice] : choices)
        bytes +=
            field(iban) + field(choice.account) + (withKey ? field(choice.taxKey) : std::string()) + "\r\n";
    return writeFile(db, fileName, bytes, error);
}
