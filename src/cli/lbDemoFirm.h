// The demo firm: a small trading business on the shipped standard chart with
// an opening balance and a year of booking records (sales with output VAT,
// purchases with input VAT, customer and supplier payments, salaries and
// social security, rent, energy, telephone, bank fees, cash, the VAT advance
// payments, loan instalments, insurance, private withdrawals and the year's
// depreciation). Every record goes through the entry window's save path
// (lbTakeOverLine, lbSaveRecord), the opening balance as the opening-balance
// window books a page (lbPostBiLines), each on its own booking date and
// time. The year must lie in the past (no date after today is booked). The
// same options give the same books, byte for byte.
#pragma once

#include "core/store/lbRows.h"

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <functional>

class lbCliBooks;

struct lbDemoOptions {
    int year = 2024;
    int records = 2000; // booking records besides the opening balance
    uint64_t seed = 1;  // the same seed gives the same books
    int accounts = 0;   // 0: the chart as shipped; else exactly this many accounts
};

// Largest chart the demo builds (the shipped chart plus customer and
// supplier accounts).
constexpr int lbDemoMaxAccounts = 2000;

// Fits the shipped chart (rows with the account-list columns) to `accounts`
// accounts: fewer keep every account the demo books on and then the first
// others in chart order; more add customer accounts ("24001", ... type "BSA")
// and supplier accounts ("44001", ... "BSP") after the chart. 0 leaves the
// chart as it is. False with a German message when the chart lacks an account
// the demo books on or `accounts` is out of range.
bool lbDemoFitChart(lbMemRows& chart, int accounts, wxString& error);

// Called after every booking record: (records done, records in total).
using lbDemoProgress = std::function<void(std::size_t done, std::size_t total)>;

// Books the demo firm into the empty database of `books` (entered in the
// registry): the chart from chartFile fitted to the options, the opening
// balance on 1 January and the year's records. The program clock is reset
// at the end. Returns "" when done, else a German message naming what failed.
wxString lbMakeDemoFirm(lbCliBooks& books, const wxString& chartFile, const lbDemoOptions& options,
                        const lbDemoProgress& progress = {});
