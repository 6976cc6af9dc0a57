// Account data queries: the one service object that answers questions about
// accounts from the data files of the open database. Where the account list
// and the ledger sheets lie, the debit and credit sums of an account for a
// year or a month, the balances of all accounts of one type, the result of
// a period, the amounts already booked in the opening balance, and whether a
// stored account-list line still agrees with its ledger sheet.
//
// Nothing is cached: every query reads the account list and the ledger
// sheets again, each file once. No query shows a message; failures come back
// as false or 0.
#pragma once

#include "core/accounts/lbSheetSum.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <vector>

class lbRows;

// One opening-balance entry as readEBKData collects it: the counter account,
// its amount text as stored and whether the amount counts negative.
struct lbEBKPair {
    wxString account;
    wxString amount;
    bool negated = false;
};

class lbKCOb {
public:
    // Type number of an account number (0 "BSA" ... 4 "GVR", 5 any other
    // code, -1 not in the account index).
    using TypeLookup = std::function<int(const wxString& number)>;

    // Asks the posting engine's account index (lbF->ini, getKoTy) for the
    // type of an account; while there is no index every account is unknown.
    lbKCOb();
    // With a type lookup of the caller's choosing.
    explicit lbKCOb(TypeLookup typeLookup);

    // Queries of a reader that must leave the database as it is (lodo-cli's
    // reading commands): with false, getKoMain, getData, readTyLi,
    // readEBKData and datName make no directories for sheets that are missing.
    void setMakeDirectories(bool make) { m_makeDirs = make; }

    // path becomes the account list file ("Konten/Kontenliste.csv" in the
    // database directory), whether or not it exists; the result is whether
    // it exists. With no database open path is the empty text and the
    // result false.
    bool getKFile(wxString& path) const;

    // dir becomes the ledger directory of the year ("Hauptbuch/HB<year>"),
    // created one level at a time when missing. A year of 0 or less means
    // the current year. False (dir empty) with no database open.
    bool getKoMain(wxString& dir, int year) const;

    // fileName becomes the ledger sheet of an account for a year:
    // "Konto_<number>.csv" in the type directory of `type` ("Aktiva" for
    // "BSA", ..., "Sonst" for any other code). With an empty type the
    // account index decides; an account missing from it gives false.
    // A number that is not a plain file-name part gives false. The type
    // directory is created when missing; the sheet itself is not tested.
    bool datName(wxString& fileName, const wxString& type, const wxString& number, int year) const;

    // Cuts line at `separator` with the cell rule of every reader
    // (lbCsvField.h), each field trimmed of trailing white space and given
    // as its stored text (quotes read); fields is cleared first. With
    // index -1 every field is appended and the result is their number; with
    // index k only field k is appended and the result is 1 (0 when the line
    // has fewer fields). A separator at the end opens no empty last field.
    static int getArrayStr(const wxString& line, wxArrayString& fields, int index = -1,
                           wxUniChar separator = ';');

    // Sums the ledger sheet of an account in cents: debitSum() over "KS
    // Betrag", creditSum() over "KH Betrag", for the whole year (month -1)
    // or one month (0 January ... 11 December, taken from the month of the
    // line's leading date). True when at least one line counted;
    // lastLedgerLine() then holds the fields of the last counted line.
    bool getData(const wxString& number, const wxString& type, int year, int month);

    // The balances of all accounts of one type code, in the order of the
    // account list file. With a list, its rows are replaced by one row per
    // account: number, name, type code, amount, side. Without one,
    // resultLines() receives one balance line per account:
    // "number;name;type;amount;side;". Side "S" or "H" with the magnitude of
    // the difference, "N" with "0,00" for equal sums; both empty when the
    // account has no sheet or no line in the period. salSum() becomes the
    // sum of the magnitudes. The result is the number of accounts of the type
    // (0 without an account list file).
    int readTyLi(lbRows* list, const wxString& type, int year, int month);
    // The same over the account list's text as read by the caller, so that
    // one reading serves several types. 0 when there is no open database.
    int readTyLi(lbRows* list, const wxString& type, int year, int month, const wxString& accountList);
    // The balances of several types at once, lists[i] receiving the rows of
    // types[i] (a missing or null list: resultLines() receives its lines);
    // the sheets of all of them are summed together, on several cores when
    // the books are large. The number of accounts of each type; salSum() is
    // that of the last type.
    // The type codes of an account list's text: the five known ones that
    // occur, in their order, then every other code in the order it first
    // occurs.
    static std::vector<wxString> typeCodes(const wxString& accountList);
    std::vector<int> readTyLists(const std::vector<lbRows*>& lists, const std::vector<wxString>& types,
                                 int year, int month, const wxString& accountList);

