// Balance files: where the balances of one account type and one period are
// saved ("Salden/SD<year>/Monate/<Monat>_<Typ>.csv" for a month,
// "Salden/SD<year>/<Typ>.csv" for the whole year), writing a balance list
// there, and the signed sum of a balance list. The balances themselves come
// from the account queries (lbKCOb::readTyLi); nothing reads the files back.
#pragma once

#include "core/store/lbTables.h"

#include <wx/string.h>

#include <cstdint>

class lbRows;

// Columns of a balance list: "Konto Nr", "Name", "Schlüssel", "Saldo",
// "Seite", then the empty end entry.
extern const lbColumn stSaldNu[];

// Cells of a balance list row.
enum lbSaldField { SD_NR = 0, SD_NAME = 1, SD_KEY = 2, SD_AMOUNT = 3, SD_SIDE = 4, SD_COUNT = 5 };

// The month value that stands for the whole year.
constexpr int lbWHOLE_YEAR = -1;

class lbSalFu {
public:
    lbSalFu() = default;

    const lbColumn* columns() const { return stSaldNu; }

    // The first line of a balance file: every heading followed by ";".
    static wxString headLine();

    // path becomes the balance file of a type code for a year (0 or less:
    // the current year) and a month (0 January ... 11 December) or the whole
    // year (-1). The directories "Salden", "SD<year>" and, for a month,
    // "Monate" are created one level at a time when missing; a directory
    // that cannot be made shows up when the file is written. False (path
    // empty) without an open database or with a month outside -1 ... 11.
    static bool salFileName(wxString& path, const wxString& type, int year, int month);

    // Writes the header and every row of list into the balance file of the
    // period (the previous file kept as ".bak"). The number of rows written;
    // 0 without an open database or for an empty list (nothing is written
    // then); -1 when the file could not be written or the period has no file
    // name. path, when given, receives the file's path.
    static int salFileSave(const lbRows& list, const wxString& header, const wxString& type, int year,
                           int month, wxString* path = nullptr);

    // How the balances of a type code are summed: credits minus debits (H-S)
    // for liabilities "BSP" and revenue "EFE", debits minus credits (S-H)
    // for every other type; true for S-H.
    static bool debitFirst(const wxString& type);

    // The signed sum of a balance list in cents: with debitFirst debits
    // minus credits (rows on side "S" add, "H" subtract), otherwise credits
    // minus debits. Rows with side "N" or no side count nothing.
    static int64_t checkedSum(const lbRows& list, bool debitFirst);
    // The amount text of a sum: "0,00" for 0, else "-70,00", "1059,00" ...
    static wxString sumText(int64_t cents);
};

extern lbSalFu* lbSF;
