/*
 * Works out how far the closing balances of one year still differ from the next year's opening
 * balance, and books those differences against the opening-balance account. lbCarryPlanFor gathers
 * everything into a plan; the question, the page filling and the booking lines are derived from
 * that plan without reading the books again. lbCarryBook posts the lines and then reads the net of
 * the opening-balance account, on which the offer to seal the old year depends. The lbKCOb object
 * passed in is shared working state: its results have to be used up before the next query on it.
 */
#include "core/balances/lbCarryForward.h"

#include "core/accounts/lbKCOb.h"
#include "core/app/lbFu.h"
#include "core/audit/lbSeal.h"
#include "core/balances/lbEBK.h"
#include "core/entry/lbRecordCheck.h"
#include "core/ledger/lbAccountText.h"
#include "core/posting/lbBiPost.h"
#include "core/posting/lbIni.h"
#include "core/posting/lbPosting.h"
#include "core/statements/lbBiCalOb.h"
#include "core/store/lbAmountDisplay.h"
#include "core/store/lbCents.h"
#include "core/store/lbClock.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbText.h"

#include <map>

const wchar_t* const lbCarryResultKey = L"ErgNr";

namespace {

const wxString kAssets = "BSA";
const wxString kLiabilities = "BSP";

// Without lbF or its ini, a number counts as unknown, so the plan ends with a problem text instead
// of a null access.
bool inIndex(const wxString& number) {
    return !number.empty() && lbF && lbF->ini && lbF->ini->getKoTy(number) >= 0;
}

// An account of the account list's text: its name and type code.
struct ListedAccount {
    wxString name;
    wxString type;
};

// The accounts of the account list's text by number (the first line of a
// number counts, as in the account index).
std::map<wxString, ListedAccount> listedAccounts(const wxString& text) {
    std::map<wxString, ListedAccount> accounts;
    wxArrayString fields;
    for (const wxString& line : lbSplitLines(text)) {
        // Index -1 fetches the fields of the whole line; a line with fewer than three lacks a type
        // and is passed over.
        if (lbKCOb::getArrayStr(line, fields, -1, ';') < 3)
            continue;
        wxString number = fields[0];
        number.Trim(true).Trim(false);
        // emplace leaves an existing entry alone, which is what makes the first line of a repeated
        // number count.
        accounts.emplace(number, ListedAccount{fields[1], fields[2]});
    }
    return accounts;
}

// One field of a semicolon-separated line, empty when it is missing. In the balance lines used
// here 0 is the number, 1 the name, 2 the type, 3 the amount and 4 the side.
wxString field(const wxString& line, int index) {
    wxArrayString fields;
    return lbKCOb::getArrayStr(line, fields, index, ';') == 1 ? fields[0] : wxString();
}

// The balance of a balance line, signed as its side of the balance sheet
// counts it (assets debit minus credit, everything else credit minus debit);
// false when the account has no ledger line in the period.
bool signedBalance(const wxString& line, const wxString& type, int64_t& cents) {
    // Set first, so that the caller has 0 when there is no ledger line or the amount can't be
    // parsed.
    cents = 0;
    const wxString side = field(line, 4);
    if (side.empty())
        return false;
    int64_t magnitude = 0;
    // The amount has no sign of its own; the comparison supplies it. 100,00 on side "S" gives
    // +10000 for a BSA account and -10000 for a BSP account, and on the credit side the reverse.
    // Side "N" leaves 0 but still returns true, because the account does have ledger lines.
    if (side != "N" && lbBiCalOb::parseCents(field(line, 3), magnitude))
        cents = (side == "S") == (type == kAssets) ? magnitude : -magnitude;
    return true;
}

wxString linesText(int n) {
    return n == 1 ? wxString("1 Zeile") : wxString::Format("%d Zeilen", n);
}

} // namespace

wxString lbCarryDefaultResultAccount() {
    return U("3400 | Jahresüberschuss/Jahresfehlbetrag");
}

