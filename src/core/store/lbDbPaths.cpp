/*
 * Builds the paths of a database's files and directories from its root directory, and reads
 * months, years and account numbers back out of such names. The paths are put together through one
 * joining helper that keeps an empty path empty, so a missing root comes out as an empty result.
 * Building a path leaves the disk alone; only the ledger sheet lookup for writers creates
 * directories. Account numbers are checked before they become part of a ledger sheet's path.
 */
#include "core/store/lbDbPaths.h"

#include "core/store/lbClock.h"
#include "core/store/lbFsOps.h"
#include "core/store/lbTables.h"
#include "core/store/lbText.h"

#include <wx/filename.h>

namespace {

// An empty directory gives an empty path. Without this test a missing root would turn "Konten"
// into "/Konten", at the root of the file system.
wxString join(const wxString& dir, const wxString& name) {
    if (dir.empty())
        return wxString();
    return dir + wxFileName::GetPathSeparator() + name;
}

int yearOrNow(int year) {
    return year > 0 ? year : lbNow().GetYear();
}

} // namespace

bool lbIsPlainAccountNumber(const wxString& number) {
    wxString trimmed = number;
    trimmed.Trim(true).Trim(false);
    if (trimmed.empty() || trimmed == "." || trimmed == "..")
        return false;
    // "Konto_" + number + ".csv" must fit a file name of 255 bytes.
    if (trimmed.length() > lbMaxAccountNumberLength || trimmed.utf8_str().length() > 240)
        return false;
    // Runs over the number as given, not the trimmed copy, so a TAB or line break at either end is
    // refused too.
    for (wxUniChar c : number) {
        const auto v = c.GetValue();
        if (c == '/' || c == '\\' || v < 0x20 || v == 0x7F || (v >= 0x80 && v < 0xA0))
            return false;
    }
    return true;
}

// The last entry is an empty string and names no directory; code that walks the list has to allow
// for it.
const wchar_t* const lbDbPaths::stDirs[] = {L"Journal",  L"Konten",      L"Bilanz", L"Salden",
                                            L"Inventar", L"Vorlagen",    L"Steuer", L"Belege",
                                            L"Archiv",   L"Sicherungen", L""};

const wchar_t* const lbDbPaths::stIntentFile = L".lodo-intent";

wxString lbDbPaths::below(const wxString& name) const {
    return join(m_db, name);
}

wxString lbDbPaths::intentFile() const {
    return below(stIntentFile);
}

wxString lbDbPaths::accountList() const {
    return join(below("Konten"), "Kontenliste.csv");
}

wxString lbDbPaths::datevMapping() const {
    return join(below("Konten"), "DATEV-Zuordnung.csv");
}

wxString lbDbPaths::journalDir() const {
    return below("Journal");
}

// Months count from 0, and the range test comes before the name table is indexed. The year is
// padded to four digits because journalMonthOf expects exactly four after the underscore. Unlike
// the ledger names, a year of 0 is not replaced by the current one.
wxString lbDbPaths::journalFileName(int month0, int year) {
    if (month0 < 0 || month0 > 11)
        return wxString();
    return wxString(stMoNa[month0]) + wxString::Format("_%04d.csv", year);
}

wxString lbDbPaths::journal(int month0, int year) const {
    const wxString name = journalFileName(month0, year);
    // An empty name must not reach join, which would return the journal directory with a separator
    // at its end.
    return name.empty() ? wxString() : join(journalDir(), name);
}

// Judges the text alone, so the path need not exist. Each part between slashes must be a real
// name: "Konten/x.csv" passes, "Konten/../x" and "Konten//x" do not.
bool lbIsPathBelowDatabase(const std::string& rel) {
    if (rel.empty() || rel.front() == '/' || rel.find('\0') != std::string::npos ||
        rel.find('\\') != std::string::npos)
        return false;
    size_t start = 0;
    // Start may equal the size, so that a slash at the end is seen as an empty last part. For
    // "Konten/" the second round starts at 7, finds nothing and refuses the path.
    while (start <= rel.size()) {
        size_t end = rel.find('/', start);
        if (end == std::string::npos)
            end = rel.size();
        const std::string part = rel.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        start = end + 1;
    }
    return true;
}

// Reverses journalFileName. The shortest name accepted before ".csv" is one character, the
// underscore and four digits. Other files of the journal directory, such as "Pruefkette.csv", give
// false. Both results are set only on success.
bool lbDbPaths::journalMonthOf(const wxString& name, int& month0, int& year) {
    wxString rest;
    if (!name.EndsWith(".csv", &rest) || rest.length() < 6 || rest[rest.length() - 5] != '_')
        return false;
    const wxString digits = rest.Right(4);
    const wxString month = rest.Left(rest.length() - 5);
    for (wxUniChar c : digits)
        if (c < '0' || c > '9')
            return false;
    for (int m = 0; m < 12; ++m)
        if (month == stMoNa[m]) {
            month0 = m;
            year = wxAtoi(digits);
            return true;
        }
    return false;
}

wxString lbDbPaths::chainFile() const {
    return m_db.empty() ? wxString() : join(journalDir(), "Pruefkette.csv");
}

wxString lbDbPaths::recordNumbersFile() const {
    return m_db.empty() ? wxString() : join(journalDir(), "Satznummern.csv");
}

