#include "core/posting/lbBuOb.h"

#include "core/app/lbFu.h"
#include "core/posting/lbTransaction.h"
#include "core/store/lbCsvField.h"
#include "core/store/lbDbPaths.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbFuE.h"
#include "core/store/lbTables.h"
#include "core/store/lbText.h"

namespace {
// Text after the tab of the first index entry whose part before the tab is
// exactly number; false when there is none.
bool lookUp(const wxArrayString& list, const wxString& number, wxString& value) {
    const size_t len = number.length();
    for (const wxString& entry : list) {
        if (entry.length() > len && entry[len] == '\t' && entry.compare(0, len, number) == 0) {
            value = entry.Mid(len + 1);
            return true;
        }
    }
    return false;
}
} // namespace

// ---- ledger writer ----------------------------------------------------------

lbBuOb::lbBuOb(const wxArrayString& names, const wxArrayString& types, const lbAccountPositions& positions)
    : m_names(names), m_types(types), m_positions(positions) {}

bool lbBuOb::lookUpType(const wxString& number, wxString& code) const {
    // The position is checked against the list, which is searched when the
    // two do not agree.
    const auto it = m_positions.find(number);
    if (it != m_positions.end() && it->second >= 0 && static_cast<size_t>(it->second) < m_types.size()) {
        const wxString& entry = m_types[static_cast<size_t>(it->second)];
        const size_t len = number.length();
        if (entry.length() > len && entry[len] == '\t' && entry.compare(0, len, number) == 0) {
            code = entry.Mid(len + 1);
            return true;
        }
    }
    return lookUp(m_types, number, code);
}

int lbBuOb::getKoTy(const wxString& number, wxString* typeName) const {
    if (typeName)
        *typeName = wxS("sonst");
    wxString code;
    if (!lookUpType(number, code))
        return -1;
    const int type = lbTypeNumber(code);
    if (typeName)
        *typeName = lbTypeDirectory(type);
    return type;
}

bool lbBuOb::typeCode(const wxString& number, wxString& code) const {
    code.clear();
    return lookUpType(number, code);
}

bool lbBuOb::ledgerPath(wxString& fileName, const wxString& number, int year, bool create,
                        wxString* failedDir) const {
    const lbDbPaths paths = lbPaths();
    const int type = getKoTy(number);
    const lbSheetPlace place = create ? paths.ledgerSheetForWriter(fileName, number, type, year, failedDir)
                                      : paths.ledgerSheet(fileName, number, type, year);
    return place == lbSheetPlace::ok;
}

bool lbBuOb::datName(wxString& fileName, const wxString& number, int year, wxString* failedDir) const {
    return ledgerPath(fileName, number, year, true, failedDir);
}

wxString lbBuOb::ledgerHeader() {
    wxString header;
    for (const lbColumn* c = stKoBo; c->heading[0] != L'\0'; ++c) {
        header += c->heading;
        header += ';';
    }
    return header;
}

int lbBuOb::saveAllK(const AOfK& sides, const wxArrayString& texts, int side, int year,
                     lbPostingTx& tx) const {
    // Every text of the line is a field of its own: nothing may split it,
    // and each reads back as it was (lbCsvCell).
    const auto field = [](const wxString& text) { return lbCsvCell(lbCleanField(text)); };
    const wxString dateText = field(texts.size() > 0 ? texts[0] : wxString());
    const wxString gkNumber = texts.size() > 1 ? texts[1] : wxString();
    const wxString gkAmount = field(texts.size() > 2 ? texts[2] : wxString());
    wxString gkCode;
    typeCode(gkNumber, gkCode);
    gkCode = field(gkCode);

    int count = 0;
    for (const BuW& w : sides) {
        // An account that is not in the index ends the ledger writing of this
        // side (the entry window checks the accounts before posting); so do a
        // number that cannot be a file name (the engine refuses such records
        // before they get here) and a closed database. The directories are
        // made by the transaction, after the files before this one in the
        // program's order.
        wxString path;
        if (!ledgerPath(path, w.number, year, false))
            return 0;
        wxString line = dateText + ";";
        if (side == lbSideCredit)
            line += ";;";
        line += field(w.number) + ";" +
                lbFuE::formatTwoDecimals((static_cast<double>(w.cents) + 0.001) / 100.0) + ";";
        if (side == lbSideDebit)
            line += ";;";
        line += field(gkNumber) + ";" + gkAmount + ";" + gkCode + ";\r\n";
        // A new sheet gets its header in the same write as its first line.
        tx.append(path, lbToUtf8(line), lbToUtf8(ledgerHeader() + "\r\n"));
        ++count;
    }
    return count;
}
