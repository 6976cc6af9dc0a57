/*
 * Computes the VAT of an invoice with up to two rates and turns it into booking lines.
 * lbComputeInvoice lets each lbVatRate derive the missing amounts from the typed ones;
 * lbInvoiceLines then spreads net, gross and tax over debit and credit. The accounts come from
 * fixed defaults, from the chart or from the option file, and one slot index links an account with
 * its option key, its type code and its side. Amounts are whole cents throughout, and no computed
 * gross may exceed what a booking record takes.
 */
#include "core/entry/lbInvoice.h"

#include "core/app/lbFu.h"
#include "core/entry/lbRecordCheck.h"
#include "core/store/lbBuConf.h"
#include "core/store/lbCents.h"
#include "core/store/lbFile.h"
#include "core/store/lbTables.h"
#include "core/store/lbText.h"
#include "core/store/lbValTest.h"

#include <algorithm>
#include <vector>

const wchar_t* const lbInvoiceTitle = L"LoDo";

namespace {

// A field written into a booking line: no separator or line break, no
// trailing blanks.
wxString lineField(const wxString& text) {
    return lbCleanField(text).Trim(true);
}

// Date, voucher and remark: as lineField, and the placeholder of an empty
// field is never written.
wxString textField(const wxString& text) {
    return lbIsFieldPlaceholder(text) ? wxString() : lineField(text);
}

} // namespace

// ---- VAT --------------------------------------------------------------------

namespace {
// Digits before the comma up to which a typed amount counts as an amount
// (too large) rather than as no amount at all; its cents fit 64 bits.
constexpr int kReadableDigits = 16;

// The largest amount a booking record takes, in cents: 999.999.999.999,99.
constexpr int64_t maxRecordCents() {
    // Starts with the 100 cents of one euro and adds a digit per round; with twelve digits that is
    // 100000000000000, and one cent less is the largest amount.
    int64_t cents = 100;
    for (int i = 0; i < lbValTest::maxIntegerDigits; ++i)
        cents *= 10;
    return cents - 1;
}
} // namespace

wxString lbAmountTooLargeMessage(const wxString& amount) {
    return wxString::FromUTF8("Betrag zu groß: ") + amount +
           wxString::Format(wxString::FromUTF8("\nEin Betrag hat höchstens %d Stellen vor dem Komma."),
                            lbValTest::maxIntegerDigits);
}

// A net of 1000 cents at 19 gives a tax of 190 and a gross of 1190. Only the tax is rounded and
// the gross is a plain sum, so the three amounts always agree.
lbVatAmounts lbVatFromNet(int64_t net, int rate) {
    lbVatAmounts a;
    a.source = lbVatSource::net;
    a.net = net;
    a.tax = lbRoundDiv(net * rate, 100);
    a.gross = a.net + a.tax;
    return a;
}

// The tax is what remains after the net is rounded, so net and tax add up exactly to the typed
// gross. A gross of 100 cents at 19 gives 10000 / 119, rounded to a net of 84, and a tax of 16.
lbVatAmounts lbVatFromGross(int64_t gross, int rate) {
    lbVatAmounts a;
    a.source = lbVatSource::gross;
    a.gross = gross;
    a.net = lbRoundDiv(gross * 100, 100 + rate);
    a.tax = a.gross - a.net;
    return a;
}

// Compares texts, not values: "100" typed over a shown "100,00" counts as a change. Before a
// result has been shown, any text in either field counts.
bool lbVatRate::changedSince(const wxString& net, const wxString& gross) const {
    const wxString n = lbTrimmed(net), g = lbTrimmed(gross);
    if (!m_shown)
        return !n.empty() || !g.empty();
    return n != m_shownNet || g != m_shownGross;
}

void lbVatRate::reset() {
    m_shown = false;
    m_shownNet.clear();
    m_shownGross.clear();
    m_amounts = lbVatAmounts();
}

// The three texts are rewritten and the net and gross texts remembered exactly as shown, because
// compute later recognises an untouched field by them. reset() runs before amounts is read, so
// amounts must not refer to this object's own result.
void lbVatRate::take(const lbVatAmounts& amounts, wxString& net, wxString& tax, wxString& gross) {
    reset();
    if (amounts.source == lbVatSource::none) {
        net.clear();
        tax.clear();
        gross.clear();
        return;
    }
    m_amounts = amounts;
    net = lbFormatCents(amounts.net);
    tax = lbFormatCents(amounts.tax);
    gross = lbFormatCents(amounts.gross);
    m_shown = true;
    m_shownNet = net;
    m_shownGross = gross;
}

