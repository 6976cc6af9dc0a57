/*
 * Generates one year of double-entry books for an invented trading firm from a seed.
 * lbMakeDemoFirm pins the clock and runs a DemoFirm, which starts the audit chain, fits and saves
 * the chart of accounts, posts the opening balance and then fills a list of time slots with one
 * record per slot. A slot takes a fixed booking that is due, such as rent or salaries, or else a
 * weighted random one. Both kinds update running totals for cash, loan, taxes and open invoices,
 * and later bookings are worked out from these, so the order of slots and of random draws shapes
 * what follows. Amounts stay whole cents until they are formatted for saving.
 */
#include "cli/lbDemoFirm.h"

#include "cli/lbCliBooks.h"

#include "core/audit/lbAudit.h"
#include "core/entry/lbRecordCheck.h"
#include "core/posting/lbBiPost.h"
#include "core/posting/lbIni.h"
#include "core/posting/lbPosting.h"
#include "core/store/lbClock.h"
#include "core/store/lbFile.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbSha256.h"
#include "core/store/lbTables.h"
#include "core/store/lbText.h"

#include <wx/datetime.h>
#include <wx/filename.h>

#include <algorithm>
#include <deque>
#include <map>
#include <utility>
#include <vector>

namespace {

// ---- accounts ---------------------------------------------------------------

// The accounts the firm books on; all are in the shipped chart.
const char* const kUsedAccounts[] = {"0840", "0860", "0870", "2280", "2400", "2600", "2800", "2880", "3000",
                                     "3001", "4250", "4400", "4800", "4810", "4830", "4840", "5010", "5100",
                                     "6050", "6080", "6140", "6300", "6310", "6410", "6520", "6700", "6750",
                                     "6800", "6820", "6870", "6900", "6910", "7030", "7510", "8000"};

// The order counts. Position i belongs to account 24001 + i when the chart has personal accounts,
// and the first three names also owe the open items of the opening balance.
const char* const kCustomers[] = {"Bäckerei Schmitt",    "Müller & Söhne KG",      "Hotel Lindenhof",
                                  "Café am Markt",       "Weber Haustechnik GmbH", "Gasthaus Krone",
                                  "Schulze Bürobedarf",  "Praxis Dr. Hoffmann",    "Autohaus Becker",
                                  "Kita Sonnenschein",   "Blumen Wagner",          "Fischer Catering",
                                  "Stadtwerke Nordheim", "Elektro Zimmermann",     "TSV 1890 Nordheim e. V."};
// Position i belongs to account 44001 + i in the same way, and the first two names are the
// creditors of the opening balance.
const char* const kSuppliers[] = {"Großhandel Meier GmbH", "Nordsee Import KG",  "Hansa Vertrieb GmbH",
                                  "Papier & Co.",          "Lebensmittel Kraus", "Getränke Vogel",
                                  "Bauer Logistik"};
const char* const kCarriers[] = {"Spedition Krüger", "Paketdienst Nord", "Kurier Schnell"};

constexpr int kCustomerNames = sizeof kCustomers / sizeof kCustomers[0];
constexpr int kSupplierNames = sizeof kSuppliers / sizeof kSuppliers[0];
constexpr int kCarrierNames = sizeof kCarriers / sizeof kCarriers[0];

// Name of the i-th customer or supplier: the list's names, then numbered.
wxString partyName(const char* const* names, int count, int i) {
    wxString name = U(names[i % count]);
    // The second round of the list starts at 2, which keeps the names distinct. With 15 names, i =
    // 15 gives the first name followed by " 2", and i = 30 the same name followed by " 3".
    if (i >= count)
        name += wxString::Format(" %d", i / count + 1);
    return name;
}

// ---- random numbers ---------------------------------------------------------

// splitmix64: small, fast and the same on every platform, unlike the
// distributions of the standard library.
class Random {
public:
    explicit Random(uint64_t seed) : m_state(seed) {}
    // The state moves on by a constant and wraps at 64 bits by design; the shifts and
    // multiplications only mix the returned copy. Each call changes all later numbers, so an added
    // or removed draw anywhere changes the rest of the demo year.
    uint64_t next() {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // 0 .. n-1
    int64_t below(int64_t n) { return n <= 1 ? 0 : static_cast<int64_t>(next() % static_cast<uint64_t>(n)); }
    // lo .. hi
    int64_t between(int64_t lo, int64_t hi) { return lo + below(hi - lo + 1); }
    // An amount of three sizes: small (a .. b) six times in ten, middle
    // (b .. c) three times, large (c .. d) once.
    int64_t tiered(int64_t a, int64_t b, int64_t c, int64_t d) {
        // Takes two draws, one for the tier and one for the amount. Tiers 0 to 5 are small, 6 to 8
        // middle and 9 large; the bounds are inclusive, so b and c can come from either
        // neighbouring tier.
        const int64_t tier = below(10);
        return tier < 6 ? between(a, b) : tier < 9 ? between(b, c) : between(c, d);
    }

private:
    uint64_t m_state;
};

// ---- amounts and dates ------------------------------------------------------

wxString amountText(int64_t cents) {
    // Needs an amount of zero or more, because a negative one would carry its sign into the cents
    // part as well. 123456 becomes "1234,56" and 5 becomes "0,05".
    return wxString::Format("%lld,%02lld", static_cast<long long>(cents / 100),
                            static_cast<long long>(cents % 100));
}

int64_t vat(int64_t net, int percent) {
    // Adding 50 before the division rounds half a cent up for amounts of zero or more: 7 percent
    // of 850 is 59.5, and (5950 + 50) / 100 gives 60.
    return (net * percent + 50) / 100;
}

wxString dateText(const wxDateTime& day) {
    return day.Format("%d.%m.%Y");
}

// Monday to Friday, except the holidays on fixed dates (New Year, 1 May,
// 3 October, Christmas).
bool isWorkday(const wxDateTime& day) {
    // Month and day as one number, so that a holiday is a single comparison. GetMonth counts from
    // 0, hence the + 1: 26 December becomes 1226.
    const int dm = (day.GetMonth() + 1) * 100 + day.GetDay();
    return day.GetWeekDay() != wxDateTime::Sat && day.GetWeekDay() != wxDateTime::Sun && dm != 101 &&
           dm != 501 && dm != 1003 && dm != 1225 && dm != 1226;
}

// ---- what the firm books ----------------------------------------------------

// Bookings that come on fixed days, in the order of their priority: with
// few records only the first kinds that fit into half of them are booked.
enum class Fixed {
    // The numeric value is used twice in fixedEvents, as the index of the kind's list and as the
    // tie-break for events on one day. Salary must stay before EmployerSocial and both before
    // SocialPayment, since the payment clears what the other two have added up.
    Salary,
    Rent,
    VatAdvance,
    Depreciation,
    EmployerSocial,
    SocialPayment,
    WageTax,
    Energy,
    Phone,
    BankFees,
    Private,
    Loan,
    Insurance,
    // Has to remain the last value, because fixedEvents sizes its table as CarTax + 1.
    CarTax
};

struct FixedEvent {
    // The earliest day, at midnight. The record gets the date of the slot that takes it, which can
    // be later when slots are sparse.
    wxDateTime day;
    Fixed kind;
    int month; // 0 .. 11, the month the booking belongs to
};

// One side of a booking: account and amount in cents.
struct Part {
    wxString account;
    int64_t cents;
};

// One record before it is saved. Debit and credit must add up to the same sum; the sides may
// differ in length, and parts of zero cents are allowed because bookRecord drops them.
struct Booking {
    wxString date;    // "Eingang": the voucher's date
    wxString voucher; // "Beleg"
    wxString remark;  // "Bemerkung"
    std::vector<Part> debit;
    std::vector<Part> credit;
};

// An invoice not yet paid.
struct OpenItem {
    wxString account; // the receivable's or payable's account
    int64_t cents;
    wxString voucher;
    wxString party;
};

// Good for one run: the totals, queues and voucher counters start at the opening balance and are
// never set back. The books are held by reference and must outlive the object.
class DemoFirm {
public:
    DemoFirm(lbCliBooks& books, const lbDemoOptions& options)
        : m_books(books), m_options(options), m_rng(options.seed) {}

