/*
 * Splits a gross booking line into a net and a tax line, and keeps the tax key table this depends
 * on. lbReadTaxKeys starts from the built-in keys and lays usable file lines over them;
 * lbWriteTaxKeys replaces the whole file with what lbTaxKeyBytes makes. lbTakeOverTaxLine checks
 * the line first, then has lbSplitTaxLine compute both lines, and touches the row list only when
 * the split succeeded. Refusals travel as message texts, where an empty text means success.
 */
#include "core/entry/lbTaxKeys.h"

#include "core/app/lbFu.h"
#include "core/entry/lbInvoice.h"
#include "core/entry/lbRecordCheck.h"
#include "core/posting/lbIni.h"
#include "core/store/lbCents.h"
#include "core/store/lbDbPaths.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbFsOps.h"
#include "core/store/lbText.h"

#include <wx/filename.h>

const wchar_t* const lbTaxKeyFileName = L"Steuerschluessel.conf";
const wchar_t* const lbTaxKeyTitle = L"Steuerschlüssel";

namespace {

// A whole number 0 to 99; -1 for anything else.
int readRate(const wxString& text) {
    const wxString t = lbTrimmed(text);
    // Two characters at most keep the rate below 100: "100" is refused here, before its digits are
    // read.
    if (t.empty() || t.length() > 2)
        return -1;
    return lbDigitsAt(t, 0, t.length());
}

} // namespace

bool lbTaxKey::inputTax() const {
    // The test is case-sensitive, and a key with another beginning counts as output tax and splits
    // the credit side.
    return key.StartsWith("VSt");
}

// lbReadTaxKeys changes only rate and account in this list, so a file line must carry exactly one
// of these key texts to take effect.
std::vector<lbTaxKey> lbDefaultTaxKeys() {
    return {
        {"VSt 19 %", 19, "2600"}, {"VSt 7 %", 7, "2600"}, {"USt 19 %", 19, "4800"}, {"USt 7 %", 7, "4810"}};
}

wxString lbTaxKeyPath() {
    return lbPaths().templatesFile(lbTaxKeyFileName);
}

std::vector<lbTaxKey> lbReadTaxKeys() {
    std::vector<lbTaxKey> keys = lbDefaultTaxKeys();
    const wxString path = lbTaxKeyPath();
    wxString text;
    if (path.empty() || !wxFileName::FileExists(path) || !lbReadTextFile(path, text))
        return keys;
    for (const wxString& line : lbSplitLines(text)) {
        // The '\0' switches off wxSplit's escape character, so a backslash in the file stays
        // ordinary text.
        const wxArrayString fields = wxSplit(line, ';', '\0');
        if (fields.size() < 3)
            continue;
        const int rate = readRate(fields[1]);
        const wxString account = lbTrimmed(fields[2]);
        // Both values must be usable before either is applied. "VSt 19 %;abc;2600;" therefore
        // leaves the key's default rate and account together.
        if (rate < 0 || account.empty())
            continue;
        // An unknown key matches nothing and is dropped; when a key occurs twice, the last usable
        // line wins.
        for (lbTaxKey& k : keys)
            if (k.key == lbTrimmed(fields[0])) {
                k.percent = rate;
                k.account = account;
            }
    }
    return keys;
}

std::string lbTaxKeyBytes(const std::vector<lbTaxKey>& keys) {
    std::string bytes;
    for (const lbTaxKey& k : keys)
        bytes += lbToUtf8(lbCleanField(k.key) + ";" + wxString::Format("%d", k.percent) + ";" +
                          lbCleanField(k.account) + ";") +
                 "\r\n";
    return bytes;
}

bool lbWriteTaxKeys(const std::vector<lbTaxKey>& keys, wxString* error) {
    const wxString path = lbTaxKeyPath();
    // error is filled only for a failed write; without a path it keeps its old contents.
    if (path.empty())
        return false;
    // The folder has to exist before the file can be put into it; if it cannot be made, no write
    // is tried.
    if (!lbFsMakeDirs(lbPaths().templatesDir()) || !lbReplaceFile(path, lbTaxKeyBytes(keys))) {
        if (error)
            *error = lbWriteErrorText(path);
        return false;
    }
    return true;
}

bool lbEnsureTaxKeyFile() {
    const wxString path = lbTaxKeyPath();
    if (path.empty())
        return false;
    // An existing file is left alone whatever it contains, so edited rates are not reset to the
    // defaults.
    return wxFileName::FileExists(path) || lbWriteTaxKeys(lbDefaultTaxKeys());
}

