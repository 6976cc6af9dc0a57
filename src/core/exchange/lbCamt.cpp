/*
 * Turns the bytes of an XML bank statement into an lbBankFile, or into one German message.
 * lbReadCamt checks the encoding, has the guarded parser build the node tree and hands each <Stmt>
 * to readStatement, which calls readEntry for an <Ntry>, and that calls readTx for a <TxDtls>. A
 * failure travels back up as false with its text in a Fault, and the file is then emptied, so no
 * half-read statement reaches the caller. Balances are read before the entries, because they may
 * supply the currency that entries are checked against. One entry counter runs through all
 * statements of a file.
 */
#include "core/exchange/lbCamt.h"

#include "core/store/lbFileIO.h"
#include "core/store/lbXmlGuard.h"
#include "core/store/lbXmlNodes.h"

#include <wx/xml/xml.h>

#include <initializer_list>
#include <string>

// The object is built on the first call and shared afterwards. guardMessage takes maxDepth from
// it, so the number in the message follows the limit.
const lbXmlLimits& lbCamtLimits() {
    static const lbXmlLimits limits = [] {
        lbXmlLimits l;
        l.maxBytes = lbBankMaxBytes;
        l.maxDepth = 40;
        l.maxElements = 4000000;
        l.maxToken = 64 * 1024;
        l.maxText = 64 * 1024;
        // Every text between two tags counts, the indentation as well: a
        // bound linear in the file's size.
        l.maxTextWork = 4 * lbBankMaxBytes;
        return l;
    }();
    return limits;
}