    // An empty string means success, here and in the other steps that return a wxString error;
    // otherwise it is the message for the user.
    wxString run(const wxString& chartFile, const lbDemoProgress& progress);

private:
    wxString setUpChart(const wxString& chartFile);
    wxString bookOpening();
    wxString bookRecord(const Booking& booking, const wxString& stamp);
    std::vector<FixedEvent> fixedEvents(std::size_t budget) const;
    std::vector<wxDateTime> slotTimes() const;

    bool fixedBooking(const FixedEvent& event, const wxDateTime& day, Booking& b);
    void randomBooking(const wxDateTime& day, Booking& b);
    void sale(const wxDateTime& day, Booking& b, bool reduced);
    void cashSale(const wxDateTime& day, Booking& b);
    void purchase(const wxDateTime& day, Booking& b);
    void expense(const wxDateTime& day, Booking& b, const char* account, int64_t net, const wxString& remark,
                 bool fromCash);
    // account debited, the bank credited.
    static void paidFromBank(Booking& b, const wxString& remark, const wxString& account, int64_t cents);

    wxString customerAccount(int i) const;
    wxString supplierAccount(int i) const;
    // Takes the month from the day of the slot, not from the month a fixed booking belongs to.
    // Bank records of one month therefore share one voucher name, for example KA-2024-03.pdf for a
    // March slot in 2024.
    wxString statement(const wxDateTime& day) const {
        return wxString::Format("KA-%d-%02d.pdf", m_options.year, day.GetMonth() + 1);
    }
    // Months count from 0, so 10 is November, when half a salary is added: 980000 + 490000 =
    // 1470000 cents. Salary and EmployerSocial both use this figure and so agree.
    int64_t grossSalary(int month) const { return 980000 + (month == 10 ? 490000 : 0); }

    lbCliBooks& m_books;
    lbDemoOptions m_options;
    Random m_rng;
    std::map<wxString, wxString> m_names; // account number -> name
    int m_customerAccounts = 0;           // personal customer accounts in the chart
    int m_supplierAccounts = 0;