bool lbCarryHasResultAccount() {
    return !lbAccountTextNumber(lbReadAccountOption(lbCarryResultKey)).empty();
}

// A stored text without an account number is treated like no setting at all and gives way to the
// default.
wxString lbCarryReadResultAccount() {
    const wxString text = lbReadAccountOption(lbCarryResultKey);
    return lbAccountTextNumber(text).empty() ? lbCarryDefaultResultAccount() : text;
}

bool lbCarrySaveResultAccount(const wxString& text, wxString* path) {
    return lbSaveAccountOption(lbCarryResultKey, text, path);
}

int lbCarryPlan::toBook() const {
    int n = 0;
    for (const lbCarryLine& line : lines)
        if (line.difference() != 0)
            ++n;
    return n;
}

// Sums the lines already in balance as well as those still to be booked. The liabilities total
// includes the year's result once it has been placed on its account.
int64_t lbCarryPlan::closingTotal(const wxString& type) const {
    int64_t sum = 0;
    for (const lbCarryLine& line : lines)
        if (line.type == type)
            sum += line.closing;
    return sum;
}

int64_t lbCarryPlan::carriedTotal(const wxString& type) const {
    int64_t sum = 0;
    for (const lbCarryLine& line : lines)
        if (line.type == type)
            sum += line.carried;
    return sum;
}