namespace {

// The text of the element at the end of a path of local names.
wxString textAt(const wxXmlNode* node, std::initializer_list<const char*> path) {
    // Callers take an empty result as the sign to try the next place, so an element that is there
    // but empty is passed over too.
    return lbXmlText(lbXmlAt(node, path));
}

// A camt amount ("238.00", never negative) into cents.
bool readAmount(const wxXmlNode* amt, int64_t& cents) {
    // Callers pass the result of a lookup unchecked, so the null test has to come first. A true
    // result also proves that amt is not null; readEntry and readStatement rely on this when they
    // ask it for its currency afterwards.
    return amt && lbBankReadAmount(lbXmlText(amt), '.', 0, false, cents, 5);
}

// The date of an element holding <Dt> or <DtTm>.
bool readDate(const wxXmlNode* holder, wxString& out) {
    if (!holder)
        return false;
    // The fallback tests for presence only: a <Dt> that is there but holds no valid date fails the
    // read, even beside a good <DtTm>.
    const wxXmlNode* dt = lbXmlChild(holder, "Dt");
    if (!dt)
        dt = lbXmlChild(holder, "DtTm");
    return dt && lbBankIsoDate(lbXmlText(dt), out);
}

// The IBAN, or the other id, of an account element (<Acct>, <DbtrAcct>, ...).
wxString accountId(const wxXmlNode* acct) {
    // The IBAN wins over the other id. Both end in the same text, so the result does not tell
    // which kind it is.
    wxString id = textAt(acct, {"Id", "IBAN"});
    if (id.empty())
        id = textAt(acct, {"Id", "Othr", "Id"});
    return lbNormaliseIban(id);
}

// A party's name: <Nm> (up to .02) or <Pty><Nm> (.08).
wxString partyName(const wxXmlNode* party) {
    wxString name = textAt(party, {"Nm"});
    if (name.empty())
        name = textAt(party, {"Pty", "Nm"});
    return lbBankCleanText(name);
}

// An end-to-end id that says there is none is none.
wxString endToEndOf(const wxXmlNode* tx) {
    const wxString id = textAt(tx, {"Refs", "EndToEndId"});
    return lbIsText(id, "NOTPROVIDED") ? wxString() : lbBankCleanText(id);
}

// The remittance text of a transaction: every <Ustrd> line, else the
// creditor reference of <Strd>, else <AddtlTxInf>.
wxString remittanceOf(const wxXmlNode* tx) {
    const wxXmlNode* rmt = lbXmlChild(tx, "RmtInf");
    wxString text;
    if (rmt) {
        // The lines are joined by one blank in document order: "RE 17" and "Kunde 4" become "RE 17
        // Kunde 4". The first text is taken without a blank in front.
        for (const wxXmlNode* c = rmt->GetChildren(); c; c = c->GetNext())
            if (lbXmlIs(c, "Ustrd"))
                text += text.empty() ? lbXmlText(c) : " " + lbXmlText(c);
        // The structured reference is a substitute, not an addition. The loop ends at the first
        // <Strd> that yields one.
        if (text.empty())
            for (const wxXmlNode* c = rmt->GetChildren(); c && text.empty(); c = c->GetNext())
                if (lbXmlIs(c, "Strd"))
                    text = textAt(c, {"CdtrRefInf", "Ref"});
    }
    // This stands outside the block above so that a transaction without <RmtInf> gets here as
    // well.
    if (text.empty())
        text = textAt(tx, {"AddtlTxInf"});
    return lbBankCleanText(text);
}

// Reads the side of a balance, an entry or a transaction. credit is written only on success, so
// the caller's earlier value survives a missing or unknown indicator.
bool sideOf(const wxXmlNode* holder, bool& credit) {
    const wxString ind = textAt(holder, {"CdtDbtInd"});
    if (lbIsText(ind, "CRDT"))
        credit = true;
    else if (lbIsText(ind, "DBIT"))
        credit = false;
    else
        return false;
    return true;
}

// What made a statement unreadable.
struct Fault {
    // A finished German sentence, set just before a reader returns false; lbReadCamt copies it
    // into the caller's error.
    wxString text;
};

// The number is the entry's place in the file, counted from 1 across all statements.
wxString entryName(int number) {
    return wxString::Format("Eintrag %d", number);
}

// One transaction of an entry; amount and side default to the entry's.
lbBankTx readTx(const wxXmlNode* tx, const lbBankEntry& entry, bool& hasAmount) {
    lbBankTx t;
    // sideOf leaves this default alone when the transaction has no valid indicator of its own, so
    // its result needs no test.
    t.credit = entry.credit;
    sideOf(tx, t.credit);
    const wxXmlNode* amt = lbXmlChild(tx, "Amt");
    if (!amt)
        amt = lbXmlAt(tx, {"AmtDtls", "TxAmt", "Amt"});
    // An amount of zero counts as none. One such part is enough to make readEntry give up the
    // split into parts.
    hasAmount = readAmount(amt, t.cents) && t.cents > 0;
    // The other party: the debtor of money that came in, the creditor of
    // money that went out; a reversal names the parties of the payment it
    // takes back, so there the roles change.
    const wxXmlNode* parties = lbXmlChild(tx, "RltdPties");
    // The comparison works as an exclusive or. Money in without reversal (true != false) and money
    // out with reversal (false != true) give the debtor, the other two cases the creditor.
    // entry.reversal must be set before this runs.
    const bool fromDebtor = t.credit != entry.reversal;
    t.counterparty = partyName(lbXmlChild(parties, fromDebtor ? "Dbtr" : "Cdtr"));
    t.counterIban = accountId(lbXmlChild(parties, fromDebtor ? "DbtrAcct" : "CdtrAcct"));
    // The other role is tried only when name and account are both missing, so the name of one
    // party is not paired with the account of the other.
    if (t.counterparty.empty() && t.counterIban.empty()) {
        t.counterparty = partyName(lbXmlChild(parties, fromDebtor ? "Cdtr" : "Dbtr"));
        t.counterIban = accountId(lbXmlChild(parties, fromDebtor ? "CdtrAcct" : "DbtrAcct"));
    }
    t.text = remittanceOf(tx);
    t.endToEnd = endToEndOf(tx);
    return t;
}

// Fills e from one <Ntry>. False refuses the whole file, while an entry that is merely not booked
// returns true with booked set to false. Side and reversal must be set before the transactions are
// read, because readTx takes its defaults and the party roles from e.
bool readEntry(const wxXmlNode* ntry, const wxString& currency, int number, lbBankEntry& e, bool& booked,
               Fault& fault) {
    e.where = number;
    const wxXmlNode* amt = lbXmlChild(ntry, "Amt");
    if (!readAmount(amt, e.cents)) {
        fault.text = entryName(number) + wxString::FromUTF8(": Der Betrag „") + lbXmlText(amt) +
                     wxString::FromUTF8("“ ist kein gültiger Betrag.");
        return false;
    }
    // amt cannot be null here, since readAmount succeeded. An amount that names no currency is
    // taken to be in the account's.
    const wxString ccy = amt->GetAttribute("Ccy");
    if (!ccy.empty() && ccy != currency) {
        fault.text = entryName(number) + ": Der Betrag ist in " + ccy + ", das Konto in " + currency +
                     wxString::FromUTF8(" geführt.");
        return false;
    }
    if (!sideOf(ntry, e.credit)) {
        fault.text = entryName(number) + wxString::FromUTF8(": Soll oder Haben (CdtDbtInd) fehlt.");
        return false;
    }
    const wxString reversal = textAt(ntry, {"RvslInd"});
    // XML Schema allows both spellings for a true boolean.
    e.reversal = lbIsText(reversal, "true") || lbIsText(reversal, "1");
    // <Sts>BOOK</Sts> up to .02, <Sts><Cd>BOOK</Cd></Sts> from .08 on.
    wxString status = textAt(ntry, {"Sts", "Cd"});
    if (status.empty())
        status = textAt(ntry, {"Sts"});
    // An entry without a status counts as booked. The checks that follow apply to unbooked entries
    // too, as readStatement looks at booked only after this method has returned.
    booked = status.empty() || lbIsText(status, "BOOK");
    // The value date stands in for a missing or invalid booking date; the entry is refused only
    // when neither can be read.
    if (!readDate(lbXmlChild(ntry, "BookgDt"), e.bookingDate) &&
        !readDate(lbXmlChild(ntry, "ValDt"), e.bookingDate)) {
        fault.text = entryName(number) + wxString::FromUTF8(": Das Buchungsdatum fehlt oder ist ungültig.");
        return false;
    }
    // A missing value date is no error, so the result is not tested.
    readDate(lbXmlChild(ntry, "ValDt"), e.valueDate);
    e.bankRef = lbBankReference(textAt(ntry, {"AcctSvcrRef"}));
    e.ownRef = lbBankReference(textAt(ntry, {"NtryRef"}));
    e.code = lbBankCleanText(textAt(ntry, {"BkTxCd", "Prtry", "Cd"}));
    e.info = lbBankCleanText(textAt(ntry, {"AddtlNtryInf"}));

    // Collects the transactions of every <NtryDtls> of the entry, so a batch spread over several
    // such blocks is summed as one.
    std::vector<lbBankTx> txs;
    bool allAmounts = true;
    for (const wxXmlNode* d = ntry->GetChildren(); d; d = d->GetNext()) {
        if (!lbXmlIs(d, "NtryDtls"))
            continue;
        for (const wxXmlNode* tx = d->GetChildren(); tx; tx = tx->GetNext()) {
            if (!lbXmlIs(tx, "TxDtls"))
                continue;
            // Tested before the push, so the list holds at most lbBankMaxEntries parts.
            if (txs.size() >= lbBankMaxEntries) {
                fault.text = entryName(number) + wxString::FromUTF8(": zu viele Einzelumsätze.");
                return false;
            }
            bool hasAmount = false;
            txs.push_back(readTx(tx, e, hasAmount));
            allAmounts = allAmounts && hasAmount;
        }
    }
    // Exact: the parts of a hostile batch may add up beyond 64 bits.
    __extension__ __int128 sum = 0;
    // Debits count as negative, so a batch may mix both sides: credits of 300.00 and a debit of
    // 20.00 sum to 28000 cents and match a credit entry of 280.00.
    for (const lbBankTx& t : txs)
        sum += t.credit ? t.cents : -t.cents;
    // A single transaction does not take this path even when its amount matches; it goes through
    // the merged form below.
    if (txs.size() > 1 && allAmounts && sum == e.signedCents()) {
        e.txs = std::move(txs);
        return true;
    }
    // One transaction of the whole entry: the parts' names and texts when
    // there are any, the entry's own text otherwise.
    lbBankTx whole;
    // Amount and side are the entry's, and those of the parts are dropped: parts of 60.00 and
    // 30.00 in an entry of 100.00 become one transaction of 100.00.
    whole.cents = e.cents;
    whole.credit = e.credit;
    // Name and account come from the first part that has one, while the texts are strung together.
    // The end-to-end id is kept only for a single part, since among several it would stand for
    // just one payment.
    for (const lbBankTx& t : txs) {
        if (whole.counterparty.empty())
            whole.counterparty = t.counterparty;
        if (whole.counterIban.empty())
            whole.counterIban = t.counterIban;
        if (whole.endToEnd.empty() && txs.size() == 1)
            whole.endToEnd = t.endToEnd;
        if (!t.text.empty())
            whole.text = lbBankCleanText(whole.text + " " + t.text);
    }
    if (whole.text.empty())
        whole.text = e.info;
    e.txs.push_back(std::move(whole));
    return true;
}

// found tells a balance of zero from a missing one. cents carries the sign, negative for a debit
// balance.
struct Balance {
    bool found = false;
    int64_t cents = 0;
};

// Goes over the children of <Stmt> twice, for the balances and then for the entries. The statement
// joins file only at the very end, but notes are added on the way, so after a false result the
// caller has to empty file.
bool readStatement(const wxXmlNode* stmt, lbBankFile& file, int& entryNumber, Fault& fault) {
    lbBankStatement s;
    s.id = lbBankCleanText(textAt(stmt, {"Id"}));
    const wxXmlNode* acct = lbXmlChild(stmt, "Acct");
    s.ownIban = accountId(acct);
    s.currency = textAt(acct, {"Ccy"});
    Balance opbd, prcd, clbd;
    for (const wxXmlNode* c = stmt->GetChildren(); c; c = c->GetNext()) {
        if (!lbXmlIs(c, "Bal"))
            continue;
        wxString type = textAt(c, {"Tp", "CdOrPrtry", "Cd"});
        // Other balance types are passed over before their amount is read, so a bad amount there
        // does no harm. When a type occurs twice, the later one wins.
        Balance* target = type == "OPBD" ? &opbd : type == "PRCD" ? &prcd : type == "CLBD" ? &clbd : nullptr;
        if (!target)
            continue;
        const wxXmlNode* amt = lbXmlChild(c, "Amt");
        int64_t cents = 0;
        bool credit = true;
        if (!readAmount(amt, cents) || !sideOf(c, credit)) {
            fault.text = "Der Saldo " + type + wxString::FromUTF8(" ist kein gültiger Betrag.");
            return false;
        }
        // The account's own currency wins; otherwise the first used balance that names one
        // supplies it.
        if (s.currency.empty())
            s.currency = amt->GetAttribute("Ccy");
        target->found = true;
        target->cents = credit ? cents : -cents;
    }
    if (s.currency.empty())
        s.currency = "EUR";
    if (s.currency != "EUR") {
        fault.text = "Das Konto wird in " + s.currency +
                     wxString::FromUTF8(" geführt; gebucht werden nur Beträge in Euro (EUR).");
        return false;
    }
    // Chosen after the loop, so OPBD is preferred whatever the order of the balances in the file.
    const Balance& opening = opbd.found ? opbd : prcd;
    if (!opening.found || !clbd.found) {
        fault.text =
            wxString::FromUTF8("Der Kontoauszug hat keinen ") +
            (opening.found ? wxString("Endsaldo (CLBD)") : wxString("Anfangssaldo (OPBD oder PRCD)")) +
            wxString::FromUTF8("; so lässt er sich nicht prüfen.");
        return false;
    }
    s.hasBalances = true;
    s.opening = opening.cents;
    s.closing = clbd.cents;
    for (const wxXmlNode* c = stmt->GetChildren(); c; c = c->GetNext()) {
        if (!lbXmlIs(c, "Ntry"))
            continue;
        // Counted before any check, so entries that are left out take a number too and the
        // messages match the position in the file.
        ++entryNumber;
        // The current statement is not yet part of file, so its entries are added to those of the
        // finished statements.
        if (file.entryCount() + s.entries.size() >= lbBankMaxEntries) {
            fault.text =
                wxString::Format(wxString::FromUTF8("Die Datei hat mehr als %zu Umsätze."), lbBankMaxEntries);
            return false;
        }
        lbBankEntry e;
        bool booked = true;
        if (!readEntry(c, s.currency, entryNumber, e, booked, fault))
            return false;
        if (!booked) {
            file.notes.Add(entryName(entryNumber) + wxString::FromUTF8(": nicht gebucht (Status ") +
                           textAt(c, {"Sts", "Cd"}) + textAt(c, {"Sts"}) +
                           wxString::FromUTF8("), nicht übernommen."));
            continue;
        }
        // An entry over nothing moves no money and would make an empty record.
        if (e.cents == 0) {
            file.notes.Add(entryName(entryNumber) + wxString::FromUTF8(": Betrag 0,00, nicht übernommen."));
            continue;
        }
        s.entries.push_back(std::move(e));
    }
    file.statements.push_back(std::move(s));
    return true;
}

// lbReadCamt starts with Ok as the reason, so a parse that fails without a limit being named falls
// through to the last message.
wxString guardMessage(lbXmlCheck check) {
    switch (check) {
    case lbXmlCheck::TooLarge:
        return wxString::Format(wxString::FromUTF8("Die Datei ist größer als %zu MiB."),
                                lbBankMaxBytes / (1024 * 1024));
    case lbXmlCheck::TooDeep:
        return wxString::Format(wxString::FromUTF8("Die Datei ist tiefer als %d Ebenen verschachtelt."),
                                lbCamtLimits().maxDepth);
    case lbXmlCheck::TooManyElements:
        return wxString::FromUTF8("Die Datei hat zu viele Elemente für einen Kontoauszug.");
    case lbXmlCheck::TooLong:
        return wxString::FromUTF8(
            "Ein Text oder eine Auszeichnung der Datei ist zu lang für einen Kontoauszug.");
    case lbXmlCheck::Doctype:
        return wxString::FromUTF8(
            "Die Datei enthält eine Dokumenttyp-Deklaration (DTD); sie wird nicht gelesen.");
    case lbXmlCheck::Ok:
        break;
    }
    return wxString::FromUTF8("Die Datei ist kein lesbares XML.");
}

// The encoding the XML declaration names, in upper case ("" when none).
std::string declaredEncoding(const std::string& bytes) {
    // Neither comparison can throw on short input: position 0 is valid in any string, and start is
    // 3 only when three bytes are there.
    size_t start = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    if (bytes.compare(start, 5, "<?xml") != 0)
        return std::string();
    const size_t end = bytes.find("?>", start);
    // Without a closing "?>" the encoding is looked for in the next 200 bytes only.
    const std::string decl = bytes.substr(start, end == std::string::npos ? 200 : end - start);
    const size_t at = decl.find("encoding");
    if (at == std::string::npos)
        return std::string();
    const size_t q = decl.find_first_of("\"'", at);
    if (q == std::string::npos)
        return std::string();
    // The value must end with the same kind of quote it began with, so both encoding="utf-8" and
    // encoding='utf-8' give UTF-8.
    const size_t q2 = decl.find(decl[q], q + 1);
    if (q2 == std::string::npos)
        return std::string();
    std::string enc = decl.substr(q + 1, q2 - q - 1);
    for (char& c : enc)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return enc;
}

} // namespace