wxString lbDbPaths::changeLogFile() const {
    return m_db.empty() ? wxString() : join(journalDir(), "Protokoll.csv");
}

wxString lbDbPaths::ledgerRoot() const {
    return below("Hauptbuch");
}

wxString lbDbPaths::ledgerYearName(int year) {
    return wxString::Format("HB%d", yearOrNow(year));
}

// Reads "HB2024" as 2024. 0 means that the name is not a ledger year; callers must test for it,
// since ledgerYearDir would take 0 as the current year.
int lbDbPaths::ledgerYearOf(const wxString& name) {
    if (name.length() != 6 || !name.StartsWith("HB"))
        return 0;
    const int year = lbDigitsAt(name, 2, 4);
    return year < 0 ? 0 : year;
}

wxString lbDbPaths::ledgerYearDir(int year) const {
    return join(ledgerRoot(), ledgerYearName(year));
}

// A type without a directory name gives an empty path instead of the year directory itself;
// ledgerSheet relies on this to report an unknown account.
wxString lbDbPaths::ledgerTypeDir(int year, int typeNumber) const {
    const wxString type = lbTypeDirectory(typeNumber);
    return type.empty() ? wxString() : join(ledgerYearDir(year), type);
}

wxString lbDbPaths::sheetFileName(const wxString& number) {
    return "Konto_" + number + ".csv";
}

// Works on a full path or a bare file name. "Konto_1200.csv" loses its prefix, then its ending,
// and gives "1200"; a name of another shape gives an empty string.
wxString lbDbPaths::sheetAccount(const wxString& path) {
    const wxString name = path.AfterLast(wxFileName::GetPathSeparator());
    wxString number;
    if (!name.StartsWith("Konto_", &number) || !number.EndsWith(".csv", &number))
        return wxString();
    return number;
}

// The order of the tests decides the answer: an empty number is reported before the type is looked
// up, a malformed one only after. Path is set only when the result is ok.
lbSheetPlace lbDbPaths::ledgerSheet(wxString& path, const wxString& number, int typeNumber, int year) const {
    if (!isOpen())
        return lbSheetPlace::noDatabase;
    if (number.empty())
        return lbSheetPlace::badNumber;
    const wxString dir = ledgerTypeDir(year, typeNumber);
    if (dir.empty())
        return lbSheetPlace::unknownAccount;
    // The number becomes part of a file name; one that could lead out of the
    // type directory is refused before anything is made.
    if (!lbIsPlainAccountNumber(number))
        return lbSheetPlace::badNumber;
    path = join(dir, sheetFileName(number));
    return lbSheetPlace::ok;
}

lbSheetPlace lbDbPaths::ledgerSheetForWriter(wxString& path, const wxString& number, int typeNumber, int year,
                                             wxString* failedDir) const {
    // Kept apart from path, so the caller's value stays unchanged when the directories cannot be
    // made.
    wxString sheet;
    const lbSheetPlace place = ledgerSheet(sheet, number, typeNumber, year);
    if (place != lbSheetPlace::ok)
        return place;
    wxString failed;
    if (!lbFsMakeDirs(ledgerTypeDir(year, typeNumber), &failed)) {
        if (failedDir)
            *failedDir = failed;
        return lbSheetPlace::dirFailed;
    }
    path = sheet;
    return place;
}

// Month -1 asks for the balances of the whole year, 0 to 11 for one month. For 2024 the yearly
// file lies directly in "SD2024", a monthly one in "SD2024/Monate" with the month's name and an
// underscore before the type.
wxString lbDbPaths::balanceFile(int typeNumber, int year, int month) const {
    if (!isOpen() || month < -1 || month > 11)
        return wxString();
    // The file is named for the year whose balances it holds; the queries
    // read the current year for any year of 0 or less.
    wxString dir = join(below("Salden"), wxString::Format("SD%d", yearOrNow(year)));
    wxString name;
    if (month >= 0) {
        dir = join(dir, "Monate");
        name = wxString(stMoNa[month]) + "_";
    }
    return join(dir, name + lbTypeDirectory(typeNumber) + ".csv");
}

wxString lbDbPaths::structureDir(int kind) const {
    return join(below("Bilanz"), kind == 0 ? "XML" : "BDF");
}

wxString lbDbPaths::htmlDir(bool archive) const {
    const wxString dir = below("Html");
    return archive ? join(dir, "Archiv") : dir;
}

wxString lbDbPaths::templatesDir() const {
    return below("Vorlagen");
}

wxString lbDbPaths::templatesFile(const wxString& name) const {
    return join(templatesDir(), name);
}

wxString lbDbPaths::taxDir() const {
    return below("Steuer");
}

wxString lbDbPaths::bankDir() const {
    return below("Bank");
}

wxString lbDbPaths::bankFile(const wxString& name) const {
    return join(bankDir(), name);
}

wxString lbDbPaths::bankProfileDir() const {
    return join(bankDir(), "Profile");
}

// The archive lies inside the current directory, as with htmlDir. Without a database both forms
// are empty, because join passes the empty path on.
wxString lbDbPaths::depreciationDir(bool archive) const {
    const wxString dir = below("Abschreibungen");
    return archive ? join(dir, "Archiv") : dir;
}