// A plan comes back in every case; a non-empty problem means that it must not be booked, and
// lbCarryBook refuses it. The early returns leave the lines empty, while the checks at the end
// keep them, so the balances can still be shown beside the problem.
lbCarryPlan lbCarryPlanFor(int fromYear, const wxString& openingAccountText,
                           const wxString& resultAccountText, lbKCOb& queries) {
    lbCarryPlan plan;
    plan.fromYear = fromYear;
    plan.openingNumber = lbAccountTextNumber(openingAccountText);
    plan.openingName = lbEBKAccountName(openingAccountText);
    plan.resultNumber = lbAccountTextNumber(resultAccountText);
    plan.resultName = lbEBKAccountName(resultAccountText);

    wxString path;
    wxString list;
    if (lbDatabasePath().empty() || !queries.getKFile(path) || !lbReadTextFile(path, list)) {
        plan.problem = "Keine Kontendatei!";
        return plan;
    }
    const std::map<wxString, ListedAccount> listed = listedAccounts(list);
    const auto opening = listed.find(plan.openingNumber);
    // The opening balance is read from the opening-balance account's sheet,
    // which the account index locates; posting needs the index as well.
    if (opening == listed.end() || !inIndex(plan.openingNumber)) {
        plan.problem =
            U("Das Eröffnungsbilanzkonto ") + plan.openingNumber + " steht nicht in der Kontenliste.";
        return plan;
    }
    plan.openingName = opening->second.name;

    // Closing balances and the result exactly as the balance windows and the
    // balance sheet of the year compute them.
    queries.readTyLists({}, {kAssets, kLiabilities, "EFE", "EFA"}, fromYear, -1, list);
    // The lines are copied out of queries here because readEBKData below puts its own lines into
    // the same result list.
    wxArrayString balanceLines;
    wxArrayString resultLines;
    bool anyBooked = false;
    for (const wxString& line : queries.resultLines()) {
        const wxString type = field(line, 2);
        // Income and expense accounts count too, and so does an account whose postings cancel out:
        // its side is "N", not empty.
        if (!field(line, 4).empty())
            anyBooked = true;
        (type == kAssets || type == kLiabilities ? balanceLines : resultLines).Add(line);
    }
    plan.result = lbBiCalOb::periodResult(resultLines, wxArrayString());

    // What the next year's opening balance holds, per account.
    std::map<wxString, int64_t> carried;
    const int n = queries.readEBKData(plan.openingNumber, fromYear + 1, false);
    for (int i = 0; i < n; ++i) {
        const wxString& line = queries.resultLines()[static_cast<std::size_t>(i)];
        int64_t cents = 0;
        // Each line is a number, a tab and an amount. Several lines for one account are added up;
        // a line whose amount can't be parsed adds nothing.
        if (lbBiCalOb::parseCents(line.AfterFirst('\t'), cents))
            carried[line.BeforeFirst('\t')] += cents;
    }

    // Keeps the result from being added twice should the result account's number turn up on more
    // than one line.
    bool resultPlaced = false;
    for (const wxString& line : balanceLines) {
        lbCarryLine carry;
        carry.number = field(line, 0);
        // The opening-balance account is the other side of every booking, so a line for it would
        // book it against itself.
        if (carry.number == plan.openingNumber)
            continue;
        carry.name = field(line, 1);
        carry.type = field(line, 2);
        // The return value isn't needed: an account without ledger lines has closing 0, but may
        // still have an amount in the next opening balance.
        signedBalance(line, carry.type, carry.closing);
        const auto it = carried.find(carry.number);
        if (it != carried.end())
            carry.carried = it->second;
        if (carry.number == plan.resultNumber && carry.type == kLiabilities && !resultPlaced) {
            carry.result = true;
            // Liabilities count credit as positive, and the result is added with that sign: an
            // account at 0,00 and a result of 1.250,00 give a closing balance of 125000 cents.
            // This has to come before the zero test below, or a result account without postings of
            // its own would be dropped.
            carry.closing += plan.result;
            resultPlaced = true;
            plan.resultName = carry.name;
        }
        // An account with closing 0 and 200,00 already carried stays in, since that amount has to
        // be taken back. Accounts whose two amounts agree stay in as well, for the totals.
        if (carry.closing != 0 || carry.carried != 0)
            plan.lines.push_back(std::move(carry));
    }

    // The first check that applies supplies the message. With fromYear 2024 the plan is refused
    // while the clock says 2024 and passes from 1 January 2025.
    if (fromYear >= lbNow().GetYear()) {
        // A year not over has no closing balances yet, and its carry-forward
        // would be booked on a day in the future.
        plan.problem =
            wxString::Format(U("Das Jahr %d ist noch nicht zu Ende; der Saldenvortrag in das Jahr %d "
                               "kann erst ab dem 01.01.%d gebucht werden."),
                             fromYear, fromYear + 1, fromYear + 1);
    } else if (!anyBooked) {
        plan.problem =
            wxString::Format(U("Im Jahr %d ist nichts gebucht; es gibt keine Salden vorzutragen."), fromYear);
    } else if (plan.result != 0 && !resultPlaced) {
        plan.resultProblem = true;
        const auto result = listed.find(plan.resultNumber);
        if (result == listed.end() || plan.resultNumber.empty())
            plan.problem = "Das Ergebniskonto " + plan.resultNumber + " steht nicht in der Kontenliste.";
        else
            plan.problem =
                "Das Ergebniskonto " + plan.resultNumber + U(" ist kein Konto der Passiva (Schlüssel BSP).");
    } else if (plan.toBook() > 0) {
        // Accounts without a difference are not posted and so needn't be in the index. The first
        // one missing is enough to stop the booking.
        for (const lbCarryLine& line : plan.lines)
            if (line.difference() != 0 && !inIndex(line.number)) {
                plan.problem = lbUnknownAccountMessage(line.number);
                break;
            }
    }
    return plan;
}

