// The small charts of accounts that several tests share, as the account list
// file holds them (number, name, type code, the other columns empty).
#pragma once

#include <string>

// Bank, input tax, revenue and goods: the accounts of a plain sale and
// purchase, for the entry road (record checks, entry window, reversal).
inline const std::string lbEntryChart = "1200;Bank;BSA;;;;;;;;;;;;;\r\n"
                                        "2600;Vorsteuer 19%;BSA;;;;;;;;;;;;;\r\n"
                                        "4400;Erlöse 19%;EFE;;;;;;;;;;;;;\r\n"
                                        "6000;Wareneingang;EFA;;;;;;;;;;;;;\r\n";

// Bank, input tax, a loan, goods and the opening-balance account: the books
// of the transaction and crash tests (a record and an opening-balance page).
inline const std::string lbPostingChart = "1200;Bank;BSA;;;;;;;;;;;;;\r\n"
                                          "1576;Vorsteuer 19%;BSA;;;;;;;;;;;;;\r\n"
                                          "3000;Darlehen;BSP;;;;;;;;;;;;;\r\n"
                                          "4400;Wareneingang;EFA;;;;;;;;;;;;;\r\n"
                                          "8000;EBK;GVR;;;;;;;;;;;;;\r\n";
