#include "core/balances/lbSalFu.h"

#include "core/app/lbFu.h"
#include "core/store/lbBiFi.h"
#include "core/store/lbClock.h"
#include "core/store/lbFile.h"
#include "core/store/lbRows.h"

#include <wx/filename.h>
#include <wx/log.h>

lbSalFu* lbSF = nullptr;

const lbColumn stSaldNu[] = {
    {L"Konto Nr", 1, 90}, {L"Name", 4, 160}, {L"Schl\u00fcssel", 3, 50},
    {L"Saldo", 0, 80},    {L"Seite", 2, 40}, {L"", 0, 0},
};

namespace {

wxString databaseDir() {
    if (lbF == nullptr || lbF->file == nullptr)
        return wxString();
    return lbF->file->getDB();
}

// One directory level below dir, created when missing. A failure is not
// reported here: the write into it fails and says so.
wxString subDir(const wxString& dir, const wxString& name) {
    const wxString path = dir + wxFileName::GetPathSeparator() + name;
    if (!wxFileName::DirExists(path)) {
        wxLogNull noLog; // reported through the failed write, never as a log window
        wxFileName::Mkdir(path, wxS_DIR_DEFAULT);
    }
    return path;
}

} // namespace

wxString lbSalFu::headLine() {
    wxString line;
    for (const lbColumn* c = stSaldNu; c->heading[0] != 0; ++c) {
        line += c->heading;
        line += ';';
    }
    return line;
}

bool lbSalFu::salFileName(wxString& path, const wxString& type, int year, int month) {
    path.clear();
    const wxString db = databaseDir();
    if (db.empty() || month < lbWHOLE_YEAR || month > 11)
        return false;
    // The queries read the current year for any year of 0 or less; the file
    // is named for the year whose balances it holds.
    if (year <= 0)
        year = lbNow().GetYear();
    wxString dir = subDir(subDir(db, "Salden"), wxString::Format("SD%d", year));
    wxString name;
    if (month != lbWHOLE_YEAR) {
        dir = subDir(dir, "Monate");
        name = wxString(stMoNa[month]) + "_";
    }
    name += lbTypeDirectory(lbTypeNumber(type)) + ".csv";
    path = dir + wxFileName::GetPathSeparator() + name;
    return true;
}

int lbSalFu::salFileSave(const lbRows& list, const wxString& header, const wxString& type, int year,
                         int month, wxString* path) {
    if (path)
        path->clear();
    if (databaseDir().empty() || list.rowCount() == 0)
        return 0;
    wxString file;
    if (!salFileName(file, type, year, month))
        return -1;
    if (path)
        *path = file;
    return lbF->file->saveCSVFile(file, list, header, ';');
}

int64_t lbSalFu::checkedSum(const lbRows& list, bool debitFirst) {
    const wxString subtracted = debitFirst ? "H" : "S";
    const wxString added = debitFirst ? "S" : "H";
    int64_t total = 0;
    for (int r = 0; r < list.rowCount(); ++r) {
        const wxString side = list.cell(r, SD_SIDE);
        if (side == subtracted)
            total -= lbBiFi::getLW(list.cell(r, SD_AMOUNT), 100);
        else if (side == added)
            total += lbBiFi::getLW(list.cell(r, SD_AMOUNT), 100);
    }
    return total;
}

wxString lbSalFu::sumText(int64_t cents) {
    return cents == 0 ? wxString("0,00") : lbBiFi::forVal(cents);
}