// One tab-separated line per difference: number, name and amount of the debited account, the same
// for the credited one, then date, voucher and remark. The amount is written without its sign, as
// the order of the two accounts gives the direction.
wxArrayString lbCarryBookingLines(const lbCarryPlan& plan) {
    wxArrayString lines;
    const wxString ebk = lbCleanField(plan.openingNumber) + '\t' + lbCleanField(plan.openingName) + '\t';
    for (const lbCarryLine& line : plan.lines) {
        const int64_t difference = line.difference();
        if (difference == 0)
            continue;
        const wxString amount = lbFormatCents(difference < 0 ? -difference : difference) + '\t';
        const wxString account = lbCleanField(line.number) + '\t' + lbCleanField(line.name) + '\t';
        // Has to stay the same text as lbCarryRemark, which supplies the remark on the pages.
        const wxString remark = wxString::Format("Saldenvortrag aus %d", plan.fromYear) +
                                (line.carried != 0 ? ", Differenz" : "");
        // Entry date and voucher empty; the remark.
        lines.Add((line.debited() ? account + amount + ebk + amount : ebk + amount + account + amount) +
                  "\t\t" + remark + '\t');
    }
    return lines;
}

wxString lbCarryRemark(const lbCarryPlan& plan, const lbCarryLine& line) {
    return wxString::Format("Saldenvortrag aus %d", plan.fromYear) + (line.carried != 0 ? ", Differenz" : "");
}

// Puts the differences into the rows of the two pages and returns how many found one. A line whose
// account has no row is not counted, so the return value can be lower than toBook().
int lbCarryFillPages(const lbCarryPlan& plan, lbRows& aktiva, lbRows& passiva) {
    int filled = 0;
    for (const lbCarryLine& line : plan.lines) {
        if (line.difference() == 0)
            continue;
        lbRows& page = line.type == kAssets ? aktiva : passiva;
        for (int r = 0; r < page.rowCount(); ++r) {
            if (page.cell(r, EBK_NR) != line.number)
                continue;
            // Unlike in the booking lines the sign is kept here, since a page row has no second
            // account to show the direction.
            page.setCell(r, EBK_AMOUNT, lbFormatCents(line.difference()));
            page.setCell(r, EBK_MARK, wxString());
            page.setCell(r, EBK_VOUCHER, wxString());
            page.setCell(r, EBK_REMARK, lbCarryRemark(plan, line));
            ++filled;
            break;
        }
    }
    aktiva.refresh();
    passiva.refresh();
    return filled;
}

wxString lbCarryQuestion(const lbCarryPlan& plan) {
    const int next = plan.fromYear + 1;
    wxString text = wxString::Format(U("Saldenvortrag aus %d in die Eröffnungsbilanz %d buchen?\n\n"),
                                     plan.fromYear, next);
    text += linesText(plan.toBook()) + " gegen " + plan.openingNumber + " " + plan.openingName +
            wxString::Format(" am 01.01.%d, wie auf den Seiten ", next) + U("„Aktiva“ und „Passiva“.\n");
    text += wxString::Format("Jahresergebnis %d: ", plan.fromYear) + lbDisplayCents(plan.result) + " auf " +
            plan.resultNumber + " " + plan.resultName + ".\n";
    text += "Summe Aktiva " + lbDisplayCents(plan.closingTotal(kAssets)) + ", Summe Passiva " +
            lbDisplayCents(plan.closingTotal(kLiabilities)) + ".";
    // One account with an earlier carry is enough for the hint, which is why the loop stops there.
    for (const lbCarryLine& line : plan.lines)
        if (line.carried != 0) {
            text += wxString::Format(U("\n\nDie Eröffnungsbilanz %d enthält schon einen Vortrag; gebucht "
                                       "werden nur die Differenzen."),
                                     next);
            break;
        }
    return text;
}

// year is the old year, the one carried from. A partly rejected booking has booked false and an
// unbalanced opening has a net other than zero; either would still need entries, which the seal
// would shut out. A run that found nothing to book does qualify.
bool lbCarryOfferSeal(const wxString& db, int year, const lbCarryResult& booked) {
    return booked.booked && booked.openingNet == 0 && !db.empty() && year < lbNow().GetYear() &&
           !lbIsYearSealed(db, year);
}