// Only a first sign: HTML passes as well. Whether the content is a statement is decided in
// lbReadCamt.
bool lbLooksLikeXml(const std::string& bytes) {
    size_t i = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    return i < bytes.size() && bytes[i] == '<';
}

// file is emptied first, so an early return does not leave the contents of an earlier read in it.
bool lbReadCamt(const std::string& bytes, lbBankFile& file, wxString& error) {
    file = lbBankFile();
    // Must come before the declaration is read. In UTF-16 a zero byte stands beside each letter of
    // "<?xml", so no declaration would be found and the user would be told of a bad UTF-8 byte
    // instead.
    if (bytes.size() >= 2 &&
        ((bytes[0] == '\xFF' && bytes[1] == '\xFE') || (bytes[0] == '\xFE' && bytes[1] == '\xFF'))) {
        error =
            wxString::FromUTF8("Die Datei ist in UTF-16 kodiert; ein Kontoauszug wird als UTF-8 erwartet.");
        return false;
    }
    const std::string encoding = declaredEncoding(bytes);
    // XML without a declared encoding is UTF-8 by default, so it gets the same byte check.
    if (encoding.empty() || encoding == "UTF-8") {
        const size_t bad = lbFirstBadUtf8(bytes);
        if (bad != std::string::npos) {
            // The position is counted from 1. The inner cast keeps a byte such as 0xE4 from being
            // sign-extended and printed as 0xFFFFFFE4.
            error = wxString::Format(
                wxString::FromUTF8("Die Datei ist nicht UTF-8-kodiert, wie ihre XML-Deklaration sagt "
                                   "(Byte 0x%02X an Stelle %zu)."),
                static_cast<unsigned>(static_cast<unsigned char>(bytes[bad])), bad + 1);
            return false;
        }
    } else if (encoding != "ISO-8859-1" && encoding != "LATIN1" && encoding != "US-ASCII") {
        error = wxString::FromUTF8("Die Kodierung „") + wxString::FromUTF8(encoding.c_str()) +
                wxString::FromUTF8("“ der Datei wird nicht gelesen (nur UTF-8 und ISO-8859-1).");
        return false;
    }
    // doc owns the nodes; the pointers handed to the readers are valid only until this method
    // returns.
    wxXmlDocument doc;
    lbXmlCheck why = lbXmlCheck::Ok;
    if (!lbParseXml(bytes, lbCamtLimits(), doc, &why)) {
        error = guardMessage(why);
        return false;
    }
    const wxXmlNode* root = doc.GetRoot();
    const wxXmlNode* body = lbXmlIs(root, "Document") ? lbXmlChild(root, "BkToCstmrStmt") : nullptr;
    if (!body) {
        error = wxString::FromUTF8("Die Datei ist kein Kontoauszug im Format camt.053 "
                                   "(BkToCstmrStmt fehlt).");
        return false;
    }
    // The version from the namespace, with or without a prefix.
    file.format = "camt.053";
    // The name test covers both "xmlns" and "xmlns:prefix". The value is kept from the match on,
    // so one ending in "xsd:camt.053.001.08" gives "camt.053.001.08".
    for (const wxXmlAttribute* a = root->GetAttributes(); a; a = a->GetNext()) {
        const size_t camt = a->GetValue().find("camt.053");
        if (a->GetName().StartsWith("xmlns") && camt != wxString::npos)
            file.format = lbBankCleanText(a->GetValue().Mid(camt));
    }
    int entryNumber = 0;
    Fault fault;
    for (const wxXmlNode* c = body->GetChildren(); c; c = c->GetNext()) {
        if (!lbXmlIs(c, "Stmt"))
            continue;
        if (!readStatement(c, file, entryNumber, fault)) {
            // Statements that were read before the bad one are dropped as well.
            error = fault.text;
            file = lbBankFile();
            return false;
        }
    }
    if (file.statements.empty()) {
        error = wxString::FromUTF8("Die Datei enthält keinen Kontoauszug (Stmt).");
        return false;
    }
    return true;
}