// Decides which field is the source and derives the others from it. If only one field differs from
// the last result, that one counts: with 100,00 and 119,00 shown, a gross changed to 238,00 gives
// net 200,00 and tax 38,00. On the first entry, or when both differ, the net goes before the
// gross. TooLarge and Unreadable leave the fields and the state as they were and set only badText.
lbVatRate::Outcome lbVatRate::compute(wxString& net, wxString& tax, wxString& gross, wxString& badText) {
    const wxString n = lbTrimmed(net), g = lbTrimmed(gross);
    lbVatSource source = lbVatSource::none;
    const bool netChanged = !m_shown || n != m_shownNet;
    const bool grossChanged = !m_shown || g != m_shownGross;
    if (m_shown && !netChanged && !grossChanged && m_amounts.source != lbVatSource::none) {
        // Nothing changed: the same result again, as it stands (a tax an
        // e-invoice gave is not computed anew).
        net = m_shownNet;
        // The tax field is not compared above, so text typed into it is replaced by the tax of the
        // last result.
        tax = lbFormatCents(m_amounts.tax);
        gross = m_shownGross;
        return Computed;
    }
    if (m_shown && netChanged != grossChanged)
        source = netChanged ? lbVatSource::net : lbVatSource::gross; // the field the user changed
    else if (!n.empty())
        source = lbVatSource::net;
    else if (!g.empty())
        source = lbVatSource::gross;

    const wxString& from = source == lbVatSource::net ? n : g;
    // Emptying the one changed field empties the whole rate, even though the other field still
    // shows its old amount.
    if (source == lbVatSource::none || from.empty()) {
        reset();
        net.clear();
        tax.clear();
        gross.clear();
        return NoEntry;
    }
    // Read with the limit of a booking record, so that what is computed
    // here can be saved there.
    const lbAmountField typed = lbValTest::readAmount(from);
    if (typed.kind != lbAmountValue) {
        badText = from;
        // The second reading with the wider limit only tells the two errors apart: an amount that
        // is readable with more digits is too large, anything else is no amount.
        return lbValTest::readAmount(from, kReadableDigits).kind == lbAmountValue ? TooLarge : Unreadable;
    }
    const lbVatAmounts amounts = source == lbVatSource::net ? lbVatFromNet(typed.cents, m_percent)
                                                            : lbVatFromGross(typed.cents, m_percent);
    // A net within the limit can still give a gross beyond it, so the result is tested as well as
    // the entry.
    if (amounts.gross > maxRecordCents()) {
        badText = lbFormatCents(amounts.gross);
        return TooLarge;
    }
    take(amounts, net, tax, gross);
    return Computed;
}

int lbComputeInvoice(lbVatRate& rate19, lbVatRate& rate7, lbVatTexts& texts19, lbVatTexts& texts7,
                     wxString& message) {
    message.clear();
    // Work on copies so that an unreadable amount changes nothing at all.
    lbVatRate r19 = rate19, r7 = rate7;
    lbVatTexts t19 = texts19, t7 = texts7;
    wxString bad;
    lbVatRate::Outcome outcome = r19.compute(t19.net, t19.tax, t19.gross, bad);
    // The second rate is skipped after an error in the first, so bad and outcome still describe
    // the first error.
    if (outcome != lbVatRate::Unreadable && outcome != lbVatRate::TooLarge)
        outcome = r7.compute(t7.net, t7.tax, t7.gross, bad);
    // Both gross amounts may go to one account, on one line.
    const int64_t total = r19.amounts().gross + r7.amounts().gross;
    // Each gross can fit alone while their sum does not. The sum is tested whichever accounts are
    // chosen, as they are not known here.
    if (outcome != lbVatRate::Unreadable && outcome != lbVatRate::TooLarge && total > maxRecordCents()) {
        outcome = lbVatRate::TooLarge;
        bad = lbFormatCents(total);
    }
    if (outcome == lbVatRate::Unreadable || outcome == lbVatRate::TooLarge) {
        message = outcome == lbVatRate::TooLarge ? lbAmountTooLargeMessage(bad)
                                                 : wxString(L"Kein gültiger Betrag: ") + bad;
        return IC_UNREADABLE;
    }
    // From here on the result is final for both rates together. This also happens before
    // IC_NO_ENTRIES is returned, so the caller then gets the emptied fields.
    rate19 = r19;
    rate7 = r7;
    texts19 = t19;
    texts7 = t7;
    if (!rate19.entered() && !rate7.entered()) {
        message = L"keine Einträge";
        return IC_NO_ENTRIES;
    }
    return IC_DONE;
}

// ---- accounts ---------------------------------------------------------------

