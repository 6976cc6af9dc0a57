// The kinds of the work windows (`clwin`): the notebook's table, the window
// identifiers (500 + kind), the optional windows and the downloads of
// reference files are keyed by them.
#pragma once

enum lbWinKind {
    WK_ENTRY = 0,
    WK_JOURNAL = 1,
    WK_ACCOUNTS = 2,
    WK_EBK = 3,
    WK_LEDGER = 4,
    WK_PL_BALANCES = 5,
    WK_STOCK_BALANCES = 6,
    WK_PL_STATEMENT = 7,
    WK_BALANCE_SHEET = 8,
    WK_DEPRECIATION = 9,
    WK_COUNT = 10
};