    // Result of a period in cents: revenue accounts ("EFE") count credit
    // minus debit, expense accounts ("EFA") debit minus credit, and the
    // result is revenue minus expense. So a revenue account with a debit
    // balance (sales deductions) lowers the result. Overwrites resultLines().
    int64_t getSalSum(int year, int month);

    // The amounts already booked in the opening balance: reads the ledger
    // sheet of the opening-balance account `number` and leaves one line per
    // counter account with a non-zero sum in resultLines(): account, TAB,
    // sum. An entry in the usual direction counts positive, one in the
    // opposite direction (a reversal) negative; `reverse` inverts every
    // sign. The result is the number of result lines.
    int readEBKData(const wxString& number, int year, bool reverse = false);

    // Sums adjacent pairs of the same counter account into resultLines()
    // (cleared first), leaving out sums that are zero in cents. The result is
    // the number of result lines.
    int calEBKSal(const std::vector<lbEBKPair>& pairs);

    // Compares a stored account-list line (its fields) with the account's
    // ledger sheet of the year: false when the sheet is missing or has no
    // line; otherwise fillCmpData(fields).
    bool checkLine(const wxArrayString& fields, int year);

    // The years that have a ledger directory "Hauptbuch/HB<year>" (four
    // digits), ascending; nothing is created.
    std::vector<int> ledgerYears() const;

    // As getData for the whole of every year in ledgerYears(): the sums of
    // all the account's sheets, lastLedgerLine() the last line of the latest
    // year that has one. No directory is created.
    bool getDataAllYears(const wxString& number, const wxString& type);

    // As checkLine, against the ledger sheets of all years: the account list
    // sums run over all years, so they are compared with all of them.
    bool checkLineAllYears(const wxArrayString& fields);

    // Builds cmpLine() from the stored line and the sums and last line of
    // the preceding getData: "Summe S", "Summe H", "Saldo" (credit minus
    // debit), "Datum LB", "Letzte Buchung" recomputed, the other fields
    // copied ("Datum LB" and "Letzte Buchung" stay when they are the last
    // line of an earlier year's sheet: a record booked later on a date of
    // that year). Resets both sums. True when any of the fields 4 to 8
    // differs from the stored line.
    bool fillCmpData(const wxArrayString& fields);

    int64_t debitSum() const { return m_debitSum; }
    int64_t creditSum() const { return m_creditSum; }
    // Running total of the last readTyLi, in cents.
    int64_t salSum() const { return m_salSum; }
    const wxArrayString& resultLines() const { return m_lines; }
    const wxArrayString& lastLedgerLine() const { return m_lastLine; }
    const wxArrayString& cmpLine() const { return m_cmpLine; }

private:
    int typeOf(const wxString& number) const;
    // The type number of an account (0 to 5): of type when it is given, else
    // of the account index; -1 when neither knows it.
    int typeNumberOf(const wxString& number, const wxString& type) const;
    // getKoMain and datName, making the directories only when `create`.
    bool yearDir(wxString& dir, int year, bool create) const;
    bool sheetPath(wxString& fileName, const wxString& type, const wxString& number, int year,
                   bool create) const;
    // getData; without makeDirs a missing sheet makes no directories.
    bool sumSheet(const wxString& number, const wxString& type, int year, int month, bool makeDirs);
    // Sums the ledger sheet file into the sums and the last line (see getData).
    bool sumFile(const wxString& file, int month);

    // An account of a balance list: its number, name and type code as
    // cells, and its sheet (an index into the files to sum, -1 for none).
    struct BalanceAccount {
        wxString cells[3];
        int sheet = -1;
    };
    // Appends the accounts of each of types from the account list's text to
    // the list of the same place in accounts, and the sheet of each that has
    // one in year to files.
    void collectAccounts(const std::vector<wxString>& types, int year, const wxString& text,
                         std::vector<std::vector<BalanceAccount>>& accounts, std::vector<wxString>& files);

    TypeLookup m_typeOf; // empty: the registry's account index
    bool m_makeDirs = true;
    int64_t m_debitSum = 0;
    int64_t m_creditSum = 0;
    int64_t m_salSum = 0;
    int64_t m_creditMinusDebit = 0; // credit minus debit over the accounts of the last readTyLi
    wxArrayString m_lines;          // result lines of readTyLi and readEBKData
    wxArrayString m_lastLine;       // fields of the last ledger line getData counted
    // getDataAllYears: the last lines of the sheets of the earlier years.
    std::vector<wxArrayString> m_earlierLastLines;
    wxArrayString m_cmpLine; // account-list line built by fillCmpData
    lbSheetSum m_sheet;      // sums of one ledger sheet, its buffers kept between sheets
};

extern lbKCOb* lbKO;