namespace {

// Indexed by slot, so the order must follow the IS_ values. The suffixes are part of the keys in
// the option file; a changed one would no longer find the account remembered under the old key.
const wchar_t* const kKeySuffix[IS_COUNT] = {L"KS", L"KH", L"KS7", L"KH7", L"KU19", L"KU07"};

bool isDebit(int slot) {
    return slot == IS_DEBIT19 || slot == IS_DEBIT7;
}
bool isCredit(int slot) {
    return slot == IS_CREDIT19 || slot == IS_CREDIT7;
}
bool is19(int slot) {
    return slot == IS_DEBIT19 || slot == IS_CREDIT19 || slot == IS_TAX19;
}

} // namespace

wxString lbInvoiceKey(bool incoming, int slot) {
    if (slot < 0 || slot >= IS_COUNT)
        return wxString();
    return wxString(incoming ? "ER_" : "AR_") + kKeySuffix[slot];
}

// A slot that is neither debit nor credit is treated as a tax slot by the last two returns. For an
// outgoing invoice the 7 % credit slot gives "5010" with the name "Umsatzerlöse 7%".
lbInvoiceAccount lbInvoiceDefault(bool incoming, int slot) {
    const wxString rate = is19(slot) ? "19%" : "7%";
    if (isDebit(slot))
        return incoming ? lbInvoiceAccount{"6000", "Aufwendungen"}
                        : lbInvoiceAccount{"2400", "Forderungen aus L. u. L."};
    if (isCredit(slot)) {
        // The rate is appended to a base name that ends with a blank only.
        if (incoming)
            return {"4400", "Verbindlichkeiten aus L. u. L."};
        return {slot == IS_CREDIT19 ? "5000" : "5010", wxString(L"Umsatzerlöse ") + rate};
    }
    if (incoming)
        return {"2600", "Vorsteuer " + rate};
    return {slot == IS_TAX19 ? "4800" : "4810", "Umsatzsteuer " + rate};
}

namespace {

// The row of chart whose number is number (blanks around it do not count); -1.
int chartRow(const lbRows& chart, const wxString& number) {
    const wxString wanted = wxString(number).Trim(true).Trim(false);
    // An empty number finds nothing, even if the chart has a row without a number.
    if (wanted.empty())
        return -1;
    for (int r = 0; r < chart.rowCount(); ++r)
        if (wxString(chart.cell(r, KN_NR)).Trim(true).Trim(false) == wanted)
            return r;
    return -1;
}

// Adds the sizes of both sums, so debits and credits do not cancel out: 500,00 and -200,00 make
// 700,00. A cell that cannot be read adds nothing.
int64_t turnover(const lbRows& chart, int row) {
    int64_t sum = 0;
    for (int col : {KN_SUM_S, KN_SUM_H}) {
        int64_t cents = 0;
        if (lbParseCents(chart.cell(row, col), cents, true))
            sum += cents < 0 ? -cents : cents;
    }
    return sum;
}

// The standard chart's accounts for a slot, the most usual first.
std::vector<const char*> candidates(bool incoming, int slot) {
    if (isDebit(slot))
        return incoming ? std::vector<const char*>{"6080", "6000"} : std::vector<const char*>{"2400"};
    if (isCredit(slot)) {
        if (incoming)
            return {"4400"};
        return is19(slot) ? std::vector<const char*>{"5100", "5000", "5050"}
                          : std::vector<const char*>{"5010"};
    }
    if (incoming)
        return {"2600"};
    return is19(slot) ? std::vector<const char*>{"4800"} : std::vector<const char*>{"4810", "4800"};
}

} // namespace

// Takes the candidate with the largest turnover among those the chart lists with the type code
// expected for the slot. If none qualifies, the fixed default is returned, whether or not the
// chart has that account.
lbInvoiceAccount lbInvoiceProposal(bool incoming, int slot, const lbRows& chart) {
    const wxString type = lbInvoiceTypeCode(incoming, slot);
    int best = -1;
    int64_t bestTurnover = -1;
    for (const char* number : candidates(incoming, slot)) {
        const int row = chartRow(chart, number);
        if (row < 0 || wxString(chart.cell(row, KN_KEY)).Trim(true).Trim(false) != type)
            continue;
        const int64_t t = turnover(chart, row);
        // Starting from -1 lets an account without turnover qualify, and the strict comparison
        // keeps the earlier candidate on a tie. For an incoming debit slot, 6080 wins while both
        // are at 0, but 6000 wins once it alone has turnover.
        if (t > bestTurnover) {
            best = row;
            bestTurnover = t;
        }
    }
    if (best < 0)
        return lbInvoiceDefault(incoming, slot);
    return {wxString(chart.cell(best, KN_NR)).Trim(true).Trim(false), chart.cell(best, KN_NAME)};
}