    // State of the books that later bookings depend on.
    int64_t m_cash = 125000;
    // The starting values repeat amounts posted by bookOpening: 125000 for account 2880, 4500000
    // for 4250 and 214000 for 4800. Change them in both places, or the totals drift from the
    // posted balances.
    int64_t m_loan = 4500000;
    int64_t m_vatOut19 = 214000; // the opening balance's VAT debt is paid in January
    int64_t m_vatOut7 = 0;
    int64_t m_vatIn = 0;
    // Wage tax and social contributions withheld but not yet paid. Salary and EmployerSocial add
    // to them, and WageTax and SocialPayment pay out the whole sum and set it to zero.
    int64_t m_wageTax = 0;
    int64_t m_social = 0;
    // Invoices are added at the back and paid from the front, so the oldest is settled first and
    // always in full.
    std::deque<OpenItem> m_receivables;
    std::deque<OpenItem> m_payables;
    // Counters are raised before use, so the first voucher of a series ends in 00001. Cash sales
    // and cash expenses share m_cashNo and form one series.
    int m_salesNo = 0;
    int m_purchaseNo = 0;
    int m_cashNo = 0;
};

wxString DemoFirm::customerAccount(int i) const {
    // Without personal accounts the collective account 2400 takes every customer, while the remark
    // still names the party.
    return m_customerAccounts > 0 ? wxString::Format("%d", 24001 + i) : wxString("2400");
}

wxString DemoFirm::supplierAccount(int i) const {
    return m_supplierAccounts > 0 ? wxString::Format("%d", 44001 + i) : wxString("4400");
}

wxString DemoFirm::setUpChart(const wxString& chartFile) {
    lbMemRows& chart = m_books.accounts();
    // A missing file and one that yields no rows end in the same message.
    if (!wxFileName::FileExists(chartFile) || m_books.file().readCSVFile(chartFile, chart, false) <= 0)
        return "Der Standard-Kontenplan \"" + chartFile + "\" fehlt.";
    wxString error;
    // Fitting comes before the loop below, so that accounts added for customers and suppliers also
    // get into m_names and are counted.
    if (!lbDemoFitChart(chart, m_options.accounts, error))
        return error;
    for (int r = 0; r < chart.rowCount(); ++r) {
        const wxString nr = chart.cell(r, KN_NR);
        m_names[nr] = chart.cell(r, KN_NAME);
        // Only the count is kept, and customerAccount turns it into numbers from 24001 upwards.
        // Personal accounts therefore have to be numbered without gaps, as lbDemoFitChart adds
        // them; the same goes for 44001.
        if (nr.length() == 5 && nr.StartsWith("24"))
            ++m_customerAccounts;
        if (nr.length() == 5 && nr.StartsWith("44"))
            ++m_supplierAccounts;
    }
    if (m_books.ini().saveAccountList(chart) <= 0)
        return lbWriteErrorText(lbAccountListPath());
    m_books.ini().readIniLi(&chart);
    return wxString();
}

// The opening balance, page by page as the opening-balance window books it:
// the assets against 8000 on the debit side, then the liabilities and equity
// on the credit side.
wxString DemoFirm::bookOpening() {
    struct Opening {
        const char* account;
        int64_t cents;
    };
    // The seven assets add up to 14832000 cents, as do the four liabilities below. Account 8000 is
    // credited with the first sum and debited with the second and so ends at zero; a change on one
    // page needs a matching one on the other.
    const Opening assets[] = {{"0840", 2850000}, {"0860", 680000},  {"0870", 1420000}, {"2280", 3640000},
                              {"2400", 1285000}, {"2800", 4832000}, {"2880", 125000}};
    const Opening liabilities[] = {{"3000", 9131000}, {"4250", 4500000}, {"4400", 987000}, {"4800", 214000}};
    const int year = m_options.year;
    const wxString voucher = wxString::Format("Inventur-%d.pdf", year - 1);
    const wxString ebk = "8000";

    auto book = [&](const Opening* rows, std::size_t n, bool assetPage, int minute) -> wxString {
        // 7:30 and 7:31 on 1 January lie before the first slot, which is never earlier than 8
        // o'clock on a working day, so the opening balance precedes the year's records.
        const wxString stamp = wxDateTime(1, wxDateTime::Jan, year, 7, minute, 0).Format("%d.%m.%Y %H:%M:%S");
        wxArrayString lines;
        for (std::size_t i = 0; i < n; ++i) {
            const wxString nr = rows[i].account;
            const wxString amount = amountText(rows[i].cents);
            // A row is number, name and amount, each followed by a tab. Two of them make the debit
            // and credit halves of a line, and the order in which they are joined decides which
            // account is debited.
            const wxString row = nr + "\t" + m_names[nr] + "\t" + amount + "\t";
            const wxString counter = ebk + "\t" + m_names[ebk] + "\t" + amount + "\t";
            lines.Add((assetPage ? row + counter : counter + row) + "\t" + voucher + "\t" +
                      U("Eröffnungsbilanz") + "\t");
        }
        // As the opening-balance window books a page: one transaction.
        const lbBiPostResult posted = lbPostBiLines(lines, stamp, year);
        if (!posted.failedPath.empty())
            return posted.message;
        // A page counts as booked only if each of its lines was posted; a smaller number stops the
        // run although no path was reported as failed.
        if (posted.posted != static_cast<int>(n))
            return U("Die Eröffnungsbilanz wurde nicht vollständig gebucht.");
        return wxString();
    };
    wxString error = book(assets, sizeof assets / sizeof assets[0], true, 30);
    if (error.empty())
        error = book(liabilities, sizeof liabilities / sizeof liabilities[0], false, 31);
    return error;
}

// Saves a booking as the entry window does: every line taken over, then the
// record saved (accounts checked, posted, journalised) on its own booking
// date and time.
wxString DemoFirm::bookRecord(const Booking& booking, const wxString& stamp) {
    // Parts of zero cents are left out, so callers can list accounts that only sometimes carry an
    // amount, such as 6310, which is filled in November alone.
    std::vector<Part> debit;
    std::vector<Part> credit;
    for (const Part& p : booking.debit)
        if (p.cents != 0)
            debit.push_back(p);
    for (const Part& p : booking.credit)
        if (p.cents != 0)
            credit.push_back(p);

    const wxString db = m_books.dir();
    lbMemRows record(LF_COUNT);
    // Debit and credit are paired by position, and the longer side sets the number of lines. An
    // ordinary salary has one debit and three credits: line one holds both sides, lines two and
    // three only a credit.
    const std::size_t lines = std::max(debit.size(), credit.size());
    for (std::size_t i = 0; i < lines; ++i) {
        wxArrayString fields;
        fields.resize(LF_COUNT);
        if (i < debit.size()) {
            fields[LF_DEBIT_NR] = debit[i].account;
            fields[LF_DEBIT_NAME] = m_names[debit[i].account];
            fields[LF_DEBIT_AMOUNT] = amountText(debit[i].cents);
        }
        if (i < credit.size()) {
            fields[LF_CREDIT_NR] = credit[i].account;
            fields[LF_CREDIT_NAME] = m_names[credit[i].account];
            fields[LF_CREDIT_AMOUNT] = amountText(credit[i].cents);
        }
        fields[LF_DATE] = booking.date;
        fields[LF_VOUCHER] = booking.voucher;
        fields[LF_REMARK] = booking.remark;
        // The record is saved only after all its lines have been accepted; the first one refused
        // ends the call with its message.
        const int taken = lbTakeOverLine(db, fields, record);
        if (taken != lbLineTaken)
            return lbLineMessage(taken, fields);
    }
    lbMemRows journal(1); // the journal rows are not kept
    lbSaveOptions options;
    options.bookingDate = stamp;
    options.oldDateConfirmed = true; // the demo's year lies in the past
    const lbSaveResult result = lbSaveRecord(journal, record, options);
    if (result.state != lbSaveDone)
        return result.message.empty() ? U("Der Buchungssatz wurde nicht gebucht.") : result.message;
    return wxString();
}

std::vector<FixedEvent> DemoFirm::fixedEvents(std::size_t budget) const {
    const int year = m_options.year;
    // Moves forward to a working day, so rent due on 1 January is never booked before 2 January.
    // The latest start used is the 20th, which keeps the result within the month.
    auto onOrAfter = [year](int day, int month) {
        wxDateTime d(static_cast<wxDateTime::wxDateTime_t>(day), static_cast<wxDateTime::Month>(month), year);
        while (!isWorkday(d))
            d += wxDateSpan::Day();
        return d;
    };
    // Moves backward instead, so salaries are not late. If 27 December is a Sunday, the 26th and
    // 25th are passed over as holidays and payday is the 24th.
    auto onOrBefore = [year](int day, int month) {
        wxDateTime d(static_cast<wxDateTime::wxDateTime_t>(day), static_cast<wxDateTime::Month>(month), year);
        while (!isWorkday(d))
            d -= wxDateSpan::Day();
        return d;
    };
    auto lastOf = [&](int month) {
        return onOrBefore(wxDateTime::GetNumberOfDays(static_cast<wxDateTime::Month>(month), year), month);
    };

    // The events of each kind, in the order of their priority.
    std::vector<std::vector<FixedEvent>> kinds(static_cast<std::size_t>(Fixed::CarTax) + 1);
    auto add = [&](Fixed kind, const wxDateTime& day, int month) {
        kinds[static_cast<std::size_t>(kind)].push_back({day, kind, month});
    };
    for (int m = 0; m < 12; ++m) {
        const wxDateTime payday = onOrBefore(27, m);
        add(Fixed::Salary, payday, m);
        add(Fixed::Rent, onOrAfter(1, m), m);
        add(Fixed::VatAdvance, onOrAfter(10, m), m);
        add(Fixed::EmployerSocial, payday, m);
        add(Fixed::SocialPayment, payday, m);
        // Wage tax is paid in the month after the salary, so January has no payment and the tax of
        // December is still owed at the end of the year.
        if (m > 0)
            add(Fixed::WageTax, onOrAfter(10, m), m - 1);
        add(Fixed::Energy, onOrAfter(5, m), m);
        add(Fixed::Phone, onOrAfter(15, m), m);
        add(Fixed::BankFees, lastOf(m), m);
        add(Fixed::Private, onOrAfter(20, m), m);
        // Matches March, June, September and December, the last months of the quarters.
        if (m % 3 == 2)
            add(Fixed::Loan, lastOf(m), m);
    }
    add(Fixed::Depreciation, lastOf(11), 11);
    add(Fixed::Insurance, onOrAfter(15, 0), 0);
    add(Fixed::CarTax, onOrAfter(1, 2), 2);

    std::vector<FixedEvent> events;
    for (const auto& kind : kinds) {
        // A kind is booked for the whole year or not at all, and one that is too big does not end
        // the loop. A budget of 15 takes the 12 salaries, skips rent, and still has room for
        // depreciation, insurance and car tax. All 126 events fit from 252 records on.
        if (kind.size() > budget)
            continue;
        budget -= kind.size();
        events.insert(events.end(), kind.begin(), kind.end());
    }
    // Sorting by day lets run walk the list once with a single index. On the shared payday the
    // enum order puts salary first, then the employer's share, then the payment of both.
    std::stable_sort(events.begin(), events.end(), [](const FixedEvent& a, const FixedEvent& b) {
        if (!a.day.IsSameDate(b.day))
            return a.day.IsEarlierThan(b.day);
        return a.kind < b.kind;
    });
    return events;
}

// The moments of the records: spread evenly over the working hours (8 to 18
// o'clock) of the working days of the year, so every record has a stamp of
// its own as long as there are fewer records than working seconds.
std::vector<wxDateTime> DemoFirm::slotTimes() const {
    std::vector<wxDateTime> days;
    for (wxDateTime d(1, wxDateTime::Jan, m_options.year); d.GetYear() == m_options.year;
         d += wxDateSpan::Day())
        if (isWorkday(d))
            days.push_back(d);
    const int64_t perDay = 10 * 3600;
    const int64_t total = static_cast<int64_t>(days.size()) * perDay;
    const int64_t n = m_options.records;
    std::vector<wxDateTime> times;
    times.reserve(static_cast<std::size_t>(n));
    for (int64_t i = 0; i < n; ++i) {
        // Places record i in the middle of the i-th of n equal stretches of working time, so the
        // offset stays below total and the day index is valid. With 250 working days and 1000
        // records the first offset is 4500 seconds, which is 9:15, and the next ones fall at
        // 11:45, 14:15 and 16:45.
        const int64_t offset = (2 * i + 1) * total / (2 * n);
        const int64_t second = 8 * 3600 + offset % perDay;
        wxDateTime t = days[static_cast<std::size_t>(offset / perDay)];
        t.SetHour(static_cast<wxDateTime::wxDateTime_t>(second / 3600));
        t.SetMinute(static_cast<wxDateTime::wxDateTime_t>(second / 60 % 60));
        t.SetSecond(static_cast<wxDateTime::wxDateTime_t>(second % 60));
        times.push_back(t);
    }
    return times;
}

// A booking of a fixed day; false when there is nothing to book (a debt
// already paid), so that a day's ordinary business takes the slot.
bool DemoFirm::fixedBooking(const FixedEvent& event, const wxDateTime& day, Booking& b) {
    // Named after the month the booking belongs to, while date and voucher below follow the slot.
    // The cases that have a document of their own replace the voucher.
    const wxString monthName = wxString(stMoNa[event.month]) + wxString::Format(" %d", m_options.year);
    b.date = dateText(day);
    b.voucher = statement(day);
    switch (event.kind) {
    case Fixed::Salary: {
        const int64_t gross = grossSalary(event.month);
        // Both deductions are cut to whole cents and the bank gets the remainder, so rounding
        // cannot unbalance the record. For 980000 the tax is 140140, the contributions 197960 and
        // the payout 641900.
        const int64_t tax = gross * 143 / 1000;
        const int64_t social = gross * 202 / 1000;
        b.voucher = wxString::Format("LA-%d-%02d.pdf", m_options.year, event.month + 1);
        b.remark = U("Gehälter ") + monthName;
        b.debit = {{"6300", 980000}, {"6310", gross - 980000}};
        b.credit = {{"2800", gross - tax - social}, {"4830", tax}, {"4840", social}};
        m_wageTax += tax;
        m_social += social;
        return true;
    }
    case Fixed::EmployerSocial: {
        // For an ordinary month this is 200900, which together with the 197960 withheld makes a
        // payment of 398860.
        const int64_t share = grossSalary(event.month) * 205 / 1000;
        b.voucher = wxString::Format("LA-%d-%02d.pdf", m_options.year, event.month + 1);
        b.remark = "Arbeitgeberanteil Sozialversicherung " + monthName;
        b.debit = {{"6410", share}};
        b.credit = {{"4840", share}};
        m_social += share;
        return true;
    }
    case Fixed::SocialPayment:
        // The exchange reads the debt and clears it in one step. If it was zero, the booking is
        // reported as not needed and run discards what was filled in here.
        paidFromBank(b, U("Beiträge Krankenkasse ") + monthName, "4840", std::exchange(m_social, 0));
        return b.debit.front().cents != 0;
    case Fixed::WageTax:
        paidFromBank(b, "Lohnsteuer " + monthName, "4830", std::exchange(m_wageTax, 0));
        return b.debit.front().cents != 0;
    case Fixed::VatAdvance: {
        // The balance decides on which side the bank stands, so that no amount is negative. With
        // 221000 owed and 50000 of input tax the bank is credited with 171000; if input tax is
        // 30000 higher than the tax owed, it is debited with 30000.
        const int64_t due = m_vatOut19 + m_vatOut7 - m_vatIn;
        if (m_vatOut19 == 0 && m_vatOut7 == 0 && m_vatIn == 0)
            return false;
        b.remark = "Umsatzsteuer-Vorauszahlung";
        b.debit = {{"4800", m_vatOut19}, {"4810", m_vatOut7}};
        b.credit = {{"2600", m_vatIn}};
        if (due > 0)
            b.credit.push_back({"2800", due});
        else
            b.debit.push_back({"2800", -due});
        // The next advance starts from zero, so tax booked from here on, even later in the same
        // month, belongs to it.
        m_vatOut19 = m_vatOut7 = m_vatIn = 0;
        return true;
    }
    case Fixed::Rent:
        paidFromBank(b, U("Miete Geschäftsräume ") + monthName, "6700", 240000);
        return true;
    case Fixed::Energy: {
        // January, February, November and December have the higher base amount.
        const bool winter = event.month < 2 || event.month > 9;
        expense(day, b, "6050", (winter ? 40300 : 31000) + m_rng.between(-2500, 2500),
                "Strom Abschlag " + monthName, false);
        return true;
    }
    case Fixed::Phone:
        expense(day, b, "6820", 8990, "Telefon und Internet " + monthName, false);
        return true;
    case Fixed::BankFees:
        paidFromBank(b, U("Kontoführung ") + monthName, "6750", m_rng.between(1850, 4500));
        return true;
    case Fixed::Private:
        paidFromBank(b, "Privatentnahme", "3001", 150000);
        return true;
    case Fixed::Loan: {
        // Interest is 1.125 percent of the debt before this repayment: 4500000 gives 50625, and
        // after 250000 has been repaid the next quarter gives 47812. The repayment is capped at
        // the remaining debt, so m_loan cannot fall below zero.
        const int64_t interest = m_loan * 45 / 4000;
        const int64_t repayment = std::min<int64_t>(250000, m_loan);
        b.remark = wxString::Format("Darlehen Rate %d. Quartal", event.month / 3 + 1);
        b.debit = {{"4250", repayment}, {"7510", interest}};
        b.credit = {{"2800", repayment + interest}};
        m_loan -= repayment;
        return repayment + interest > 0;
    }
    case Fixed::Insurance:
        b.remark = wxString::Format(U("Versicherungen %d"), m_options.year);
        b.debit = {{"6900", 184000}, {"6910", 96000}};
        b.credit = {{"2800", 280000}};
        return true;
    case Fixed::CarTax:
        paidFromBank(b, "Kraftfahrzeugsteuer", "7030", 28000);
        return true;
    case Fixed::Depreciation:
        b.voucher = wxString::Format("AfA-%d.pdf", m_options.year);
        b.remark = wxString::Format("Abschreibungen %d", m_options.year);
        b.debit = {{"6520", 475000 + 142000 + 226667}};
        b.credit = {{"0840", 475000}, {"0870", 142000}, {"0860", 226667}};
        return true;
    }
    return false;
}

void DemoFirm::paidFromBank(Booking& b, const wxString& remark, const wxString& account, int64_t cents) {
    b.remark = remark;
    b.debit = {{account, cents}};
    b.credit = {{"2800", cents}};
}

void DemoFirm::sale(const wxDateTime& day, Booking& b, bool reduced) {
    const int customers = m_customerAccounts > 0 ? m_customerAccounts : kCustomerNames;
    // One number picks both the account and the name, so a personal account is always booked with
    // the party it was created for.
    const int who = static_cast<int>(m_rng.below(customers));
    const int64_t net = m_rng.tiered(12000, 90000, 250000, 480000);
    const int64_t tax = vat(net, reduced ? 7 : 19);
    const wxString account = customerAccount(who);
    b.date = dateText(day);
    b.voucher = wxString::Format("AR-%d-%05d.pdf", m_options.year, ++m_salesNo);
    b.remark = "Warenverkauf an " + partyName(kCustomers, kCustomerNames, who);
    b.debit = {{account, net + tax}};
    b.credit = {{reduced ? "5010" : "5100", net}, {reduced ? "4810" : "4800", tax}};
    (reduced ? m_vatOut7 : m_vatOut19) += tax;
    // Stores the gross amount and the very account debited here, so the later payment clears the
    // receivable exactly.
    m_receivables.push_back({account, net + tax, b.voucher, partyName(kCustomers, kCustomerNames, who)});
}

void DemoFirm::cashSale(const wxDateTime& day, Booking& b) {
    const int64_t net = m_rng.between(800, 38000);
    const int64_t tax = vat(net, 19);
    b.date = dateText(day);
    b.voucher = wxString::Format("KB-%d-%05d.pdf", m_options.year, ++m_cashNo);
    b.remark = "Barverkauf";
    b.debit = {{"2880", net + tax}};
    b.credit = {{"5100", net}, {"4800", tax}};
    m_vatOut19 += tax;
    m_cash += net + tax;
}

void DemoFirm::purchase(const wxDateTime& day, Booking& b) {
    const int suppliers = m_supplierAccounts > 0 ? m_supplierAccounts : kSupplierNames;
    const int who = static_cast<int>(m_rng.below(suppliers));
    const int64_t net = m_rng.tiered(25000, 150000, 400000, 750000);
    const int64_t tax = vat(net, 19);
    const wxString account = supplierAccount(who);
    // The invoice is dated up to three days before it is booked.
    wxDateTime invoiceDay = day;
    // Stops at 1 January, so that an invoice booked early in the year is not dated into the year
    // before. Unlike the booking itself, the invoice may fall on a weekend or holiday.
    for (int64_t back = m_rng.below(4); back > 0 && invoiceDay.GetDayOfYear() > 1; --back)
        invoiceDay -= wxDateSpan::Day();
    b.date = dateText(invoiceDay);
    b.voucher = wxString::Format("ER-%d-%05d.pdf", m_options.year, ++m_purchaseNo);
    b.remark = "Wareneinkauf bei " + partyName(kSuppliers, kSupplierNames, who);
    b.debit = {{"6080", net}, {"2600", tax}};
    b.credit = {{account, net + tax}};
    m_vatIn += tax;
    m_payables.push_back({account, net + tax, b.voucher, partyName(kSuppliers, kSupplierNames, who)});
}

void DemoFirm::expense(const wxDateTime& day, Booking& b, const char* account, int64_t net,
                       const wxString& remark, bool fromCash) {
    const int64_t tax = vat(net, 19);
    // Falls back to the bank when the till cannot cover the gross amount, which keeps m_cash from
    // going negative. The choice has to be made before the voucher, because only cash vouchers use
    // up a number.
    fromCash = fromCash && m_cash >= net + tax;
    b.date = dateText(day);
    b.voucher = fromCash ? wxString::Format("KB-%d-%05d.pdf", m_options.year, ++m_cashNo) : statement(day);
    b.remark = remark;
    b.debit = {{account, net}, {"2600", tax}};
    b.credit = {{fromCash ? "2880" : "2800", net + tax}};
    m_vatIn += tax;
    if (fromCash)
        m_cash -= net + tax;
}

// The day's ordinary business, by weight: sales on account, cash sales,
// customer payments, purchases, supplier payments, freight, office
// supplies, advertising and cash paid into the bank.
void DemoFirm::randomBooking(const wxDateTime& day, Booking& b) {
    // Each test takes the weight of the kind before it off pick and compares the rest with its own
    // weight. A pick of 45 becomes 18, 14 and then 4, which is below 29 and means a customer
    // payment. The weights tested add up to 99, so one pick in a hundred reaches the deposit at
    // the end.
    int64_t pick = m_rng.below(100);
    if (pick < 27)
        return sale(day, b, false);
    if ((pick -= 27) < 4)
        return sale(day, b, true);
    if ((pick -= 4) < 10)
        return cashSale(day, b);
    if ((pick -= 10) < 29) {
        // With nothing to collect the slot goes to a new sale, because run expects a complete
        // booking from every call.
        if (m_receivables.empty())
            return sale(day, b, false);
        const OpenItem item = m_receivables.front();
        m_receivables.pop_front();
        b.date = dateText(day);
        b.voucher = statement(day);
        b.remark = "Zahlungseingang " + item.voucher.BeforeLast('.') + " " + item.party;
        b.debit = {{"2800", item.cents}};
        b.credit = {{item.account, item.cents}};
        return;
    }
    if ((pick -= 29) < 12)
        return purchase(day, b);
    if ((pick -= 12) < 11) {
        if (m_payables.empty())
            return purchase(day, b);
        const OpenItem item = m_payables.front();
        m_payables.pop_front();
        b.date = dateText(day);
        b.voucher = statement(day);
        b.remark = "Zahlung " + item.voucher.BeforeLast('.') + " " + item.party;
        b.debit = {{item.account, item.cents}};
        b.credit = {{"2800", item.cents}};
        return;
    }
    if ((pick -= 11) < 3)
        return expense(day, b, "6140", m_rng.between(3500, 28000),
                       "Ausgangsfracht " + U(kCarriers[m_rng.below(kCarrierNames)]), false);
    if ((pick -= 3) < 2)
        return expense(day, b, "6800", m_rng.between(490, 12900), U("Büromaterial"), true);
    if ((pick -= 2) < 1)
        return expense(day, b, "6870", m_rng.between(15000, 120000), "Anzeige Nordheimer Zeitung", false);
    if (m_cash < 100000)
        return cashSale(day, b);
    // Deposits a multiple of 5000 and leaves 30000 to 34999 in the till: 123456 gives a deposit of
    // 90000 and leaves 33456. The check above makes sure that at least 70000 is paid in.
    const int64_t deposit = (m_cash - 30000) / 5000 * 5000;
    b.date = dateText(day);
    b.voucher = statement(day);
    b.remark = "Bareinzahlung";
    b.debit = {{"2800", deposit}};
    b.credit = {{"2880", deposit}};
    m_cash -= deposit;
}

wxString DemoFirm::run(const wxString& chartFile, const lbDemoProgress& progress) {
    // The chain first, with an id made from the options: the same options
    // give the same books byte for byte.
    const std::string seed = lbSha256Hex(
        wxString::Format("Lodo-Beispielfirma;%llu;%d;%d;%d;", static_cast<unsigned long long>(m_options.seed),
                         m_options.year, m_options.records, m_options.accounts)
            .utf8_string());
    // The first 32 hex digits of the hash, grouped 8-4-4-4-12 like a UUID. Any change to the seed,
    // year, number of records or number of accounts leads to another id.
    const wxString id =
        wxString::FromUTF8(seed.substr(0, 8) + "-" + seed.substr(8, 4) + "-" + seed.substr(12, 4) + "-" +
                           seed.substr(16, 4) + "-" + seed.substr(20, 12));
    const lbTxResult chain = lbAuditEnsureChain(m_books.dir(), id);
    if (!chain.saved())
        return chain.message();
    wxString error = setUpChart(chartFile);
    if (error.empty())
        error = bookOpening();
    if (!error.empty())
        return error;

    // The opening balance's open items are paid first.
    m_receivables = {
        {"2400", 420000, wxString::Format("AR-%d-00412.pdf", m_options.year - 1), U(kCustomers[0])},
        {"2400", 515000, wxString::Format("AR-%d-00415.pdf", m_options.year - 1), U(kCustomers[1])},
        {"2400", 350000, wxString::Format("AR-%d-00419.pdf", m_options.year - 1), U(kCustomers[2])}};
    // These add up to 987000 and the receivables above to 1285000, the opening amounts of 4400 and
    // 2400. They stay on the collective accounts even when the chart has personal ones.
    m_payables = {
        {"4400", 637000, wxString::Format("ER-%d-00231.pdf", m_options.year - 1), U(kSuppliers[0])},
        {"4400", 350000, wxString::Format("ER-%d-00236.pdf", m_options.year - 1), U(kSuppliers[1])}};

    const std::vector<wxDateTime> times = slotTimes();
    // Half of the slots at most go to fixed bookings, which leaves the rest for sales, purchases
    // and payments.
    const std::vector<FixedEvent> fixed = fixedEvents(times.size() / 2);
    std::size_t nextFixed = 0;
    for (std::size_t i = 0; i < times.size(); ++i) {
        const wxDateTime& t = times[i];
        Booking b;
        bool booked = false;
        // A fixed booking takes the first slot on or after its day; the
        // last slots go to fixed bookings still waiting.
        while (!booked && nextFixed < fixed.size() &&
               (!t.IsEarlierThan(fixed[nextFixed].day) || fixed.size() - nextFixed >= times.size() - i)) {
            // A fixed booking that returned false has already filled in some fields, so each
            // attempt starts with an empty one.
            b = Booking();
            // The index moves on whatever the result, so an event with nothing to book is dropped
            // and the next one may use the same slot. Near the end events are taken early: with
            // three waiting and three slots left, each slot gets one.
            booked = fixedBooking(fixed[nextFixed++], t, b);
        }
        if (!booked) {
            b = Booking();
            randomBooking(t, b);
        }
        const wxString stamp = t.Format("%d.%m.%Y %H:%M:%S");
        error = bookRecord(b, stamp);
        if (!error.empty())
            return "Buchung vom " + stamp + ": " + error;
        // Reported after the record is saved, counting from 1, so the last call has both numbers
        // equal.
        if (progress)
            progress(i + 1, times.size());
    }
    return wxString();
}

} // namespace

// Changes the chart in place and returns false with a message in error. An account newly used by a
// booking has to be added to kUsedAccounts, or it may be missing from the chart or be deleted
// here.
bool lbDemoFitChart(lbMemRows& chart, int accounts, wxString& error) {
    std::vector<bool> used(static_cast<std::size_t>(chart.rowCount()), false);
    int usedCount = 0;
    for (const char* nr : kUsedAccounts) {
        int row = -1;
        for (int r = 0; r < chart.rowCount() && row < 0; ++r)
            if (chart.cell(r, KN_NR) == nr)
                row = r;
        if (row < 0) {
            error = wxString::Format(U("Im Kontenplan fehlt das Konto %s."), nr);
            return false;
        }
        used[static_cast<std::size_t>(row)] = true;
        ++usedCount;
    }
    // Zero keeps the chart at its own size; only the presence of the used accounts has been
    // checked.
    if (accounts == 0)
        return true;
    if (accounts < usedCount || accounts > lbDemoMaxAccounts) {
        error =
            wxString::Format(U("Die Beispielfirma braucht %d bis %d Konten."), usedCount, lbDemoMaxAccounts);
        return false;
    }
    if (accounts <= chart.rowCount()) {
        // The accounts the firm books on, then the first others in chart order.
        int others = accounts - usedCount;
        for (int r = chart.rowCount() - 1; r >= 0; --r)
            if (!used[static_cast<std::size_t>(r)])
                --others;
        // Deleting from the bottom leaves the rows above at their index, so the flags in used
        // still match the rows yet to be visited.
        for (int r = chart.rowCount() - 1; r >= 0 && others < 0; --r) {
            if (!used[static_cast<std::size_t>(r)]) {
                chart.deleteRow(r);
                ++others;
            }
        }
        return true;
    }
    const int extra = accounts - chart.rowCount();
    auto add = [&chart](const wxString& nr, const wxString& name, const char* type) {
        const int r = chart.appendRow();
        chart.setCell(r, KN_NR, nr);
        chart.setCell(r, KN_NAME, name);
        chart.setCell(r, KN_KEY, type);
    };
    // An odd number gives the extra account to the customers: 5 more accounts become 24001 to
    // 24003 and 44001 to 44002. With a single one there is no supplier account, and purchases stay
    // on 4400.
    for (int i = 0; i < (extra + 1) / 2; ++i)
        add(wxString::Format("%d", 24001 + i), partyName(kCustomers, kCustomerNames, i), "BSA");
    for (int i = 0; i < extra / 2; ++i)
        add(wxString::Format("%d", 44001 + i), partyName(kSuppliers, kSupplierNames, i), "BSP");
    return true;
}

wxString lbMakeDemoFirm(lbCliBooks& books, const wxString& chartFile, const lbDemoOptions& options,
                        const lbDemoProgress& progress) {
    // The books are written as on 2 January after their year: the moments
    // the audit trail records are the same in every run.
    lbSetClock(wxDateTime(2, wxDateTime::Jan, options.year + 1, 8, 0, 0));
    DemoFirm firm(books, options);
    const wxString error = firm.run(chartFile, progress);
    lbResetClock();
    return error;
}
