/*
 * Holds the fixed tables of column headings, months and account types, with small lookups over
 * them. The column tables end in a row with an empty heading, which lbColumnCount needs in order
 * to stop.
 */
#include "core/store/lbTables.h"

const lbColumn stGrux[] = {
    {L"KS Nr", 2, 50},   {L"Konto Soll", 1, 110},      {L"KS Betrag", 5, 80},
    {L"KH Nr", 2, 50},   {L"Konto Haben", 1, 110},     {L"KH Betrag", 5, 80},
    {L"Eingang", 3, 80}, {L"Beleg          ", 3, 200}, {L"Bemerkung       ", 0, 300},
    {L"", 0, 0},
};

const lbColumn stKoNu[] = {
    {L"Konto Nr.", 0, 120},
    {L"Name", 4, 280},
    {L"Schlüssel", 3, 50},
    {L"Bemerkung", 5, 280},
    {L"Summe S", 1, 90},
    {L"Summe H", 0, 90},
    {L"Saldo", 1, 90},
    {L"Datum LB", 1, 80},
    {L"Letzte Buchung", 0, 80},
    {L"EB", 1, 90},
    {L"Datum EB", 1, 80},
    {L"Seite EB", 0, 20},
    {L"AB", 1, 90},
    {L"Datum AB", 1, 80},
    {L"Seite AB", 0, 20},
    {L"", 0, 0},
};

const lbColumn stKoBo[] = {
    {L"Datum", 0, 95},     {L"KS Nr", 2, 50},     {L"KS Betrag", 0, 90},
    {L"KH Nr", 2, 50},     {L"KH Betrag", 0, 90}, {L"1. Gegenk.", 0, 50},
    {L"GK Betrag", 0, 90}, {L"Typ GK", 0, 50},    {L"", 0, 0},
};

// Counted from 0, so "März" has index 2; an empty text ends the list.
const wchar_t* const stMoNa[] = {
    L"Januar", L"Februar",   L"März",    L"April",    L"Mai",      L"Juni", L"Juli",
    L"August", L"September", L"Oktober", L"November", L"Dezember", L"",
};

// Each row must stand at the index given by its number, because lbTypeNumber returns the number
// and lbTypeDirectory uses it as an index.
const lbAccountType stKoTypes[5] = {
    {L"BSA", L"Aktiva", L"Aktives Bestandskonto ", 0}, {L"BSP", L"Passiva", L"Passive Bestandskonto ", 1},
    {L"EFA", L"Aufwand", L"Aufwandkonto ", 2},         {L"EFE", L"Ertrag", L"Ertragskonto ", 3},
    {L"GVR", L"Ergebnis", L"Bilanzkonto", 4},
};

const wchar_t* const lbOtherTypeDirectory = L"Sonst";

// The closing row is not counted: stKoBo gives 8.
int lbColumnCount(const lbColumn* table) {
    int n = 0;
    while (table[n].heading[0] != L'\0')
        ++n;
    return n;
}

int lbTypeNumber(const wxString& code) {
    for (const auto& t : stKoTypes)
        if (code == t.code)
            return t.number;
    return lbOtherTypeNumber;
}

// Numbers 0 to 4 come from the table; an unknown number gives the empty text.
wxString lbTypeDirectory(int typeNumber) {
    if (typeNumber >= 0 && typeNumber < 5)
        return stKoTypes[typeNumber].directory;
    if (typeNumber == lbOtherTypeNumber)
        return lbOtherTypeDirectory;
    return wxString();
}

bool lbIsContinuation(const wxString& lineOrDatum) {
    return lineOrDatum.StartsWith("-");
}

// Compares the first field with the first heading of stKoBo, so "Datum;KS Nr" is a header.
// Changing that heading changes which lines are recognised.
bool lbIsLedgerHeader(const wxString& line) {
    wxString first = line.BeforeFirst(';');
    first.Trim(true).Trim(false);
    // A byte-order mark read as a character is no part of the heading.
    if (!first.empty() && first[0] == wxUniChar(0xFEFF))
        first.erase(0, 1);
    return first == stKoBo[0].heading;
}