void lbInvoiceChartNames(lbInvoiceAccount (&accounts)[IS_COUNT], const lbRows& chart) {
    for (lbInvoiceAccount& a : accounts) {
        const int row = chartRow(chart, a.number);
        // A number missing from the chart, or listed without a name, keeps the name it has.
        if (row >= 0 && !chart.cell(row, KN_NAME).empty())
            a.name = chart.cell(row, KN_NAME);
    }
}

// Follows from the side: an incoming invoice debits expenses and input tax and credits a
// liability; an outgoing one debits a receivable and credits revenue and output tax.
wxString lbInvoiceTypeCode(bool incoming, int slot) {
    if (isDebit(slot))
        return incoming ? "EFA" : "BSA";
    if (isCredit(slot))
        return incoming ? "BSP" : "EFE";
    return incoming ? "BSA" : "BSP";
}

wxString lbInvoiceButtonLabel(bool incoming, int slot) {
    if (slot == IS_TAX19 || slot == IS_TAX7)
        return wxString(incoming ? "Vorsteuer" : "Umsatzsteuer") +
               (slot == IS_TAX19 ? "konto 19 %" : "konto 7%");
    return lbInvoiceDefault(incoming, slot).name;
}

// Splits at the first bar only, so "4400|A|B" gives the number "4400" and the name "A|B". An empty
// name is accepted, an empty number is not; on false the account is left unchanged.
bool lbSplitRemembered(const wxString& value, lbInvoiceAccount& account) {
    const size_t bar = value.find('|');
    if (value.empty() || bar == wxString::npos || bar == 0)
        return false;
    account.number = value.Left(bar);
    account.name = value.Mid(bar + 1);
    return true;
}

// The option file of the open database.
static lbBuConf invoiceOptions() {
    return lbBuConf(lbDatabasePath);
}

bool lbLoadInvoiceAccounts(bool incoming, lbInvoiceAccount (&accounts)[IS_COUNT]) {
    lbBuConf conf = invoiceOptions();
    if (!conf.isIni(lbBuConf::kREAKonten))
        return false;
    // The array goes in with the keys and comes back with the values in the same places, so its
    // order must remain that of the slots.
    wxArrayString values;
    for (int slot = 0; slot < IS_COUNT; ++slot)
        values.Add(lbInvoiceKey(incoming, slot));
    if (!conf.readBuN(values, lbBuConf::kREAKonten))
        return false;
    // The result is ignored on purpose: a slot without a usable value keeps the account the caller
    // put there, so accounts should hold proposals or defaults beforehand.
    for (int slot = 0; slot < IS_COUNT; ++slot)
        lbSplitRemembered(values[slot], accounts[slot]);
    return true;
}

bool lbRememberInvoiceAccount(bool incoming, int slot, const lbInvoiceAccount& account,
                              wxString* failedPath) {
    lbBuConf conf = invoiceOptions();
    const bool saved =
        conf.saveBuN(lbInvoiceKey(incoming, slot), account.number + "|" + account.name, lbBuConf::kREAKonten);
    if (!saved && failedPath)
        *failedPath = conf.filePath();
    return saved;
}

// ---- booking lines ----------------------------------------------------------

namespace {

// Fills one side of a line at a time and notes in used which slots were written; the chart step at
// the end of lbInvoiceLines relies on that.
struct LineBuilder {
    const lbInvoice& invoice;
    lbRows& lines;
    bool used[IS_COUNT] = {};

    // Puts the account of slot and the amount into the debit (columns 0 to 2)
    // or credit side (3 to 5) of row.
    void side(int row, bool debit, int slot, int64_t cents) {
        const lbInvoiceAccount& a = invoice.accounts[slot];
        // Number, name and amount lie in three neighbouring columns on either side, so the first
        // column is enough to place all three.
        const int at = debit ? LF_DEBIT_NR : LF_CREDIT_NR;
        lines.setCell(row, at, lineField(a.number));
        lines.setCell(row, at + 1, lineField(a.name));
        lines.setCell(row, at + 2, lbFormatCents(cents));
        used[slot] = true;
    }
};

} // namespace

lbInvoiceSides lbInvoiceRateSides(bool incoming, int64_t net, int64_t gross) {
    return incoming ? lbInvoiceSides{net, gross} : lbInvoiceSides{gross, net};
}