wxString lbCheckTaxKeyRow(const wxString& key, const wxString& rate, const wxString& account,
                          const lbIni* ini, int& percent) {
    // percent is set before the checks: it is -1 after a refused rate, but already holds the new
    // rate when only the account is refused.
    percent = readRate(rate);
    if (percent < 0)
        return "Der Steuersatz von \"" + key + "\" muss eine ganze Zahl von 0 bis 99 sein.";
    const wxString nr = lbTrimmed(account);
    if (nr.empty())
        return wxString::FromUTF8("Für \"") + key + "\" fehlt das Steuerkonto.";
    // Without an index no account can be confirmed, so it is refused like an unknown one.
    if (!ini || ini->getKoTy(nr) < 0)
        return lbUnknownAccountMessage(nr);
    return wxString();
}

wxString lbSplitTaxLine(const lbTaxKey& key, const wxArrayString& fields, const lbIni* ini,
                        wxArrayString& netLine, wxArrayString& taxLine) {
    // Both results are emptied first, so a refusal further down never leaves lines from an earlier
    // call.
    netLine.clear();
    taxLine.clear();
    const bool debit = key.inputTax();
    const int nrField = debit ? LF_DEBIT_NR : LF_CREDIT_NR;
    const int amountField = debit ? LF_DEBIT_AMOUNT : LF_CREDIT_AMOUNT;
    const wxString side = debit ? "Soll" : "Haben";
    // A field list that is too short reads as empty fields instead of being indexed past its end.
    auto field = [&fields](int i) { return i < static_cast<int>(fields.size()) ? fields[i] : wxString(); };

    if (lbTrimmed(field(nrField)).empty() || lbTrimmed(field(amountField)).empty())
        return wxString::FromUTF8("Der Steuerschlüssel \"") + key.key +
               "\" braucht Konto und Bruttobetrag im " + side + "!";
    int64_t gross = 0;
    if (!lbParseCents(field(amountField), gross) || gross <= 0)
        return wxString::FromUTF8("Kein gültiger Bruttobetrag: ") + lbTrimmed(field(amountField));
    const wxString taxAccount = lbTrimmed(key.account);
    if (taxAccount.empty())
        return wxString::FromUTF8("Für den Steuerschlüssel \"") + key.key +
               "\" ist kein Steuerkonto eingetragen!";
    if (!ini || ini->getKoTy(taxAccount) < 0)
        return "Das Steuerkonto " + taxAccount + wxString::FromUTF8(" des Steuerschlüssels \"") + key.key +
               "\" gibt es nicht!";

    // For 100,00 at 19 %, 10000 cents / 1.19 = 8403.36, so net is 84,03 and tax the remaining
    // 15,97.
    const lbVatAmounts vat = lbVatFromGross(gross, key.percent);
    netLine.resize(LF_COUNT);
    // The other side is copied with its full amount and stays empty in the tax line, so net and
    // tax together still face the gross amount.
    for (int i = 0; i < LF_COUNT; ++i)
        netLine[i] = field(i);
    netLine[amountField] = lbFormatCents(vat.net);
    // This happens at rate 0 and also for tiny amounts: 0,01 at 19 % rounds to a net of 0,01.
    if (vat.tax == 0)
        return wxString();
    taxLine.resize(LF_COUNT);
    taxLine[nrField] = taxAccount;
    // Relies on the name field following the number field directly on both sides.
    taxLine[nrField + 1] = lbAccountNameOf(taxAccount);
    taxLine[amountField] = lbFormatCents(vat.tax);
    for (int i : {LF_DATE, LF_VOUCHER, LF_REMARK})
        taxLine[i] = field(i);
    return wxString();
}

int lbTakeOverTaxLine(const wxString& db, wxArrayString& fields, lbRows& lines, const lbTaxKey& key,
                      const lbIni* ini, wxString& message) {
    // An empty message with a result other than lbLineTaken tells the caller that the database or
    // line check refused, not the split.
    message.clear();
    if (db.empty())
        return lbLineNoDatabase;
    // Has to run before the split, which works on the texts as this check leaves them in fields.
    const int check = lbCheckLine(fields);
    if (check != lbLineTaken)
        return check;
    wxArrayString netLine, taxLine;
    message = lbSplitTaxLine(key, fields, ini, netLine, taxLine);
    if (!message.empty())
        return lbLineTaxRefused;
    for (const wxArrayString* line : {&netLine, &taxLine}) {
        // The tax line is empty when there is no tax; no blank row may be appended for it.
        if (line->empty())
            continue;
        const int row = lines.appendRow();
        for (int i = 0; i < LF_COUNT; ++i)
            lines.setCell(row, i, (*line)[i]);
    }
    lines.refresh();
    return lbLineTaken;
}
