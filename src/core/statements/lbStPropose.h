// Where a new account belongs in a statement structure: the line that holds
// the assigned account of the same type with the longest common number
// prefix (6645 goes where 6640 is, 24001 where 2400 is). Charts number their
// accounts by groups, so the nearest number in the same group is the best
// guess the structure itself offers; an account with no neighbour of its
// type gets no proposal and is left to the user.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

struct lbStProposal {
    int line = -1;        // the record's index; -1: no proposal
    wxString neighbour;   // the assigned account that decided it
    bool already = false; // the account stands on that line already
};

// The proposal for account `number` of `type` among a tree's line records
// (lbStTree::records): only lines that count accounts of that type
// (lbStLineCounts with kind 0 profit and loss, 1 balance sheet) and whose
// type is the account's. The longest common prefix of at least one
// character wins; among equally long ones the nearest number at or below
// the account's (both padded with "0" to the same length), else the nearest
// above, else the first line. An account already on such a line gets that
// line (already set).
lbStProposal lbStProposeLine(const wxArrayString& records, int kind, const wxString& number,
                             const wxString& type);