// Builds the lines in the normal direction, swaps them for a reversal and finally collects the
// accounts the chart lacks. An incoming invoice with net 100,00 at 19 % and 50,00 at 7 %, both
// owed to one account, gives a line with debit 100,00 and credit 172,50, then debits of 50,00,
// 19,00 and 3,50, which also make 172,50.
int lbInvoiceLines(const lbInvoice& invoice, lbRows& lines, std::vector<lbChartEntry>* chart) {
    const bool has19 = invoice.rate19.source != lbVatSource::none;
    const bool has7 = invoice.rate7.source != lbVatSource::none;
    // Returns before lines is cleared, so the caller's earlier lines are still there when the
    // result is 0.
    if (!has19 && !has7)
        return 0;
    const bool in = invoice.incoming;
    // The gross amount's account: the credit side of an incoming invoice,
    // the debit side of an outgoing one (lbInvoiceRateSides).
    const int gross19 = in ? IS_CREDIT19 : IS_DEBIT19;
    const int gross7 = in ? IS_CREDIT7 : IS_DEBIT7;
    // Compares the numbers as they will be written, so trailing blanks do not keep two equal
    // accounts apart.
    const bool joined =
        has19 && has7 &&
        lineField(invoice.accounts[gross19].number) == lineField(invoice.accounts[gross7].number);

    lines.deleteAll();
    LineBuilder b{invoice, lines};
    auto fullLine = [&](const lbVatAmounts& rate, int debitSlot, int creditSlot, int64_t gross) {
        const int row = lines.appendRow();
        const lbInvoiceSides sides = lbInvoiceRateSides(in, rate.net, gross);
        b.side(row, true, debitSlot, sides.debit);
        b.side(row, false, creditSlot, sides.credit);
        return row;
    };

    // Date, voucher and remark go into this first line only; the lines after it leave those
    // columns unset.
    int first;
    if (has19)
        first = fullLine(invoice.rate19, IS_DEBIT19, IS_CREDIT19,
                         invoice.rate19.gross + (joined ? invoice.rate7.gross : 0));
    else
        first = fullLine(invoice.rate7, IS_DEBIT7, IS_CREDIT7, invoice.rate7.gross);
    lines.setCell(first, LF_DATE, textField(invoice.date));
    lines.setCell(first, LF_VOUCHER, textField(invoice.voucher));
    lines.setCell(first, LF_REMARK, textField(invoice.remark));

    if (has19 && has7) {
        if (joined) {
            // The 7 % gross amount went into the first line; only the other side is left.
            const int row = lines.appendRow();
            // in serves as the debit flag: the net amount is on the debit side of an incoming
            // invoice and on the credit side of an outgoing one.
            b.side(row, in, in ? IS_DEBIT7 : IS_CREDIT7, invoice.rate7.net);
        } else {
            fullLine(invoice.rate7, IS_DEBIT7, IS_CREDIT7, invoice.rate7.gross);
        }
    }

    // The tax: input tax on the debit side, output tax on the credit side. A
    // tax of 0,00 (a net of a few cents) gets no line: it could not be saved.
    const std::pair<const lbVatAmounts*, int> taxes[] = {{&invoice.rate19, IS_TAX19},
                                                         {&invoice.rate7, IS_TAX7}};
    for (const auto& [rate, slot] : taxes)
        if (rate->source != lbVatSource::none && rate->tax != 0)
            b.side(lines.appendRow(), in, slot, rate->tax);

    // Swapping number, name and amount after all lines exist covers the one-sided net and tax
    // lines too, so nothing above has to know about reversals.
    if (invoice.reverse)
        for (int row = 0; row < lines.rowCount(); ++row)
            for (int c = 0; c < 3; ++c) {
                const wxString debit = lines.cell(row, LF_DEBIT_NR + c);
                lines.setCell(row, LF_DEBIT_NR + c, lines.cell(row, LF_CREDIT_NR + c));
                lines.setCell(row, LF_CREDIT_NR + c, debit);
            }

    if (chart)
        for (int slot = 0; slot < IS_COUNT; ++slot) {
            // Must be cleaned like the number in the lines, otherwise the chart entry and the
            // booking could differ.
            const wxString number = lineField(invoice.accounts[slot].number);
            const bool listed = std::any_of(chart->begin(), chart->end(),
                                            [&](const lbChartEntry& e) { return e.number == number; });
            // Entries added in earlier rounds are seen by the search above, so two slots with the
            // same new number add one entry, with the name and type of the first. The type comes
            // from the slot, not the side, and is therefore the same for a reversal.
            if (b.used[slot] && !number.empty() && !listed)
                chart->push_back(
                    {number, lineField(invoice.accounts[slot].name), lbInvoiceTypeCode(in, slot)});
        }
    lines.refresh();
    return lines.rowCount();
}