wxString lbCarrySealQuestion(int year) {
    return wxString::Format(U("Das Jahr %d jetzt abschließen?\n\nJeder noch offene Monat %d und das Jahr "
                              "werden abgeschlossen; danach kann nichts mehr in das Jahr %d gebucht werden, "
                              "auch kein Nachtrag für den Saldenvortrag."),
                            year, year, year);
}

// Seals the open months from January (0) to December (11) and then the year. The first failure is
// returned at once and the months sealed before it stay sealed; a new call skips them and goes on
// from there.
lbSealResult lbCarrySealYear(const wxString& db, int year) {
    for (int m = 0; m < 12; ++m) {
        if (lbIsMonthSealed(db, m, year))
            continue;
        const lbSealResult month = lbSealMonth(db, m, year);
        if (!month.sealed)
            return month;
    }
    return lbSealYear(db, year);
}

// Debit minus credit, so a positive net is a debit balance. It is also 0 when getData returns
// false.
int64_t lbCarryOpeningNet(const wxString& openingNumber, int year, lbKCOb& queries) {
    if (!queries.getData(openingNumber, wxString(), year, -1))
        return 0;
    return queries.debitSum() - queries.creditSum();
}

wxString lbCarryNetText(const wxString& openingNumber, int year, int64_t net, bool shown) {
    const wxString head =
        U("Das Eröffnungsbilanzkonto ") + openingNumber + wxString::Format(" steht für %d ", year);
    if (net == 0)
        return head + "auf 0,00.";
    // The sign becomes a word: a net of -5000 reads as 50,00 "im Haben".
    return head + "nicht auf 0,00, sondern auf " +
           (shown ? lbDisplayCents(net < 0 ? -net : net) : lbFormatCents(net < 0 ? -net : net)) +
           (net > 0 ? " im Soll." : " im Haben.");
}

// Posts the plan as it stands, without comparing it with the books again. After a booking a new
// plan is needed; the same one would hand over the same lines a second time.
lbCarryResult lbCarryBook(const lbCarryPlan& plan, lbKCOb& queries, bool shown) {
    lbCarryResult result;
    if (!plan.problem.empty()) {
        result.message = plan.problem;
        return result;
    }
    const int year = plan.fromYear + 1;
    const wxArrayString lines = lbCarryBookingLines(plan);
    wxString text;
    if (lines.empty()) {
        // Nothing left to book counts as success, with posted left as it was.
        result.booked = true;
        text = wxString::Format(
            U("Nichts zu buchen: die Eröffnungsbilanz %d enthält die Schlusssalden %d schon."), year,
            plan.fromYear);
    } else {
        const lbBiPostResult posted =
            lbPostBiLines(lines, lbJetzt(wxDateTime(1, wxDateTime::Jan, year)), year);
        if (!posted.failedPath.empty() || posted.posted <= 0) {
            result.message = posted.message.empty() ? U("Es wurde nichts gebucht.")
                                                    : posted.message + U("\nEs wurde nichts gebucht.");
            return result;
        }
        result.posted = posted.posted;
        // True when every line was accepted. With 3 of 5 posted it is false, posted is 3, and the
        // message names 3 lines booked and 2 rejected; a new plan then holds what is still open.
        result.booked = posted.posted == static_cast<int>(lines.size());
        text = linesText(posted.posted) + " gebucht.";
        if (!result.booked)
            text += " " + linesText(static_cast<int>(lines.size()) - posted.posted) + " abgelehnt.";
        if (!posted.message.empty())
            text = posted.message + "\n\n" + text;
    }
    // Read after posting so that the new lines are included. Each line has the opening-balance
    // account on one side, so its net returns to 0 when the debits and credits of the whole
    // opening balance are equal.
    result.openingNet = lbCarryOpeningNet(plan.openingNumber, year, queries);
    result.message = text + "\n" + lbCarryNetText(plan.openingNumber, year, result.openingNet, shown);
    return result;
}
